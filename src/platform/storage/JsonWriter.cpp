#include "platform/storage/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>
#ifndef __cpp_lib_to_chars
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace eng {
namespace {

#ifdef __cpp_lib_to_chars
// The shortest text that reads back as `v` (std::to_chars' plain form).
template <class T>
void AppendShortest(std::string& out, T v) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}
#else
// The same text as std::to_chars' plain form, for a library without floating-point to_chars
// (the web build's libc++ 13): the fewest significant digits that read back as `v`, written
// fixed or scientific, whichever is shorter (fixed on a tie).
template <class T>
void AppendShortest(std::string& out, T v) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char buf[64];
    for (int p = 1; p <= kMaxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                                  : static_cast<T>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    std::string s = buf;
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const std::size_t e = s.find('e');
    const int exp = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());
    std::string sci = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "");
    char expText[8];
    std::snprintf(expText, sizeof expText, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    sci += expText;
    std::string fixed;
    if (exp >= n - 1) {
        // A whole number: its exact digits (the same count), as to_chars writes them.
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(v)));
        fixed = buf;
    } else if (exp >= 0)
        fixed = digits.substr(0, static_cast<std::size_t>(exp + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exp + 1));
    else fixed = "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    if (negative) out += '-';
    out += fixed.size() <= sci.size() ? fixed : sci;
}
#endif

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    // The high bits of the first byte give the length: 0xC3 shifted right by five is 6, so two
    // bytes. A stray continuation byte such as 0x80 matches no pattern and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                       // overlong
    if (n == 3 && c == 0xE0 && b(i + 1) < 0xA0) return 0;   // overlong
    if (n == 3 && c == 0xED && b(i + 1) >= 0xA0) return 0;  // surrogates
    // Four-byte forms must lie between U+10000 and U+10FFFF: a lower value is overlong, a higher
    // one is outside Unicode.
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}

}  // namespace

// Writes the comma owed before a key or value. For {"a":1,"b":2}, the key a finds the flag false
// and sets it, the 1 only clears afterKey_, and the key b finds the flag true and gets the comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!needComma_.empty()) {
        if (needComma_.back()) out_ += ',';
        needComma_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    needComma_.push_back(false);
}

void JsonWriter::EndObject() {
    out_ += '}';
    // The parent's flag was already set when this container began, so the next sibling gets its
    // comma.
    if (!needComma_.empty()) needComma_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    needComma_.push_back(false);
}

void JsonWriter::EndArray() {
    out_ += ']';
    if (!needComma_.empty()) needComma_.pop_back();
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    Escaped(name);
    out_ += ':';
    // The value that follows belongs to this member, so it must not get a comma of its own.
    afterKey_ = true;
    return *this;
}

void JsonWriter::Int(std::int64_t v) {
    BeforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::Float(float v) {
    BeforeValue();
    if (std::isnan(v)) v = 0;
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    if (v == 0 && std::signbit(v)) {
        out_ += "-0.0";  // "-0" would read back as the integer 0 and lose the sign
        return;
    }
    AppendShortest(out_, v);  // shortest round trip
}

void JsonWriter::Double(double v) {
    BeforeValue();
    if (std::isnan(v)) v = 0;
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    if (v == 0 && std::signbit(v)) {
        out_ += "-0.0";
        return;
    }
    AppendShortest(out_, v);
}

void JsonWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::String(std::string_view v) {
    BeforeValue();
    Escaped(v);
}

void JsonWriter::Escaped(std::string_view v) {
    static const char* hex = "0123456789abcdef";
    std::string& o = out_;
    o += '"';
    for (std::size_t i = 0; i < v.size();) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            switch (c) {
                case '\n': o += "\\n"; break;
                case '\r': o += "\\r"; break;
                case '\t': o += "\\t"; break;
                case '\b': o += "\\b"; break;
                case '\f': o += "\\f"; break;
                default:
                    o += "\\u00";
                    o += hex[c >> 4];
                    o += hex[c & 15];
            }
            ++i;
        } else {
            std::size_t n = Utf8Length(v, i);
            if (n == 0) {
                o += "\xEF\xBF\xBD";
                // Only one byte is skipped, so valid text after a bad byte survives: 0xC3 followed
                // by A gives U+FFFD and then A.
                ++i;
            } else {
                o.append(v.substr(i, n));
                i += n;
            }
        }
    }
    o += '"';
}

}  // namespace eng
