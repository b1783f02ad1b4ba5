#pragma once
// A keyframed clip of local position, rotation (Euler degrees), scale and alpha, on the
// animated object or on descendants by path. Clips are built in code:
//   auto clip = AnimationClip::Builder("Pop").Scale(0, {0, 0, 1}).Scale(0.2f, {1.2f, 1.2f, 1})
//                   .Scale(0.3f, {1, 1, 1}).Alpha(0, 0).Alpha(0.1f, 1).Build();
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Transform;

enum class WrapMode { Once, Loop, PingPong, ClampForever };
enum class ClipProperty { Position, Rotation, Scale, Alpha };

struct Keyframe {
    float time = 0;
    Vector3 value;  // alpha uses x
};

struct AnimationTrack {
    std::string path;  // "" = the animated object; "a/b" = descendant
    ClipProperty property = ClipProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time
    /// Linear between keys, or eased in and out (smooth) when `smooth`.
    bool smooth = false;
    Vector3 Sample(float t) const;
};

class AnimationClip {
public:
    class Builder {
    public:
        explicit Builder(std::string name);
        /// Following keys go to the descendant at `path` ("" = the animated object itself).
        Builder& Target(std::string path);
        Builder& Position(float t, Vector3 p);
        Builder& Rotation(float t, Vector3 eulerDegrees);
        Builder& Scale(float t, Vector3 s);
        Builder& Alpha(float t, float a);
        /// Following tracks ease in and out between keys.
        Builder& Smooth(bool on = true);
        Builder& Wrap(WrapMode mode);
        /// Clip length; default: the time of the last key.
        Builder& Length(float seconds);
        std::shared_ptr<AnimationClip> Build();

    private:
        Builder& Key(ClipProperty p, float t, Vector3 v);
        std::shared_ptr<AnimationClip> clip_;
        std::string path_;
        bool smooth_ = false;
        bool lengthSet_ = false;
    };

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    /// Applies the clip at `seconds` (wrapped by wrapMode) to `root` and its descendants.
    void SampleAnimation(Transform* root, float seconds) const;
    /// Local clip time for `seconds` of play under wrapMode.
    float WrapTime(float seconds) const;

    /// A clip shared by name between templates; Find returns null when none was registered.
    static void Register(std::shared_ptr<AnimationClip> clip);
    static std::shared_ptr<AnimationClip> Find(const std::string& name);
};

}  // namespace eng
