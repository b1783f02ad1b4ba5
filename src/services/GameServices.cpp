/*
 * Creates the persistent services object and registers what belongs to it at start-up. Register
 * installs a scene listener, which builds the object on a load that finds none; Ensure does the
 * same on request. Both meet in Build, which adds the components, links the ad items to their
 * manager and remembers the object for the current context. Tests take the same path with fixed ad
 * settings.
 */
#include "services/GameServices.h"

#include "platform/ads/AdConfig.h"
#include "platform/analytics/PushMessaging.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "services/AdsManager.h"
#include "services/CloudServiceManager.h"
#include "services/MainAdsItem.h"
#include "services/ServicesAutomation.h"
#include "services/SubAdsItem.h"

namespace {

constexpr const char* kPushOption = "--push";

// A checked reference, not ownership: once the object is destroyed it reads as null, and the next
// scene load or Ensure builds a new one.
struct HostSlot {
    eng::Ref<eng::GameObject> value;
};
eng::Ref<eng::GameObject>& Host() { return eng::Context::Current().Get<HostSlot>().value; }

// A message given on the command line arrives once a run, kept until the gateway listens.
void DeliverCommandLinePush() {
    // Once is asked before the option is looked up, so rebuilding the services in the same context
    // does not deliver the message again.
    if (!eng::Context::Current().Once("GameServices:--push")) return;
    const auto& extra = eng::App::options().extra;
    if (auto it = extra.find(kPushOption); it != extra.end()) eng::PushMessaging::DeliverFile(it->second);
}

// A null config means a normal run; a given one marks a test, which also skips the command-line
// push message.
eng::GameObject* Build(const eng::AdConfig* config) {
    if (!config) DeliverCommandLinePush();
    // The links and settings are filled in before construction ends, because AdsManager::Start
    // reads them.
    eng::Runtime::BeginConstruction();
    eng::GameObject* go = eng::GameObject::Create(GameServices::kObjectName);
    eng::GameObject::DontDestroyOnLoad(go);
    auto* ads = go->AddComponent<AdsManager>();
    ads->mainAds = go->AddComponent<MainAdsItem>();
    ads->subAds = go->AddComponent<SubAdsItem>();
    if (config) {
        ads->config = *config;
        // Keeps Start and ReloadSettings from replacing the given settings with resolved ones.
        ads->readSettings = false;
    }
    go->AddComponent<CloudServiceManager>();
    eng::Runtime::EndConstruction();
    Host() = go;
    return go;
}

void OnSceneLoaded(const std::string&) {
    if (!Host().get()) Build(nullptr);
}

}  // namespace

eng::GameObject* GameServices::Ensure() {
    if (eng::GameObject* go = Host().get()) return go;
    return Build(nullptr);
}

eng::GameObject* GameServices::CreateForTests(const eng::AdConfig& config) {
    // The old object goes first, so its managers clear their Instance and shut their services down
    // before new ones start.
    if (eng::GameObject* old = Host().get()) eng::Runtime::DestroyImmediate(old);
    return Build(&config);
}

void GameServices::Register() {
    // Each part replaces what an earlier call registered, so calling twice is harmless.
    struct Listener {
        int value = 0;
    };
    // A reference into the context's storage, so the new listener's id is kept for the next call.
    // Without the removal below, a second Register would leave two listeners.
    int& listener = eng::Context::Current().Get<Listener>().value;
    eng::SceneManager::RemoveLoadedListener(listener);
    listener = eng::SceneManager::AddLoadedListener(OnSceneLoaded);
    // The check returns an empty string for an accepted value and the error text otherwise. The
    // parsed result is discarded here; AdsManager parses the text again when it resolves its
    // settings.
    eng::CommandLine::RegisterOption(
        "--ads", {"--ads SPEC", "ad networks this run: main=B,sub=B (available|unavailable|fail_show)",
                  [](const std::string& v) {
                      eng::AdConfig::Override o;
                      std::string error;
                      return eng::AdConfig::ParseOverride(v, o, error) ? std::string() : error;
                  }});
    eng::CommandLine::RegisterOption(
        kPushOption, {"--push FILE", "deliver the push message in FILE (JSON) at start", [](const std::string& v) {
                          return v.empty() ? std::string("--push FILE must not be empty") : std::string();
                      }});
    eng::StateSnapshot::AddProvider("ads", &AdsManager::StateJson);
    ServicesAutomation::Register();
}
