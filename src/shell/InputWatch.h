#pragma once
// How long nobody has touched the game: a pointer pressed or moved, a touch, a key, the wheel,
// a controller. Decorative motions (the title's bobbing balls, the aim preview's dots) settle
// once this has been quiet for a while, so a screen left alone stops drawing; any input
// wakes them.
#include "platform/core/Math.h"

class InputWatch {
public:
    /// Starts the count now, taking the pointer where it is as unmoved.
    void Reset();
    /// Looks at this frame's input; true when there was some (the count then starts again).
    bool Poll();
    /// Real seconds since the last input (or the last Reset).
    double QuietSeconds() const;

private:
    double lastInput_ = 0;
    eng::Vector2 lastPointer_;
};
