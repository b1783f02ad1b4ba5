#include "platform/render/ArtScale.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Atlas.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"

namespace eng {
namespace {

// The desktop's size, where a fullscreen window will draw; false when video cannot tell.
bool DesktopSize(int& width, int& height) {
    // SDL counts subsystem starts, so the matching quit below leaves video running if someone else
    // had started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_DisplayMode mode{};
    bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (ok) width = mode.w, height = mode.h;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

}  // namespace

// A 1920x1080 drawable over a 1280x720 view needs 1.5. Sizes of zero or less count as a need of 1.
float ArtScale::Needed(int width, int height, int refWidth, int refHeight) {
    if (width <= 0 || height <= 0 || refWidth <= 0 || refHeight <= 0) return 1;
    return std::min(static_cast<float>(width) / refWidth, static_cast<float>(height) / refHeight);
}

// With scales {1}, a need of 1.067 is within 1 * 1.1 and gives index 0, while 1.5 gives -1.
int ArtScale::Pick(const std::vector<float>& scales, float needed) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(scales.size()); ++i)
        if (scales[i] * (1 + kTolerance) >= needed && (best < 0 || scales[i] < scales[best])) best = i;
    return best;
}

std::string ArtScale::Choose(const RenderConfig& config, bool fullscreen, int refWidth, int refHeight) {
    int w = config.width, h = config.height;
    if (fullscreen && !config.headless) DesktopSize(w, h);
    std::vector<Resources::ScaleSet> sets = Resources::ScaleSets();
    std::vector<float> scales;
    for (const auto& s : sets) scales.push_back(s.scale);
#ifdef __EMSCRIPTEN__
    // The web build downloads one set, the smallest (its package holds no other).
    int pick = sets.empty() ? -1 : 0;
#else
    int pick = Pick(scales, Needed(w, h, refWidth, refHeight));
#endif
    std::string folder = pick < 0 ? "" : sets[static_cast<size_t>(pick)].folder;
    if (folder != Resources::CurrentScaleSet()) {
        Resources::UseScaleSet(folder);
        // Pictures read under the other set must not mix with this one's.
        Atlas::Reload();
        Texture::ClearCache();
    }
    Log::Info(Cat("art: ", folder.empty() ? "full-size" : folder, " set for a ", w, "x", h, " drawable"));
    return folder;
}

}  // namespace eng
