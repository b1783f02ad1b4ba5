#pragma once
// A sound emitter on a GameObject: one main clip (Play/Stop, loop, for music: streamed from its
// file) plus any number of overlapping one-shots (PlayOneShot, for effects: decoded once). Volume and mute apply to
// everything the source is playing; muting keeps playback running silently. Whether a source is playing is tracked on
// the unscaled clock from the clip's length, so it reads the same with or without a sound device and headless runs stay
// deterministic.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;
    /// The device has just opened: main clips that are still playing by the clock start
    /// sounding (music asked for before the first frame was shown).
    static void DeviceOpened();

    /// The clip Play() starts.
    std::shared_ptr<AudioClip> clip;
    /// Whether Play() repeats the clip until stopped (read when Play is called).
    bool loop = false;

    float volume() const { return volume_; }
    /// 0..1; applies at once to everything this source plays.
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    /// Starts `clip` from the beginning (stopping the previous main clip); nothing without a clip.
    void Play();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// Plays `c` once over whatever is playing, at volume() * volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);

    /// True while the main clip or a one-shot of this source is still sounding.
    bool isPlaying() const;
    /// One-shots still sounding.
    int oneShotCount() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct Voice {
        int channel = -1;
        std::uint64_t ticket = 0;
        float volumeScale = 1;
        bool loop = false;
        double endTime = 0;               // unscaled seconds
        std::shared_ptr<AudioClip> clip;  // keeps the samples alive while they play
    };
    bool Sounding(const Voice& v) const;
    // Not Start: that name is the component's per-object start, which this would hide.
    void StartVoice(Voice& v, const std::shared_ptr<AudioClip>& c, bool loopIt, float scale, bool music);
    /// Hands `v` to the device: the main clip as the streamed music (decoded samples when the
    /// stream is busy), one-shots as decoded samples.
    void Sound(Voice& v, bool music);
    void ApplyVolume();
    void Prune();

    float volume_ = 1.0f;
    bool mute_ = false;
    bool hasMain_ = false;
    Voice main_;
    std::vector<Voice> shots_;
};

}  // namespace eng
