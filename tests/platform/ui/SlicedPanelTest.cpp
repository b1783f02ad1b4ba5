// Large nine-sliced panels: the stretched centre must show the centre of the sprite, never other
// parts of the atlas, whatever the sprite's place in the atlas and whichever bake of the art
// (full size, or the small set of 720p windows) is drawn.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/core/Resources.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"

using namespace eng;
using ui_test::UIFixture;

namespace {

// The parameter is the art's scale set ("" for the full-size art).
class SlicedPanel : public UIFixture, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Resources::UseScaleSet(GetParam());
        ASSERT_EQ(Resources::CurrentScaleSet(), GetParam()) << "the art has no set " << GetParam();
        RenderConfig cfg;
        cfg.headless = getenv("SLICE_WINDOW") == nullptr;
        ASSERT_TRUE(RenderDevice::Init(cfg));
        GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::black();
    }
    void TearDown() override {
        RenderDevice::Shutdown();
        UIFixture::TearDown();
    }
};

// The centre of a big panel is a stretch of a few texels: the software filler once sampled
// other sprites there for sprites far into the atlas, and copies left seams between slices.
TEST_P(SlicedPanel, StretchedCentreIsEvenAndSlicesMeetWithoutSeams) {
    struct Pose {
        float scale, alpha, degrees;
    };
    // Upright at rest and mid pop tween (plain copies), translucent, and turned a little (the
    // triangle filler).
    const Pose poses[] = {{1, 1, 0}, {0.93f, 1, 0}, {1, 0.92f, 0}, {1, 1, 1}, {0.8f, 1, 1}};
    struct Case {
        const char* sprite;
        int w, h;
    };
    const Case cases[] = {{"ui_panel_white", 1020, 500},
                          {"popup_panel_pink", 880, 590},
                          {"popup_panel_blue", 880, 590}};
    for (const Case& c : cases)
        for (const Pose& pose : poses) {
            ASSERT_NE(Atlas::FindSprite(c.sprite), nullptr) << c.sprite;
            UIPanel* p = MakePanel(std::string("P_") + c.sprite, 0);
            auto* s = UIRoot::CreateChild("Panel", p->transform())->AddComponent<UISprite>();
            s->spriteName = c.sprite;
            s->type = UISpriteType::Sliced;
            s->SetDimensions(c.w, c.h);
            s->SetAlpha(pose.alpha);
            p->transform()->localScale = {pose.scale, pose.scale, 1};
            p->transform()->localPosition = {13.3f, -7.7f, 0};
            p->transform()->localRotation = Quaternion::Euler(0, 0, pose.degrees);
            StepFrames(1);
            RenderDevice::BeginFrame();
            RenderDevice::RenderFrame();
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            ASSERT_TRUE(RenderDevice::ReadPixels(px, w, h));
            // Everything well inside the borders is the centre's one colour; rows and columns
            // through the middle cross the slice edges, where a seam would show.
            auto at = [&](int x, int y) { return &px[static_cast<size_t>((y * w + x) * 4)]; };
            const uint8_t* mid = at(w / 2, h / 2);
            int insetX = static_cast<int>((c.w / 2 - 70) * pose.scale),
                insetY = static_cast<int>((c.h / 2 - 70) * pose.scale);
            int worst = 0;
            auto check = [&](int x, int y) {
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(at(x, y)[k] - mid[k]));
            };
            for (int y = h / 2 - insetY; y <= h / 2 + insetY; y += 2)
                for (int x = w / 2 - insetX; x <= w / 2 + insetX; x += 2) check(x, y);
            if (pose.degrees == 0) {
                // Across the whole panel but its rounded outline: the border slices' inner fill
                // meets the centre without a gap.
                int reachX = static_cast<int>((c.w / 2 - 26) * pose.scale),
                    reachY = static_cast<int>((c.h / 2 - 26) * pose.scale);
                int cx = w / 2 + 13, cy = h / 2 + 8;
                for (int x = cx - reachX; x <= cx + reachX; ++x) check(x, cy);
                for (int y = cy - reachY; y <= cy + reachY; ++y) check(cx, y);
            }
            EXPECT_LE(worst, 6) << c.sprite << " " << c.w << "x" << c.h << " scale " << pose.scale << " alpha "
                                << pose.alpha << " turned " << pose.degrees;
            p->gameObject()->SetActive(false);
        }
}

INSTANTIATE_TEST_SUITE_P(ArtSets, SlicedPanel, testing::Values("", "Scale1x"),
                         [](const auto& info) { return info.param.empty() ? std::string("FullSize") : info.param; });

}  // namespace
