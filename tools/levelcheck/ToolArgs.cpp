#include "ToolArgs.h"

#include <charconv>
#include <cmath>

bool ToolArgs::Next() {
    if (!error_.empty()) return false;
    // The first call stays on index 0.
    if (started_) ++at_;
    started_ = true;
    return at_ < args_.size();
}

bool ToolArgs::Value(std::string& out) {
    if (at_ + 1 >= args_.size()) return Fail(flag() + " needs a value");
    out = args_[++at_];
    return true;
}

template <class T>
bool ToolArgs::Read(T lo, T hi, T& out, const std::string& complaint) {
    std::string text;
    if (!Value(text)) return false;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12x" stops before the x and is refused, as is a number too large for T; `out` then keeps
    // its old value.
    bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    if (!whole || !std::isfinite(static_cast<double>(v)) || v < lo || v > hi)
        return Fail(complaint + " '" + Shown(text) + "'");
    out = v;
    return true;
}

bool ToolArgs::Long(long lo, long hi, long& out, const std::string& complaint) { return Read(lo, hi, out, complaint); }

bool ToolArgs::Double(double lo, double hi, double& out, const std::string& complaint) {
    return Read(lo, hi, out, complaint);
}

bool ToolArgs::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

std::string ToolArgs::Shown(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }
