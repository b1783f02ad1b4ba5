#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Context.h"
#include "platform/core/Time.h"

namespace eng {
namespace {
// The sources of the current context's objects.
struct SourceList {
    std::vector<AudioSource*> value;
};
std::vector<AudioSource*>& Sources() { return Context::Current().Get<SourceList>().value; }
}  // namespace

// A source must be destroyed under the context it was made in, or its pointer stays in that
// context's list for DeviceOpened to follow.
AudioSource::AudioSource() { Sources().push_back(this); }
AudioSource::~AudioSource() { std::erase(Sources(), this); }

void AudioSource::DeviceOpened() {
    for (AudioSource* s : Sources())
        if (s->hasMain_ && s->main_.channel < 0 && s->Sounding(s->main_)) s->Sound(s->main_, true);
}

// A 2 s clip started at 10 has endTime 12 and no longer counts at exactly 12; a loop ignores
// endTime.
bool AudioSource::Sounding(const Voice& v) const { return v.clip && (v.loop || Time::unscaledTime() < v.endTime); }

void AudioSource::StartVoice(Voice& v, const std::shared_ptr<AudioClip>& c, bool loopIt, float scale, bool music) {
    v.clip = c;
    v.loop = loopIt;
    v.volumeScale = scale;
    v.endTime = static_cast<double>(Time::unscaledTime()) + c->length();
    Sound(v, music);
}

void AudioSource::Sound(Voice& v, bool music) {
    v.channel = -1;
    // The channel stays -1, which is how DeviceOpened finds main clips to start later.
    if (!AudioDevice::IsOpen()) return;  // the clock keeps the playing state meanwhile
    float level = mute_ ? 0.0f : volume_ * v.volumeScale;
    if (music) v.channel = AudioDevice::PlayMusic(v.clip->file(), v.loop, level, &v.ticket);
    // One-shots come straight here, music only when the stream refused it.
    if (v.channel < 0) v.channel = AudioDevice::PlayOnFreeChannel(v.clip->native(), v.loop, level, &v.ticket);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    auto apply = [this](const Voice& v) {
        // Volume 0.5 with a scale of 0.8 gives 0.4; volume_ survives muting, so unmuting restores
        // that level.
        AudioDevice::SetChannelVolume(v.channel, v.ticket, mute_ ? 0.0f : volume_ * v.volumeScale);
    };
    if (hasMain_) apply(main_);
    for (const Voice& v : shots_) apply(v);
}

void AudioSource::Play() {
    if (hasMain_) AudioDevice::StopChannel(main_.channel, main_.ticket);
    hasMain_ = false;
    main_ = Voice{};
    if (!clip) return;
    StartVoice(main_, clip, loop, 1.0f, true);
    hasMain_ = true;
}

void AudioSource::Stop() {
    if (hasMain_) AudioDevice::StopChannel(main_.channel, main_.ticket);
    for (const Voice& v : shots_) AudioDevice::StopChannel(v.channel, v.ticket);
    hasMain_ = false;
    main_ = Voice{};
    shots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    Prune();
    Voice v;
    StartVoice(v, c, false, std::max(0.0f, volumeScale), false);
    shots_.push_back(std::move(v));
}

void AudioSource::Prune() {
    std::erase_if(shots_, [this](const Voice& v) { return !Sounding(v); });
    if (hasMain_ && !Sounding(main_)) {
        hasMain_ = false;
        main_ = Voice{};
    }
}

bool AudioSource::isPlaying() const {
    if (hasMain_ && Sounding(main_)) return true;
    return oneShotCount() > 0;
}

int AudioSource::oneShotCount() const {
    return static_cast<int>(
        std::count_if(shots_.begin(), shots_.end(), [this](const Voice& v) { return Sounding(v); }));
}

}  // namespace eng
