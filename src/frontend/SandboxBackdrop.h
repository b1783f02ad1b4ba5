#pragma once
// The sandbox's full-screen picture, drawn as a grid of tiles. SDL 2.26's software renderer
// (headless runs) crashes on one textured triangle that spans a large texture and a large
// part of the screen; small tiles stay clear of it and give the same pixels.
#include <memory>

#include "platform/render/Renderer.h"

namespace eng {
class Texture;
}

class SandboxBackdrop : public eng::Renderer {
public:
    static constexpr int kTiles = 4;  // per side
    std::shared_ptr<eng::Texture> texture;
    eng::Vector2 size{1, 1};  // local units, centred on the object

    void Draw(eng::RenderContext& ctx) override;
};
