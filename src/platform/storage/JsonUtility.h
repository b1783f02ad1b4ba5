#pragma once
// The plain-record text form: a record declares its fields once,
//
//     template <class V> void Fields(V& v) { v("Map_id", Map_id); v("Stage", Stage); }
//
// and the same declaration drives both the writer and the reader, so the member order of the
// text is the declaration order. Records may also declare hooks the utility calls:
//     void OnBeforeSerialize();                      just before writing (on a copy)
//     void OnAfterDeserialize();                     just after reading
//     bool OnAfterDeserialize(std::string& error);   the same, able to refuse the data
//
// Text form: one compact JSON object per record, a member per field named as the field;
// integers and floats as numbers (floats as the shortest text that reads back exactly);
// enumerations as their integers; booleans as true/false; std::vector as arrays; nested
// records as objects; Vector2/Vector3 as {"x","y"[,"z"]}, Quaternion as {"x","y","z","w"},
// Color as {"r","g","b","a"}.
//
// Reading is lenient where other writers differ and strict where data would be lost: unknown
// members are ignored, absent members keep the record's defaults, whole numbers may be written
// as 3.0; a wrong type, a fraction for an integer or a number out of range refuses the whole
// text, with the JSON path of the fault ("values[2].Blocks[0].state: expected an integer").
// A refused read leaves the target untouched.
//
// Fields() must do nothing but name members: the writer calls it on a const record.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/storage/JsonValue.h"
#include "platform/storage/JsonWriter.h"

namespace eng {

/// Where a read is and its first fault.
class JsonReadContext {
public:
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    /// Records the first fault only; later ones are consequences of it.
    void Fail(const std::string& reason) {
        if (failed_) return;
        failed_ = true;
        std::string path = Path();
        error_ = path.empty() ? reason : path + ": " + reason;
    }
    void PushMember(const char* name) { path_.push_back({name, 0, false}); }
    void PushIndex(std::size_t i) { path_.push_back({nullptr, i, true}); }
    void Pop() { path_.pop_back(); }
    std::string Path() const {
        std::string s;
        for (const auto& seg : path_) {
            if (seg.isIndex) {
                s += '[';
                s += std::to_string(seg.index);
                s += ']';
            } else {
                if (!s.empty()) s += '.';
                s += seg.name;
            }
        }
        return s;
    }

private:
    struct Segment {
        const char* name;
        std::size_t index;
        bool isIndex;
    };
    std::vector<Segment> path_;
    bool failed_ = false;
    std::string error_;
};

template <class T>
void JsonWriteValue(JsonWriter& w, const T& value);
template <class T>
void JsonReadValue(JsonValue v, T& out, JsonReadContext& ctx);

/// Visitor handed to Fields() when writing.
class JsonFieldWriter {
public:
    explicit JsonFieldWriter(JsonWriter& w) : w_(w) {}
    template <class T>
    void operator()(const char* name, const T& field) {
        w_.Key(name);
        JsonWriteValue(w_, field);
    }

private:
    JsonWriter& w_;
};

/// Visitor handed to Fields() when reading one JSON object.
class JsonFieldReader {
public:
    JsonFieldReader(JsonValue object, JsonReadContext& ctx) : obj_(object), ctx_(ctx) {}
    template <class T>
    void operator()(const char* name, T& field) {
        if (ctx_.failed()) return;
        JsonValue m = obj_.Member(name);
        if (m.IsMissing()) return;  // absent: the record's default stands
        ctx_.PushMember(name);
        JsonReadValue(m, field, ctx_);
        ctx_.Pop();
    }

private:
    JsonValue obj_;
    JsonReadContext& ctx_;
};

template <class T>
concept JsonRecord = requires(T& t, JsonFieldWriter& w, JsonFieldReader& r) {
    t.Fields(w);
    t.Fields(r);
};
template <class T>
concept JsonBeforeWriteHook = requires(T& t) {
    t.OnBeforeSerialize();
};
template <class T>
concept JsonAfterReadCheckedHook = requires(T& t, std::string& e) {
    { t.OnAfterDeserialize(e) } -> std::convertible_to<bool>;
};
template <class T>
concept JsonAfterReadHook = requires(T& t) {
    t.OnAfterDeserialize();
};

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

namespace json_detail {

inline bool ExpectType(JsonValue v, JsonType want, JsonReadContext& ctx) {
    if (v.type() == want) return true;
    ctx.Fail(std::string("expected ") + JsonValue::Describe(want) + ", found " + JsonValue::Describe(v.type()));
    return false;
}

template <class I>
void ReadInteger(JsonValue v, I& out, JsonReadContext& ctx) {
    std::int64_t n = 0;
    if (!v.GetInt64(n)) {
        double d = 0;
        if (v.GetDouble(d) && std::isfinite(d) && d == std::floor(d)) ctx.Fail("integer out of range");
        else
            ctx.Fail(std::string("expected an integer, found ") +
                     (v.IsNumber() ? "a fraction" : JsonValue::Describe(v.type())));
        return;
    }
    if (n < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))) {
        ctx.Fail("integer out of range");
        return;
    }
    out = static_cast<I>(n);
}

template <class F>
void ReadFloat(JsonValue v, F& out, JsonReadContext& ctx) {
    double d = 0;
    if (!v.GetDouble(d)) {
        ctx.Fail(std::string("expected a number, found ") + JsonValue::Describe(v.type()));
        return;
    }
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
        ctx.Fail("number out of range");
        return;
    }
    out = static_cast<F>(d);
}

template <class T>
void WriteRecordFields(JsonWriter& w, const T& rec) {
    w.BeginObject();
    JsonFieldWriter fw(w);
    const_cast<T&>(rec).Fields(fw);  // Fields only names members; nothing is changed
    w.EndObject();
}

template <class T>
void ReadRecord(JsonValue v, T& out, JsonReadContext& ctx) {
    if (!ExpectType(v, JsonType::Object, ctx)) return;
    JsonFieldReader fr(v, ctx);
    out.Fields(fr);
    if (ctx.failed()) return;
    if constexpr (JsonAfterReadCheckedHook<T>) {
        std::string err;
        if (!out.OnAfterDeserialize(err)) ctx.Fail(err);
    } else if constexpr (JsonAfterReadHook<T>) {
        out.OnAfterDeserialize();
    }
}

}  // namespace json_detail

template <class T>
void JsonWriteValue(JsonWriter& w, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        w.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        w.String(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        w.BeginObject();
        w.Key("x").Float(value.x);
        w.Key("y").Float(value.y);
        w.EndObject();
    } else if constexpr (std::is_same_v<T, Vector3>) {
        w.BeginObject();
        w.Key("x").Float(value.x);
        w.Key("y").Float(value.y);
        w.Key("z").Float(value.z);
        w.EndObject();
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        w.BeginObject();
        w.Key("x").Float(value.x);
        w.Key("y").Float(value.y);
        w.Key("z").Float(value.z);
        w.Key("w").Float(value.w);
        w.EndObject();
    } else if constexpr (std::is_same_v<T, Color>) {
        w.BeginObject();
        w.Key("r").Float(value.r);
        w.Key("g").Float(value.g);
        w.Key("b").Float(value.b);
        w.Key("a").Float(value.a);
        w.EndObject();
    } else if constexpr (IsStdVector<T>::value) {
        w.BeginArray();
        for (const auto& e : value) JsonWriteValue(w, e);
        w.EndArray();
    } else if constexpr (JsonRecord<T>) {
        if constexpr (JsonBeforeWriteHook<T>) {
            T copy = value;  // the hook fills serialised lists; the caller's record stays as it was
            copy.OnBeforeSerialize();
            json_detail::WriteRecordFields(w, copy);
        } else {
            json_detail::WriteRecordFields(w, value);
        }
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON text form: give it Fields()");
    }
}

template <class T>
void JsonReadValue(JsonValue v, T& out, JsonReadContext& ctx) {
    using namespace json_detail;
    if (ctx.failed()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (ExpectType(v, JsonType::Bool, ctx)) out = v.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        ReadInteger(v, n, ctx);
        if (!ctx.failed()) out = static_cast<T>(n);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(v, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloat(v, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (ExpectType(v, JsonType::String, ctx)) out = std::string(v.AsString());
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!ExpectType(v, JsonType::Object, ctx)) return;
        JsonFieldReader r(v, ctx);
        r("x", out.x);
        r("y", out.y);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!ExpectType(v, JsonType::Object, ctx)) return;
        JsonFieldReader r(v, ctx);
        r("x", out.x);
        r("y", out.y);
        r("z", out.z);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        if (!ExpectType(v, JsonType::Object, ctx)) return;
        JsonFieldReader r(v, ctx);
        r("x", out.x);
        r("y", out.y);
        r("z", out.z);
        r("w", out.w);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!ExpectType(v, JsonType::Object, ctx)) return;
        JsonFieldReader r(v, ctx);
        r("r", out.r);
        r("g", out.g);
        r("b", out.b);
        r("a", out.a);
    } else if constexpr (IsStdVector<T>::value) {
        if (!ExpectType(v, JsonType::Array, ctx)) return;
        T list;
        list.reserve(v.Size());
        for (std::size_t i = 0; i < v.Size() && !ctx.failed(); ++i) {
            ctx.PushIndex(i);
            typename T::value_type e{};
            JsonReadValue(v.At(i), e, ctx);
            list.push_back(std::move(e));
            ctx.Pop();
        }
        if (!ctx.failed()) out = std::move(list);
    } else if constexpr (JsonRecord<T>) {
        ReadRecord(v, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON text form: give it Fields()");
    }
}

class JsonUtility {
public:
    /// Compact text of `obj` (a record, or any value with a text form).
    template <class T>
    static std::string ToJson(const T& obj) {
        JsonWriter w;
        JsonWriteValue(w, obj);
        return w.Take();
    }

    /// Reads `text` into a fresh `T{}` (absent members take T's defaults) and moves it into
    /// `out`. False with `error` set (JSON path and reason) when refused; `out` is untouched.
    template <class T>
    static bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
        T fresh{};
        if (!Read(text, fresh, error)) return false;
        out = std::move(fresh);
        return true;
    }

    /// As FromJson, but absent members keep the values `obj` already has.
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& obj, std::string* error = nullptr) {
        T copy = obj;
        if (!Read(text, copy, error)) return false;
        obj = std::move(copy);
        return true;
    }

    /// Reads an already parsed value (a member of a larger document).
    template <class T>
    static bool FromValue(JsonValue v, T& out, std::string* error = nullptr) {
        JsonReadContext ctx;
        T fresh{};
        JsonReadValue(v, fresh, ctx);
        if (ctx.failed()) {
            if (error) *error = ctx.error();
            return false;
        }
        out = std::move(fresh);
        return true;
    }

    /// The general reader's file form: one object whose member "data" is an array of records
    /// (other members are ignored). Every record is read by member name as by FromJson.
    template <class T>
    static bool ReadDataArray(std::string_view text, std::vector<T>& out, std::string* error = nullptr) {
        JsonDocument doc;
        if (!doc.Parse(text, error)) return false;
        JsonReadContext ctx;
        JsonValue root = doc.Root();
        if (!json_detail::ExpectType(root, JsonType::Object, ctx)) return Refuse(ctx, error);
        JsonValue data = root.Member("data");
        if (data.IsMissing()) {
            ctx.Fail("no member \"data\"");
            return Refuse(ctx, error);
        }
        ctx.PushMember("data");
        std::vector<T> list;
        JsonReadValue(data, list, ctx);
        if (ctx.failed()) return Refuse(ctx, error);
        out = std::move(list);
        return true;
    }

    /// Writes the general reader's file form: {"data":[...]}.
    template <class T>
    static std::string WriteDataArray(const std::vector<T>& records) {
        JsonWriter w;
        w.BeginObject();
        w.Key("data");
        JsonWriteValue(w, records);
        w.EndObject();
        return w.Take();
    }

private:
    template <class T>
    static bool Read(std::string_view text, T& target, std::string* error) {
        JsonDocument doc;
        if (!doc.Parse(text, error)) return false;
        JsonReadContext ctx;
        JsonReadValue(doc.Root(), target, ctx);
        if (ctx.failed()) return Refuse(ctx, error);
        return true;
    }
    static bool Refuse(const JsonReadContext& ctx, std::string* error) {
        if (error) *error = ctx.error();
        return false;
    }
};

}  // namespace eng
