#pragma once
// Base of every drawn interface element: a rectangle of width x height reference pixels around
// its pivot, with a depth inside its panel, a colour and an alpha that multiplies with the
// enclosing widgets' and panel's. Drawn in the interface layer by {panel queue, depth}.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"

namespace eng {

class UIPanel;
class Camera;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The pivot as a fraction of the rectangle from its bottom-left corner ((0.5, 0.5) = centre).
Vector2 PivotFraction(UIPivot p);

class UIWidget : public Renderer {
public:
    UIWidget();
    ~UIWidget() override;

    int depth = 0;
    int width = 100;
    int height = 100;
    UIPivot pivot = UIPivot::Center;
    Color color = Color::white();

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    /// This widget's alpha times the enclosing widget's (or panel's) final alpha.
    float finalAlpha() const;
    /// The colour drawn: `color` with the final alpha.
    Color drawColor() const;
    void SetDimensions(int w, int h) {
        width = w;
        height = h;
    }

    /// The rectangle in local units (reference pixels), pivot at the origin.
    Rect localRect() const;
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// The panel this widget draws in (nearest above it); null when there is none.
    UIPanel* panel() const;
    /// Sizes the widget to its content's natural size (sprites: their pixel size).
    virtual void MakePixelPerfect();

    void Draw(RenderContext& ctx) override;
    SortKey sortKey() const override;

protected:
    void OnAttached() override;
    /// What the widget draws; the base draws nothing (a plain rectangle for layout and input).
    virtual void OnFill(RenderContext& ctx) {}

private:
    int PushPanelClips(RenderContext& ctx) const;
    void RefreshLinks() const;
    // Cached lookups, redone when panels or widgets came or went or the object moved away.
    mutable Ref<UIPanel> panel_;
    mutable Ref<UIWidget> parentWidget_;
    mutable Ref<UIPanel> parentPanel_;
    mutable unsigned linkGeneration_ = 0;
};

}  // namespace eng
