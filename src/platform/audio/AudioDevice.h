#pragma once
// The sound output shared by every AudioSource. Opening is lazy and never fails for the
// caller: when no real device opens, the silent dummy device is used so clips still decode and
// sources keep their timing; when even that fails, sources run without sound.
#include <cstdint>

namespace eng {

class AudioDevice {
public:
    static constexpr int kChannels = 32;
    /// Opens the output (once; later calls do nothing). `silent` asks for the dummy device.
    static void Open(bool silent = false);
    /// Stops every sound and closes the output; clips already loaded stay valid but silent.
    static void Close();
    /// True once an output (real or dummy) is open and clips can be decoded.
    static bool IsOpen();
    /// Output format, for clip lengths: samples per second, and bytes per sample frame.
    static int Frequency();
    static int BytesPerFrame();

    // --- for AudioSource: channels are handed out with a ticket so a finished channel that
    // was reused by another source is never stopped or re-volumed by its old owner ---
    /// Starts `nativeClip` on a free channel at `volume` (0..1); -1 when none is free.
    static int PlayOnFreeChannel(void* nativeClip, bool loop, float volume, std::uint64_t* ticket);
    static void SetChannelVolume(int channel, std::uint64_t ticket, float volume);
    static void StopChannel(int channel, std::uint64_t ticket);
};

}  // namespace eng
