#include "platform/gif/FrameDelta.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// A changed run ends at this many unchanged bytes: shorter gaps cost more as a new run's
// header than as copied bytes.
constexpr size_t kMinGap = 8;

void PutCount(size_t n, std::vector<uint8_t>& out) {
    for (; n >= 0x80; n >>= 7) out.push_back(static_cast<uint8_t>(n | 0x80));
    out.push_back(static_cast<uint8_t>(n));
}

bool GetCount(const uint8_t*& p, const uint8_t* end, size_t& n) {
    n = 0;
    for (int shift = 0; p < end && shift < 64; shift += 7) {
        const uint8_t b = *p++;
        n |= static_cast<size_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

/// Bytes from `i` on that are the same in both pictures, compared a word at a time.
size_t SameRun(const uint8_t* a, const uint8_t* b, size_t i, size_t bytes) {
    const size_t start = i;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) break;
    }
    while (i < bytes && a[i] == b[i]) ++i;
    return i - start;
}

/// Bytes from `i` on up to the next gap of kMinGap unchanged bytes (or the end).
size_t ChangedRun(const uint8_t* a, const uint8_t* b, size_t i, size_t bytes) {
    const size_t start = i;
    size_t same = 0;
    for (; i < bytes; ++i) {
        same = a[i] == b[i] ? same + 1 : 0;
        if (same == kMinGap) return i + 1 - kMinGap - start;
    }
    return i - same - start;
}

}  // namespace

void FrameDelta::Encode(const uint8_t* from, const uint8_t* to, size_t bytes, std::vector<uint8_t>& out) {
    out.clear();
    for (size_t i = 0; i < bytes;) {
        const size_t same = SameRun(from, to, i, bytes);
        i += same;
        if (i == bytes) break;  // the unchanged tail needs no run
        const size_t changed = ChangedRun(from, to, i, bytes);
        PutCount(same, out);
        PutCount(changed, out);
        out.insert(out.end(), to + i, to + i + changed);
        i += changed;
    }
}

void FrameDelta::Apply(const std::vector<uint8_t>& delta, uint8_t* frame, size_t bytes) {
    const uint8_t *p = delta.data(), *end = p + delta.size();
    size_t at = 0;
    while (p < end) {
        size_t same = 0, changed = 0;
        if (!GetCount(p, end, same) || !GetCount(p, end, changed)) return;
        if (same > bytes - at) return;
        at += same;
        changed = std::min({changed, bytes - at, static_cast<size_t>(end - p)});
        std::memcpy(frame + at, p, changed);
        p += changed;
        at += changed;
    }
}

}  // namespace eng
