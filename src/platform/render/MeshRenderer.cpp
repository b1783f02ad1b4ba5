/*
 * Draws the material on a quad centred on the object, tinted by the material colour, the
 * renderer's colour and the animated alpha.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

namespace eng {

void MeshRenderer::Draw(RenderContext& ctx) {
    if (!material) return;
    Color c = material->color * color;
    c.a *= animatedAlpha();
    if (c.a <= 0) return;
    Rect local{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    ctx.DrawRect(material->texture(), transform()->localToWorldMatrix(), local, material->uvRect(), c);
}

}  // namespace eng
