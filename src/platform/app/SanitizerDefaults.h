#pragma once
// Defaults for the address, leak and undefined-behaviour sanitizers, compiled into every
// executable: leaks inside system libraries are suppressed (tools/sanitizers/lsan.supp) and
// UBSan stops at its first report. Without sanitizers these are never called.

namespace eng {
/// Referenced by the program's entry points so the linker keeps the defaults.
void KeepSanitizerDefaults();
}  // namespace eng
