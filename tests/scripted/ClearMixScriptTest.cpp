// The mix of a clear as a player hears it: the real game in a window (the dummy video driver)
// with SDL's disk audio driver recording what the mixer hands the device, through the first
// level's one-shot clear, its skin progress popup and its clear popup with the count-up. The
// loudest moment stays at or under -1 dBFS and no sample reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "support/ScopedEnv.h"

namespace {

struct Recording {
    double seconds = 0;
    double peakDb = -200;
    int64_t fullScale = 0;
};

// Samples in the format the game logged when the device opened ("32-bit float" or
// "16-bit integer", interleaved stereo at the logged rate).
Recording Measure(const std::filesystem::path& raw, const std::string& log) {
    std::smatch m;
    const std::regex format(R"(Audio: disk at (\d+) Hz, (\d+) channels, (\d+)-bit (float|integer))");
    EXPECT_TRUE(std::regex_search(log, m, format)) << log;
    if (m.empty()) return {};
    const int rate = std::stoi(m[1]), channels = std::stoi(m[2]), bits = std::stoi(m[3]);
    const bool isFloat = m[4] == "float";
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Recording r;
    double peak = 0;
    const size_t width = static_cast<size_t>(bits / 8), count = bytes.size() / width;
    for (size_t i = 0; i < count; ++i) {
        double v = 0;
        if (isFloat && bits == 32) {
            float f;
            std::memcpy(&f, &bytes[i * width], 4);
            v = f;
        } else if (!isFloat && bits == 16) {
            int16_t s;
            std::memcpy(&s, &bytes[i * width], 2);
            v = s / 32768.0;
        }
        peak = std::max(peak, std::fabs(v));
        if (std::fabs(v) >= 32767.0 / 32768.0) ++r.fullScale;
    }
    r.seconds = static_cast<double>(count) / channels / rate;
    r.peakDb = peak > 0 ? 20 * std::log10(peak) : -200;
    return r;
}

TEST(ClearMix, ALevelOneClearAndItsPopupsStayUnderMinusOneDbfsWithNoClippedSample) {
    const auto folder = testing_support::MakeTempDir("clear-mix");
    const auto script = folder / "clear.txt";
    std::ofstream(script) << "wait 0.5\naim 32\nshoot\nwait 5\nclick OkButton\nwait 5\n";
    const auto raw = folder / "mix.raw";
    Recording r;
    // A recording of pure silence says nothing about the mix; once, on a machine loaded by
    // several parallel builds, the disk driver recorded only silence. Such a run is tried once
    // more; a second silent one fails below.
    for (int attempt = 0; attempt < 2 && r.peakDb <= -200; ++attempt) {
        const auto data = folder / "data";
        testing_support::ProcessResult run;
        {
            // The recording goes to the disk driver through the environment the game inherits.
            testing_support::ScopedEnv disk({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}});
            // Not headless: the sound device opens only for a window.
            run = testing_support::RunProcess(GAME_EXE, {"--scene", "Game", "--level", "0", "--window", "1280x720",
                                                         "--data-dir", data.string(), "--script", script.string()});
        }
        ASSERT_EQ(run.code, 0) << run.out;
        r = Measure(raw, run.out);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);  // the next try clears the level afresh
    }
    RecordProperty("peak_dBFS", std::to_string(r.peakDb));
    EXPECT_GT(r.seconds, 9.0);   // the whole clear was recorded
    EXPECT_GT(r.peakDb, -12.0);  // and it made sound
    EXPECT_LE(r.peakDb, -1.0);   // with headroom
    EXPECT_EQ(r.fullScale, 0);   // and nothing clipped
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
