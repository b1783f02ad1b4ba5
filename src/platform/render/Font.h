#pragma once
// Nanum Gothic through SDL_ttf: the resource "Font/NanumGothic" (.ttf), else the system copy.
// Text is laid out here (line breaks, word wrap, alignment) and rasterised once per
// (text, pixel size, wrap, alignment) into a white texture tinted when drawn; the cache keeps
// the recently used texts, and the sizes of laid-out texts until they change.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Texture;

enum class TextAlignment { Left, Center, Right };

struct TextImage {
    std::shared_ptr<Texture> texture;  // null for empty text
    int width = 0, height = 0;         // pixels at the rasterised size
};

class Font {
public:
    /// True when a font file could be opened (logged once otherwise).
    static bool Available();
    /// Size of `utf8` at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrap), in pixels.
    static Vector2 Measure(const std::string& utf8, int pixelSize, float wrapWidth = 0);
    /// Lines of `utf8` after explicit breaks and wrapping at `wrapWidth` pixels (0: no wrap).
    static std::vector<std::string> Layout(const std::string& utf8, int pixelSize, float wrapWidth);
    /// Height of one line at `pixelSize`.
    static int LineHeight(int pixelSize);
    /// The rendered text (cached); a text that cannot be drawn gives an empty image.
    static TextImage Render(const std::string& utf8, int pixelSize, float wrapWidth, TextAlignment align);
    /// Drops cached text textures and opened sizes.
    static void ClearCache();
    /// Cached text textures (tests).
    static int cachedTextCount();
    /// Texts laid out (wrapped and measured) so far in this context (tests).
    static long layoutCount();
};

}  // namespace eng
