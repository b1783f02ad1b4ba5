#pragma once
// Plain types shared by the in-game video-ad network and the code that drives it.
#include <string>

namespace eng {

/// How a network behaves this run: fills its loads, fails them, or fills but fails to show.
enum class AdBehaviour { Available, Unavailable, FailShow };

/// "available", "unavailable" or "fail_show"; false for any other text.
bool ParseAdBehaviour(const std::string& text, AdBehaviour& out);
const char* AdBehaviourName(AdBehaviour b);

/// One network's behaviour settings. Seconds are real time: the game clock stands still
/// while a video plays.
struct AdNetworkSettings {
    AdBehaviour behaviour = AdBehaviour::Available;
    float loadDelaySeconds = 1;
    float videoSeconds = 5;
};

/// Outcome of a placement show on the second network, with the numbers it reports.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// What a rewarded video pays out, as the first network reports it.
struct AdReward {
    std::string type;
    double amount = 0;
};

/// The first network's load request; the defaults are all the game asks for.
struct AdRequest {
    static AdRequest Default() { return {}; }
};

}  // namespace eng
