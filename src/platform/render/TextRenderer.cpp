/*
 * Draws and measures text in local units while rasterising it at its size on screen. Draw adds the
 * component's scale and animated alpha and hands over to DrawText, which scales the finished image
 * back to local units.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

namespace eng {

TextRenderer::TextRenderer() { sortingLayer = SortingLayer::Effects; }

void TextRenderer::Draw(RenderContext& ctx) {
    if (text.empty()) return;
    Matrix4x4 m = transform()->localToWorldMatrix() * Matrix4x4::TRS({}, {}, {unitScale, unitScale, 1});
    Color c = color;
    c.a *= animatedAlpha();
    DrawText(ctx, text, m, static_cast<float>(fontSize), c, alignment, wrapWidth, pivot);
}

void TextRenderer::DrawText(RenderContext& ctx, const std::string& utf8, const Matrix4x4& world, float fontSizePx,
                            Color color, TextAlignment align, float wrapWidth, Vector2 pivot) {
    if (utf8.empty() || fontSizePx <= 0 || color.a <= 0) return;
    // Rasterise at the size the text covers on screen, then draw it back in local units.
    float unitsToPx = world.MultiplyVector({0, 1, 0}).xy().magnitude() * ctx.pixelsPerUnit();
    // Written as a negation so that NaN is turned away along with zero.
    if (!(unitsToPx > 0)) return;
    // Font size 24 at 1.5 pixels per unit gives a raster size of 36 and pxPerLocal 1.5, so an
    // image 150 pixels wide covers 100 local units. Above 512 the image is stretched instead.
    int rasterPx = std::clamp(static_cast<int>(std::lround(fontSizePx * unitsToPx)), 1, 512);
    float pxPerLocal = static_cast<float>(rasterPx) / fontSizePx;
    TextImage img = Font::Render(utf8, rasterPx, wrapWidth * pxPerLocal, align);
    if (!img.texture) return;
    float w = static_cast<float>(img.width) / pxPerLocal, h = static_cast<float>(img.height) / pxPerLocal;
    Rect local{-pivot.x * w, -pivot.y * h, w, h};
    ctx.DrawRect(img.texture.get(), world, local, {0, 0, 1, 1}, color);
}

Vector2 TextRenderer::MeasureText(const std::string& utf8, float fontSizePx, float wrapWidth) {
    if (utf8.empty() || fontSizePx <= 0) return {0, 0};
    int px = std::max(1, static_cast<int>(std::lround(fontSizePx)));
    float k = static_cast<float>(px) / fontSizePx;
    Vector2 s = Font::Measure(utf8, px, wrapWidth * k);
    // Undoes the rounding of the font size, so the result is in the caller's units.
    return s / k;
}

}  // namespace eng
