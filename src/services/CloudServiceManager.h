#pragma once
// The single gateway to analytics, remote configuration and push messages. Screens report
// their named events through LogEvent; events are dropped while isEnabled is false. At start
// it opens the analytics session, subscribes to push messages and fetches the remote
// configuration anew; the fetched values are activated on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/PushMessaging.h"
#include "platform/core/Component.h"
#include "platform/core/Context.h"

class CloudServiceManager : public eng::Component {
public:
    /// The manager that started most recently (null when no scene holds one).
    static inline eng::InstanceField<CloudServiceManager> Instance;  // the current context's

    bool isEnabled = true;

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parmeterValue);
    void LogEvent(const std::string& name, const std::string& parameterName, int parmeterValue);
    void LogEvent(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters);

    void OnTokenReceived(const void* sender, const eng::TokenReceivedEventArgs& token);
    void OnMessageReceived(const void* sender, const eng::MessageReceivedEventArgs& e);

    /// The player's "Share play statistics" switch (stored; on unless switched off). Off
    /// turns the whole analytics service off, the events that bypass this gateway included.
    static bool SharePlayStatistics();
    static void SetSharePlayStatistics(bool on);
    static constexpr const char* kSharePlayStatisticsKey = "SharePlayStatistics";

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct Fetch;
    void StartFetch();
    void FinishFetch();
    std::shared_ptr<Fetch> fetch_;
    int tokenSubscription_ = 0;
    int messageSubscription_ = 0;
    int focusListener_ = 0;
};
