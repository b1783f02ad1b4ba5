// What widgets put on screen, read back from the headless software renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UILabel.h"

using namespace eng;
using ui_test::UIFixture;

namespace {

class Drawing : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        RenderConfig cfg;
        cfg.headless = true;
        ASSERT_TRUE(RenderDevice::Init(cfg));
        // The interface camera clears nothing: a black world camera below it.
        auto* world = GameObject::Create("Main Camera")->AddComponent<Camera>();
        world->backgroundColor = Color::black();
    }
    void TearDown() override {
        RenderDevice::Shutdown();
        UIFixture::TearDown();
    }
    /// Renders a frame; the pixel at reference point `p` (origin at the centre).
    void Render() {
        StepFrames(1);
        RenderDevice::BeginFrame();
        RenderDevice::RenderFrame();
        RenderDevice::Present();
        ASSERT_TRUE(RenderDevice::ReadPixels(rgba, w, h));
    }
    Color At(Vector2 p) const {
        int x = static_cast<int>(640 + p.x), y = static_cast<int>(360 - p.y);  // rows top first
        const uint8_t* px = &rgba[static_cast<size_t>((y * w + x) * 4)];
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }
    UISprite* Flat(const std::string& name, Color c, int size, Transform* parent) {
        GameObject* go = UIRoot::CreateChild(name, parent);
        auto* s = go->AddComponent<UISprite>();  // no sprite name: a flat colour rectangle
        s->color = c;
        s->SetDimensions(size, size);
        return s;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
};

TEST_F(Drawing, FilledSpritesDrawTheirFillAmountOnly) {
    UIPanel* p = MakePanel("P", 0);
    UISprite* s = Flat("Gauge", {1, 0, 0, 1}, 200, p->transform());
    s->type = UISpriteType::Filled;
    s->fillDirection = UIFillDirection::Horizontal;
    s->fillAmount = 0.5f;
    Render();
    EXPECT_GT(At({-50, 0}).r, 0.9f);
    EXPECT_LT(At({50, 0}).r, 0.1f);
    s->fillDirection = UIFillDirection::Vertical;
    s->invert = true;  // from the top
    Render();
    EXPECT_GT(At({0, 50}).r, 0.9f);
    EXPECT_LT(At({0, -50}).r, 0.1f);
    s->fillDirection = UIFillDirection::Radial360;
    s->invert = false;
    s->fillAmount = 0.25f;  // clockwise from the top: the upper right quarter
    Render();
    EXPECT_GT(At({50, 50}).r, 0.9f);
    EXPECT_LT(At({-50, 50}).r, 0.1f);
    EXPECT_LT(At({50, -50}).r, 0.1f);
}

TEST_F(Drawing, HigherQueuesDrawOverAndClippingPanelsCutTheirWidgets) {
    UIPanel* low = MakePanel("Low", 3150, 5);
    UIPanel* high = MakePanel("High", 3120, 0);
    Flat("Red", {1, 0, 0, 1}, 200, low->transform())->depth = 50;
    Flat("Green", {0, 1, 0, 1}, 200, high->transform());
    Render();
    EXPECT_GT(At({0, 0}).r, 0.9f);  // 3150 draws over 3120 whatever the depths
    low->startingRenderQueue = 3100;
    Render();
    EXPECT_GT(At({0, 0}).g, 0.9f);

    UIPanel* view = MakePanel("View", 3300);
    view->clipping = UIClipping::SoftClip;
    view->clipSize = {100, 100};
    Flat("Blue", {0, 0, 1, 1}, 300, view->transform());
    Render();
    EXPECT_GT(At({0, 0}).b, 0.9f);
    EXPECT_LT(At({120, 0}).b, 0.1f);
}

TEST_F(Drawing, LabelsDrawKoreanAndEnglishTextAndWrapAtTheirWidth) {
    UIPanel* p = MakePanel("P", 0);
    auto* label = UIRoot::CreateChild("Label", p->transform())->AddComponent<UILabel>();
    label->text = "설정 Settings";
    label->fontSize = 40;
    label->SetDimensions(600, 60);
    Vector2 one = label->printedSize();
    EXPECT_GT(one.x, 150);
    label->SetDimensions(120, 60);
    Vector2 wrapped = label->printedSize();
    EXPECT_LE(wrapped.x, 121);
    EXPECT_GT(wrapped.y, one.y * 1.5f);  // two lines
    label->text = "첫 줄\nsecond line";
    label->SetDimensions(600, 120);
    EXPECT_GT(label->printedSize().y, one.y * 1.5f);
    Render();
    int lit = 0;
    for (int y = -60; y <= 60; y += 2)
        for (int x = -150; x <= 150; x += 2)
            if (At({static_cast<float>(x), static_cast<float>(y)}).r > 0.5f) ++lit;
    EXPECT_GT(lit, 50);
}

TEST_F(Drawing, LabelsLayOutTheirTextOnceUntilTextOrRectangleChanges) {
    UIPanel* p = MakePanel("P", 0);
    auto* label = UIRoot::CreateChild("Label", p->transform())->AddComponent<UILabel>();
    label->overflowMethod = UILabelOverflow::ShrinkContent;  // searches sizes: the costly kind
    label->text = "Level 12 cleared";
    label->fontSize = 60;
    label->SetDimensions(200, 60);
    Render();
    int fitted = static_cast<int>(label->printedSize().y);
    long afterFirst = Font::layoutCount();
    for (int i = 0; i < 5; ++i) Render();
    EXPECT_EQ(Font::layoutCount(), afterFirst);  // still frames lay nothing out

    label->text = "Level 13 cleared";
    Render();
    EXPECT_GT(Font::layoutCount(), afterFirst);  // a new text is laid out again
    label->SetDimensions(400, 60);
    EXPECT_GT(static_cast<int>(label->printedSize().y), fitted);  // a wider box fits a larger size
}

TEST_F(Drawing, TextImagesNotDrawnForTenSecondsAreLetGo) {
    Font::ClearCache();
    UIPanel* p = MakePanel("P", 0);
    auto* label = UIRoot::CreateChild("Counter", p->transform())->AddComponent<UILabel>();
    label->fontSize = 40;
    label->SetDimensions(300, 60);
    for (int i = 0; i < 40; ++i) {  // a counter: a new text every frame
        label->text = "Gold " + std::to_string(1000 + i);
        Render();
    }
    label->text = "Gold";
    Render();
    EXPECT_EQ(Font::cachedTextCount(), 41);
    StepFrames(300);
    Render();
    EXPECT_EQ(Font::cachedTextCount(), 41);  // five seconds: everything is kept
    StepFrames(600);
    Render();
    EXPECT_EQ(Font::cachedTextCount(), 1);  // only the text on screen
    EXPECT_GT(At({0, 0}).r + At({-40, 0}).r + At({40, 0}).r, 0);
}

}  // namespace
