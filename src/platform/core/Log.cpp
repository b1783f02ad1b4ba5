#include "platform/core/Log.h"

#include "platform/core/Context.h"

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
