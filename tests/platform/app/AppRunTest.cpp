// Whole headless runs of the game through App::Run: exit codes and messages of scripts that
// cannot run, the outputs (screenshot, state) and determinism.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/SandboxScene.h"
#include "platform/app/App.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/FrameDemand.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderDevice.h"
#include "support/EngineFixture.h"

namespace {

// Remembers where the pointer went down and up, and counts frames.
class PointerProbe : public eng::Component {
public:
    // Static because the scene creates the component inside App::Run, where a test has no pointer
    // to it. (-1, -1) means that the button has not gone down or up yet.
    static inline eng::Vector2 down{-1, -1}, up{-1, -1};
    static inline int frames = 0;
    void Update() override {
        ++frames;
        if (eng::Input::GetMouseButtonDown(0)) down = eng::Input::mousePosition();
        if (eng::Input::GetMouseButtonUp(0)) up = eng::Input::mousePosition();
    }
};

class AppRunTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene is built by this function when a run loads it, so each run gets fresh objects.
        // The probe's counters are not part of it and add up over the runs of one test.
        eng::SceneManager::Register("Probe", [] {
            eng::GameObject::Create("Probe")->AddComponent<PointerProbe>();
            eng::GameObject::Create("Button");
        });
        RegisterSandboxScene();
        // Statics survive from one test to the next, so they are put back here.
        PointerProbe::down = PointerProbe::up = {-1, -1};
        PointerProbe::frames = 0;
    }
    void TearDown() override { EngineFixture::TearDown(); }

    // Runs the game with the usual arguments and returns its exit code. Extra arguments go last,
    // which is how a test replaces the scene: a later --scene takes effect over the Probe given
    // here. An empty script leaves out --script altogether.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"game", "--headless", "--scene", "Probe", "--data-dir", dataDir.string()};
        if (!script.empty()) {
            // The temporary stream closes at the end of this statement, so the script is
            // completely on disk before App::Run opens it.
            std::ofstream(dataDir / "script.txt") << script;
            args.insert(args.end(), {"--script", (dataDir / "script.txt").string()});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        eng::AppConfig config;
        config.defaultScene = "Probe";
        return eng::App::Run(args, config);
    }
    // A file that cannot be read gives an empty string, so two missing files would compare equal.
    // The picture tests check a size for that reason.
    std::string Read(const std::string& file) { return eng::ReadFile(dataDir / file).value_or(""); }
};

TEST_F(AppRunTest, BadScriptsStopBeforeTheFirstFrameWithCode2) {
    // The bad command is on the second line, yet the five frames before it must not run: the whole
    // script is checked before anything starts.
    EXPECT_EQ(Run("frames 5\nfly 3 4\n"), 2);
    EXPECT_TRUE(Logged("script.txt:2: unknown command 'fly'"));
    EXPECT_EQ(Run("wait later\n"), 2);
    EXPECT_TRUE(Logged("script.txt:1: 'later' is not a number"));
    EXPECT_EQ(PointerProbe::frames, 0);

    EXPECT_EQ(Run("", {"--bogus"}), 2);
    EXPECT_TRUE(Logged("unknown option '--bogus'"));
    EXPECT_EQ(Run("", {"--scene", "Nowhere"}), 2);
    EXPECT_TRUE(Logged("unknown scene 'Nowhere'"));
    EXPECT_EQ(Run("", {"--script", (dataDir / "none.txt").string()}), 2);
    EXPECT_TRUE(Logged("cannot read the script"));
    EXPECT_EQ(Run("", {"--script", dataDir.string()}), 2);
    EXPECT_TRUE(Logged("is a folder, not a file"));
    EXPECT_EQ(Run("wait 1e30\n"), 2);  // would never end
    EXPECT_TRUE(Logged("wait takes 0 to 86400 seconds"));
    EXPECT_EQ(Run(std::string(5000, 'x') + "\n"), 2);
    // Not even 200 of the 5000 characters may appear in a row in the log.
    EXPECT_FALSE(Logged(std::string(200, 'x')));  // outside input is cut in messages
    // The count has been running since SetUp, so this covers all the refused runs above together.
    EXPECT_EQ(PointerProbe::frames, 0);
}

TEST_F(AppRunTest, TheGamesOwnOptionCheckStopsTheRunWithCode2) {
    eng::AppConfig config;
    config.defaultScene = "Probe";
    // A non-empty return is the message and stops the run; an empty one lets it go on. A run
    // without --level passes, because the optional is tested before its value is read.
    config.checkOptions = [](const eng::AppOptions& o) -> std::string {
        return o.level && *o.level > 2 ? "--level 3 is not a level of this game (levels are 0 to 2)" : "";
    };
    std::vector<std::string> args = {"game", "--headless", "--data-dir", dataDir.string(), "--level", "3"};
    EXPECT_EQ(eng::App::Run(args, config), 2);
    EXPECT_TRUE(Logged("levels are 0 to 2"));
    EXPECT_EQ(PointerProbe::frames, 0);
    // Replaces the "3" by the highest level that is accepted, which shows that the check lets
    // valid options through.
    args.back() = "2";
    EXPECT_EQ(eng::App::Run(args, config), 0);
}

TEST_F(AppRunTest, ACommandThatCannotBeCarriedOutStopsTheRunWithCode1) {
    // Code 1 marks a failure during the run, as against 2 for a run refused at the start. The two
    // frames before the click count, and the fifty after it are not reached.
    EXPECT_EQ(Run("frames 2\nclick Missing\nframes 50\n", {"--state", (dataDir / "s.json").string()}), 1);
    EXPECT_TRUE(Logged("script.txt:2: click: no active object named 'Missing'"));
    EXPECT_EQ(PointerProbe::frames, 2);
    EXPECT_NE(Read("s.json").find("\"scene\": \"Probe\""), std::string::npos);  // outputs still written

    // A handler that names its command is not echoed twice ("aim: aim: ...").
    eng::ScriptCommands::Register("probe", {"probe", "", [](const std::vector<std::string>&, eng::ScriptHost&) {
                                                return eng::ScriptResult::Fail("probe: cannot probe here");
                                            }});
    EXPECT_EQ(Run("probe\n"), 1);
    EXPECT_TRUE(Logged("script.txt:1: probe: cannot probe here"));
    EXPECT_FALSE(Logged("probe: probe:"));
    // The command table outlives a run, so a command added by a test has to be taken out again.
    eng::ScriptCommands::Unregister("probe");

    EXPECT_EQ(Run("release\n"), 1);
    EXPECT_TRUE(Logged("release without a press"));
    // The folders in this path do not exist, so the write fails while the script runs and counts
    // as code 1.
    EXPECT_EQ(Run("state " + (dataDir / "no/such/dir/s.json").string() + "\n"), 1);
    EXPECT_TRUE(Logged("cannot write the state snapshot"));
}

TEST_F(AppRunTest, ScriptDrivesThePointerAndWaitsInGameTime) {
    // The handler steps one frame itself, which is the extra frame in the sum below. If the run
    // ends during that frame, it has to pass this on as Ended.
    eng::ScriptCommands::Register("slowmo", {"slowmo", "", [](const std::vector<std::string>&, eng::ScriptHost& host) {
                                                 eng::Time::SetTimeScale(0.5f);
                                                 return host.RunFrame() ? eng::ScriptResult::Ok()
                                                                        : eng::ScriptResult::Ended();
                                             }});
    eng::StateSnapshot::AddProvider("probe", [] { return eng::Cat("{\"frames\":", PointerProbe::frames, "}"); });
    // A provider that returns an empty string must leave no key: "absent" does not appear in the
    // expected text.
    eng::StateSnapshot::AddProvider("absent", [] { return std::string(); });
    std::string script = "press 100 200\nmove 300 400\nrelease\nwait 0.5\nslowmo\nwait 0.5\nstate " +
                         (dataDir / "mid.json").string() + "\n";
    ASSERT_EQ(Run(script, {"--lang", "en"}), 0);
    eng::ScriptCommands::Unregister("slowmo");
    EXPECT_EQ(PointerProbe::down, (eng::Vector2{100, 200}));
    EXPECT_EQ(PointerProbe::up, (eng::Vector2{300, 400}));
    // 3 pointer frames, 30 frames of 1/60 s, 1 slow-motion frame, then 60 half-speed frames.
    EXPECT_EQ(Read("mid.json"),
              "{\n  \"scene\": \"Probe\",\n  \"popups\": [],\n  \"probe\": {\"frames\":94},\n"
              "  \"device\": {\"language\":\"en\",\"vibrations\":0}\n}\n");
}

TEST_F(AppRunTest, HeadlessRunsAreDeterministicToThePixel) {
    auto shot = [&](const std::string& file) {
        // The script moves the pointer as well as waiting, so input handling is part of what must
        // repeat exactly.
        std::string script = "frames 40\npress 640 360\nmove 700 300\nrelease\nscreenshot " +
                             (dataDir / file).string() + "\n";
        return Run(script, {"--scene", "Sandbox", "--screenshot", (dataDir / ("end_" + file)).string()});
    };
    ASSERT_EQ(shot("a.png"), 0);
    ASSERT_EQ(shot("b.png"), 0);
    std::string a = Read("a.png"), b = Read("b.png");
    EXPECT_GT(a.size(), 10000u);  // a real picture, not an empty frame
    // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of both pictures.
    EXPECT_TRUE(a == b) << "the two runs' screenshots differ";
    EXPECT_TRUE(Read("end_a.png") == Read("end_b.png"));
}

TEST_F(AppRunTest, HeadlessDrawsOnlyTheFramesSomethingReads) {
    // Frames that reach the device, by frame number.
    std::vector<long> drawn;
    // Clears batches counted earlier, which would otherwise be credited to the first frame.
    eng::RenderDevice::context().ResetStats();
    // Batches above zero at the end of a frame mean that something was drawn since the previous
    // end. Resetting each time keeps the count to one frame, and a draw between two frames is
    // credited to the later one.
    int hook = eng::Runtime::AddHook(eng::FramePhase::EndOfFrame, [&](float) {
        if (eng::RenderDevice::context().batchCount() > 0) drawn.push_back(eng::Time::frameCount());
        eng::RenderDevice::context().ResetStats();
    });
    eng::ScriptCommands::Register("ask", {"ask", "", [](const std::vector<std::string>&, eng::ScriptHost&) {
                                              eng::FrameDemand::RequestFrame();
                                              return eng::ScriptResult::Ok();
                                          }});
    // Runs no frame but stands between "frames 4" and the screenshot, so when frame 12 runs, the
    // next command does not yet ask for a picture.
    eng::ScriptCommands::Register("nothing", {"nothing", "", [](const std::vector<std::string>&, eng::ScriptHost&) {
                                                  return eng::ScriptResult::Ok();
                                              }});
    auto shot = [&](const std::string& name) { return "screenshot " + (dataDir / name).string() + "\n"; };
    // A request draws the next frame; a screenshot after a command that runs no frame finds its
    // frame undrawn and draws it then; the exit screenshot reads the last frame.
    std::string script = "frames 5\nask\nframes 3\n" + shot("a.png") + "frames 4\nnothing\n" + shot("b.png") +
                         "frames 6\n";
    ASSERT_EQ(Run(script, {"--scene", "Sandbox", "--screenshot", (dataDir / "c.png").string()}), 0);
    // 5 + 3 + 4 = 12 frames, so this run captures the same moment as b.png, but with the
    // screenshot directly after the frames.
    std::string direct = "frames 12\n" + shot("b2.png");
    ASSERT_EQ(Run(direct, {"--scene", "Sandbox"}), 0);
    // The hook refers to the local list, so it must be gone before the test returns.
    eng::Runtime::RemoveHook(hook);
    eng::ScriptCommands::Unregister("ask");
    eng::ScriptCommands::Unregister("nothing");
    // 13: the late draw of frame 12 for b.png, counted when frame 13 ends; 12: the direct run.
    EXPECT_EQ(drawn, (std::vector<long>{6, 8, 13, 18, 12}));
    EXPECT_GT(Read("b.png").size(), 10000u);
    EXPECT_TRUE(Read("b.png") == Read("b2.png")) << "a late-drawn frame differs from one drawn in its frame";
}

}  // namespace
