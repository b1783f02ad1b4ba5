#include "frontend/TitleAmbience.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Animation.h"
#include "platform/ui/UITweener.h"
#include "progression/ComfortSettings.h"

namespace {
int CycleOf(const eng::Animation* a) {
    const float length = a->clip ? a->clip->length : 0;
    return length > 0 ? static_cast<int>(std::floor(a->playTime() / length)) : 0;
}
}  // namespace

void TitleAmbience::Start() { input_.Reset(); }

bool TitleAmbience::resting() const {
    for (const eng::Animation* a : loops)
        if (a->isPlaying()) return false;
    return !pulse || !pulse->enabled();
}

void TitleAmbience::Update() {
    if (ComfortSettings::ReduceMotion()) {
        // The player asked for calm: at rest now, whatever the input.
        input_.Poll();
        if (!resting()) RestNow();
        return;
    }
    if (input_.Poll()) {
        if (settling_ || resting()) Wake();
        return;
    }
    if (!settling_ && !resting() && input_.QuietSeconds() >= kRestSeconds) BeginSettling();
    if (settling_) SettleStep();
}

void TitleAmbience::Wake() {
    input_.Reset();
    settling_ = false;
    // Every motion rests where its cycle begins, so it picks up again without a jump.
    for (eng::Animation* a : loops)
        if (!a->isPlaying()) a->Play();
    if (pulse) {
        pulse->style = eng::UITweener::Style::PingPong;
        if (!pulse->enabled()) pulse->PlayForward();
    }
}

void TitleAmbience::RestNow() {
    settling_ = false;
    for (eng::Animation* a : loops) {
        a->Stop();
        if (a->clip) a->clip->SampleAnimation(a->transform(), 0);
    }
    if (pulse) {
        pulse->SetTweenFactor(0);
        pulse->Sample(0, true);
        pulse->SetEnabled(false);
    }
}

void TitleAmbience::BeginSettling() {
    settling_ = true;
    cycleAtSettle_.clear();
    for (const eng::Animation* a : loops) cycleAtSettle_.push_back(CycleOf(a));
}

void TitleAmbience::SettleStep() {
    for (size_t i = 0; i < loops.size(); ++i) {
        eng::Animation* a = loops[i];
        // A new cycle, or a clip restarted meanwhile (its object re-enabled), is at its start.
        if (!a->isPlaying() || !a->clip || CycleOf(a) == cycleAtSettle_[i]) continue;
        // The clip's ends are its slow turning points: stopping there, on the exact first
        // pose, shows no jump.
        a->Stop();
        a->clip->SampleAnimation(a->transform(), 0);
    }
    // On its way back the pulse becomes a one-way tween, which ends at `from` and turns
    // itself off: the button is at its normal size with its easing intact.
    if (pulse && pulse->enabled() && pulse->direction() < 0) pulse->style = eng::UITweener::Style::Once;
    if (resting()) settling_ = false;
}
