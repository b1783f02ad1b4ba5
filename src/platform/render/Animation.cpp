/*
 * Plays named clips on the object's transform, one at a time. Play picks a clip, resets time_ and
 * samples at once, so the first pose is set before the next Update; Update then advances the time
 * and samples again until Stop or the end of a Once clip. A null playing_ means nothing plays.
 */
#include "platform/render/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    if (!clip) clip = c;
    // The key is read from c before the assignment moves it. A clip already stored under that name
    // is replaced.
    clips_[name.empty() ? c->name : name] = std::move(c);
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool Animation::Play() {
    if (!clip) return false;
    playing_ = clip;
    playingName_ = clip->name;
    // IsPlaying compares the registered name, so a clip called "a" but added as "run" has to play
    // as "run".
    for (const auto& [n, c] : clips_)
        if (c == clip) playingName_ = n;
    time_ = 0;
    playing_->SampleAnimation(transform(), 0);
    return true;
}

bool Animation::Play(const std::string& name) {
    auto c = GetClip(name);
    if (!c) {
        Log::Once(LogLevel::Warning, "anim:" + gameObject()->name + ":" + name,
                  Cat("Animation on ", this->name(), ": no clip \"", name, "\""));
        // A clip that was already playing goes on.
        return false;
    }
    playing_ = c;
    playingName_ = name;
    time_ = 0;
    playing_->SampleAnimation(transform(), 0);
    return true;
}

void Animation::Stop() {
    playing_.reset();
    playingName_.clear();
}

bool Animation::IsPlaying(const std::string& name) const { return playing_ && playingName_ == name; }

void Animation::Sample(const std::string& name, float seconds) {
    if (auto c = GetClip(name)) c->SampleAnimation(transform(), seconds);
}

// As for particles: the first play waits for Start so fields set after AddComponent count.
void Animation::Start() {
    startedOnce_ = true;
    if (playAutomatically) Play();
}

void Animation::OnEnable() {
    // Does nothing before Start has run; later enables restart the clip from time 0.
    if (startedOnce_ && playAutomatically) Play();
}

void Animation::Update() {
    if (!playing_) return;
    time_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    auto c = playing_;  // sampling may not drop it, but Stop from a renderer callback could
    c->SampleAnimation(transform(), time_);
    // Checked after sampling so the end is applied first: with length 1, a step from 0.98 to 1.02
    // samples at 1.02 and then stops.
    if (c->wrapMode == WrapMode::Once && time_ >= c->length) Stop();
}

}  // namespace eng
