/*
 * Pins the JSON form of an insertion-ordered dictionary, two parallel lists named keys and values,
 * and the rule that a text is taken whole or refused whole. One test writes, reads back and
 * removes entries; the other feeds unusable texts and an empty object to a dictionary that already
 * holds an entry.
 */
#include "data/SerializableDictionary.h"

#include <gtest/gtest.h>

#include "platform/storage/JsonUtility.h"

using eng::JsonUtility;
using Dict = SerializableDictionary<int, std::string>;

TEST(SerializableDictionary, WritesKeysAndValuesInInsertionOrderAndReplacesInPlace) {
    Dict d;
    d.TryAdd(5, "five");
    d.TryAdd(2, "two");
    d.TryAdd(9, "nine");
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"keys":[5,2,9],"values":["five","two","nine"]})");
    d.Set(2, "TWO");
    d.Set(1, "one");
    EXPECT_FALSE(d.TryAdd(9, "again"));
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"keys":[5,2,9,1],"values":["five","TWO","nine","one"]})");
    EXPECT_TRUE(d.keys.empty());  // writing used a copy

    Dict back;
    ASSERT_TRUE(JsonUtility::FromJson(JsonUtility::ToJson(d), back));
    ASSERT_EQ(back.Count(), 4u);
    EXPECT_EQ(back.EntryAt(1), (Dict::Entry{2, "TWO"}));
    EXPECT_EQ(*back.Find(1), "one");

    // Key 2 sits second, so removing it moves 9 and 1 one place down. Looking up key 1 afterwards,
    // fourth before and third now, shows that lookups by key follow the shift.
    d.Remove(2);
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"keys":[5,9,1],"values":["five","nine","one"]})");
    EXPECT_EQ(*d.Find(1), "one");
}

TEST(SerializableDictionary, RefusesListsOfDifferentLengthsAndRepeatedKeys) {
    Dict d;
    d.TryAdd(1, "kept");
    std::string err;
    EXPECT_FALSE(JsonUtility::FromJson(R"({"keys":[1,2,3],"values":["a","b"]})", d, &err));
    EXPECT_EQ(err,
              "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
              "serializable.");
    EXPECT_FALSE(JsonUtility::FromJson(R"({"keys":[4,4],"values":["a","b"]})", d, &err));
    EXPECT_EQ(err, "An item with the same key has already been added. Key: 4");
    ASSERT_EQ(d.Count(), 1u);  // a refused text changes nothing
    EXPECT_EQ(*d.Find(1), "kept");

    // Absent lists are two empty lists: an empty dictionary.
    EXPECT_TRUE(JsonUtility::FromJson("{}", d, &err));
    EXPECT_EQ(d.Count(), 0u);
}
