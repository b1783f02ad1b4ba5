#include "platform/core/Log.h"

#include "platform/core/Context.h"
#include "platform/core/LogHooks.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
// The log is the process's output: one sink, hook and print level shared by every context and
// thread. Which keys were logged "once" belongs to the context (a fresh test logs them again).
std::mutex g_mutex;
Log::Hook g_hook;
LogLevel g_printLevel = LogLevel::Info;
AssertHandler g_assert;
}  // namespace

namespace detail {
namespace {
template <class I>
void AppendInteger(std::string& out, I v) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}
template <class... A>
void AppendPrintf(std::string& out, const char* format, A... a) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, format, a...);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, a...);
    out.append(big.data(), static_cast<std::size_t>(n));
}
}  // namespace

void Append(std::string& out, std::string_view v) { out.append(v); }
// A stream prints nothing for a null string (and fails); a log line just leaves it out.
void Append(std::string& out, const char* v) {
    if (v) out += v;
}
void Append(std::string& out, char v) { out += v; }
void Append(std::string& out, signed char v) { out += static_cast<char>(v); }
void Append(std::string& out, unsigned char v) { out += static_cast<char>(v); }
void Append(std::string& out, bool v) { out += v ? '1' : '0'; }
void Append(std::string& out, short v) { AppendInteger(out, v); }
void Append(std::string& out, unsigned short v) { AppendInteger(out, v); }
void Append(std::string& out, int v) { AppendInteger(out, v); }
void Append(std::string& out, unsigned v) { AppendInteger(out, v); }
void Append(std::string& out, long v) { AppendInteger(out, v); }
void Append(std::string& out, unsigned long v) { AppendInteger(out, v); }
void Append(std::string& out, long long v) { AppendInteger(out, v); }
void Append(std::string& out, unsigned long long v) { AppendInteger(out, v); }
void Append(std::string& out, double v) { AppendPrintf(out, "%g", v); }
void Append(std::string& out, long double v) { AppendPrintf(out, "%Lg", v); }
// As a stream: "0" for null, where printf would say "(nil)".
void Append(std::string& out, const void* v) {
    if (v) AppendPrintf(out, "%p", v);
    else out += '0';
}
}  // namespace detail

void Log::Write(LogLevel level, const std::string& msg) {
    Hook hook;
    {
        std::lock_guard lock(g_mutex);
        hook = g_hook;
        if (level >= g_printLevel && level != LogLevel::Off) {
            static const char* tags[] = {"info", "warning", "error"};
            std::fprintf(stderr, "[%s] %s\n", tags[static_cast<int>(level)], msg.c_str());
        }
    }
    if (hook) hook(level, msg);
}

void Log::Info(const std::string& msg) { Write(LogLevel::Info, msg); }
void Log::Warning(const std::string& msg) { Write(LogLevel::Warning, msg); }
void Log::Error(const std::string& msg) { Write(LogLevel::Error, msg); }

void Log::Once(LogLevel level, const std::string& key, const std::string& msg) {
    if (!Context::Current().Once("log:" + key)) return;
    Write(level, msg);
}

Log::Hook Log::SetHook(Hook hook) {
    std::lock_guard lock(g_mutex);
    std::swap(hook, g_hook);
    return hook;
}

void Log::SetPrintLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_printLevel = level;
}

AssertHandler SetAssertHandler(AssertHandler h) {
    std::swap(h, g_assert);
    return h;
}

void AssertFailed(const char* expr, const char* file, int line, const std::string& msg) {
    if (g_assert) {
        g_assert(expr, file, line, msg);
        return;
    }
    Log::Error(Cat("assertion failed: ", expr, " at ", file, ":", line, ": ", msg));
    std::abort();
}

}  // namespace eng
