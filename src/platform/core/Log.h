#pragma once
// The engine's log: error, warning and info lines, to stderr and to an optional hook that
// tests use to read what was logged. Included nearly everywhere, so it stays light: the hooks'
// std::function lives in LogHooks.h, and Cat formats without a string stream.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// `Off` is only a print level: nothing reaches stderr (the hook still sees every line).
enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

namespace detail {
// What Cat appends, each in the text a std::ostream gives it by default (bool as 0/1, floating
// point as %g with six digits, a pointer as %p).
void Append(std::string& out, std::string_view v);
void Append(std::string& out, const char* v);
void Append(std::string& out, char v);
void Append(std::string& out, signed char v);
void Append(std::string& out, unsigned char v);
void Append(std::string& out, bool v);
void Append(std::string& out, short v);
void Append(std::string& out, unsigned short v);
void Append(std::string& out, int v);
void Append(std::string& out, unsigned v);
void Append(std::string& out, long v);
void Append(std::string& out, unsigned long v);
void Append(std::string& out, long long v);
void Append(std::string& out, unsigned long long v);
void Append(std::string& out, double v);
void Append(std::string& out, long double v);
void Append(std::string& out, const void* v);
inline void Append(std::string& out, const std::string& v) { out += v; }
inline void Append(std::string& out, char* v) { Append(out, static_cast<const char*>(v)); }
inline void Append(std::string& out, float v) { Append(out, static_cast<double>(v)); }
}  // namespace detail

/// Concatenates numbers, characters and strings into one string: Cat("Block_", 3) == "Block_3".
template <class... A>
std::string Cat(const A&... a) {
    std::string s;
    (detail::Append(s, a), ...);
    return s;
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

class LogHook;
class AssertHandler;

class Log {
public:
    /// A std::function of (LogLevel, const std::string&); include LogHooks.h to set one.
    using Hook = LogHook;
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

/// Programmer mistakes: a message through a replaceable handler (default: log and abort); the
/// handler's type is in LogHooks.h.
AssertHandler SetAssertHandler(AssertHandler h);
void AssertFailed(const char* expr, const char* file, int line, const std::string& msg);

}  // namespace eng

#define ENG_ASSERT(cond, msg)                                               \
    do {                                                                    \
        if (!(cond)) ::eng::AssertFailed(#cond, __FILE__, __LINE__, (msg)); \
    } while (0)
