#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextRenderer.h"

namespace eng {

namespace {
constexpr float kFrameInset = 4;

struct TextScaleSource {
    float (*value)() = nullptr;
};
}  // namespace

void UILabel::SetTextScaleSource(float (*source)()) { Context::Current().Get<TextScaleSource>().value = source; }

float UILabel::TextScale() {
    float (*source)() = Context::Current().Get<TextScaleSource>().value;
    return source ? source() : 1.0f;
}

UILabel::UILabel() { pivot = UIPivot::Center; }

int UILabel::scaledFontSize() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * TextScale())));
}

Vector2 UILabel::boxSize() const {
    const Vector2 laid{static_cast<float>(width), static_cast<float>(height)};
    // A label that sizes itself to its text already measures the scaled text.
    if (overflowMethod == UILabelOverflow::ResizeFreely || overflowMethod == UILabelOverflow::ResizeHeight) return laid;
    float grown = std::round(laid.y * TextScale());
    if (grown <= laid.y) return laid;
    // A row at a fixed step takes at most the step, even where its box as laid out is taller.
    if (maxBoxHeight > 0) return {laid.x, std::min(grown, static_cast<float>(maxBoxHeight))};
    // A caption on a button or a card grows only within that picture (never below its own
    // height as laid out).
    const Transform* parent = transform()->parent();
    const UIWidget* holder = parent ? parent->gameObject()->GetComponent<UIWidget>() : nullptr;
    if (holder && pivot == UIPivot::Center && !dynamic_cast<const UILabel*>(holder)) {
        const Rect r = holder->localRect();
        const float y = transform()->localPosition->y;
        // Clear of the picture's frame by a few pixels on each side.
        const float room = 2 * std::min(r.yMax() - y, y - r.y) - 2 * kFrameInset;
        grown = std::min(grown, std::max(laid.y, std::floor(room)));
    }
    return {laid.x, grown};
}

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
    const int scaled = scaledFontSize();
    // A box that shows what fits keeps its size as laid out; a larger text size must not cut a
    // text off there, so it shrinks back instead.
    const bool shrinks = overflowMethod == UILabelOverflow::ShrinkContent ||
                         (overflowMethod == UILabelOverflow::ClampContent && scaled > fontSize);
    if (!shrinks || text.empty()) return scaled;
    const float wrap = WrapWidth();
    const Vector2 box = boxSize();
    const int boxH = static_cast<int>(box.y);
    if (fit_.text != text || fit_.fontSize != scaled || fit_.width != width || fit_.height != boxH || fit_.wrap != wrap)
        fit_ = {text, scaled, width, boxH, wrap, FitFontSize(scaled, box)};
    return fit_.size;
}

int UILabel::FitFontSize(int from, Vector2 box) const {
    // The largest size (down to 6 px) whose text fits the box.
    for (int size = from; size > 6; --size) {
        Vector2 s = TextRenderer::MeasureText(text, static_cast<float>(size), WrapWidth());
        if (s.x <= box.x + 0.5f && s.y <= box.y + 0.5f) return size;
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

namespace {
float AlignFraction(TextAlignment a) {
    return a == TextAlignment::Left ? 0.0f : a == TextAlignment::Right ? 1.0f : 0.5f;
}
}  // namespace

Rect UILabel::printedRect() const {
    const Rect r = localRect();
    const Vector2 pf = PivotFraction(pivot), size = printedSize();
    const float ax = AlignFraction(alignment);
    return {r.x + r.width * ax - size.x * ax, r.y + r.height * pf.y - size.y * pf.y, size.x, size.y};
}

void UILabel::OnFill(RenderContext& ctx) {
    if (text.empty()) return;
    Rect r = localRect();
    Vector2 pf = PivotFraction(pivot);
    // The text block stands in the rectangle: horizontally by alignment, vertically by pivot.
    float ax = AlignFraction(alignment);
    Vector3 anchor{r.x + r.width * ax, r.y + r.height * pf.y, 0};
    Matrix4x4 world = transform()->localToWorldMatrix() *
                      Matrix4x4::TRS(anchor, Quaternion::identity(), Vector3::one());
    TextRenderer::DrawText(ctx, text, world, static_cast<float>(FittedFontSize()), drawColor(), alignment, WrapWidth(),
                           {ax, pf.y});
}

}  // namespace eng
