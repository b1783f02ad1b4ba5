#pragma once
// SDL_mixer, loaded when the sound device first opens instead of linked: it brings a dozen
// codec and synthesiser libraries whose loading would delay every start by milliseconds and
// cost headless runs (which never open a device) megabytes of memory. Audio sources only:
// they include <SDL_mixer.h> first (library headers stay in .cpp files).
#ifndef SDL_MIXER_H_
#error "include <SDL_mixer.h> before platform/audio/MixerLibrary.h"
#endif

namespace eng {

// clang-format off
#define GAME_MIXER_FUNCTIONS(X)                                                                       \
    X(OpenAudio) X(QuerySpec) X(AllocateChannels) X(CloseAudio) X(LoadWAV) X(LoadMUS) X(FreeChunk)    \
    X(FreeMusic) X(PlayChannel) X(PlayMusic) X(Volume) X(VolumeMusic) X(HaltChannel) X(HaltMusic)     \
    X(Playing) X(PlayingMusic) X(SetPostMix)
// clang-format on

struct MixerLibrary {
#define GAME_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    GAME_MIXER_FUNCTIONS(GAME_MIXER_POINTER)
#undef GAME_MIXER_POINTER

    /// Loads the library once for the process; false (with SDL's error set) when it or one of
    /// its functions is missing, and the game goes on without sound.
    static bool Load();
    /// The loaded functions; only valid after Load returned true.
    static const MixerLibrary& Get();
};

}  // namespace eng
