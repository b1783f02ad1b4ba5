/*
 * Checks how structs that list their members in a Fields template are turned into JSON and back.
 * The sample types cover nesting, lists, enums and hooks, and the same Fields call serves both
 * directions. Tests compare the exact text written, the values read and the error messages,
 * including the path to the bad member.
 */
#include "platform/storage/JsonUtility.h"

#include <gtest/gtest.h>

#include <cstring>

using eng::JsonUtility;

namespace {

enum class Kind : int { A = 0, B = 3 };

struct Inner {
    eng::Vector3 pos;
    eng::Quaternion rot;
    // The non-zero default lets a test tell an absent member from one read as 0.
    Kind kind = Kind::B;
    template <class V>
    void Fields(V& v) {
        v("pos", pos);
        v("rot", rot);
        v("kind", kind);
    }
    bool operator==(const Inner&) const = default;
};

struct Outer {
    int id = 7;
    float width = 0.15f;
    bool on = false;
    std::string name = "x";
    std::vector<Inner> items;
    std::vector<int> nums;
    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of members in the output, and the strings are the
        // JSON keys.
        v("id", id);
        v("width", width);
        v("on", on);
        v("name", name);
        v("items", items);
        v("nums", nums);
    }
    bool operator==(const Outer&) const = default;
};

// Counts hook calls and can refuse what it read.
struct Hooked {
    std::vector<int> keys;
    int beforeCalls = 0;
    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }
    // Changes the object it runs on, which is how the test below can tell whether ToJson worked on
    // the caller's object.
    void OnBeforeSerialize() {
        keys.push_back(99);
        ++beforeCalls;
    }
    // Returning false makes the whole read fail, with the text set here as its error.
    bool OnAfterDeserialize(std::string& error) {
        if (keys.size() > 2) {
            error = "too many keys";
            return false;
        }
        return true;
    }
};

}  // namespace

TEST(JsonUtility, WritesCompactMembersInFieldOrderWithShortestFloats) {
    Outer o;
    o.items.push_back({{1.5f, -0.25f, 0}, {0, 0, 0.70710677f, 0.70710677f}, Kind::A});
    o.nums = {5, 2, 9};
    o.name = "a\"b\\\n";
    // Enums are written as their integer, whole floats without a decimal point, and others with
    // just enough digits to read back the same.
    EXPECT_EQ(JsonUtility::ToJson(o),
              R"({"id":7,"width":0.15,"on":false,"name":"a\"b\\\n","items":[{"pos":{"x":1.5,"y":-0.25,"z":0},)"
              R"("rot":{"x":0,"y":0,"z":0.70710677,"w":0.70710677},"kind":0}],"nums":[5,2,9]})");
}

TEST(JsonUtility, FloatsRoundTripExactly) {
    for (float f : {0.15f, -0.0f, 0.2f, 1.0f / 3.0f, -1.778f, 1e-7f, 3.4e38f, 0.0f, 123456.78f}) {
        eng::JsonWriter w;
        w.Float(f);
        float back = 0;
        Outer o;
        ASSERT_TRUE(JsonUtility::FromJson(std::string("{\"width\":") + w.str() + "}", o));
        back = o.width;
        // Compares bytes because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << w.str();
    }
}

TEST(JsonUtility, ReadsLenientlyWhereWritersDiffer) {
    Outer o;
    std::string err;
    // Members in another order, unknown members, whole numbers written as 3.0, absent members.
    ASSERT_TRUE(JsonUtility::FromJson(
        R"({"nums":[1.0,2],"extra":{"deep":[1,2]},"items":[{"kind":0.0,"pos":{"y":2}}],"id":3.0})", o, &err))
        << err;
    EXPECT_EQ(o.id, 3);
    EXPECT_FLOAT_EQ(o.width, 0.15f);  // default kept
    EXPECT_EQ(o.name, "x");
    ASSERT_EQ(o.items.size(), 1u);
    // Enums accept a whole number written as a fraction too, so 0.0 becomes A and replaces the
    // default B.
    EXPECT_EQ(o.items[0].kind, Kind::A);
    // A partly given object keeps its defaults for the rest: only y was in the text.
    EXPECT_EQ(o.items[0].pos, (eng::Vector3{0, 2, 0}));
    EXPECT_EQ(o.items[0].rot, eng::Quaternion::identity());
    EXPECT_EQ(o.nums, (std::vector<int>{1, 2}));
}

TEST(JsonUtility, RefusesBadInputWithPathAndLeavesTargetUntouched) {
    // Messages start with the path to the bad value, and with no path when the root itself is
    // wrong. Both range cases are valid JSON: 3000000000 is above the int maximum of 2147483647,
    // and 1e39 is above the float maximum of about 3.4e38. A fraction such as 2.5 is refused,
    // although 3.0 is read as 3.
    struct Case {
        const char* text;
        const char* error;  // expected start of the message
    } cases[] = {
        {R"({"items":[{},{"kind":"B"}]})", "items[1].kind: expected an integer, found a string"},
        {R"({"id":2.5})", "id: expected an integer, found a fraction"},
        {R"({"id":3000000000})", "id: integer out of range"},
        {R"({"width":1e39})", "width: number out of range"},
        {R"({"items":{}})", "items: expected an array, found an object"},
        {R"({"on":1})", "on: expected a boolean, found an integer"},
        {R"({"name":null})", "name: expected a string, found null"},
        {R"({"items":[{"pos":[1,2,3]}]})", "items[0].pos: expected an object, found an array"},
        {R"([1,2])", "expected an object, found an array"},
        {R"({"id":1)", "parse error"},
        {"", "parse error"},
        {"{\"name\":\"\xff\xfe\"}", "parse error"},
    };
    for (const auto& c : cases) {
        Outer o;
        // A value that is neither the default nor in any case, so both a reset and a partial read
        // would show.
        o.id = 42;
        std::string err;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, o, &err)) << c.text;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << c.text << " -> " << err;
        EXPECT_EQ(o.id, 42) << c.text;
    }
}

TEST(JsonUtility, CallsHooksAndReportsARefusalFromTheReadHook) {
    Hooked h;
    h.keys = {1};
    EXPECT_EQ(JsonUtility::ToJson(h), R"({"keys":[1,99]})");
    EXPECT_EQ(h.keys, std::vector<int>{1});  // the hook ran on a copy
    std::string err;
    // Three keys exceed the hook's limit of two, so valid JSON is still refused.
    EXPECT_FALSE(JsonUtility::FromJson(R"({"keys":[1,2,3]})", h, &err));
    EXPECT_EQ(err, "too many keys");
    EXPECT_TRUE(JsonUtility::FromJson(R"({"keys":[4]})", h, &err));
    EXPECT_EQ(h.keys, std::vector<int>{4});
}

TEST(JsonUtility, DataArrayFormReadsByNameAndRequiresData) {
    std::vector<Outer> list;
    std::string err;
    // The unknown "version" member is skipped, and the second item gives its members in a
    // different order from Fields.
    ASSERT_TRUE(JsonUtility::ReadDataArray(R"({"version":2,"data":[{"id":1},{"name":"n","id":2}]})", list, &err));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(list[1].name, "n");
    // A default Inner writes the identity rotation, w = 1, and Kind::B as 3.
    EXPECT_EQ(JsonUtility::WriteDataArray(std::vector<Inner>{{}}),
              R"({"data":[{"pos":{"x":0,"y":0,"z":0},"rot":{"x":0,"y":0,"z":0,"w":1},"kind":3}]})");
    EXPECT_FALSE(JsonUtility::ReadDataArray(R"({"rows":[]})", list, &err));
    EXPECT_EQ(err, "no member \"data\"");
    EXPECT_FALSE(JsonUtility::ReadDataArray(R"({"data":[{"id":"1"}]})", list, &err));
    EXPECT_EQ(err, "data[0].id: expected an integer, found a string");
    // Both refused reads left the two earlier items in place.
    EXPECT_EQ(list.size(), 2u);
}

TEST(JsonWriter, ReplacesInvalidUtf8AndEscapesControlCharacters) {
    eng::JsonWriter w;
    // The first three bytes after "ok " form a valid character and pass through. \xC3 opens a
    // two-byte sequence, but "(" can't continue it, so that one byte becomes U+FFFD and "(" is
    // kept.
    w.String("ok \xED\x95\x9C \xC3\x28 \x01");
    EXPECT_EQ(w.str(), "\"ok \xED\x95\x9C \xEF\xBF\xBD( \\u0001\"");
    eng::JsonDocument doc;
    std::string err;
    // Even after such input the output must be valid JSON.
    EXPECT_TRUE(doc.Parse(w.str(), &err)) << err;
}
