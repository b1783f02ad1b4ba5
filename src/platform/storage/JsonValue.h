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

    /// Deepest nesting of arrays and objects any JSON text may have: more is refused before
    /// it is parsed, so a hostile file cannot exhaust the stack of whatever walks the tree.
    static constexpr int kMaxDepth = 64;

    /// Parses `text` (strict JSON, UTF-8). False with a message giving the byte offset of the
    /// fault when it is not valid JSON or nests deeper than kMaxDepth; the document is then empty.
    bool Parse(std::string_view text, std::string* error);
    /// Whether `text` nests arrays and objects at most kMaxDepth deep (a scan of the bytes,
    /// nothing parsed; strings are skipped). False with `error` naming the offset otherwise.
    /// Readers that parse with the JSON library directly call it first.
    static bool CheckDepth(std::string_view text, std::string* error);
    /// The top-level value; Missing before a successful Parse.
    JsonValue Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
