// The editor's button and switch captions read on their faces: the contrast of each caption's
// colour with the mean colour of the face under it (the baked art's middle band, tinted as
// drawn) is at least 4.5 : 1, the usual bar for text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "MapToolFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"

namespace {

double Channel(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Luminance(const eng::Color& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(const eng::Color& a, const eng::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// Mean colour of the face's middle band (where its caption sits), times the sprite's tint.
eng::Color FaceColour(const eng::UISprite* face) {
    const eng::SpriteInfo* s = face->GetAtlasSprite();
    EXPECT_NE(s, nullptr) << face->spriteName;
    if (!s || !s->texture) return {};
    static std::map<const eng::Texture*, std::vector<uint8_t>> pixels;
    std::vector<uint8_t>& px = pixels[s->texture.get()];
    if (px.empty()) {
        EXPECT_TRUE(s->texture->CopyPixels(px));
    }
    const int tw = s->texture->width();
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = s->y + s->h * 35 / 100; y < s->y + s->h * 75 / 100; ++y)
        for (int x = s->x + s->w * 3 / 10; x < s->x + s->w * 7 / 10; ++x, ++n)
            for (int k = 0; k < 3; ++k) sum[k] += px[(static_cast<size_t>(y) * tw + x) * 4 + k] / 255.0;
    const eng::Color tint = face->color;
    return {static_cast<float>(sum[0] / n) * tint.r, static_cast<float>(sum[1] / n) * tint.g,
            static_cast<float>(sum[2] / n) * tint.b, 1};
}

void ExpectReadable(const eng::UISprite* face, const eng::UILabel* caption) {
    const double c = Contrast(FaceColour(face), caption->color);
    EXPECT_GE(c, 4.5) << face->gameObject()->name << " (" << face->spriteName << "): \"" << caption->text << "\" at "
                      << c << " : 1";
}

TEST_F(MapToolFixture, EveryButtonAndSwitchCaptionReadsOnItsFace) {
    Load();
    int checked = 0;
    for (eng::UIButton* b : eng::GameObject::FindObjectsOfType<eng::UIButton>(true)) {
        auto* face = b->gameObject()->GetComponent<eng::UISprite>();
        auto* caption = b->gameObject()->GetComponentInChildren<eng::UILabel>(true);
        if (!face || !caption || caption->text.empty()) continue;
        ExpectReadable(face, caption);
        ++checked;
    }
    for (eng::UIToggle* t : eng::GameObject::FindObjectsOfType<eng::UIToggle>(true)) {
        auto* face = t->gameObject()->GetComponent<eng::UISprite>();
        auto* lit = dynamic_cast<eng::UISprite*>(t->activeSprite);
        auto* caption = t->gameObject()->GetComponentInChildren<eng::UILabel>(true);
        if (!face || !caption) continue;
        ExpectReadable(face, caption);          // off
        if (lit) ExpectReadable(lit, caption);  // on
        ++checked;
    }
    EXPECT_GE(checked, 20) << "the editor's bars and columns";
}

}  // namespace
