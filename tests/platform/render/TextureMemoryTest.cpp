// Pictures that the screen no longer shows let their memory go: after the first frame of a new
// scene, a picture read from a file that no frame drew since the change holds neither pixels nor
// a device texture; drawn again later, it is read from its file again and looks as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class TextureMemory : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderConfig cfg;
        cfg.headless = true;
        cfg.width = 64;
        cfg.height = 32;
        ASSERT_TRUE(RenderDevice::Init(cfg));
        const auto dir = testing_support::MakeTempDir("texmem");
        red = Picture(dir / "red.png", {255, 0, 0, 255});
        green = Picture(dir / "green.png", {0, 255, 0, 255});
        // Scene "Both" shows the red picture on the left and the green one on the right; scene
        // "Green" only the green one.
        SceneManager::Register("Both", [this] { Build(true); });
        SceneManager::Register("Green", [this] { Build(false); });
    }
    void TearDown() override {
        red.reset();
        green.reset();
        RenderDevice::Shutdown();
        EngineFixture::TearDown();
    }
    std::shared_ptr<Texture> Picture(const std::filesystem::path& file, std::vector<uint8_t> rgba) {
        std::vector<uint8_t> px;
        for (int i = 0; i < 16 * 16; ++i) px.insert(px.end(), rgba.begin(), rgba.end());
        std::string error;
        EXPECT_TRUE(png_file::Write(file, px.data(), 16, 16, 16 * 4, error)) << error;
        return Texture::Load(file.string());
    }
    void Build(bool withRed) {
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->transform()->localPosition = {0, 0, -10};
        cam->orthographicSize = 1;
        if (withRed) Quad(red, -1.0f);
        Quad(green, 1.0f);
    }
    void Quad(const std::shared_ptr<Texture>& tex, float x) {
        auto* go = GameObject::Create(tex->name());
        go->transform()->localPosition = {x, 0, 0};
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->size = {0.8f, 0.8f};
        mr->material = Material::Create();
        mr->material->SetTexture(tex);
    }
    /// Loads `scene`, draws and shows one frame, and gives the pixel at (x, 16).
    std::vector<uint8_t> Show(const std::string& scene, int x) {
        EXPECT_TRUE(SceneManager::LoadSceneImmediate(scene));
        StepFrames(1);
        RenderDevice::BeginFrame();
        RenderDevice::RenderFrame();
        RenderDevice::Present();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(RenderDevice::ReadPixels(rgba, w, h));
        return {rgba.begin() + (16 * w + x) * 4, rgba.begin() + (16 * w + x) * 4 + 4};
    }
    std::shared_ptr<Texture> red, green;
};

TEST_F(TextureMemory, APictureTheNewSceneDoesNotDrawIsLetGoAndComesBackFromItsFile) {
    ASSERT_TRUE(red && green);
    EXPECT_FALSE(red->resident());  // only the header is read before a draw
    const std::vector<uint8_t> redPixel = Show("Both", 16);
    EXPECT_EQ(redPixel, (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_TRUE(red->resident());
    EXPECT_TRUE(green->resident());

    Show("Green", 48);
    EXPECT_FALSE(red->resident());
    EXPECT_TRUE(green->resident());  // still on screen

    // Shown again, it is read from its file again.
    EXPECT_EQ(Show("Both", 16), redPixel);
    EXPECT_TRUE(red->resident());
}

TEST_F(TextureMemory, APictureShownThroughTheLayerCacheIsKeptAcrossASceneChange) {
    ASSERT_TRUE(red && green);
    // Every Show loads its scene anew. The first frame draws the pictures, the second draws them
    // into the layer cache; the third, of a new scene with the same layers, is put down from the
    // cache alone and draws no picture of its own, yet both are on screen: they must stay held,
    // not be let go and then decoded again behind the cache's copy.
    Show("Both", 16);
    Show("Both", 16);
    EXPECT_EQ(Show("Both", 16), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_TRUE(red->resident());
    EXPECT_TRUE(green->resident());
}

}  // namespace
