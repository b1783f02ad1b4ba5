#include "platform/storage/JsonValue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Json = nlohmann::json;

// The header stores nodes as void pointers to keep the library out of it; each use casts back
// here.
const Json* N(const void* p) { return static_cast<const Json*>(p); }

// The parser quotes the bytes it stopped at; keep log lines printable whatever the input was.
std::string Printable(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a signed 0xC3 would be negative, and the shift below would then
    // index before the start of the digit table.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

struct JsonDocument::Impl {
    Json root;
};

JsonType JsonValue::type() const {
    if (!node_) return JsonType::Missing;
    switch (N(node_)->type()) {
        case Json::value_t::null: return JsonType::Null;
        case Json::value_t::boolean: return JsonType::Bool;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return JsonType::Integer;
        case Json::value_t::number_float: return JsonType::Float;
        case Json::value_t::string: return JsonType::String;
        case Json::value_t::array: return JsonType::Array;
        case Json::value_t::object: return JsonType::Object;
        default: return JsonType::Null;  // binary and discarded values never come from text
    }
}

bool JsonValue::IsNumber() const { return node_ && N(node_)->is_number(); }

const char* JsonValue::Describe(JsonType t) {
    switch (t) {
        case JsonType::Missing: return "nothing";
        case JsonType::Null: return "null";
        case JsonType::Bool: return "a boolean";
        case JsonType::Integer: return "an integer";
        case JsonType::Float: return "a number";
        case JsonType::String: return "a string";
        case JsonType::Array: return "an array";
        case JsonType::Object: return "an object";
    }
    return "?";
}

bool JsonValue::AsBool() const { return node_ && N(node_)->is_boolean() && N(node_)->get<bool>(); }

bool JsonValue::GetInt64(std::int64_t& out) const {
    if (!node_) return false;
    const Json& j = *N(node_);
    // Tested first because the library also counts unsigned numbers as integers, and one above the
    // signed maximum would wrap to a negative value.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        // Some writers put whole numbers as 3.0; accept them, refuse fractions.
        double d = j.get<double>();
        // The range test comes before the cast because converting a double outside the 64-bit
        // range is undefined. The limit sits a little below 2^63, about 9.223e18. So 3.0 gives 3,
        // while 3.5 and 1e19 are refused and leave out untouched.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

bool JsonValue::GetDouble(double& out) const {
    if (!node_ || !N(node_)->is_number()) return false;
    out = N(node_)->get<double>();
    return true;
}

std::string_view JsonValue::AsString() const {
    if (!node_ || !N(node_)->is_string()) return {};
    // Taken by reference, so the view points at the string inside the document and ends with it.
    return N(node_)->get_ref<const std::string&>();
}

std::size_t JsonValue::Size() const {
    if (!node_) return 0;
    const Json& j = *N(node_);
    return (j.is_array() || j.is_object()) ? j.size() : 0;
}

JsonValue JsonValue::At(std::size_t i) const {
    // The index is checked here because the library's const operator[] does no checking of its
    // own.
    if (!node_ || !N(node_)->is_array() || i >= N(node_)->size()) return {};
    return JsonValue(&(*N(node_))[i]);
}

JsonValue JsonValue::Member(std::string_view name) const {
    if (!node_ || !N(node_)->is_object()) return {};
    auto it = N(node_)->find(std::string(name));
    return it == N(node_)->end() ? JsonValue() : JsonValue(&*it);
}

// Defaulted here rather than in the header, since destroying the unique_ptr needs the complete
// Impl.
JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::CheckDepth(std::string_view text, std::string* error) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                if (error)
                    *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(i);
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool JsonDocument::Parse(std::string_view text, std::string* error) {
    impl_.reset();
    if (!CheckDepth(text, error)) return false;
    try {
        auto impl = std::make_unique<Impl>();
        impl->root = Json::parse(text.begin(), text.end());
        impl_ = std::move(impl);
        return true;
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix: the rest says it all.
        std::string_view what = e.what();
        auto cut = what.find("] ");
        if (error) *error = Printable(cut == std::string_view::npos ? what : what.substr(cut + 2));
    } catch (const std::exception& e) {  // out of memory and the like: still a refusal
        if (error) *error = e.what();
    }
    return false;
}

JsonValue JsonDocument::Root() const { return impl_ ? JsonValue(&impl_->root) : JsonValue(); }

}  // namespace eng
