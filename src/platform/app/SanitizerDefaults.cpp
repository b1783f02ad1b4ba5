#include "platform/app/SanitizerDefaults.h"

namespace eng {
void KeepSanitizerDefaults() {}
}  // namespace eng

// The sanitizer runtimes look these up by name at start.
extern "C" {
const char* __lsan_default_suppressions() {
#ifdef GAME_LSAN_SUPPRESSIONS
    return GAME_LSAN_SUPPRESSIONS;
#else
    return "";
#endif
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
