/*
 * Adds the "give" script command, which changes the player's gold or held cookies through
 * GlobalManager and then runs one frame.
 */
#include "progression/ProgressAutomation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/ScriptCommands.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"

namespace {

eng::ScriptResult Give(const std::vector<std::string>& args, eng::ScriptHost& host) {
    const std::string& what = args.at(0);
    const int amount = std::stoi(args.at(1));
    GlobalManager* gm = GlobalManager::Instance();
    if (!gm) return eng::ScriptResult::Fail("give: the game's progress is not available");
    // Needed before any change: on progress not yet loaded, the amount would be added to 0 and
    // overwrite the stored value.
    gm->Init();
    if (what == "gold") {
        gm->ReceiveCoin(amount);
    } else if (what == "cookies") {
        // Held cookies only (at most 3, as a collected cookie counts): which level's cookie was taken does not matter
        // to the reward popup.
        gm->currentCookieCount = std::clamp(gm->currentCookieCount + amount, 0, 3);
        // Written here because GetCookie adds just one and also marks a cookie of the selected
        // level.
        eng::SecurePrefs::SetInt(SavedKeys::Cookie, gm->currentCookieCount);
    } else {
        return eng::ScriptResult::Fail("give: expected gold or cookies, found '" + what + "'");
    }
    return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
}

}  // namespace

void ProgressAutomation::Register() { eng::ScriptCommands::Register("give", {"give gold|cookies N", "wc", Give}); }
