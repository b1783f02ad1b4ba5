// Every screen and popup of the game in Korean, through the real game binary with --lang ko:
// the title with its settings and quit popups, the lobby, the play scene with its tutorial
// hint, pause, the fortune cookies and their ball reveal, the skin gift, the clear, the fail
// popup and its advertisement, the share popup and its reward, the review, the shop's five
// categories, its toast and its capsule reveal, the editor in both modes with its question
// before an empty save, and the data-error screen. At each stop "texts" lists what the player
// can read, and none of it is English.
//
// The rule: once the texts the game keeps the same in both languages are taken out - the level
// label "Level N", the brand "Candy Shot" and keyboard key names written before "키" ("S 키") -
// no Latin letter is left. Digits, signs and units (%, "+100") are not letters and pass.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using Json = nlohmann::json;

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

class KoreanWalk : public testing_support::EngineFixture {
protected:
    /// Runs `script` in scene `scene` (more options after), every "texts NAME" writing NAME.json
    /// into the test's folder.
    void Walk(const std::string& scene, std::string script, std::vector<std::string> options = {}) {
        const auto folder = testing_support::MakeTempDir("korean-walk-data");
        script = std::regex_replace(script, std::regex("texts (\\w+)"), "texts " + (dataDir / "$1").string() + ".json");
        const auto file = dataDir / ("walk_" + scene + ".txt");
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--headless", "--lang",        "ko",       "--scene",    scene,
                                         "--data-dir", folder.string(), "--script", file.string()};
        args.insert(args.end(), options.begin(), options.end());
        auto run = testing_support::RunProcess(GAME_EXE, args);
        EXPECT_EQ(run.code, 0) << run.out;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    /// Checks stop `name`: something to read, all of it Korean.
    void ExpectKorean(const std::string& name) {
        SCOPED_TRACE(name);
        std::ifstream in(dataDir / (name + ".json"));
        Json texts = Json::parse(in, nullptr, false);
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
    Walk("Title",
         "frames 2\ntexts title\n"
         "click SettingButton\nwait 1\ntexts settings\nclick CloseButton\nwait 1\n"
         "key Escape\nwait 1\ntexts quit\n");
    Walk("Lobby", "frames 2\ntexts lobby\n");
    Walk("Game",
         "give cookies 3\nwait 1\ntexts play\n"
         "click PauseButton\nwait 0.5\ntexts pause\nclick BackButton\nwait 0.5\n"
         "aim 32\nshoot\nwait 9\ntexts cookies\n"
         "click Cookie_0\nwait 1\nclick Cookie_1\nwait 1\nclick Cookie_2\nwait 2\ntexts cookieReveal\n"
         "wait 6\ntexts cookiesDone\nclick CloseButton\nwait 3\ntexts skinGift\n"
         "click OkButton\nwait 4\ntexts clear\n",
         {"--level", "0"});
    std::string misses = "frames 2\n";
    for (int i = 0; i < 10; ++i) misses += "aim 85\nshoot\nwait 7\n";
    Walk("Game", misses + "texts fail\nclick AdsButton\nwait 1\ntexts advertisement\n",
         {"--level", "1", "--ads", "main=available,sub=available"});
    Walk("Game",
         "wait 0.5\naim -39.7\nshoot\nwait 6\ntexts share\n"
         "click ShareButton\nframes 2\ntexts shareReward\nclick Dimmer\nwait 3\n"
         "click OkButton\nwait 3\ntexts review\n",
         {"--level", "40"});
    Walk("Skin",
         "frames 2\ntexts shopCandy\nclick BuyButtonBlocked\nframes 10\ntexts shopToast\n"
         "click NextButton\nframes 2\ntexts shopCookie\nclick NextButton\nframes 2\ntexts shopBasket\n"
         "click NextButton\nframes 2\ntexts shopCannon\nclick NextButton\nframes 2\ntexts shopBackground\n");
    Walk("Skin", "give gold 300\nframes 2\nclick BuyButton\nwait 7\ntexts capsuleReveal\n");
    Walk("MapTool",
         "frames 3\ntexts editorSet\nkey S\nframes 3\ntexts editorReplace\nclick NoButton\nframes 2\n"
         "click ToolChangeButton\nframes 3\ntexts editorTest\n");
    Walk("DataError", "frames 2\ntexts dataError\n");

    for (const char* stop :
         {"title",          "settings",      "quit",      "lobby",         "play",       "pause",         "cookies",
          "cookieReveal",   "cookiesDone",   "skinGift",  "clear",         "fail",       "advertisement", "share",
          "shareReward",    "review",        "shopCandy", "shopToast",     "shopCookie", "shopBasket",    "shopCannon",
          "shopBackground", "capsuleReveal", "editorSet", "editorReplace", "editorTest", "dataError"})
        ExpectKorean(stop);
    EXPECT_EQ(stops, 27);
}

}  // namespace
