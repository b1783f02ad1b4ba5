#include "services/AdsManager.h"

#include "platform/ads/VideoAdNetwork.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/app/App.h"
#include "platform/core/Time.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/JsonWriter.h"
#include "services/MainAdsItem.h"
#include "services/SubAdsItem.h"

namespace {
constexpr const char* kAdsOption = "--ads";
constexpr const char* kRemoteKey = "ads";
}  // namespace

void AdsManager::Start() {
    Instance = this;
    if (readSettings) ResolveSettings(true);
    ConfigureNetworks();
    if (mainAds) {
        mainAds->appId = config.appId;
        mainAds->adRewardUnitId = config.adRewardUnitId;
    }
    if (subAds) {
        subAds->gameId = config.gameId;
        subAds->testMode = config.testMode;
    }
    // Init comes after the identifiers are copied, because the main item starts its network and
    // requests a video with them right away.
    if (subAds) subAds->Init();
    if (mainAds) mainAds->Init();
}

void AdsManager::OnDestroy() {
    // A manager that a newer one has replaced leaves Instance and the networks alone when it is
    // destroyed.
    if (Instance == this) {
        Instance = nullptr;
        eng::VideoAdNetwork::ShutdownAll();
    }
}

// Builds on a fresh AdConfig instead of the current one, so nothing from an earlier resolve
// lingers. The order is remote, file, command line: with "--ads main=unavailable,sub=available"
// the command line is applied last. An empty remote value skips its layer.
void AdsManager::ResolveSettings(bool createFile) {
    eng::AdConfig c;
    if (std::string remote = eng::RemoteConfig::GetValue(kRemoteKey); !remote.empty())
        c.Apply(remote, "remote configuration \"ads\"");
    const auto file = eng::AppFolders::DataDir() / eng::AdConfig::kFileName;
    std::error_code ec;
    // At start ApplyFile runs even if the file is absent; a reload skips an absent file. The
    // error_code form of exists reports a failed check as false instead of throwing.
    if (createFile || std::filesystem::exists(file, ec)) c.ApplyFile(file);
    const auto& extra = eng::App::options().extra;
    if (auto it = extra.find(kAdsOption); it != extra.end()) {
        eng::AdConfig::Override o;
        std::string error;
        // Checked when the command line was read.
        if (eng::AdConfig::ParseOverride(it->second, o, error)) c.ApplyOverride(o);
    }
    config = c;
}

void AdsManager::ConfigureNetworks() {
    eng::VideoAdNetwork::First().Configure(config.main);
    eng::VideoAdNetwork::Second().Configure(config.sub);
}

void AdsManager::ReloadSettings() {
    if (!readSettings) return;
    ResolveSettings(false);
    ConfigureNetworks();
}

void AdsManager::ShowRewardAds(ADCopletedDelegate s, ADCopletedDelegate f) {
    // With ads switched off the reward is granted at once, inside this call.
    if (!isEnabled) {
        if (s) s();
        return;
    }
    if (mainAds && mainAds->IsLoadedRewardedAd()) {
        mainAds->ShowRewardAds(std::move(s), std::move(f));
        return;
    }
    if (subAds) subAds->ShowRewardedAd(std::move(s));
}

bool AdsManager::IsVideoReady() {
    AdsManager* m = Instance;
    if (!m) return false;
    if (!m->isEnabled) return true;
    return (m->mainAds && m->mainAds->IsLoadedRewardedAd()) || (m->subAds && m->subAds->isReadyRewardVideo());
}

std::string AdsManager::StateJson() {
    AdsManager* m = Instance;
    if (!m) return {};
    eng::JsonWriter w;
    w.BeginObject();
    w.Key("showing");
    if (eng::VideoAdNetwork* n = eng::VideoAdNetwork::Showing()) w.String(n->name());
    else w.Null();
    w.Key("mainLoaded");
    w.Bool(m->mainAds && m->mainAds->IsLoadedRewardedAd());
    w.Key("videoReady");
    w.Bool(IsVideoReady());
    w.Key("timeScale");
    w.Float(eng::Time::timeScale());
    w.EndObject();
    return w.Take();
}
