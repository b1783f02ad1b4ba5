// The game's command line and the script parser: good forms, and every kind of bad input
// naming what is wrong.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/app/ScriptRunner.h"

namespace {

using eng::CommandLine;

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    // The list mixes both ways to give a value: "--scene", "Game" takes the next argument,
    // "--level=4" splits at the equals sign. The bare --headless sits before --frames, so a switch
    // that swallowed its neighbour would lose the frame count.
    auto r = CommandLine::Parse({"--scene", "Game", "--level=4", "--headless", "--frames", "120", "--data-dir",
                                 "/tmp/d", "--lang", "ko", "--screenshot", "a.png", "--script=s.txt", "--state",
                                 "s.json"});
    // Stops the test on a refused line and prints the parser's own message, as the field checks
    // below mean nothing then.
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.scene, "Game");
    EXPECT_EQ(o.level, 4);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "ko");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.state, "s.json");
    EXPECT_FALSE(o.help);
    EXPECT_TRUE(CommandLine::Parse({"--list-resources"}).options.listResources);
    auto w = CommandLine::Parse({"--window", "2560x1080", "--effects=on", "--renderer", "software"});
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.options.window, std::make_pair(2560, 1080));
    EXPECT_EQ(w.options.effects, true);
    EXPECT_EQ(w.options.renderer, "software");
    // No arguments at all is a valid command line: the renderer falls back to "auto" and no error
    // is set.
    EXPECT_EQ(CommandLine::Parse({}).options.renderer, "auto");
    EXPECT_TRUE(CommandLine::Parse({}).ok());
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to look for, so a row pins only the part of the message that matters.
        const char* message;
    };
    // Some rows sit on an edge. "-1" is read as the value of --level, not as another option. "12x"
    // and "1280x72O", which ends in the letter O, begin with good digits, so the whole value has
    // to parse. "100x50" has the right form but is still refused.
    const Case cases[] = {
        {{"--sceen", "Game"}, "unknown option '--sceen'"},
        {{"Game"}, "unexpected argument 'Game'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--frames", "0"}, "--frames needs a frame count"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--level", "-1"}, "--level needs a level number"},
        {{"--lang", "de"}, "--lang must be ko or en"},
        {{"--window", "1280"}, "--window needs a size WxH"},
        {{"--window", "100x50"}, "not '100x50'"},
        {{"--window", "1280x72O"}, "not '1280x72O'"},
        {{"--effects", "yes"}, "--effects must be on or off"},
        {{"--renderer", "vulkan"}, "--renderer must be software, accelerated or auto"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scene="}, "must not be empty"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        // Prints the first argument to name the row, so each row needs at least one.
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(ScriptParseTest, ChecksEveryLineBeforeRunning) {
    // Comes before any Load, because parsing already tells known command names from unknown ones.
    eng::ScriptCommands::RegisterBuiltins();
    eng::ScriptRunner runner;
    std::string error;
    // Eleven lines of text give nine commands, as the comment and the blank line are skipped. The
    // last line ends in \r\n, and its argument must come out as "s.json" without the \r.
    ASSERT_TRUE(runner.Load("ok.txt",
                            "# comment\n\nwait 0.5\nframes 3\npress 640 360\nmove 700.5 -2\nrelease\n"
                            "click UI Root/Setting Button\nkey Escape\nscreenshot out dir/a.png\nstate s.json\r\n",
                            error))
        << error;
    // An assert, because the indexes up to 8 below would run past a shorter list.
    ASSERT_EQ(runner.lines().size(), 9u);
    EXPECT_EQ(runner.lines()[0].number, 3);
    EXPECT_EQ(runner.lines()[5].args[0], "UI Root/Setting Button");  // the rest of the line
    EXPECT_EQ(runner.lines()[8].args[0], "s.json");

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 3", "bad.txt:2: unknown command 'jump'"},
        {"wait soon", "bad.txt:1: 'soon' is not a number (usage: wait SECONDS)"},
        {"wait", "missing argument"},
        {"press 10", "missing argument (usage: press X Y)"},
        {"press 1 2 3", "unexpected '3'"},
        {"frames -2", "'-2' is not a count"},
        {"frames 1.5", "'1.5' is not a count"},
        {"key Hyper", "'Hyper' is not a key name"},
        {"release now", "unexpected 'now'"},
        {"wait nan", "'nan' is not a number"},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so a message left by the row before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(runner.Load("bad.txt", c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
