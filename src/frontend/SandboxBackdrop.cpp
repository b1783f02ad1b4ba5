/*
 * Draws one texture over a rectangle centred on the object, as a kTiles by kTiles grid whose tiles
 * each show the matching part of the picture.
 */
#include "frontend/SandboxBackdrop.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

void SandboxBackdrop::Draw(eng::RenderContext& ctx) {
    if (!texture) return;
    const eng::Matrix4x4 world = transform()->localToWorldMatrix();
    // For a size of 8 x 4 a tile is 2 x 1 with a uv step of 0.25; the first one starts at (-4, -2)
    // with uv (0, 0).
    const float tw = size.x / kTiles, th = size.y / kTiles, step = 1.0f / kTiles;
    eng::Color c = eng::Color::white();
    c.a *= animatedAlpha();
    for (int row = 0; row < kTiles; ++row)
        for (int col = 0; col < kTiles; ++col) {
            eng::Rect local{-size.x * 0.5f + tw * col, -size.y * 0.5f + th * row, tw, th};
            eng::Rect uv{step * col, step * row, step, step};
            ctx.DrawRect(texture.get(), world, local, uv, c);
        }
}
