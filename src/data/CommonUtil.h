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

    /// Asks for a picture of the screen as drawn at the end of this frame, in "ScreenShot.png"
    /// beside the data folder (in its parent); returns that path. The file is written after
    /// the frame is drawn, so it is not there yet when this returns.
    static std::string ScreenCaptures();
    /// "ScreenShot.png" in the parent of `dataPath` ("/data/app/files" -> "/data/app/ScreenShot.png").
    static std::string ScreenCapturePath(const std::string& dataPath);
    /// The address of a shared picture among the game's resources, "file://<resources>/Share/<str>",
    /// logging "True" or "False" for whether the file exists.
    static std::string ResoucesSharePicturePath(const std::string& str);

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
