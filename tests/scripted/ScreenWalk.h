#pragma once
// A walk through every screen and popup of the real game binary: the title with its settings
// and quit popups, the lobby, the play scene with its tutorial hint, pause and the key help
// card, the fortune cookies and their ball reveal, the skin gift, the clear, the fail popup and
// its advertisement, a replay watched from the lobby and its end, a world's card, the fine-aim
// hint, the share popup and its reward, the review, the shop's five categories,
// its toast and its capsule reveal, the editor in both modes with its question before an empty
// save, and the data-error screen. At each stop "texts" writes what the player can read into the test's folder.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

class ScreenWalk : public testing_support::EngineFixture {
protected:
    using Json = nlohmann::json;

    /// Walks every screen in `lang`, at the text size `textSize` (set in the settings popup
    /// before each run, as a player would).
    void WalkEveryScreen(const std::string& lang, int textSize = 100) {
        lang_ = lang;
        textSize_ = textSize;
        Walk("Title",
             "frames 2\ntexts title\n"
             "click SettingButton\nwait 1\ntexts settings\nclick CloseButton\nwait 1\n"
             "key Escape\nwait 1\ntexts quit\n");
        Walk("Lobby", "frames 2\ntexts lobby\n");
        Walk("Game",
             "give cookies 3\nwait 1\ntexts play\n"
             "click PauseButton\nwait 0.5\ntexts pause\nclick BackButton\nwait 0.5\n"
             "key F1\nframes 2\ntexts keyHelp\nclick KeyHelpCloseButton\nframes 2\n"
             "aim 32\nshoot\nwait 9\ntexts cookies\n"
             "click Cookie_0\nwait 1\nclick Cookie_1\nwait 1\nclick Cookie_2\nwait 2\ntexts cookieReveal\n"
             "wait 6\ntexts cookiesDone\nclick CloseButton\nwait 3\ntexts skinGift\n"
             "click OkButton\nwait 4\ntexts clear\n",
             {"--level", "0"});
        std::string misses = "frames 2\n";
        for (int i = 0; i < 10; ++i) misses += "aim 85\nshoot\nwait 7\n";
        Walk("Game", misses + "texts fail\nclick AdsButton\nwait 1\ntexts advertisement\n",
             {"--level", "1", "--ads", "main=available,sub=available"});
        // A cleared level watched from the lobby: the replay's banner and buttons, then its end.
        Walk("Game",
             "wait 0.5\naim 63.8\nwait 0.3\nshoot\nwait 5\nclick OkButton\nwait 3\nclick LobbyButton\nwait 1.5\n"
             "click Watch_2\nwait 0.5\ntexts replay\nwait 6\ntexts replayEnd\n",
             {"--level", "2"});
        // The second world's card, at its first level reached from the first world's last.
        Walk("Game",
             "wait 0.5\naim 67.5\nshoot\nwait 6\nclick OkButton\nwait 4\nclick NextButton\nwait 0.4\ntexts worldCard\n",
             {"--level", "11"});
        // Two near misses on a narrow level bring the fine-aim hint at the next aim.
        Walk("Game",
             "frames 2\naim 40.3\nshoot\nwait 6\naim 40.5\nshoot\nwait 6\naim 40.4\nframes 2\ntexts fineAimHint\n",
             {"--level", "50"});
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
    }

    /// The stops WalkEveryScreen writes, in order.
    static const std::vector<std::string>& Stops() {
        static const std::vector<std::string> stops = {
            "title",     "settings",      "quit",        "lobby",       "play",       "pause",          "keyHelp",
            "cookies",   "cookieReveal",  "cookiesDone", "skinGift",    "clear",      "fail",           "advertisement",
            "replay",    "replayEnd",     "worldCard",   "fineAimHint", "share",      "shareReward",    "review",
            "shopCandy", "shopToast",     "shopCookie",  "shopBasket",  "shopCannon", "shopBackground", "capsuleReveal",
            "editorSet", "editorReplace", "editorTest",  "dataError"};
        return stops;
    }

    /// What stop `name` listed (a discarded value when it wrote nothing).
    Json Texts(const std::string& name) const {
        std::ifstream in(dataDir / (name + ".json"));
        return Json::parse(in, nullptr, false);
    }

private:
    /// Runs `script` in scene `scene` (more options after), every "texts NAME" writing NAME.json
    /// into the test's folder.
    void Walk(const std::string& scene, std::string script, std::vector<std::string> options = {}) {
        const auto folder = testing_support::MakeTempDir("screen-walk-data");
        if (textSize_ != 100) SetTextSize(folder);
        script = std::regex_replace(script, std::regex("texts (\\w+)"), "texts " + (dataDir / "$1").string() + ".json");
        const auto file = dataDir / ("walk_" + scene + ".txt");
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--headless", "--lang",        lang_,      "--scene",    scene,
                                         "--data-dir", folder.string(), "--script", file.string()};
        args.insert(args.end(), options.begin(), options.end());
        // The share stop writes a GIF: into the walk's own folder, not the machine's pictures.
        auto run = testing_support::RunProcess(GAME_EXE, args, {"XDG_PICTURES_DIR=" + (folder / "pictures").string()});
        EXPECT_EQ(run.code, 0) << run.out;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    /// Steps the settings popup's text size button until it shows textSize_.
    void SetTextSize(const std::filesystem::path& folder) {
        std::string script = "frames 2\nclick SettingButton\nframes 2\n";
        for (int size = 100; size != textSize_; size = size == 100 ? 125 : size == 125 ? 150 : 100)
            script += "click TextSizeButton\n";
        script += "state " + (folder / "settings-state.json").string() + "\n";
        const auto file = dataDir / "set_text_size.txt";
        std::ofstream(file) << script;
        auto run = testing_support::RunProcess(
            GAME_EXE, {"--headless", "--scene", "Title", "--data-dir", folder.string(), "--script", file.string()});
        ASSERT_EQ(run.code, 0) << run.out;
        std::ifstream in(folder / "settings-state.json");
        ASSERT_EQ(Json::parse(in, nullptr, false)["settings"]["textSize"], textSize_);
    }

    std::string lang_ = "ko";
    int textSize_ = 100;
};
