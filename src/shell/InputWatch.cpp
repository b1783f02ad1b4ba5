#include "shell/InputWatch.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace {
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

void InputWatch::Reset() {
    lastInput_ = eng::Time::unscaledTime();
    lastPointer_ = eng::Input::mousePosition();
}

bool InputWatch::Poll() {
    const eng::Vector2 pointer = eng::Input::mousePosition();
    const bool moved = pointer.x != lastPointer_.x || pointer.y != lastPointer_.y;
    lastPointer_ = pointer;
    const eng::Vector2 stick = eng::Input::padStick();
    const bool any = moved || AnyKeyOrButtonDown() || eng::Input::touchCount() > 0 ||
                     eng::Input::mouseScrollDelta() != 0 || stick.x != 0 || stick.y != 0;
    if (any) lastInput_ = eng::Time::unscaledTime();
    return any;
}

double InputWatch::QuietSeconds() const { return eng::Time::unscaledTime() - lastInput_; }
