// A window draws only frames whose picture changed: the frame fingerprint must move with every
// kind of visible change and stay put when nothing on screen changed.
#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/app/WindowPacer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UILabel.h"

using namespace eng;
using ui_test::UIFixture;

namespace {

class FrameChange : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        RenderConfig cfg;
        cfg.headless = true;
        ASSERT_TRUE(RenderDevice::Init(cfg));
        world = GameObject::Create("Main Camera")->AddComponent<Camera>();
        panel = MakePanel("P", 0);
        box = UIRoot::CreateChild("Box", panel->transform())->AddComponent<UISprite>();
        box->SetDimensions(100, 60);
        box->color = {1, 0, 0, 1};
        label = UIRoot::CreateChild("Label", panel->transform())->AddComponent<UILabel>();
        label->SetDimensions(300, 40);
        label->text = "Level 1";
        StepFrames(1);
    }
    void TearDown() override {
        RenderDevice::Shutdown();
        UIFixture::TearDown();
    }
    Camera* world = nullptr;
    UIPanel* panel = nullptr;
    UISprite* box = nullptr;
    UILabel* label = nullptr;
};

TEST_F(FrameChange, EveryVisibleChangeMovesTheFingerprintAndNothingElseDoes) {
    uint64_t still = RenderDevice::Fingerprint();
    StepFrames(3);  // frames that change nothing (labels re-laid, widgets re-filled)
    EXPECT_EQ(RenderDevice::Fingerprint(), still);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    std::vector<Case> cases = {
        {"a widget moves",
         [&] {
             box->transform()->localPosition += Vector3{1, 0, 0};
         }},
        {"a parent scales",
         [&] {
             panel->transform()->localScale = {1.01f, 1, 1};
         }},
        {"a colour changes", [&] { box->color.g = 0.5f; }},
        {"a panel fades", [&] { panel->alpha = 0.5f; }},
        {"a widget is resized", [&] { box->SetDimensions(101, 60); }},
        {"a widget is hidden", [&] { box->gameObject()->SetActive(false); }},
        {"a label's text changes", [&] { label->text = "Level 2"; }},
        {"the camera moves",
         [&] {
             world->transform()->localPosition += Vector3{0.01f, 0, 0};
         }},
        {"the background colour changes", [&] { world->backgroundColor.r += 0.1f; }},
    };
    for (const Case& c : cases) {
        uint64_t before = RenderDevice::Fingerprint();
        c.change();
        StepFrames(1);
        EXPECT_NE(RenderDevice::Fingerprint(), before) << c.what;
    }
}

TEST_F(FrameChange, PacerDrawsChangedOrRequestedFramesAndTurnsIdleWhenStill) {
    WindowPacer pacer;
    EXPECT_TRUE(pacer.ShouldDraw(false));  // the first frame is always shown
    EXPECT_FALSE(pacer.ShouldDraw(false));
    EXPECT_TRUE(pacer.ShouldDraw(true));  // asked for (an uncovered window, a frame reader)
    for (int i = 0; i < WindowPacer::kQuietFramesBeforeIdle; ++i) EXPECT_FALSE(pacer.ShouldDraw(false));
    EXPECT_TRUE(pacer.idle());
    box->transform()->localPosition += Vector3{0, 2, 0};
    StepFrames(1);
    EXPECT_TRUE(pacer.ShouldDraw(false));
    EXPECT_FALSE(pacer.idle());  // a change brings back the full frame rate at once
}

}  // namespace
