// The recorder's building blocks: the ring of frames and its delays, the downscale from a
// drawn frame, and the encoder, checked by reading its files back with giflib.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GifTestSupport.h"
#include "platform/gif/FrameDownscale.h"
#include "platform/gif/GifDecoder.h"
#include "platform/gif/GifEncoder.h"
#include "platform/gif/GifPalette.h"

using eng::GifRecording;

namespace {

int ChannelError(const uint8_t* a, const uint8_t* b) {
    int worst = 0;
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
    return worst;
}

TEST(GifRecordingTest, RingKeepsTheNewestFramesAndRoundsDelaysOnTheClock) {
    GifRecording rec(2, 1, 3);
    for (int i = 0; i < 5; ++i) rec.AddFrame(i / 30.0)[0] = static_cast<uint8_t>(i);
    rec.SetEndTime(4 / 30.0 + 1.0);
    ASSERT_EQ(rec.count(), 3);
    EXPECT_EQ(rec.frame(0)[0], 2);  // the two oldest were dropped
    EXPECT_EQ(rec.frame(2)[0], 4);
    // Rounded on the clock (6.67 -> 7, 10, 13.33 -> 13 hundredths), so the delays add up to the
    // time recorded instead of drifting; the last frame holds until the end time.
    EXPECT_EQ(rec.delayCs(0), 3);
    EXPECT_EQ(rec.delayCs(1), 3);
    EXPECT_EQ(rec.delayCs(2), 100);
    rec.Clear();
    EXPECT_TRUE(rec.empty());
    rec.AddFrame(0)[0] = 9;
    EXPECT_EQ(rec.frame(0)[0], 9);
}

TEST(FrameDownscaleTest, ContentAreaIsTheCentredSixteenByNine) {
    struct Case {
        int w, h;
        eng::PixelRect want;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1400, 720, {60, 0, 1280, 720}},  // bars left and right
        {1280, 800, {0, 40, 1280, 720}},  // bars above and below
        {0, 720, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        eng::PixelRect r = eng::FrameDownscale::ContentArea(c.w, c.h, 16, 9);
        EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.want.height) << c.w << "x" << c.h;
    }
}

TEST(FrameDownscaleTest, AveragesItsBlockAndSkipsTheLetterbox) {
    // A 1400x720 frame: black bars of 60 px, then four quadrants of one colour each and a
    // one-pixel checkerboard line pattern in the top-left quadrant's first block row.
    const int w = 1400, h = 720;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFF000000);
    for (int y = 0; y < h; ++y)
        for (int x = 60; x < 1340; ++x) {
            const bool right = x >= 700, bottom = y >= 360;
            uint32_t c = right ? (bottom ? 0xFF0000FF : 0xFF00FF00) : (bottom ? 0xFFFFFFFF : 0xFFFF0000);
            if (!right && !bottom && y < 4) c = ((x + y) % 2) ? 0xFFFFFFFF : 0xFF000000;
            px[static_cast<size_t>(y) * w + x] = c;
        }
    std::vector<uint8_t> out(320 * 180 * 3);
    eng::FrameView view{px.data(), w, h, w};
    eng::FrameDownscale::Downscale(view, eng::FrameDownscale::ContentArea(w, h, 16, 9), out.data(), 320, 180);
    auto at = [&](int x, int y) { return &out[(static_cast<size_t>(y) * 320 + x) * 3]; };
    const uint8_t red[3] = {255, 0, 0}, green[3] = {0, 255, 0}, blue[3] = {0, 0, 255}, white[3] = {255, 255, 255},
                  grey[3] = {128, 128, 128};
    EXPECT_EQ(ChannelError(at(0, 50), red), 0) << "the bar must not bleed in";
    EXPECT_EQ(ChannelError(at(319, 10), green), 0);
    EXPECT_EQ(ChannelError(at(319, 179), blue), 0);
    EXPECT_EQ(ChannelError(at(10, 179), white), 0);
    EXPECT_LE(ChannelError(at(20, 0), grey), 1) << "fine detail averages, it does not alias";
}

TEST(GifPaletteTest, MedianCutFindsFewColoursExactly) {
    std::vector<uint8_t> samples;
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 128, 255}, {250, 250, 250}, {20, 20, 20}};
    for (int i = 0; i < 400; ++i) samples.insert(samples.end(), colours[i % 4], colours[i % 4] + 3);
    eng::GifPalette p = eng::GifPalette::MedianCut(samples, 255);
    EXPECT_EQ(p.size(), 4);
    for (const auto& c : colours) {
        const eng::Rgb& got = p.colour(p.Nearest(c[0], c[1], c[2]));
        EXPECT_EQ(got, (eng::Rgb{c[0], c[1], c[2]}));
    }
    // More colours than entries: every entry is used and stays close.
    samples.clear();
    for (int r = 0; r < 256; r += 4)
        for (int g = 0; g < 256; g += 4) samples.insert(samples.end(), {uint8_t(r), uint8_t(g), 128});
    p = eng::GifPalette::MedianCut(samples, 16);
    EXPECT_EQ(p.size(), 16);
    int worst = 0;
    for (size_t i = 0; i < samples.size(); i += 3) {
        const eng::Rgb& got = p.colour(p.Nearest(samples[i], samples[i + 1], samples[i + 2]));
        const uint8_t g3[3] = {got.r, got.g, got.b};
        worst = std::max(worst, ChannelError(&samples[i], g3));
    }
    EXPECT_LE(worst, 40);  // a 4x4 grid over 256x256 leaves cells about 64 wide
}

TEST(GifEncoderTest, WrittenFileDecodesToTheRecordedFrames) {
    auto rec = gif_test::MakeShot(60);
    eng::GifEncodeOptions options;
    options.comment = "Bounce cookie and color it! Try it!";
    std::string bytes, error;
    eng::GifEncodeStats stats;
    ASSERT_TRUE(eng::GifEncoder::Encode(*rec, options, bytes, error, &stats)) << error;
    EXPECT_EQ(stats.frames, 60);
    EXPECT_EQ(stats.bytes, bytes.size());

    eng::GifDecoded gif;
    ASSERT_TRUE(eng::GifDecoder::Decode(bytes, gif, error)) << error;
    ASSERT_EQ(gif.frames->count(), 60);
    EXPECT_EQ(gif.frames->width(), 320);
    EXPECT_EQ(gif.frames->height(), 180);
    EXPECT_EQ(gif.comment, options.comment);
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.frames->delayCs(0), rec->delayCs(0));
    EXPECT_EQ(gif.frames->delayCs(59), 100);
    // Every frame, not only the first, shows what was recorded within the palette's error:
    // the transparent "unchanged" pixels must leave the right picture behind.
    for (int f : {0, 1, 30, 59}) {
        int worst = 0;
        long total = 0;
        for (size_t i = 0; i < rec->frameBytes(); i += 3) {
            const int e = ChannelError(rec->frame(f) + i, gif.frames->frame(f) + i);
            worst = std::max(worst, e);
            total += e;
        }
        EXPECT_LE(worst, 24) << "frame " << f;
        EXPECT_LE(total / (320 * 180), 6) << "frame " << f;
    }
    // A moving ball over a still scene: later frames carry little.
    EXPECT_LT(bytes.size(), 60u * 1500u + 40000u);
}

TEST(GifEncoderTest, StillFramesCostAlmostNothingAndEmptyRecordingsFail) {
    eng::GifRecording still(320, 180, 30);
    for (int i = 0; i < 30; ++i) gif_test::DrawShotFrame(still.AddFrame(i / 30.0), 320, 180, 0);
    std::string one, many, error;
    eng::GifRecording single(320, 180, 1);
    gif_test::DrawShotFrame(single.AddFrame(0), 320, 180, 0);
    ASSERT_TRUE(eng::GifEncoder::Encode(single, {}, one, error));
    ASSERT_TRUE(eng::GifEncoder::Encode(still, {}, many, error));
    EXPECT_LT(many.size(), one.size() + 29 * 40);

    eng::GifRecording empty(320, 180, 4);
    EXPECT_FALSE(eng::GifEncoder::Encode(empty, {}, one, error));
    EXPECT_NE(error.find("no frame"), std::string::npos);
    eng::GifDecoded gif;
    EXPECT_FALSE(eng::GifDecoder::Decode("GIF89a-not-really", gif, error));
}

// The web build encodes a few frames between the game's frames: the slices add up to the file
// one call writes, whatever the slice size, and an empty recording fails on the first step.
TEST(GifEncoderTest, EncodingInSlicesWritesTheSameFile) {
    std::shared_ptr<const eng::GifRecording> shot = gif_test::MakeShot(40);
    std::string whole, error;
    ASSERT_TRUE(eng::GifEncoder::Encode(*shot, {"sliced"}, whole, error));
    for (int slice : {1, 7, 40}) {
        eng::GifEncoding encoding(shot, {"sliced"});
        int steps = 0;
        while (encoding.Step(slice)) ++steps;
        EXPECT_EQ(steps, (40 + slice - 1) / slice - 1) << "slice " << slice;
        ASSERT_TRUE(encoding.finished() && encoding.ok()) << encoding.error();
        EXPECT_EQ(encoding.stats().frames, 40);
        EXPECT_TRUE(encoding.TakeBytes() == whole) << "slice " << slice;
        EXPECT_FALSE(encoding.Step(slice));
    }
    eng::GifEncoding empty(std::make_shared<eng::GifRecording>(320, 180, 4), {});
    EXPECT_FALSE(empty.Step(8));
    EXPECT_TRUE(empty.finished() && !empty.ok());
    EXPECT_NE(empty.error().find("no frame"), std::string::npos);
}

}  // namespace

// A damaged or foreign file must not make the preview allocate gigabytes: an 89-byte file
// that claims a 58339 x 58339 picture (found by the GIF fuzzer) is refused, as is a picture
// of sane size whose frames together would be too much to hold.
TEST(GifDecoderTest, RefusesPicturesTooLargeToShow) {
    std::string huge = "GIF89a";
    huge += std::string("\xe3\xe3\xe3\xe3\x80\x00\x00", 7);  // 58339 x 58339, a 2-colour table
    huge += std::string("\x00\x00\x00\xff\xff\xff", 6);
    huge += std::string(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 16);
    eng::GifDecoded gif;
    std::string error;
    EXPECT_FALSE(eng::GifDecoder::Decode(huge, gif, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    // 2048 x 2048 is allowed as a picture, but not 40 frames of it (480 MB of pixels).
    std::string many = "GIF89a";
    many += std::string("\x00\x08\x00\x08\x80\x00\x00\x00\x00\x00\xff\xff\xff", 13);
    for (int i = 0; i < 40; ++i) many += std::string(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    many += ";";
    EXPECT_FALSE(eng::GifDecoder::Decode(many, gif, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}
