#pragma once
// A decoded sound, loaded by resource path ("Sound/C1" -> Sound/C1.ogg or .wav). Clips are
// cached by path, so loading the same path again is cheap and shares the samples.
#include <memory>
#include <string>

namespace eng {

class AudioClip {
public:
    /// The clip at `path`; null (and one log line per path) when missing or undecodable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// Forgets every cached clip (device close, tests).
    static void ClearCache();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Length in seconds (0 when no output device could decode it).
    float length() const { return length_; }
    /// The back end's sample buffer, for AudioSource; null when silent.
    void* native() const { return native_; }

private:
    AudioClip(std::string name, void* native, float length)
        : name_(std::move(name)), native_(native), length_(length) {}
    std::string name_;
    void* native_;
    float length_;
};

}  // namespace eng
