// Pictures read from and written to PNG files: what a screenshot writes reads back exactly, and
// broken or oversized files are refused with a message instead of taking memory or crashing.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class PngFiles : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = testing_support::MakeTempDir("png");
    }
    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        auto p = dir / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    std::filesystem::path dir;
};

TEST_F(PngFiles, AScreenshotReadsBackPixelForPixel) {
    RenderConfig cfg;
    cfg.headless = true;
    cfg.width = 64;
    cfg.height = 32;
    ASSERT_TRUE(RenderDevice::Init(cfg));
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = {0.2f, 0.6f, 1.0f, 1};
    RenderDevice::BeginFrame();
    RenderDevice::RenderFrame();
    std::vector<uint8_t> drawn;
    int w = 0, h = 0;
    ASSERT_TRUE(RenderDevice::ReadPixels(drawn, w, h));
    auto file = dir / "shot.png";
    ASSERT_TRUE(RenderDevice::Capture(file.string()));
    RenderDevice::Shutdown();

    auto tex = Texture::Load(file.string());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 64);
    EXPECT_EQ(tex->height(), 32);
    std::vector<uint8_t> read;
    ASSERT_TRUE(tex->CopyPixels(read));
    EXPECT_EQ(read, drawn);
}

TEST_F(PngFiles, BrokenAndOversizedFilesAreRefused) {
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto header = [&](uint32_t w, uint32_t h) {
        std::vector<uint8_t> b = signature;
        const uint8_t ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        b.insert(b.end(), ihdr, ihdr + 8);
        for (uint32_t v : {w, h})
            for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
        const uint8_t rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};  // RGBA8, then a zero CRC
        b.insert(b.end(), rest, rest + sizeof rest);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty.png", {}},
        {"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"truncated.png", header(16, 16)},   // a header and no picture data
        {"huge.png", header(20000, 20000)},  // 1.6 GB of pixels for a few bytes of file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tex = Texture::Load(Write(c.name, c.bytes).string());
        std::vector<uint8_t> px;
        // A header-only load may succeed; the pixels never do.
        EXPECT_FALSE(tex && tex->CopyPixels(px));
    }
}

TEST_F(PngFiles, ARendererClosedWhilePicturesDecodeIntoItWaitsForThem) {
    RenderConfig cfg;
    cfg.headless = true;
    ASSERT_TRUE(RenderDevice::Init(cfg));
    // With the software renderer up, these decode on worker threads straight into its textures.
    Texture::Prewarm({"Atlas/UI", "Atlas/Game", "Bg/background00"});
    RenderDevice::Shutdown();  // frees those textures: it must wait for the writers first
    Texture::EndPrewarm();
    Texture::ClearCache();
    ASSERT_TRUE(RenderDevice::Init(cfg));
    auto tex = Texture::Load("Atlas/UI");
    ASSERT_TRUE(tex);
    std::vector<uint8_t> px;
    EXPECT_TRUE(tex->CopyPixels(px));  // the file still reads after all that
    RenderDevice::Shutdown();
}

}  // namespace
