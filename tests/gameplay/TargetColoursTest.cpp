// Lit targets against unlit ones in grey scale, on the real play scene drawn by the software
// renderer: the colour-blind safe look must stand apart for every hit colour, where the
// standard look leans on colour alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GameSceneFixture.h"
#include "objects/BlockBase.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderDevice.h"
#include "progression/ComfortSettings.h"

namespace {

// Mean difference of the grey levels (0..255) of two blocks' pixels, pixel by pixel: about a
// quarter of the range. (Measured: the safe look 73 for yellow to 118 for blue; the standard
// look's yellow 37.)
constexpr double kReadsApart = 60;

class TargetColoursTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        eng::RenderConfig cfg;
        cfg.headless = true;
        ASSERT_TRUE(eng::RenderDevice::Init(cfg));
        render_ = eng::Runtime::AddHook(eng::FramePhase::Render, [](float) {
            eng::RenderDevice::BeginFrame();
            eng::RenderDevice::RenderFrame();
            eng::RenderDevice::Present();
        });
    }
    void TearDown() override {
        eng::Runtime::RemoveHook(render_);
        eng::RenderDevice::Shutdown();
        GameSceneFixture::TearDown();
    }

    /// The grey levels (Rec. 601 luma) of the middle of `block` on the last frame, row by row.
    std::vector<double> Grey(const BlockBase& block) const {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(eng::RenderDevice::ReadPixels(px, w, h));
        // An unrotated block 0.3 x 0.06 world units; its inner part, clear of the edges' blending.
        const eng::Vector3 c = block.transform()->position();
        const eng::Vector2 lo = ScreenOf(c + eng::Vector3{-0.13f, -0.022f, 0});
        const eng::Vector2 hi = ScreenOf(c + eng::Vector3{0.13f, 0.022f, 0});
        std::vector<double> grey;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                grey.push_back(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
            }
        return grey;
    }

    /// Per hit colour 1..7: how far a lit target reads from an unlit one in grey scale.
    std::vector<double> LitAgainstUnlit(TargetColours look) {
        ComfortSettings::SetTargets(look);
        Load(kOpenField);
        std::vector<BlockBase*> targets;
        for (auto& b : gm()->blocks)
            if (b->state == BLOCK_STATE::TARGET) targets.push_back(b.get());
        EXPECT_GE(targets.size(), 2u);
        if (targets.size() < 2) return {};
        std::vector<double> apart;
        for (int colour = 1; colour <= 7; ++colour) {
            targets[0]->SetColor(colour);
            StepFrames(1);
            const std::vector<double> lit = Grey(*targets[0]), unlit = Grey(*targets[1]);
            EXPECT_EQ(lit.size(), unlit.size());
            EXPECT_FALSE(lit.empty());
            double sum = 0;
            for (size_t i = 0; i < std::min(lit.size(), unlit.size()); ++i) sum += std::fabs(lit[i] - unlit[i]);
            apart.push_back(lit.empty() ? 0 : sum / static_cast<double>(lit.size()));
        }
        return apart;
    }

private:
    int render_ = -1;
};

TEST_F(TargetColoursTest, EveryLitTargetStandsApartInGreyScaleInTheSafeLook) {
    const std::vector<double> standard = LitAgainstUnlit(TargetColours::Standard);
    const std::vector<double> safe = LitAgainstUnlit(TargetColours::Safe);
    ASSERT_EQ(safe.size(), 7u);
    ASSERT_EQ(standard.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(eng::Cat("colour ", i + 1, ": standard ", standard[i], ", safe ", safe[i]));
        EXPECT_GT(safe[i], kReadsApart);
    }
    // The threshold means something: in the standard look some colour (the light ones) falls
    // under it, which is why the safe look exists.
    EXPECT_LT(*std::min_element(standard.begin(), standard.end()), kReadsApart);
}

}  // namespace
