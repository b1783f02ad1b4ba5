#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/MixerLibrary.h"

namespace eng {
namespace {

// The shared object the headers were built against: its ABI version is in the file name.
#if defined(__EMSCRIPTEN__)
// none: linked in
#elif defined(_WIN32)
constexpr const char* kLibraryNames[] = {"SDL2_mixer.dll"};
#elif defined(__APPLE__)
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.0.dylib", "libSDL2_mixer.dylib"};
#elif defined(__ANDROID__)
constexpr const char* kLibraryNames[] = {"libSDL2_mixer.so"};
#else
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
#endif

MixerLibrary g_library;

bool LoadOnce() {
#ifdef __EMSCRIPTEN__
    // The web build has no shared objects: the mixer is linked in.
#define GAME_MIXER_LINK(name) g_library.name = &Mix_##name;
    GAME_MIXER_FUNCTIONS(GAME_MIXER_LINK)
#undef GAME_MIXER_LINK
    return true;
#else
    void* handle = nullptr;
    for (const char* name : kLibraryNames)
        if ((handle = SDL_LoadObject(name))) break;
    if (!handle) return false;
    bool complete = true;
#define GAME_MIXER_LOAD(name)                                                                            \
    g_library.name = reinterpret_cast<decltype(g_library.name)>(SDL_LoadFunction(handle, "Mix_" #name)); \
    complete = complete && g_library.name;
    GAME_MIXER_FUNCTIONS(GAME_MIXER_LOAD)
#undef GAME_MIXER_LOAD
    // The library stays loaded for the rest of the process: decoded clips point into it.
    return complete;
#endif
}

}  // namespace

bool MixerLibrary::Load() {
    static const bool loaded = LoadOnce();
    return loaded;
}

const MixerLibrary& MixerLibrary::Get() { return g_library; }

}  // namespace eng
