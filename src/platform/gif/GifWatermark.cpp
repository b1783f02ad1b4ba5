#include "platform/gif/GifWatermark.h"

#include <algorithm>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace eng {

namespace {

void Blend(uint8_t* p, uint8_t value, int alpha255) {
    // Adding 127 before dividing by 255 rounds to nearest: 100 blended towards 255 at alpha 128
    // gives 45340 / 255 = 177.8, stored as 178 and not 177.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((p[k] * (255 - alpha255) + value * alpha255 + 127) / 255);
}

}  // namespace

void GifWatermark::Corner(const GifRecording& rec, int tw, int th, int& left, int& top) {
    const int right = rec.width() - kMargin - tw, bottom = rec.height() - kMargin - th;
    left = right;
    top = bottom;
    if (rec.keepClearX < 0 || rec.keepClearY < 0) return;
    // The point in frame pixels (rows top first), then the corner whose stamp lies farthest away.
    const float px = rec.keepClearX * rec.width(), py = (1 - rec.keepClearY) * rec.height();
    float best = -1;
    for (int x : {kMargin, right})
        for (int y : {kMargin, bottom}) {
            const float dx = x + tw * 0.5f - px, dy = y + th * 0.5f - py, d = dx * dx + dy * dy;
            if (d > best) {
                best = d;
                left = x;
                top = y;
            }
        }
}

void GifWatermark::Stamp(GifRecording& rec) {
    if (rec.watermarkStamped || rec.watermark.empty() || rec.empty()) return;
    rec.watermarkStamped = true;
    TextImage img = Font::Render(rec.watermark, kFontPx, 0, TextAlignment::Left);
    std::vector<uint8_t> px;
    if (!img.texture || !img.texture->CopyPixels(px)) return;
    const int tw = img.texture->width(), th = img.texture->height();
    int left = 0, top = 0;
    Corner(rec, tw, th, left, top);
    // The text's coverage is its alpha (white glyphs). Shadow first, one pixel down-right.
    auto coverage = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= tw || y >= th) return 0;
        return px[(static_cast<size_t>(y) * tw + x) * 4 + 3];
    };
    for (int f = 0; f < rec.count(); ++f) {
        uint8_t* frame = rec.mutableFrame(f);
        for (int y = -1; y <= th; ++y)
            for (int x = -1; x <= tw; ++x) {
                const int fx = left + x, fy = top + y;
                if (fx < 0 || fy < 0 || fx >= rec.width() || fy >= rec.height()) continue;
                uint8_t* p = frame + (static_cast<size_t>(fy) * rec.width() + fx) * 3;
                const int shadow = std::max({coverage(x - 1, y - 1), coverage(x, y - 1), coverage(x - 1, y)});
                Blend(p, 40, shadow * 3 / 4);
                Blend(p, 255, coverage(x, y) * 15 / 16);
            }
    }
}

}  // namespace eng
