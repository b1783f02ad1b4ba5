// Fuzzes the replay file reader: whatever the bytes, it ends with a result and a message; a text
// it takes writes back to a text that reads as the same replay, and keeps within the ranges the
// play scene relies on (shot count, frames in order, finite aims).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReplayFile::ReadResult read = ReplayFile::Parse(text);
    if (!read.ok()) {
        if (read.error.empty()) __builtin_trap();
        return 0;
    }
    const ReplayRecord& r = read.record;
    if (r.shots.empty() || r.shotCount() > ReplayFile::kMaxShots) __builtin_trap();
    for (std::size_t i = 0; i < r.shots.size(); ++i) {
        if (!std::isfinite(r.shots[i].angle) || r.shots[i].frame < 0) __builtin_trap();
        if (i > 0 && r.shots[i].frame <= r.shots[i - 1].frame) __builtin_trap();
    }
    const ReplayFile::ReadResult again = ReplayFile::Parse(ReplayFile::Write(r));
    if (!again.ok() || !(again.record == r)) __builtin_trap();
    return 0;
}
