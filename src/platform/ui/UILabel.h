#pragma once
// A widget that shows UTF-8 text (Korean and English) in Nanum Gothic: explicit line breaks,
// wrapping at the widget's width, horizontal alignment inside the widget's rectangle. Every
// label scales its text by the player's text size (a source the game sets); its box keeps its
// width and grows in height about its pivot, since a layout has room above and below a line
// more often than beside it (within the picture it sits on, for a button's caption). A text
// that still does not fit shrinks, as the last resort.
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
    /// The box's height at a larger text size when that is less than the size asks (0: no
    /// limit); for rows of text at a fixed step.
    int maxBoxHeight = 0;

    /// The size the text takes, in reference pixels, after wrapping.
    Vector2 printedSize() const;
    /// The font size asked for at the player's text size (before any shrinking).
    int scaledFontSize() const;
    /// The font size the text is drawn at: scaled, then shrunk when it does not fit its box.
    int shownFontSize() const { return FittedFontSize(); }
    /// The rectangle the text must fit: the widget's width, its height at the text size (for a
    /// label on a picture, at most what the picture has around it).
    Vector2 boxSize() const;

    /// The rectangle the drawn text covers, in local units.
    Rect printedRect() const;

    /// Where every label reads the text size from (1 = as laid out); null gives 1. One per
    /// engine context.
    static void SetTextScaleSource(float (*source)());
    static float TextScale();
    /// ResizeFreely and ResizeHeight take the size of their text.
    void MakePixelPerfect() override;
    void Update() override;

protected:
    void OnFill(RenderContext& ctx) override;

private:
    float WrapWidth() const;
    int FittedFontSize() const;
    int FitFontSize(int from, Vector2 box) const;

    // The fitted size of the last text and rectangle: drawn every frame, searched once.
    struct Fit {
        std::string text;
        int fontSize = -1, width = 0, height = 0;  // the scaled size and the box
        float wrap = 0;
        int size = 0;
    };
    mutable Fit fit_;
};

}  // namespace eng
