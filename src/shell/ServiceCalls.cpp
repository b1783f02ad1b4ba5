#include "shell/ServiceCalls.h"

#include "platform/core/Log.h"
#include "services/AnalyticsEvents.h"
#include "services/CloudServiceManager.h"

void ServiceCalls::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    if (CloudServiceManager* cloud = CloudServiceManager::Instance) cloud->LogEvent(name, parameter, value);
    else AnalyticsEvents::Send(name, parameter, value);
}

void ServiceCalls::LogEvent(const std::string& name, const std::string& parameter, int value) {
    // The number stays a number on its way to the file ({"Try":1}, not {"Try":"1"}).
    if (CloudServiceManager* cloud = CloudServiceManager::Instance) cloud->LogEvent(name, parameter, value);
    else AnalyticsEvents::Send(name, parameter, value);
}

// Without a service `failed` runs before this call returns, so the caller must be ready for it by
// then; `succeeded` is dropped.
void ServiceCalls::ShowRewardAds(ADCopletedDelegate succeeded, ADCopletedDelegate failed) {
    if (AdsManager* ads = AdsManager::Instance) return ads->ShowRewardAds(std::move(succeeded), std::move(failed));
    eng::Log::Once(eng::LogLevel::Warning, "ServiceCalls.noAds",
                   "Rewarded video asked for in a scene without an advertisement service; no reward");
    if (failed) failed();
}

// For example, 12, 3 and "x" give "Stage_12_3_x".
std::string ServiceCalls::StageValue(int level, int a, const std::string& b) {
    return eng::Cat("Stage_", level, "_", a, "_", b);
}
