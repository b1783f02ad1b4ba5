#pragma once
// A sound, loaded by resource path ("Sound/C1" -> Sound/C1.ogg or .wav). Loading reads only the
// file's header for the length: the samples are decoded on the first play on an open device
// (effects), or never (music is streamed from the file, and a headless run has no device).
// Clips are cached by path, so loading the same path again is cheap and shares the samples.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AudioClip {
public:
    /// The clip at `path`; null (and one log line per path) when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// Forgets every cached clip (device close, tests).
    static void ClearCache();
    /// Length in seconds of an OGG Vorbis or WAV file from its headers; negative when the file
    /// is neither or is damaged.
    static double FileSeconds(const std::filesystem::path& file);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    /// Length in seconds, the same with or without a sound device.
    float length() const { return length_; }
    /// The decoded samples for AudioSource, decoded on first use; null without an open device
    /// or when the file does not decode (logged once).
    void* native();

private:
    AudioClip(std::string name, std::filesystem::path file, float length)
        : name_(std::move(name)), file_(std::move(file)), length_(length) {}
    std::string name_;
    std::filesystem::path file_;
    float length_;
    void* native_ = nullptr;
    bool decodeFailed_ = false;
};

}  // namespace eng
