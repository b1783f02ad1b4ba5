#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

struct State {
    bool attempted = false;
    bool open = false;
    int frequency = 44100;
    int bytesPerFrame = 4;
    std::uint64_t nextTicket = 1;
    std::array<std::uint64_t, AudioDevice::kChannels> owner{};
};
// The process's: SDL_mixer opens one output for the whole process, whichever context plays.
State& S() {
    static State s;
    return s;
}

bool TryOpen(const char* driver) {
    // The environment's SDL_AUDIODRIVER would win over a normal hint.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool Owns(int ch, std::uint64_t ticket) {
    return S().open && ch >= 0 && ch < AudioDevice::kChannels && S().owner[static_cast<size_t>(ch)] == ticket;
}

}  // namespace

void AudioDevice::Open(bool silent) {
    if (S().attempted) return;
    S().attempted = true;
    bool ok = !silent && TryOpen(nullptr);
    if (!silent && !ok)
        Log::Once(LogLevel::Warning, "audio:open", Cat("Audio device could not open (", SDL_GetError(), "); sound is off"));
    if (!ok) ok = TryOpen("dummy");
    if (!ok) {
        Log::Once(LogLevel::Warning, "audio:dummy", Cat("No audio output at all (", SDL_GetError(), "); clips will not decode"));
        return;
    }
    S().open = true;
    Mix_AllocateChannels(kChannels);
    Uint16 format = 0;
    int channels = 2;
    Mix_QuerySpec(&S().frequency, &format, &channels);
    S().bytesPerFrame = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    S().owner.fill(0);
}

void AudioDevice::Close() {
    AudioClip::ClearCache();
    if (S().open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    S() = State{};
}

bool AudioDevice::IsOpen() {
    Open();
    return S().open;
}

int AudioDevice::Frequency() { return S().frequency; }
int AudioDevice::BytesPerFrame() { return S().bytesPerFrame; }

int AudioDevice::PlayOnFreeChannel(void* nativeClip, bool loop, float volume, std::uint64_t* ticket) {
    *ticket = 0;
    if (!S().open || !nativeClip) return -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        // Volume first, so the first samples already play at the right level.
        Mix_Volume(ch, MixVolume(volume));
        if (Mix_PlayChannel(ch, static_cast<Mix_Chunk*>(nativeClip), loop ? -1 : 0) != ch) break;
        *ticket = S().nextTicket++;
        S().owner[static_cast<size_t>(ch)] = *ticket;
        return ch;
    }
    Log::Once(LogLevel::Warning, "audio:channels", Cat("Audio: all ", kChannels, " channels busy; a sound was dropped"));
    return -1;
}

void AudioDevice::SetChannelVolume(int ch, std::uint64_t ticket, float volume) {
    if (Owns(ch, ticket)) Mix_Volume(ch, MixVolume(volume));
}

void AudioDevice::StopChannel(int ch, std::uint64_t ticket) {
    if (!Owns(ch, ticket)) return;
    Mix_HaltChannel(ch);
    S().owner[static_cast<size_t>(ch)] = 0;
}

}  // namespace eng
