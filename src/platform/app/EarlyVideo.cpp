#include "platform/app/EarlyVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

bool started = false;

}  // namespace

void EarlyVideo::Start() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (started) return;
    const char* was = std::getenv("LC_ALL");
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("LC_ALL", "C", 1);
    // A failure is left to the renderer, which starts video itself and says why.
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (saved) setenv("LC_ALL", saved->c_str(), 1);
    else unsetenv("LC_ALL");
#endif
}

void EarlyVideo::Stop() {
    if (!started) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    started = false;
}

}  // namespace eng
