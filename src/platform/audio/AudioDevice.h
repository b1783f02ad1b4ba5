#pragma once
// The sound output shared by every AudioSource. The app opens it after the first frame is shown
// (a window) or never (headless); until then, and when no device opens, sources keep their
// timing from the clips' lengths and simply make no sound. Sources already playing when the
// device opens start sounding then.
#include <cstdint>
#include <filesystem>

namespace eng {

class AudioDevice {
public:
    static constexpr int kChannels = 32;
    /// The channel number of the one music stream.
    static constexpr int kMusicChannel = kChannels;
    /// Opens the output (once; later calls do nothing). `silent` asks for the dummy device (tests).
    static void Open(bool silent = false);
    /// Stops every sound and closes the output; clips already loaded stay valid but silent.
    static void Close();
    /// True once an output (real or dummy) is open and clips can be decoded; never opens one.
    static bool IsOpen();
    /// Output format, for clip lengths: samples per second, and bytes per sample frame.
    /// True while the music stream is playing.
    static bool MusicPlaying();
    static int Frequency();
    static int BytesPerFrame();

    // --- for AudioSource: channels are handed out with a ticket so a finished channel that
    // was reused by another source is never stopped or re-volumed by its old owner ---
    /// Starts `nativeClip` on a free channel at `volume` (0..1); -1 when none is free.
    static int PlayOnFreeChannel(void* nativeClip, bool loop, float volume, std::uint64_t* ticket);
    /// Streams `file` as the music (decoded bit by bit, never whole); kMusicChannel, or -1 when
    /// the stream is busy with another source's music or the file does not open.
    static int PlayMusic(const std::filesystem::path& file, bool loop, float volume, std::uint64_t* ticket);
    static void SetChannelVolume(int channel, std::uint64_t ticket, float volume);
    static void StopChannel(int channel, std::uint64_t ticket);
};

}  // namespace eng
