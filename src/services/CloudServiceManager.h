#pragma once
// The single gateway to analytics, remote configuration and push messages. Screens report
// their named events through LogEvent; events are dropped while isEnabled is false.
#include <string>

#include "platform/core/Component.h"

class CloudServiceManager : public eng::Component {
public:
    /// The manager that started most recently (null when no scene holds one).
    static CloudServiceManager* Instance;

    bool isEnabled = true;

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parmeterValue);
    void LogEvent(const std::string& name, const std::string& parameterName, int parmeterValue);

    void Start() override;
    void OnDestroy() override;
};
