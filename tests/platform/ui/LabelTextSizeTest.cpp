// Labels at the player's text size: the text grows, its box keeps its width and grows in height
// (on a picture, only as far as the picture has room), and only a text that still does not fit
// shrinks.
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "platform/ui/UILabel.h"

using namespace eng;
using ui_test::UIFixture;

namespace {

float gScale = 1;
float Scale() { return gScale; }

class LabelTextSize : public UIFixture {};

TEST_F(LabelTextSize, TextGrowsItsBoxGrowsWithinItsPictureAndOnlyWhatStillDoesNotFitShrinks) {
    struct Case {
        const char* what;
        float scale;
        int pictureH;  // 0: the label stands on its own
        float y;       // the label's place on the picture
        int size, w, h;
        const char* text;
        UILabelOverflow overflow;
        int boxH;   // expected
        int shown;  // expected; -1: smaller than the scaled size
    } cases[] = {
        {"standard size", 1, 0, 0, 30, 300, 42, "Play", UILabelOverflow::ShrinkContent, 42, 30},
        {"on its own", 1.5f, 0, 0, 30, 300, 42, "Play", UILabelOverflow::ShrinkContent, 63, 45},
        {"on a tall pill", 1.5f, 92, 4, 33, 220, 45, "Quit", UILabelOverflow::ShrinkContent, 68, 50},
        // A 60-high button leaves 60 - 2 x 4 of frame inset: the box stops there.
        {"on a low button", 1.5f, 60, 0, 24, 200, 36, "OK", UILabelOverflow::ShrinkContent, 52, 36},
        // Never below its own height, however little room the picture has.
        {"on a thin bar", 1.5f, 30, 0, 24, 200, 36, "OK", UILabelOverflow::ShrinkContent, 36, -1},
        {"too wide", 1.25f, 0, 0, 30, 150, 42, "Keep playing the game", UILabelOverflow::ShrinkContent, 53, -1},
        // A box that shows what fits keeps its size as laid out, but a larger text size shrinks
        // back rather than being cut off.
        {"clamped, standard", 1, 0, 0, 20, 100, 28, "A long text that wraps over lines", UILabelOverflow::ClampContent,
         28, 20},
        {"clamped, larger", 1.5f, 0, 0, 20, 100, 28, "A long text that wraps over lines", UILabelOverflow::ClampContent,
         42, -1},
    };
    UILabel::SetTextScaleSource(&Scale);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gScale = c.scale;
        Transform* parent = nullptr;
        if (c.pictureH > 0) {
            auto* picture = UIRoot::CreateChild(std::string("Picture_") + c.what)->AddComponent<UISprite>();
            picture->SetDimensions(c.w + 40, c.pictureH);
            parent = picture->transform();
        }
        auto* label = UIRoot::CreateChild(std::string("Label_") + c.what, parent)->AddComponent<UILabel>();
        label->transform()->localPosition = Vector3{0, c.y, 0};
        label->text = c.text;
        label->fontSize = c.size;
        label->overflowMethod = c.overflow;
        label->multiLine = c.overflow == UILabelOverflow::ClampContent;
        label->SetDimensions(c.w, c.h);

        const int scaled = static_cast<int>(c.size * c.scale + 0.5f);
        EXPECT_EQ(label->scaledFontSize(), scaled);
        EXPECT_EQ(label->boxSize().x, c.w);
        EXPECT_EQ(label->boxSize().y, c.boxH);
        if (c.shown >= 0) {
            EXPECT_EQ(label->shownFontSize(), c.shown);
        } else {
            EXPECT_LT(label->shownFontSize(), scaled);
        }
        const Vector2 printed = label->printedSize();
        EXPECT_LE(printed.x, label->boxSize().x + 0.5f);
        if (c.overflow == UILabelOverflow::ShrinkContent || c.scale > 1) {
            EXPECT_LE(printed.y, label->boxSize().y + 0.5f);
        }
    }
}

}  // namespace
