/*
 * Steps a factor between 0 and 1, eases it and hands it to the subclass through OnUpdate. Play and
 * Toggle choose the direction in sign_ and enable the tween, and Update does the stepping.
 * Clearing started_ makes the next Update take a new start time, so the delay counts again.
 */
#include "platform/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace eng {

namespace {
// Four parabolas that meet near 1; the last three dip to 0.75, 0.9375 and 0.984375.
float BounceLogic(float v) {
    if (v < 0.363636f) return 7.5685f * v * v;
    if (v < 0.727272f) {
        v -= 0.545454f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 0.909090f) {
        v -= 0.818181f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 0.9545454f;
    return 7.5625f * v * v + 0.984375f;
}
}  // namespace

float UITweener::amountPerDelta() const { return duration > 0 ? sign_ / duration : sign_ * 1000.0f; }

float UITweener::Ease(float f) const {
    switch (method) {
        case Method::Linear: return f;
        case Method::EaseIn: return 1.0f - std::sin(0.5f * kPi * (1.0f - f));
        case Method::EaseOut: return std::sin(0.5f * kPi * f);
        case Method::EaseInOut: return f - std::sin(2.0f * kPi * f) / (2.0f * kPi);
        case Method::BounceIn: return 1.0f - BounceLogic(1.0f - f);
        case Method::BounceOut: return BounceLogic(f);
    }
    return f;
}

void UITweener::Sample(float factor, bool isFinished) {
    float f = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(Ease(f), isFinished);
}

void UITweener::Start() { Update(); }

void UITweener::Update() {
    float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    double now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    if (!started_) {
        // The first update only marks the start, so a tween begins exactly where it was reset.
        delta = 0;
        started_ = true;
        startTime_ = now + delay;
    }
    if (now + 1e-5 < startTime_) return;
    factor_ += duration > 0 ? amountPerDelta() * delta : sign_;
    if (style == Style::Loop) {
        // 1.25 wraps to 0.25, and -0.25 to 0.75.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        if (factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // An overshoot is reflected: 1.25 becomes 0.75, now heading back.
            factor_ = 1 - (factor_ - std::floor(factor_));
            sign_ = -sign_;
        } else if (factor_ < 0) {
            factor_ = -factor_ - std::floor(-factor_);
            sign_ = -sign_;
        }
    }
    // The comparisons are strict, so a timed tween landing exactly on 1 finishes on the following
    // update.
    bool finished = style == Style::Once && (duration == 0 || factor_ > 1 || factor_ < 0);
    if (!finished) {
        Sample(factor_, false);
        return;
    }
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    Sample(factor_, true);
    // Disabled before the callbacks run, so one that calls Play leaves the tween enabled.
    SetEnabled(false);
    UITweener* prev = current;
    current = this;
    EventDelegate::Execute(onFinished);
    current = prev;
}

void UITweener::Play(bool forward) {
    sign_ = forward ? 1.0f : -1.0f;
    if (!enabled()) {
        started_ = false;
        SetEnabled(true);
    }
    if (isActiveAndEnabled()) Update();
}

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = sign_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Toggle() {
    // At factor 0 there is nothing to reverse, so it plays forward.
    if (factor_ > 0) sign_ = -sign_;
    else sign_ = 1;
    if (!enabled()) {
        started_ = false;
        SetEnabled(true);
    }
}

}  // namespace eng
