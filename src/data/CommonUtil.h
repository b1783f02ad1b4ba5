#pragma once
// Small conversions shared by several scenes: date-time text and enumerator names.
#include <optional>
#include <string>
#include <string_view>

#include "data/DateTime.h"
#include "data/Enums.h"
#include "platform/core/Log.h"

class CommonUtil {
public:
    /// "year^month^day^hour^minute^second", plain decimals without leading zeros.
    static std::string DateTimeToString(const DateTime& time);
    /// The reverse of DateTimeToString. Fewer than six parts gives the current local
    /// date-time; so does a part that is not an integer or a date that does not exist
    /// (with a warning in the log). Parts after the sixth are ignored.
    static DateTime StringToDateTime(std::string_view str);

    /// The enumerator of T named exactly `str` (case-sensitive). None, with an error in the
    /// log, when T has no such name: callers leave their setting as it was.
    template <class T>
    static std::optional<T> EnumParse(std::string_view str) {
        for (const auto& e : EnumEntries(T{}))
            if (e.name == str) return e.value;
        eng::Log::Error(eng::Cat("Requested value '", str, "' was not found in ", EnumTypeName(T{}), "."));
        return std::nullopt;
    }
};
