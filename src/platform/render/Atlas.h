#pragma once
// Sprites of the baked atlases: every Atlas/*.json under the resource roots, read once.
// Atlas JSON: {"texture":"Atlas/<Name>","width":W,"height":H,"scale":S,
//              "sprites":[{"name","x","y","w","h","border":[l,b,r,t]}]}
// with x, y the top-left corner in image pixels (rows top to bottom).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace eng {

struct SpriteInfo {
    std::string name;
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, w = 0, h = 0;  // pixels, top-left origin in the atlas image
    int border[4] = {0, 0, 0, 0};    // left, bottom, right, top (pixels), for sliced drawing
    float scale = 1;                 // baked pixels per reference pixel
    std::string atlas;               // atlas name ("UI")

    /// Normalized texture rect, bottom-left origin (v up), as RenderContext expects.
    Rect uvRect() const;
    /// Size in reference pixels (pixels / scale).
    float width() const { return w / scale; }
    float height() const { return h / scale; }
};

class Atlas {
public:
    /// The sprite named `name` in any atlas; null when there is none (not logged: callers
    /// decide whether a missing sprite is an error).
    static const SpriteInfo* FindSprite(const std::string& name);
    /// Every sprite name, sorted (for --list-resources).
    static std::vector<std::string> SpriteNames();
    /// Reads the atlases now if they were not read yet (FindSprite does it on first use).
    static void EnsureLoaded();
    /// Forgets the atlases so the next lookup reads them again (tests, resource roots changed).
    static void Reload();
};

}  // namespace eng
