#pragma once
// Compact JSON text, written by hand so that the text form is exactly ours: no white space,
// members in the order they are written, floats as the shortest text that reads back as the
// same 32-bit float (0.15, not 0.15000000596046448).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// Member name inside an object; the next value written is its value, so a member reads as
    /// one statement: w.Key("x").Float(x).
    JsonWriter& Key(std::string_view name);

    void Int(std::int64_t v);
    /// Shortest round-trip text of a 32-bit float. JSON has no NaN or infinity: NaN is written
    /// as 0 and infinities as the largest finite float of their sign.
    void Float(float v);
    void Double(double v);
    void Bool(bool v);
    /// Escapes quotes, backslashes and control characters; bytes that are not valid UTF-8
    /// become U+FFFD so the output is always valid JSON.
    void String(std::string_view v);
    void Null();

    const std::string& str() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void BeforeValue();
    void Escaped(std::string_view v);
    std::string out_;
    std::vector<bool> needComma_;  // one flag per open container
    bool afterKey_ = false;
};

}  // namespace eng
