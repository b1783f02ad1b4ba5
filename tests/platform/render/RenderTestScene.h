#pragma once
// Headless device + one camera per test, with pixel read-back helpers.
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "support/EngineFixture.h"

namespace render_test {

struct Rgba {
    int r, g, b, a;
};

class RenderFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Reopens the headless device at w x h and sets the camera's viewport rect.
    void Open(int w, int h, eng::Rect viewport = {0, 0, 1, 1});
    /// BeginFrame + RenderFrame + Present, then reads the frame back.
    void Render();
    /// Pixel at screen point (bottom-left origin) of the last Render.
    Rgba At(float sx, float sy) const;
    Rgba AtWorld(eng::Vector3 world) const;
    /// A flat-colour quad of `size` at `pos`.
    eng::MeshRenderer* Quad(const char* name, eng::Vector3 pos, eng::Color c, float size = 0.2f);

    eng::Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

bool IsColour(Rgba p, int r, int g, int b, int tol = 3);

}  // namespace render_test
