#pragma once
// Which bake of the art a run draws with. The art is baked at full size (1.5 baked pixels per
// reference pixel, crisp at 1080p) and again smaller (1 at 1280x720); a window or headless
// surface that shows fewer pixels takes the smaller set, so it never decodes, keeps and filters
// away texels it cannot show. The choice is made once at start, before any texture or atlas is
// read, and holds for the run: a window made larger keeps its set until the next start (which
// comes back at the saved size and chooses again).
#include <string>
#include <vector>

namespace eng {

struct RenderConfig;

class ArtScale {
public:
    /// How far a drawable may need more than a set's scale and still take it: a 10 % upscale
    /// (1366x768 on the 1x set) is not seen, half again is.
    static constexpr float kTolerance = 0.1f;

    /// Baked pixels per reference pixel a `width` x `height` drawable needs for a
    /// `refWidth` x `refHeight` view letterboxed into it (the smaller of the two ratios).
    static float Needed(int width, int height, int refWidth, int refHeight);
    /// Index in `scales` of the smallest scale that covers `needed` (within kTolerance); -1 when
    /// none does, which means the full-size art.
    static int Pick(const std::vector<float>& scales, float needed);
    /// Chooses the set for what `config` will draw (fullscreen: the desktop's size) and searches
    /// it first (Resources::UseScaleSet); returns its folder, "" for the full-size art. Call it
    /// before the device opens and before any picture is read; main thread only.
    static std::string Choose(const RenderConfig& config, bool fullscreen, int refWidth, int refHeight);
};

}  // namespace eng
