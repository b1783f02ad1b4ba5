#pragma once
// Text in world space. DrawText is shared with the widget toolkit's labels: one local unit of
// `world` is one text pixel at `fontSizePx`, and the text is rasterised at the size it covers
// on screen so it stays crisp.
#include <string>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

namespace eng {

class RenderContext;

class TextRenderer : public Renderer {
public:
    TextRenderer();

    std::string text;
    int fontSize = 24;  // local units (reference pixels under the interface root)
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    float wrapWidth = 0;  // local units; 0: no wrap
    Vector2 pivot{0.5f, 0.5f};
    /// Scale of the local units (e.g. 1/360 to use reference pixels outside the interface root).
    float unitScale = 1;

    void Draw(RenderContext& ctx) override;

    /// Draws `utf8` with its block's `pivot` (0..1, bottom-left origin) at the local origin of
    /// `world`; local units are text pixels at `fontSizePx`; `wrapWidth` in the same units.
    static void DrawText(RenderContext& ctx, const std::string& utf8, const Matrix4x4& world, float fontSizePx,
                         Color color, TextAlignment align = TextAlignment::Center, float wrapWidth = 0,
                         Vector2 pivot = {0.5f, 0.5f});
    /// Size of the text block in the same local units.
    static Vector2 MeasureText(const std::string& utf8, float fontSizePx, float wrapWidth = 0);
};

}  // namespace eng
