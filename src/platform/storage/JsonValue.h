#pragma once
// A read-only view of parsed JSON, so that record readers and game code never see the JSON
// library itself. A JsonValue is a cheap handle; it stays valid while its JsonDocument lives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class JsonType { Missing, Null, Bool, Integer, Float, String, Array, Object };

class JsonValue {
public:
    JsonValue() = default;

    /// Kind of the node; Missing for a member or element that is not there.
    JsonType type() const;
    bool IsMissing() const { return node_ == nullptr; }
    bool IsNumber() const;
    /// Type name for messages ("an object", "a string", ...).
    static const char* Describe(JsonType t);

    /// The value of a Bool node; false for anything else.
    bool AsBool() const;
    /// An Integer node, or a Float node holding a whole number, that fits in 64 bits.
    bool GetInt64(std::int64_t& out) const;
    /// Any number, as a double.
    bool GetDouble(double& out) const;
    /// The text of a String node; empty for anything else.
    std::string_view AsString() const;

    /// Elements of an array or members of an object; 0 for other kinds.
    std::size_t Size() const;
    /// Element `i` of an array; Missing when out of range or not an array.
    JsonValue At(std::size_t i) const;
    /// Member `name` of an object; Missing when absent or not an object.
    JsonValue Member(std::string_view name) const;

private:
    friend class JsonDocument;
    explicit JsonValue(const void* node) : node_(node) {}
    const void* node_ = nullptr;
};

/// Owns one parsed JSON text.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    /// Parses `text` (strict JSON, UTF-8). False with a message giving the byte offset of the
    /// fault when it is not valid JSON; the document is then empty.
    bool Parse(std::string_view text, std::string* error);
    /// The top-level value; Missing before a successful Parse.
    JsonValue Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
