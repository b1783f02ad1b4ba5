/*
 * Renders small scenes on a headless device and reads the frame back, so tests can check colours
 * at chosen points. SetUp opens the device and the camera; a test then adds quads, calls Render
 * and looks pixels up. Lookups use the buffer and size stored by the last Render, so later scene
 * changes don't show until the next one.
 */
#include "RenderTestScene.h"

#include <cstdlib>

namespace render_test {

using namespace eng;

void RenderFixture::SetUp() {
    EngineFixture::SetUp();
    Open(1280, 720);
}

void RenderFixture::TearDown() {
    RenderDevice::Shutdown();
    EngineFixture::TearDown();
}

void RenderFixture::Open(int w, int h, Rect viewport) {
    RenderConfig cfg;
    cfg.headless = true;
    cfg.width = w;
    cfg.height = h;
    ASSERT_TRUE(RenderDevice::Init(cfg));
    // Opening again keeps the camera and its settings; only the viewport changes.
    if (!camera) {
        auto* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->localPosition = {0, 0, -10};
        camera = go->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
    }
    camera->rect = viewport;
}

void RenderFixture::Render() {
    RenderDevice::BeginFrame();
    RenderDevice::RenderFrame();
    RenderDevice::Present();
    ASSERT_TRUE(RenderDevice::ReadPixels(pixels, width, height));
}

Rgba RenderFixture::At(float sx, float sy) const {
    // Row 0 of the buffer is the top, so y is flipped: at height 720, sy 0 reads row 719.
    int x = static_cast<int>(sx), y = height - 1 - static_cast<int>(sy);
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1, -1};
    const uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

Rgba RenderFixture::AtWorld(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return At(s.x, s.y);
}

MeshRenderer* RenderFixture::Quad(const char* name, Vector3 pos, Color c, float size) {
    auto* go = GameObject::Create(name);
    go->transform()->localPosition = pos;
    go->transform()->localScale = {size, size, 1};
    auto* mr = go->AddComponent<MeshRenderer>();
    // Each quad owns its material, so recolouring one leaves the others alone.
    mr->material = Material::Create();
    mr->material->color = c;
    return mr;
}

// Alpha is not compared.
bool IsColour(Rgba p, int r, int g, int b, int tol) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace render_test
