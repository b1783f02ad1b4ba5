// The window's two renderers draw the same picture: the play scene through SDL's software
// renderer and through the accelerated one (OpenGL; Mesa's here) compared pixel by pixel. Edges
// may differ by their antialiasing; a missing, misplaced or wrongly coloured piece may not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::RunProcess;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

class RendererChoice : public testing_support::EngineFixture {
protected:
    /// Screenshot of the play scene (a level without a tutorial hand: still, once it settled)
    /// in a window on SDL's offscreen video driver, which needs no display.
    testing_support::ProcessResult Shoot(const std::string& renderer, Picture& pic) {
        fs::path shot = dataDir / (renderer + ".png"), script = dataDir / (renderer + ".txt");
        std::ofstream(script) << "wait 1.5\nscreenshot " << shot.string() << "\n";
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Under the sanitizer build the GL driver, a library loaded at run time that the leak
        // checker cannot name, keeps allocations for the life of the process: the accelerated
        // child is not judged for leaks (ours are checked everywhere else).
        if (renderer == "accelerated") ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        auto run = RunProcess(GAME_EXE, {"--renderer", renderer, "--scene", "Game", "--level", "3", "--script",
                                         script.string(), "--data-dir", (dataDir / renderer).string()});
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::unsetenv("ASAN_OPTIONS");
        if (run.code == 0) {
            auto tex = eng::Texture::Load(shot.string());
            if (tex && tex->CopyPixels(pic.rgba)) pic.w = tex->width(), pic.h = tex->height();
        }
        return run;
    }
};

TEST_F(RendererChoice, SoftwareAndAcceleratedDrawThePlaySceneAlike) {
    Picture soft, fast;
    auto s = Shoot("software", soft);
    ASSERT_EQ(s.code, 0) << s.out;
    auto a = Shoot("accelerated", fast);
    if (a.code != 0 && a.out.find("No accelerated renderer") != std::string::npos)
        GTEST_SKIP() << "no accelerated renderer on this machine: " << a.out;
    ASSERT_EQ(a.code, 0) << a.out;
    ASSERT_GT(soft.w, 0);
    ASSERT_EQ(soft.w, fast.w);
    ASSERT_EQ(soft.h, fast.h);

    // Every 16x16 block has the same mean colour within a few steps (a sprite missing, moved or
    // tinted differently shifts its blocks far more), and few pixels differ much at all.
    constexpr int kBlock = 16;
    int worstBlock = 0, farPixels = 0;
    for (int by = 0; by + kBlock <= soft.h; by += kBlock)
        for (int bx = 0; bx + kBlock <= soft.w; bx += kBlock) {
            int sum[2][3] = {};
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    size_t i = (static_cast<size_t>(y) * soft.w + x) * 4;
                    int far = 0;
                    for (int k = 0; k < 3; ++k) {
                        sum[0][k] += soft.rgba[i + k];
                        sum[1][k] += fast.rgba[i + k];
                        far = std::max(far, std::abs(soft.rgba[i + k] - fast.rgba[i + k]));
                    }
                    farPixels += far > 32;
                }
            for (int k = 0; k < 3; ++k)
                worstBlock = std::max(worstBlock, std::abs(sum[0][k] - sum[1][k]) / (kBlock * kBlock));
        }
    EXPECT_LE(worstBlock, 12);
    EXPECT_LE(farPixels, soft.w * soft.h / 100);
}

// `auto` leaves an OpenGL driver that rasterises on the CPU for SDL's software renderer, and
// keeps every real GPU's.
TEST(RendererAuto, TellsTheCpuRasterisersFromTheGpus) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, cpu] : cases) EXPECT_EQ(eng::RenderDevice::IsSoftwareRasteriser(name), cpu) << name;
}

}  // namespace
