#pragma once
// The engine's log: error, warning and info lines, to stderr and to an optional hook that
// tests use to read what was logged.
#include <functional>
#include <sstream>
#include <string>

namespace eng {

/// `Off` is only a print level: nothing reaches stderr (the hook still sees every line).
enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

/// Concatenates any streamable values into one string: Cat("Block_", 3) == "Block_3".
template <class... A>
std::string Cat(const A&... a) {
    std::ostringstream s;
    (s << ... << a);
    return s.str();
}

/// Outside input as it goes into a message: cut to `max` characters (with "...") so a
/// megabyte of garbage does not become a megabyte of log.
inline std::string Excerpt(const std::string& text, std::size_t max = 80) {
    if (text.size() <= max) return text;
    std::size_t cut = max;
    // Never cut inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

class Log {
public:
    using Hook = std::function<void(LogLevel, const std::string&)>;
    static void Info(const std::string& msg);
    static void Warning(const std::string& msg);
    static void Error(const std::string& msg);
    /// Logs a line only the first time `key` is seen (missing resources, skipped calls).
    static void Once(LogLevel level, const std::string& key, const std::string& msg);
    static void Write(LogLevel level, const std::string& msg);
    /// Replaces the hook (empty to remove). The hook sees every line; returns the old one.
    static Hook SetHook(Hook hook);
    /// Lines below this level are not printed to stderr (they still reach the hook).
    static void SetPrintLevel(LogLevel level);
};

/// Programmer mistakes: a message through a replaceable handler (default: log and abort).
using AssertHandler = std::function<void(const char* expr, const char* file, int line, const std::string& msg)>;
AssertHandler SetAssertHandler(AssertHandler h);
void AssertFailed(const char* expr, const char* file, int line, const std::string& msg);

}  // namespace eng

#define ENG_ASSERT(cond, msg)                                               \
    do {                                                                    \
        if (!(cond)) ::eng::AssertFailed(#cond, __FILE__, __LINE__, (msg)); \
    } while (0)
