// Headless runs draw only the frames something reads. Skipping the others must change nothing
// the game does: the same script gives the same state and the same pictures as a run that draws
// every frame.
#include <gtest/gtest.h>

#include <fstream>

#include "GameSceneFixture.h"
#include "frontend/PlayScene.h"
#include "gameplay/GameScene.h"
#include "platform/app/App.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Singleton.h"
#include "platform/render/FrameDemand.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/PrefsDatabase.h"
#include "progression/GlobalManager.h"

namespace {

class DrawOnDemandTest : public GameSceneFixture {
protected:
    struct Outputs {
        std::string state, midShot, endShot;
        int framesDrawn = 0;
    };

    // One headless run of `script` on `level`; `drawEvery` makes every frame drawn.
    Outputs RunScript(int level, const std::string& script, bool drawEvery, const std::string& tag) {
        // Each run ends by quitting the application: start its managers afresh, on player data
        // of its own (a collected cookie is saved).
        RestartEngine();
        PlayScene::Register();  // its script commands and state block, in the new context
        const std::filesystem::path data = dataDir / tag;
        eng::AppFolders::SetDataDir(data);
        UseFixtureLevels();
        GlobalManager* g = GlobalManager::Instance();
        g->Init();
        g->SelectLevel = level;
        auto file = [&](const std::string& name) { return (dataDir / (tag + name)).string(); };
        std::ofstream(file("script.txt")) << script << "screenshot " << file("mid.png") << "\n"
                                          << "wait 0.5\nstate " << file("state.json") << "\n";
        Outputs out;
        // Counts the frames that reach the device: an always-yes reader forces every frame.
        int reader = eng::FrameDemand::AddReader([&] { return drawEvery; });
        int counter = eng::Runtime::AddHook(eng::FramePhase::EndOfFrame, [&](float) {
            out.framesDrawn += eng::RenderDevice::context().batchCount() > 0;
            eng::RenderDevice::context().ResetStats();
        });
        eng::AppConfig config;
        config.defaultScene = GameScene::kSceneName;
        int code = eng::App::Run({"game", "--headless", "--data-dir", data.string(), "--script", file("script.txt"),
                                  "--screenshot", file("end.png")},
                                 config);
        eng::Runtime::RemoveHook(counter);
        eng::FrameDemand::RemoveReader(reader);
        EXPECT_EQ(code, 0) << tag;
        out.state = eng::ReadFile(file("state.json")).value_or("");
        out.midShot = eng::ReadFile(file("mid.png")).value_or("");
        out.endShot = eng::ReadFile(file("end.png")).value_or("");
        return out;
    }
};

TEST_F(DrawOnDemandTest, SkippingUnreadFramesChangesNoStateAndNoPicture) {
    // Three shots each: into the game-over block (a quick reset), and through the cookies.
    const std::pair<int, std::string> runs[] = {
        {kGameOverAbove, "wait 0.5\naim 90\nshoot\nwait 4\naim 80\nshoot\nwait 4\naim 100\nshoot\nwait 1\n"},
        {kCookies, "wait 0.5\naim 60\nshoot\nwait 12\naim 110\nshoot\nwait 12\naim 140\nshoot\nwait 1\n"},
    };
    for (const auto& [level, threeShots] : runs) {
        SCOPED_TRACE(level);
        std::string tag = std::to_string(level);
        Outputs every = RunScript(level, threeShots, true, tag + "every");
        Outputs demand = RunScript(level, threeShots, false, tag + "demand");
        EXPECT_NE(every.state.find("\"TotalShot\":3"), std::string::npos) << every.state;
        EXPECT_EQ(every.state, demand.state);
        EXPECT_GT(every.midShot.size(), 10000u);
        EXPECT_TRUE(every.midShot == demand.midShot) << "the screenshot after the shots differs";
        EXPECT_TRUE(every.endShot == demand.endShot) << "the exit screenshot differs";
        // Only the frames read: the one before the screenshot, the last one, and every second
        // frame while the share service records a shot.
        EXPECT_GT(every.framesDrawn, 500);
        EXPECT_GE(demand.framesDrawn, 2);
        EXPECT_LE(demand.framesDrawn, every.framesDrawn / 2 + 2);
    }
}

}  // namespace
