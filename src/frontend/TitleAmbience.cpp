#include "frontend/TitleAmbience.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/Animation.h"
#include "platform/ui/UITweener.h"

namespace {
int CycleOf(const eng::Animation* a) {
    const float length = a->clip ? a->clip->length : 0;
    return length > 0 ? static_cast<int>(std::floor(a->playTime() / length)) : 0;
}

bool AnyKeyOrButtonDown() {
    for (int k = static_cast<int>(eng::KeyCode::None) + 1; k < static_cast<int>(eng::KeyCode::Count); ++k)
        if (eng::Input::GetKeyDown(static_cast<eng::KeyCode>(k))) return true;
    for (int b = 0; b < static_cast<int>(eng::PadButton::Count); ++b)
        if (eng::Input::GetPadButtonDown(static_cast<eng::PadButton>(b))) return true;
    for (int m = 0; m < 3; ++m)
        if (eng::Input::GetMouseButton(m)) return true;
    return false;
}
}  // namespace

void TitleAmbience::Start() {
    lastInput_ = eng::Time::unscaledTime();
    lastPointer_ = eng::Input::mousePosition();
}

bool TitleAmbience::resting() const {
    for (const eng::Animation* a : loops)
        if (a->isPlaying()) return false;
    return !pulse || !pulse->enabled();
}

bool TitleAmbience::InputThisFrame() {
    const eng::Vector2 pointer = eng::Input::mousePosition();
    const bool moved = pointer.x != lastPointer_.x || pointer.y != lastPointer_.y;
    lastPointer_ = pointer;
    const eng::Vector2 stick = eng::Input::padStick();
    return moved || AnyKeyOrButtonDown() || eng::Input::touchCount() > 0 || eng::Input::mouseScrollDelta() != 0 ||
           stick.x != 0 || stick.y != 0;
}

void TitleAmbience::Update() {
    const double now = eng::Time::unscaledTime();
    if (InputThisFrame()) {
        lastInput_ = now;
        if (settling_ || resting()) Wake();
        return;
    }
    if (!settling_ && !resting() && now - lastInput_ >= kRestSeconds) BeginSettling();
    if (settling_) SettleStep();
}

void TitleAmbience::Wake() {
    lastInput_ = eng::Time::unscaledTime();
    settling_ = false;
    // Every motion rests where its cycle begins, so it picks up again without a jump.
    for (eng::Animation* a : loops)
        if (!a->isPlaying()) a->Play();
    if (pulse) {
        pulse->style = eng::UITweener::Style::PingPong;
        if (!pulse->enabled()) pulse->PlayForward();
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
