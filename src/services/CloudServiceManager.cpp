/*
 * Connects the game to analytics, push messages and remote configuration for as long as the
 * component lives. Start opens analytics under the player's stored choice, subscribes the
 * listeners and launches a background fetch. Update polls that fetch and finishes it on the main
 * thread, after which the ad settings are read again. Named events pass the isEnabled check and go
 * on to AnalyticsEvents or the service. OnDestroy undoes the subscriptions and stops analytics if
 * this manager is still the current one.
 */
#include "services/CloudServiceManager.h"

#include <atomic>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/app/EventPump.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/SecurePrefs.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"

// The fetch's outcome, written by the worker thread and read by the main thread.
struct CloudServiceManager::Fetch {
    // Publishes the two plain fields below: the worker fills them before its release store, and
    // the main thread reads them after an acquire load returns true. Reading them earlier would be
    // a data race.
    std::atomic<bool> done{false};
    eng::RemoteConfig::TaskStatus status = eng::RemoteConfig::TaskStatus::Completed;
    std::string error;
};

bool CloudServiceManager::SharePlayStatistics() { return eng::SecurePrefs::GetInt(kSharePlayStatisticsKey, 1) != 0; }

// Stores the choice for later runs and applies it to the running service at once.
void CloudServiceManager::SetSharePlayStatistics(bool on) {
    eng::SecurePrefs::SetInt(kSharePlayStatisticsKey, on ? 1 : 0);
    eng::AnalyticsService::SetEnabled(on);
}

void CloudServiceManager::Start() {
    Instance = this;
    // Set before the service starts, so that a player who switched sharing off has that choice in
    // force when the session opens.
    eng::AnalyticsService::SetEnabled(SharePlayStatistics());
    eng::AnalyticsService::Start(eng::AppFolders::DataDir());
    focusListener_ = eng::EventPump::AddFocusListener([](bool focused) {
        // An app in the background may be ended without a regular quit, so pending events are
        // flushed on losing focus.
        if (!focused) eng::AnalyticsService::Flush();
    });

    // The callbacks hold a checked reference instead of a bare pointer, so a message that comes
    // after this component is gone is ignored.
    eng::Ref<CloudServiceManager> self(this);
    tokenSubscription_ = eng::PushMessaging::AddTokenReceived(
        [self](const void* sender, const eng::TokenReceivedEventArgs& t) {
            if (CloudServiceManager* m = self.get()) m->OnTokenReceived(sender, t);
        });
    messageSubscription_ = eng::PushMessaging::AddMessageReceived(
        [self](const void* sender, const eng::MessageReceivedEventArgs& e) {
            if (CloudServiceManager* m = self.get()) m->OnMessageReceived(sender, e);
        });
    StartFetch();
}

void CloudServiceManager::StartFetch() {
    eng::RemoteConfig::SetConfigSettings({true});
    // Shared with the completion callback, which captures no pointer to the manager. The outcome
    // therefore has a valid place to go even if the manager is destroyed first.
    auto fetch = std::make_shared<Fetch>();
    fetch_ = fetch;
    // The completion runs on the worker thread: it only records the outcome.
    eng::RemoteConfig::FetchAsync(eng::AppFolders::DataDir(), 0,
                                  [fetch](eng::RemoteConfig::TaskStatus status, const std::string& error) {
                                      fetch->status = status;
                                      fetch->error = error;
                                      fetch->done.store(true, std::memory_order_release);
                                  });
}

// Checks once per update whether the worker is done; until then, and after the result was handled,
// this does nothing.
void CloudServiceManager::Update() {
    if (fetch_ && fetch_->done.load(std::memory_order_acquire)) FinishFetch();
}

void CloudServiceManager::FinishFetch() {
    // Taken out of the member first, so the next Update finds it empty and one fetch is finished
    // only once.
    std::shared_ptr<Fetch> f = std::move(fetch_);
    fetch_.reset();
    // A failed fetch is logged but does not end the method: activation and the reload below run in
    // both cases.
    if (f->status != eng::RemoteConfig::TaskStatus::Completed) {
        eng::Log::Error("failed");
        if (!f->error.empty()) eng::Log::Warning(f->error + "; the remote configuration keeps its previous values");
    } else {
        eng::Log::Info("succeeded");
    }
    // Whatever was fetched, before or now, becomes active.
    eng::RemoteConfig::ActivateFetched();
    // Must follow the activation, since ReloadSettings reads the remote value again. There may be
    // no ads manager in this context.
    if (AdsManager::Instance) AdsManager::Instance->ReloadSettings();
}

void CloudServiceManager::OnApplicationQuit() { eng::AnalyticsService::Flush(); }

// Ends the listeners before the service is stopped. Analytics is stopped by the current manager
// alone, so destroying a replaced one does not close its successor's session.
void CloudServiceManager::OnDestroy() {
    eng::PushMessaging::Unsubscribe(tokenSubscription_);
    eng::PushMessaging::Unsubscribe(messageSubscription_);
    eng::EventPump::RemoveFocusListener(focusListener_);
    eng::RemoteConfig::Wait();
    if (Instance == this) {
        Instance = nullptr;
        eng::AnalyticsService::Stop();
    }
}

// With the switch off the event is dropped here and reaches neither the sink nor the log.
void CloudServiceManager::LogEvent(const std::string& name) {
    if (isEnabled) AnalyticsEvents::ToService(name, "", "");
}

void CloudServiceManager::LogEvent(const std::string& name, const std::string& parameterName,
                                   const std::string& parmeterValue) {
    if (isEnabled) AnalyticsEvents::ToService(name, parameterName, parmeterValue);
}

void CloudServiceManager::LogEvent(const std::string& name, const std::string& parameterName, int parmeterValue) {
    if (isEnabled) AnalyticsEvents::ToService(name, parameterName, parmeterValue);
}

// Goes to the analytics service directly, so a sink set through AnalyticsEvents does not see
// events with a parameter list.
void CloudServiceManager::LogEvent(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters) {
    if (isEnabled) eng::AnalyticsService::LogEvent(name, parameters);
}

void CloudServiceManager::OnTokenReceived(const void*, const eng::TokenReceivedEventArgs&) {
    // The token identifies this installation: it is never written out.
    eng::Log::Info("Received Registration Token: ");
}

// Writes the message to the log and changes no game state. Notification is optional and is tested
// before its title and body are read; a message with data only prints its sender and its key/value
// pairs.
void CloudServiceManager::OnMessageReceived(const void*, const eng::MessageReceivedEventArgs& e) {
    const eng::PushMessage& m = e.Message;
    eng::Log::Info("Received a new message from: " + m.From);
    if (m.Notification) {
        eng::Log::Info("title: " + m.Notification->Title);
        eng::Log::Info("body: " + m.Notification->Body);
    }
    if (!m.From.empty()) eng::Log::Info("from: " + m.From);
    if (!m.Data.empty()) {
        eng::Log::Info("data:");
        for (const auto& [key, value] : m.Data) eng::Log::Info("  " + key + ": " + value);
    }
}
