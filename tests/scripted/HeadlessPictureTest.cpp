// Headless runs use fixed frames, so the same command line draws the same picture every time.
// The first level's demonstration hand moves every frame from the 31st on (pressing the
// control, then sweeping the aim): once it was drawn at a different place, or off screen, from
// one run to the next. Each frame count runs several times on fresh data folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scripted/ScriptedFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::RunProcess;

namespace {

constexpr int kRuns = 4;

class HeadlessPicture : public ScriptedFixture {
protected:
    /// The exit screenshot of a fresh headless run of the first level after `frames` frames.
    std::string Shot(int frames, int run) const {
        const fs::path dir = dataDir / ("f" + std::to_string(frames) + "_" + std::to_string(run));
        fs::create_directories(dir);
        const fs::path png = dir / "shot.png";
        auto r = RunProcess(GAME_EXE, {"--headless", "--scene", "Game", "--frames", std::to_string(frames),
                                       "--data-dir", dir.string(), "--screenshot", png.string()});
        EXPECT_EQ(r.code, 0) << r.out;
        std::ifstream in(png, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(HeadlessPicture, SameFramesDrawTheSamePictureEveryRun) {
    // Mid-press, the press ending, and the sweep along the arc.
    for (int frames : {45, 60, 90}) {
        const std::string first = Shot(frames, 0);
        ASSERT_FALSE(first.empty()) << frames << " frames: no screenshot";
        for (int run = 1; run < kRuns; ++run)
            EXPECT_TRUE(Shot(frames, run) == first) << frames << " frames: run " << run << " drew another picture";
    }
}

}  // namespace
