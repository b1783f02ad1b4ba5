#pragma once
// Facilities of the device the game runs on: language, local date and time, opening a web
// address, vibration. Desktop back ends here; a phone build replaces the .cpp.
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// A local calendar date and time of day.
struct LocalTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalTime&) const = default;
};

class Device {
public:
    /// The device language the game shows texts in: "ko" or "en".
    static const std::string& Language();
    /// Overrides the language (--lang); anything but "ko" or "en" is refused.
    static bool SetLanguage(const std::string& lang);
    /// "ko" when the locale variables (LC_ALL, LC_MESSAGES, LANG, first set wins) say Korean.
    static std::string LanguageFromEnvironment();

    /// The current local date and time (or the fixed one set for tests and automation).
    static LocalTime Now();
    static void SetFixedTime(std::optional<LocalTime> t);

    /// Opens an http(s) address in the browser; other schemes are refused and logged. In a
    /// headless run the address is only logged. Returns whether it was handed on.
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();
    /// Opens a local file with the desktop's default program (xdg-open, the absolute path as
    /// its only argument, no shell). Headless runs only log it. Returns whether it was handed on.
    static bool OpenFile(const std::string& path);
    /// The absolute path last handed on by OpenFile (headless: the one it would have opened).
    static const std::string& LastOpenedFile();
    /// Hands a file the game wrote for the player to them. On the desktop it already lies in
    /// their folder, so `done(true, "")` at once; a browser offers it as a share or a download,
    /// and `done` follows what the player did there.
    static void HandOver(const std::string& path, std::function<void(bool ok, const std::string& why)> done);

    /// A vibration pulse of `milliseconds`. Desktop has no motor: it is logged and counted.
    static void Vibrate(int milliseconds);
    static int VibrationCount();

    /// Headless runs open nothing outside the process.
    static void SetHeadless(bool headless);
    static bool IsHeadless();
    static void Reset();
};

}  // namespace eng
