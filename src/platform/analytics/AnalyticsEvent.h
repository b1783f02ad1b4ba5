#pragma once
// One analytics event as the game reports it: a name, its parameters (text, integer or
// floating point) and the moment it happened.
#include <chrono>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace eng {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

struct AnalyticsEvent {
    std::chrono::system_clock::time_point time;
    std::string name;
    std::vector<AnalyticsParameter> params;
};

}  // namespace eng
