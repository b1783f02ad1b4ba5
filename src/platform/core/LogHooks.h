#pragma once
// The callables that Log hands lines and failed assertions to. Apart from Log.h because
// <functional> is heavy and only tests and tools set a hook.
#include <functional>
#include <string>

#include "platform/core/Log.h"

namespace eng {

/// Sees every logged line (Log::SetHook).
class LogHook : public std::function<void(LogLevel, const std::string&)> {
public:
    using function::function;
};

/// Replaces the default "log and abort" of ENG_ASSERT (SetAssertHandler).
class AssertHandler : public std::function<void(const char* expr, const char* file, int line, const std::string& msg)> {
public:
    using function::function;
};

}  // namespace eng
