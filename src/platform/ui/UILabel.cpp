/*
 * Measures text, fits the font or the widget to it according to the overflow mode, and draws it.
 * ShrinkContent looks for a smaller font through FittedFontSize, which keeps its last answer; the
 * two resize modes instead change the widget's size in Update. Measuring and drawing share
 * WrapWidth and FittedFontSize, so both use the same wrap and size.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextRenderer.h"

namespace eng {

UILabel::UILabel() { pivot = UIPivot::Center; }

float UILabel::WrapWidth() const {
    // Zero means no wrapping; ResizeFreely derives its width from the text, so that width cannot
    // also decide the breaks.
    if (!multiLine || overflowMethod == UILabelOverflow::ResizeFreely) return 0;
    return static_cast<float>(width);
}

Vector2 UILabel::printedSize() const {
    if (text.empty()) return {};
    return TextRenderer::MeasureText(text, static_cast<float>(FittedFontSize()), WrapWidth());
}

int UILabel::FittedFontSize() const {
    if (overflowMethod != UILabelOverflow::ShrinkContent || text.empty()) return fontSize;
    float wrap = WrapWidth();
    // Each input of the search must be compared here, or a stale size would be drawn after that
    // input changes.
    if (fit_.text != text || fit_.fontSize != fontSize || fit_.width != width || fit_.height != height ||
        fit_.wrap != wrap)
        fit_ = {text, fontSize, width, height, wrap, FitFontSize()};
    return fit_.size;
}

int UILabel::FitFontSize() const {
    // The largest size (down to 6 px) whose text fits the rectangle.
    for (int size = fontSize; size > 6; --size) {
        Vector2 s = TextRenderer::MeasureText(text, static_cast<float>(size), WrapWidth());
        if (s.x <= width + 0.5f && s.y <= height + 0.5f) return size;
    }
    return 6;
}

void UILabel::MakePixelPerfect() {
    Vector2 s = printedSize();
    // Rounds up to whole units: 40.2 becomes 41, while 40.0 stays 40.
    if (overflowMethod == UILabelOverflow::ResizeFreely) width = std::max(1, static_cast<int>(s.x + 0.999f));
    if (overflowMethod == UILabelOverflow::ResizeFreely || overflowMethod == UILabelOverflow::ResizeHeight)
        height = std::max(1, static_cast<int>(s.y + 0.999f));
}

void UILabel::Update() {
    if (overflowMethod == UILabelOverflow::ResizeFreely || overflowMethod == UILabelOverflow::ResizeHeight)
        MakePixelPerfect();
}

void UILabel::OnFill(RenderContext& ctx) {
    if (text.empty()) return;
    Rect r = localRect();
    Vector2 pf = PivotFraction(pivot);
    // The text block stands in the rectangle: horizontally by alignment, vertically by pivot.
    float ax = alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Right ? 1.0f : 0.5f;
    // With Right alignment and a rectangle 200 wide starting at x -100, the anchor lies at -100 +
    // 200 * 1 = 100.
    Vector3 anchor{r.x + r.width * ax, r.y + r.height * pf.y, 0};
    Matrix4x4 world = transform()->localToWorldMatrix() *
                      Matrix4x4::TRS(anchor, Quaternion::identity(), Vector3::one());
    TextRenderer::DrawText(ctx, text, world, static_cast<float>(FittedFontSize()), drawColor(), alignment, WrapWidth(),
                           {ax, pf.y});
}

}  // namespace eng
