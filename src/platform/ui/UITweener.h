#pragma once
// Base of the tweens: animates a value from `from` to `to` over `duration` seconds after
// `delay`, on game time or (ignoreTimeScale) unscaled time. An enabled tween runs; a Once
// tween disables itself at the end and runs onFinished with `current` set to it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/ui/EventDelegate.h"

namespace eng {

class UITweener : public Component {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    Method method = Method::Linear;
    Style style = Style::Once;
    float delay = 0;
    float duration = 1;
    /// Runs on unscaled time, so it keeps going while the game is paused.
    bool ignoreTimeScale = true;
    /// Lets callers pick the tweens of one group out of many on an object.
    int tweenGroup = 0;
    std::vector<EventDelegate> onFinished;

    /// The tween whose onFinished list is running.
    /// The widget whose event is being delivered (each context has its own).
    static inline InstanceField<UITweener> current;

    /// 0..1, how far along the tween is (before easing).
    float tweenFactor() const { return factor_; }
    void SetTweenFactor(float f) { factor_ = f; }
    /// +1 playing forward, -1 in reverse.
    float direction() const { return amountPerDelta() < 0 ? -1.0f : 1.0f; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Starts (or resumes) playing in the given direction.
    void Play(bool forward);
    /// Back to the start of the current direction, sampled there; it waits `delay` again.
    void ResetToBeginning();
    /// Reverses the direction of play.
    void Toggle();
    /// Applies the value at `factor` (0..1, eased here).
    void Sample(float factor, bool isFinished);

    void Start() override;
    void Update() override;

protected:
    virtual void OnUpdate(float easedFactor, bool isFinished) = 0;

private:
    float amountPerDelta() const;
    float Ease(float f) const;
    bool started_ = false;
    double startTime_ = 0;
    float factor_ = 0;
    float sign_ = 1;
};

}  // namespace eng
