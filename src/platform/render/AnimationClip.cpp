/*
 * Evaluates keyframed clips, builds them and shares them by name. A builder fills tracks keyed by
 * path and property, keeping each track's keys sorted. SampleAnimation wraps the play time once,
 * then interpolates each track and writes the result to the transform its path leads to. Sampling
 * keeps no state of its own, so one clip can drive several objects. The name registry is held by
 * the current Context, so a clip is found only under the context that registered it.
 */
#include "platform/render/AnimationClip.h"
#include "platform/core/Context.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace eng {
namespace {

struct Clips {
    std::map<std::string, std::shared_ptr<AnimationClip>> value;
};
std::map<std::string, std::shared_ptr<AnimationClip>>& Registry() { return Context::Current().Get<Clips>().value; }

void ApplyAlpha(Transform* t, float a) {
    for (Renderer* r : t->gameObject()->GetComponentsInChildren<Renderer>(true)) r->ApplyAnimatedAlpha(a);
}

}  // namespace

// Times outside the keys hold the first or last value, and a track without keys gives a zero
// vector. Between keys at 1 s and 3 s, t = 1.5 gives f = 0.25, which `smooth` turns into 0.0625 *
// 2.5 = 0.156.
Vector3 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above ensure that t lies strictly inside the keys, so `hi` is neither begin
    // nor end and `hi - 1` exists.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float span = b.time - a.time;
    float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
    if (smooth) f = f * f * (3 - 2 * f);
    return Vector3::LerpUnclamped(a.value, b.value, f);
}

// With length 2 in PingPong, 3 s repeats over 4 to 3, which is past the end and folds back to 4 -
// 3 = 1. A length of zero or less pins the clip to time 0.
float AnimationClip::WrapTime(float s) const {
    if (length <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Loop: return Mathf::Repeat(s, length);
        case WrapMode::PingPong: {
            float r = Mathf::Repeat(s, 2 * length);
            return r > length ? 2 * length - r : r;
        }
        // Once and ClampForever both hold the last frame here; ending playback is up to the
        // player.
        default: return std::clamp(s, 0.0f, length);
    }
}

void AnimationClip::SampleAnimation(Transform* root, float seconds) const {
    if (!root) return;
    float t = WrapTime(seconds);
    for (const auto& track : tracks) {
        Transform* target = track.path.empty() ? root : root->Find(track.path);
        // A path that leads nowhere skips just its own track, so the other tracks still apply.
        if (!target) continue;
        Vector3 v = track.Sample(t);
        switch (track.property) {
            case ClipProperty::Position: target->localPosition = v; break;
            case ClipProperty::Rotation: target->localRotation = Quaternion::Euler(v); break;
            case ClipProperty::Scale: target->localScale = v; break;
            case ClipProperty::Alpha: ApplyAlpha(target, v.x); break;
        }
    }
}

void AnimationClip::Register(std::shared_ptr<AnimationClip> clip) {
    // A clip registered under a name already in use replaces the earlier one; holders of the old
    // pointer keep it alive.
    if (clip) Registry()[clip->name] = std::move(clip);
}

std::shared_ptr<AnimationClip> AnimationClip::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

AnimationClip::Builder::Builder(std::string name) : clip_(std::make_shared<AnimationClip>()) {
    clip_->name = std::move(name);
}

AnimationClip::Builder& AnimationClip::Builder::Target(std::string path) {
    path_ = std::move(path);
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Key(ClipProperty p, float t, Vector3 v) {
    auto it = std::find_if(clip_->tracks.begin(), clip_->tracks.end(),
                           [&](const AnimationTrack& tr) { return tr.path == path_ && tr.property == p; });
    if (it == clip_->tracks.end()) {
        // The smooth setting is copied when the track is created, so a later Smooth() does not
        // affect a track that already has keys.
        clip_->tracks.push_back({path_, p, {}, smooth_});
        it = clip_->tracks.end() - 1;
    }
    // Inserting after equal times keeps the keys sorted, as Sample needs, whatever order they are
    // added in. Two keys at one time make a jump.
    auto pos = std::upper_bound(it->keys.begin(), it->keys.end(), t,
                                [](float x, const Keyframe& k) { return x < k.time; });
    it->keys.insert(pos, {t, v});
    if (!lengthSet_) clip_->length = std::max(clip_->length, t);
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Position(float t, Vector3 p) {
    return Key(ClipProperty::Position, t, p);
}
AnimationClip::Builder& AnimationClip::Builder::Rotation(float t, Vector3 e) {
    return Key(ClipProperty::Rotation, t, e);
}
AnimationClip::Builder& AnimationClip::Builder::Scale(float t, Vector3 s) { return Key(ClipProperty::Scale, t, s); }
AnimationClip::Builder& AnimationClip::Builder::Alpha(float t, float a) {
    return Key(ClipProperty::Alpha, t, {a, 0, 0});
}

AnimationClip::Builder& AnimationClip::Builder::Smooth(bool on) {
    smooth_ = on;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Wrap(WrapMode mode) {
    clip_->wrapMode = mode;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Length(float seconds) {
    clip_->length = std::max(0.0f, seconds);
    // From here on, later keys no longer stretch the clip.
    lengthSet_ = true;
    return *this;
}

// Returns the builder's own clip and not a copy, so further calls on the same builder change the
// clip already handed out.
std::shared_ptr<AnimationClip> AnimationClip::Builder::Build() { return clip_; }

}  // namespace eng
