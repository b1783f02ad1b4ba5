// Every screen and popup of the game in Korean, through the real game binary with --lang ko
// (the walk of ScreenWalk.h): at each stop "texts" lists what the player can read, and none of
// it is English.
//
// The rule: once the texts the game keeps the same in both languages are taken out - the level
// label "Level N", the brand "Candy Shot" and keyboard key names written before "키" ("S 키") -
// no Latin letter is left. Digits, signs and units (%, "+100") are not letters and pass.
#include <gtest/gtest.h>

#include <regex>

#include "ScreenWalk.h"

namespace {

/// The text with what may stay in Latin letters taken out.
std::string WithoutKeptLatin(const std::string& text) {
    static const std::regex kept(R"(Level \d+|Candy Shot|[A-Za-z]+(/[A-Za-z]+)* 키)");
    return std::regex_replace(text, kept, "");
}

bool HasLatin(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

TEST(KoreanTextRule, KeepsTheLevelLabelBrandAndKeyNamesOnly) {
    EXPECT_FALSE(HasLatin(WithoutKeptLatin("Level 12")));
    EXPECT_FALSE(HasLatin(WithoutKeptLatin("Candy Shot · Level 3")));
    EXPECT_FALSE(HasLatin(WithoutKeptLatin("Q/E 키로 회전, Delete 키로 삭제")));
    EXPECT_FALSE(HasLatin(WithoutKeptLatin("골드가 부족해요 (200 더 필요) +100 7%")));
    EXPECT_TRUE(HasLatin(WithoutKeptLatin("Tap to continue")));
    EXPECT_TRUE(HasLatin(WithoutKeptLatin("레벨 Next")));
    EXPECT_TRUE(HasLatin(WithoutKeptLatin("Levels")));
}

class KoreanWalk : public ScreenWalk {
protected:
    /// Checks stop `name`: something to read, all of it Korean.
    void ExpectKorean(const std::string& name) {
        SCOPED_TRACE(name);
        Json texts = Texts(name);
        ASSERT_TRUE(texts.is_array()) << "no texts written for " << name;
        EXPECT_FALSE(texts.empty());
        for (const Json& t : texts) {
            const std::string text = t["text"];
            EXPECT_FALSE(HasLatin(WithoutKeptLatin(text))) << t["name"].get<std::string>() << ": \"" << text << "\"";
        }
        ++stops;
    }
    int stops = 0;
};

TEST_F(KoreanWalk, EveryScreenAndPopupSaysItInKorean) {
    WalkEveryScreen("ko");
    for (const std::string& stop : Stops())
        // The key help card names keys and buttons as they are printed on them.
        if (stop != "keyHelp") ExpectKorean(stop);
    EXPECT_EQ(stops, static_cast<int>(Stops().size()) - 1);
}

}  // namespace
