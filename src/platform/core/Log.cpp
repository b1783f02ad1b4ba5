#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace eng {
namespace {
std::mutex g_mutex;
Log::Hook g_hook;
LogLevel g_printLevel = LogLevel::Info;
std::unordered_set<std::string> g_once;
AssertHandler g_assert;
}  // namespace

void Log::Write(LogLevel level, const std::string& msg) {
    Hook hook;
    {
        std::lock_guard lock(g_mutex);
        hook = g_hook;
        if (level >= g_printLevel) {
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
    {
        std::lock_guard lock(g_mutex);
        if (!g_once.insert(key).second) return;
    }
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

void Log::ResetOnce() {
    std::lock_guard lock(g_mutex);
    g_once.clear();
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
