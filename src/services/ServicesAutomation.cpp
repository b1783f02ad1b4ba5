#include "services/ServicesAutomation.h"

#include <string>
#include <vector>

#include "platform/ads/VideoAdNetwork.h"
#include "platform/analytics/PushMessaging.h"
#include "platform/app/ScriptCommands.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"

namespace {

// show: asks for a rewarded video as a reward screen would, logging which callback ran.
eng::ScriptResult ShowAd(eng::ScriptHost& host) {
    AdsManager* m = AdsManager::Instance;
    if (!m) return eng::ScriptResult::Fail("ads show: the ad services are not running");
    m->ShowRewardAds([] { eng::Log::Info("ads show: the reward was earned"); },
                     [] { eng::Log::Info("ads show: closed without the reward"); });
    return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
}

// finish: the video plays to its end and is closed (the reward); close: closed now (early,
// unless it had ended); skip and fail: the second network's other results.
eng::ScriptResult Ads(const std::vector<std::string>& args, eng::ScriptHost& host) {
    const std::string& what = args.at(0);
    if (what == "show") return ShowAd(host);
    if (what != "finish" && what != "close" && what != "skip" && what != "fail")
        return eng::ScriptResult::Fail("ads: expected show, finish, close, skip or fail, found '" + what + "'");
    eng::VideoAdNetwork* n = eng::VideoAdNetwork::Showing();
    if (!n) return eng::ScriptResult::Fail("ads " + what + ": no ad is on screen");
    std::string why;
    if (what == "finish") n->FinishShow();
    else if (what == "close") n->CloseShow();
    else if (what == "skip" ? !n->SkipShow(&why) : !n->FailShow(&why))
        return eng::ScriptResult::Fail("ads " + what + ": " + why);
    return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
}

// A file that cannot be read or parsed is a warning and the run goes on, as on a device.
eng::ScriptResult Push(const std::vector<std::string>& args, eng::ScriptHost& host) {
    eng::PushMessaging::DeliverFile(args.at(0));
    return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
}

}  // namespace

void ServicesAutomation::Register() {
    eng::ScriptCommands::Register("ads", {"ads show|finish|close|skip|fail", "w", Ads});
    eng::ScriptCommands::Register("push", {"push FILE", "r", Push});
}
