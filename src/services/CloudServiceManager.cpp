#include "services/CloudServiceManager.h"

#include "services/AnalyticsEvents.h"

CloudServiceManager* CloudServiceManager::Instance = nullptr;

void CloudServiceManager::Start() { Instance = this; }

void CloudServiceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CloudServiceManager::LogEvent(const std::string& name) {
    if (isEnabled) AnalyticsEvents::Send(name);
}

void CloudServiceManager::LogEvent(const std::string& name, const std::string& parameterName,
                                   const std::string& parmeterValue) {
    if (isEnabled) AnalyticsEvents::Send(name, parameterName, parmeterValue);
}

void CloudServiceManager::LogEvent(const std::string& name, const std::string& parameterName, int parmeterValue) {
    if (isEnabled) AnalyticsEvents::Send(name, parameterName, std::to_string(parmeterValue));
}
