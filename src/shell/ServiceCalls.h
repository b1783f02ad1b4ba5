#pragma once
// How screens reach the advertisement and analytics gateways of their scene. A scene may be
// built without them (tests, tools): an event then goes straight to the analytics sink, so
// nothing is lost, and an advertisement counts as not watched, so no reward is handed out.
#include <string>

#include "services/AdsManager.h"

class ServiceCalls {
public:
    /// One named event with a text parameter, through the scene's CloudServiceManager.
    static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& parameter, int value);
    /// One rewarded video through the scene's AdsManager; `failed` runs when there is none.
    static void ShowRewardAds(ADCopletedDelegate succeeded, ADCopletedDelegate failed);
    /// "Stage_<level>_<a>_<b>", the value of the stage events ("StartStage", "ManualRetry").
    static std::string StageValue(int level, int a, const std::string& b);
};
