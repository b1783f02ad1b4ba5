#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixLimiter.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// The process's, not a context's: SDL_mixer opens one output for the whole process, whichever
// context plays.
struct State {
    bool attempted = false;
    bool open = false;
    int frequency = 44100;
    int bytesPerFrame = 4;
    std::uint64_t nextTicket = 1;
    std::array<std::uint64_t, AudioDevice::kChannels> owner{};
    Mix_Music* music = nullptr;
    std::uint64_t musicOwner = 0;
    Uint16 format = 0;
    int channels = 2;
} g;

// Touched by the mixer's thread only, between the post-mix being set and cleared.
MixLimiter g_limiter;

const MixerLibrary& Mixer() { return MixerLibrary::Get(); }

bool TryOpen(const char* driver) {
    // The environment's SDL_AUDIODRIVER would win over a normal hint.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (!MixerLibrary::Load() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Floating point: the mixer sums its channels without clamping, and the limiter of the
    // post-mix stage keeps the sum under the ceiling (16-bit sums would clip on the way).
    if (Mixer().OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SDLCALL LimitMix(void*, Uint8* stream, int bytes) {
    if (g.format != AUDIO_F32SYS || bytes <= 0) return;
    const auto frames = static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(g.channels));
    g_limiter.Process(reinterpret_cast<float*>(stream), frames, g.channels);
}

// Out-of-range volumes are clamped; 0.5 becomes 64 of SDL_mixer's 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool Owns(int ch, std::uint64_t ticket) {
    if (ch == AudioDevice::kMusicChannel) return g.open && ticket && g.musicOwner == ticket;
    // The range test guards the array index, since a failed play hands its caller -1 as the
    // channel.
    return g.open && ch >= 0 && ch < AudioDevice::kChannels && g.owner[static_cast<size_t>(ch)] == ticket;
}

// Also used with nothing loaded, when it only clears the fields.
void FreeMusic() {
    if (g.music) {
        Mixer().HaltMusic();
        Mixer().FreeMusic(g.music);
    }
    g.music = nullptr;
    g.musicOwner = 0;
}

}  // namespace

void AudioDevice::Open(bool silent) {
    if (g.attempted) return;
    g.attempted = true;
    // No silent stand-in for a missing device: it would only decode and mix for nobody.
    bool ok = TryOpen(silent ? "dummy" : nullptr);
    if (!ok) {
        Log::Once(LogLevel::Warning, "audio:open",
                  Cat("Audio device could not open (", SDL_GetError(), "); sound is off"));
        return;
    }
    g.open = true;
    Mixer().AllocateChannels(kChannels);
    Mixer().QuerySpec(&g.frequency, &g.format, &g.channels);
    g.channels = std::max(1, g.channels);
    g.bytesPerFrame = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(g.format) / 8) * g.channels);
    g.owner.fill(0);
    g_limiter = MixLimiter(g.frequency);
    Mixer().SetPostMix(LimitMix, nullptr);
    // The format, for whoever records the output (SDL's disk driver writes it as it is).
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(Cat("Audio: ", driver ? driver : "?", " at ", g.frequency, " Hz, ", g.channels, " channels, ",
                  SDL_AUDIO_BITSIZE(g.format), "-bit ", SDL_AUDIO_ISFLOAT(g.format) ? "float" : "integer"));
    AudioSource::DeviceOpened();
}

void AudioDevice::Close() {
    AudioClip::ClearCache();
    if (g.open) {
        FreeMusic();
        Mixer().HaltChannel(-1);
        Mixer().SetPostMix(nullptr, nullptr);
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    g = State{};
}

bool AudioDevice::IsOpen() { return g.open; }

bool AudioDevice::MusicPlaying() { return g.open && g.music && Mixer().PlayingMusic(); }

int AudioDevice::Frequency() { return g.frequency; }
int AudioDevice::BytesPerFrame() { return g.bytesPerFrame; }

int AudioDevice::PlayOnFreeChannel(void* nativeClip, bool loop, float volume, std::uint64_t* ticket) {
    *ticket = 0;
    if (!g.open || !nativeClip) return -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        // SDL_mixer counts a paused channel as playing, so it is not taken over.
        if (Mixer().Playing(ch)) continue;
        // Volume first, so the first samples already play at the right level.
        Mixer().Volume(ch, MixVolume(volume));
        if (Mixer().PlayChannel(ch, static_cast<Mix_Chunk*>(nativeClip), loop ? -1 : 0) != ch) break;
        *ticket = g.nextTicket++;
        g.owner[static_cast<size_t>(ch)] = *ticket;
        return ch;
    }
    Log::Once(LogLevel::Warning, "audio:channels",
              Cat("Audio: all ", kChannels, " channels busy; a sound was dropped"));
    return -1;
}

int AudioDevice::PlayMusic(const std::filesystem::path& file, bool loop, float volume, std::uint64_t* ticket) {
    *ticket = 0;
    if (!g.open) return -1;
    if (g.musicOwner && Mixer().PlayingMusic()) return -1;  // another source's music is streaming
    // Music that has ended by itself is still loaded and owned at this point; it is released
    // before the new file replaces it.
    FreeMusic();
    g.music = Mixer().LoadMUS(file.c_str());
    if (!g.music) {
        Log::Once(LogLevel::Warning, "audio:music:" + file.string(),
                  Cat("Music could not be streamed: ", file.string(), " (", SDL_GetError(), ")"));
        return -1;
    }
    Mixer().VolumeMusic(MixVolume(volume));
    // The count differs from PlayChannel's: here 1 means one play, there 0 means no repeats. In
    // both, -1 loops forever.
    if (Mixer().PlayMusic(g.music, loop ? -1 : 1) != 0) {
        FreeMusic();
        return -1;
    }
    *ticket = g.musicOwner = g.nextTicket++;
    return kMusicChannel;
}

void AudioDevice::SetChannelVolume(int ch, std::uint64_t ticket, float volume) {
    // If ticket 5 played on channel 2 and ticket 6 has since taken that channel, a call with 5 is
    // ignored.
    if (!Owns(ch, ticket)) return;
    if (ch == kMusicChannel) Mixer().VolumeMusic(MixVolume(volume));
    else Mixer().Volume(ch, MixVolume(volume));
}

void AudioDevice::StopChannel(int ch, std::uint64_t ticket) {
    if (!Owns(ch, ticket)) return;
    if (ch == kMusicChannel) {
        FreeMusic();
        return;
    }
    Mixer().HaltChannel(ch);
    // Gives up ownership, so the old ticket no longer controls the channel.
    g.owner[static_cast<size_t>(ch)] = 0;
}

}  // namespace eng
