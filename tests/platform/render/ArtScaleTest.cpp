// Which bake of the art a run draws with: the rule from the drawable's size to a set, how a set
// goes in front of the resource roots, and whole runs that really read the set they chose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/WindowState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ArtScale.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using eng::ArtScale;

namespace {

TEST(ArtScaleRule, TheSmallestSetThatCoversTheDrawableWins) {
    struct Case {
        int w, h;
        std::vector<float> sets;
        int expected;  // index in sets, -1 = the full-size art
    };
    const Case cases[] = {
        {1280, 720, {1}, 0},                            // the default window and every headless run
        {640, 360, {1}, 0},                             // smaller still
        {1366, 768, {1}, 0},                            // 7 % more than the set: within the tolerance
        {1920, 1080, {1}, -1},                          // 1080p needs the full size
        {1600, 900, {1}, -1},                           // 25 % more: too soft on the small set
        {3840, 2160, {1}, -1},                          // beyond every bake: the largest there is
        {1280, 1024, {1}, 0},                           // letterboxed: the narrow side decides
        {3440, 720, {1}, 0},                            // pillarboxed ultrawide: the low side decides
        {640, 360, {1, 0.5f}, 1},                       // several sets: the smallest that covers, in any order
        {800, 450, {0.5f, 1}, 1}, {1280, 720, {}, -1},  // no set baked: the full-size art
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArtScale::Pick(c.sets, ArtScale::Needed(c.w, c.h, 1280, 720)), c.expected) << c.w << "x" << c.h;
}

class ArtScaleRoots : public testing_support::EngineFixture {
protected:
    fs::path Dir(const fs::path& p) {
        fs::create_directories(dataDir / p);
        return dataDir / p;
    }
};

TEST_F(ArtScaleRoots, ASetIsSearchedJustBeforeItsOwnRootAndReplacedWhole) {
    fs::path a = Dir("a"), b = Dir("b"), c = Dir("c");
    Dir("a/Scale1x");
    Dir("c/Scale1x");
    Dir("c/Scale0.5x");
    Dir("b/Scalex");    // no number
    Dir("b/Scale-2x");  // not a scale
    std::ofstream(b / "Scale3x") << "a file, not a set";
    eng::Resources::SetRoots({a, b, c});

    auto sets = eng::Resources::ScaleSets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].folder, "Scale0.5x");
    EXPECT_FLOAT_EQ(sets[0].scale, 0.5f);
    EXPECT_EQ(sets[1].folder, "Scale1x");

    // A root's set beats that root, and the root still beats the roots after it.
    eng::Resources::UseScaleSet("Scale1x");
    EXPECT_EQ(eng::Resources::Roots(), (std::vector<fs::path>{a / "Scale1x", a, b, c / "Scale1x", c}));
    EXPECT_EQ(eng::Resources::CurrentScaleSet(), "Scale1x");
    eng::Resources::UseScaleSet("Scale1x");  // again: nothing doubles
    eng::Resources::UseScaleSet("Scale0.5x");
    EXPECT_EQ(eng::Resources::Roots(), (std::vector<fs::path>{a, b, c / "Scale0.5x", c}));
    eng::Resources::UseScaleSet("");
    EXPECT_EQ(eng::Resources::Roots(), (std::vector<fs::path>{a, b, c}));
    EXPECT_EQ(eng::Resources::CurrentScaleSet(), "");
}

// What a probe scene saw while the game ran: the atlas and background it drew with.
struct Seen {
    float spriteScale = 0;
    int atlasW = 0, atlasH = 0, bgW = 0, bgH = 0;
    float refW = 0;
};
Seen seen;

class ArtProbe : public eng::Component {
public:
    void Start() override {
        const eng::SpriteInfo* s = eng::Atlas::FindSprite("ui_white");
        auto bg = eng::Texture::Load("Bg/background00");
        if (!s || !s->texture || !bg) return;
        seen = {s->scale, s->texture->width(), s->texture->height(), bg->width(), bg->height(), s->width()};
    }
};

class ArtScaleRun : public testing_support::EngineFixture {
protected:
    Seen Run(std::vector<std::string> extra) {
        eng::SceneManager::Register("ArtProbe", [] { eng::GameObject::Create("Probe")->AddComponent<ArtProbe>(); });
        seen = {};
        std::vector<std::string> args = {"game", "--headless", "--frames", "2", "--data-dir", dataDir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        eng::AppConfig config;
        config.defaultScene = "ArtProbe";
        EXPECT_EQ(eng::App::Run(args, config), 0);
        return seen;
    }
};

TEST_F(ArtScaleRun, A720pRunReadsTheSmallSetAnd1080pTheFullOne) {
    Seen small = Run({});
    EXPECT_FLOAT_EQ(small.spriteScale, 1);
    EXPECT_EQ(small.bgW, 1280);
    EXPECT_EQ(small.bgH, 720);
    EXPECT_TRUE(Logged("art: Scale1x set for a 1280x720 drawable"));

    Seen full = Run({"--window", "1920x1080"});
    EXPECT_FLOAT_EQ(full.spriteScale, 1.5f);
    EXPECT_EQ(full.bgW, 1920);
    EXPECT_EQ(full.bgH, 1080);
    // The pictures differ in texels only: a sprite keeps its reference size in both.
    EXPECT_LT(small.atlasW * small.atlasH, full.atlasW * full.atlasH * 0.6);
    EXPECT_FLOAT_EQ(small.refW, full.refW);

    // Back to the small window in the same process: nothing of the full set lingers.
    EXPECT_FLOAT_EQ(Run({"--window", "960x540"}).spriteScale, 1);
}

// A window that comes back fullscreen draws at the desktop's size, not at its saved windowed
// size: here a 1080p window saved fullscreen on the dummy video's 1024x768 desktop.
TEST_F(ArtScaleRun, AFullscreenWindowChoosesByTheDesktop) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // its desktop is 1024x768 whatever the machine's
    std::ofstream(dataDir / eng::WindowState::kFileName) << eng::WindowState::ToText({1920, 1080, true});
    eng::SceneManager::Register("ArtProbe", [] { eng::GameObject::Create("Probe")->AddComponent<ArtProbe>(); });
    seen = {};
    eng::AppConfig config;
    config.defaultScene = "ArtProbe";
    ASSERT_EQ(
        eng::App::Run({"game", "--renderer", "software", "--frames", "2", "--data-dir", dataDir.string()}, config), 0);
    EXPECT_TRUE(Logged("art: Scale1x set for a 1024x768 drawable"));
    EXPECT_FLOAT_EQ(seen.spriteScale, 1);
}

}  // namespace
