#pragma once
// Plays keyframed clips by name on its object (Update, game time or unscaled time).
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/AnimationClip.h"

namespace eng {

class Animation : public Component {
public:
    /// The clip played by Play() and on enable when playAutomatically.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = false;  // plays at Start, and again whenever re-enabled
    bool useUnscaledTime = false;

    /// Adds `c` under `name` (its own name when empty); the first clip added becomes `clip`.
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name = "");
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays clip `name` from its start; false (logged once) when it is not added here.
    bool Play(const std::string& name);
    /// Stops and leaves the object as the last sample left it.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    /// Applies clip `name` at `seconds` without playing it.
    void Sample(const std::string& name, float seconds);
    /// Seconds since the current clip started.
    float playTime() const { return time_; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::shared_ptr<AnimationClip> playing_;
    std::string playingName_;
    float time_ = 0;
    bool startedOnce_ = false;
};

}  // namespace eng
