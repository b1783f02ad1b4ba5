#pragma once
// A widget that shows UTF-8 text (Korean and English) in Nanum Gothic: explicit line breaks,
// wrapping at the widget's width, horizontal alignment inside the widget's rectangle.
#include <string>

#include "platform/render/Font.h"
#include "platform/ui/UIWidget.h"

namespace eng {

enum class UILabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

class UILabel : public UIWidget {
public:
    UILabel();

    std::string text;
    /// Pixel size in reference pixels.
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    UILabelOverflow overflowMethod = UILabelOverflow::ClampContent;
    /// Wraps at the widget's width (ResizeFreely never wraps).
    bool multiLine = true;

    /// The size the text takes, in reference pixels, after wrapping.
    Vector2 printedSize() const;
    /// ResizeFreely and ResizeHeight take the size of their text.
    void MakePixelPerfect() override;
    void Update() override;

protected:
    void OnFill(RenderContext& ctx) override;

private:
    float WrapWidth() const;
    int FittedFontSize() const;
    int FitFontSize() const;

    // The fitted size of the last text and rectangle: drawn every frame, searched once.
    struct Fit {
        std::string text;
        int fontSize = -1, width = 0, height = 0;
        float wrap = 0;
        int size = 0;
    };
    mutable Fit fit_;
};

}  // namespace eng
