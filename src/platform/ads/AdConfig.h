#pragma once
// The ad networks' settings: each network's behaviour, load delay and video length, and the
// identifiers the game registers with (application and unit id of the first network, game id
// and test flag of the second). Read from "ads.json" in the data folder, which is written with
// the defaults when absent. Layers, last wins: built-in defaults, the remote configuration's
// "ads" object, the data folder file, the --ads option. A bad value is one warning naming the
// file and the setting, and the value of the layer below; a file that does not parse is one
// warning and is left as it is.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace eng {

struct AdConfig {
    AdNetworkSettings main;
    AdNetworkSettings sub;
    std::string appId = "candyshot-app-01";
    std::string adRewardUnitId = "candyshot-rewarded-01";
    std::string gameId = "candyshot-game-01";
    bool testMode = false;

    static constexpr const char* kFileName = "ads.json";

    /// Lays the settings of `jsonText` over this one; `source` names it in warnings. False
    /// (warned) when the text is not a JSON object; good members are still taken otherwise.
    bool Apply(const std::string& jsonText, const std::string& source);
    /// Lays the data folder file over this one, writing the file with these values when it
    /// does not exist yet (an unwritable folder is one warning).
    void ApplyFile(const std::filesystem::path& file);
    /// The file's text for these settings.
    std::string ToJson() const;

    /// Behaviour overrides of the --ads option.
    struct Override {
        std::optional<AdBehaviour> main, sub;
    };
    /// Parses "main=available,sub=unavailable" (either part may be left out); false with
    /// `error` set when it is not of that form.
    static bool ParseOverride(const std::string& text, Override& out, std::string& error);
    void ApplyOverride(const Override& o);
};

}  // namespace eng
