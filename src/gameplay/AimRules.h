#pragma once
// The aiming control's geometry, apart from any scene object: how a drag vector becomes an aim
// angle on each cannon side, the dead zone, and where the knob is drawn. ControllItem applies it;
// tests and the automation's `aim` command use it directly.
#include "data/Enums.h"
#include "platform/core/Math.h"

class AimRules {
public:
    /// Distance of the knob from the pivot, and of the pivot from the rest centre (ref. px).
    static constexpr float kMaxControllLength = 175.0f;
    static constexpr float kMaxControllSize = 80.0f;
    /// Drags shorter than this (reference pixels) change nothing.
    static constexpr float kDeadZone = kMaxControllLength - kMaxControllSize;

    /// What one cannon side fixes: body turn, rest aim, background turn, pivot offset.
    struct Side {
        float bodyRotationZ;
        float startAngle;
        float controllBgRotationZ;
        eng::Vector3 defalutPos;
    };
    /// The aims a side can take as one increasing interval of degrees: BOTTOM 0..180, LEFT
    /// -90..90, RIGHT 90..270 (past 180 SetAngle takes -180..-90), TOP -180..0.
    struct Range {
        float from, to;
    };
    static Range AimRange(CANNON_DIRECTION dir);
    /// An aim as SetAngle takes it (-180..180) placed on its side's range.
    static float OnRange(CANNON_DIRECTION dir, float setAngle);
    /// The side table; false for a value outside the four sides.
    static bool SideOf(CANNON_DIRECTION dir, Side* out);

    /// Unsigned angle in degrees between two vectors (0 when either is zero).
    static float UnsignedAngle(eng::Vector3 a, eng::Vector3 b);
    /// Aim angle for drag vector `v` (screen pixels) on side `dir`; `right` is the control's
    /// right axis in world space.
    static float AimAngle(CANNON_DIRECTION dir, eng::Vector3 v, eng::Vector3 right = {1, 0, 0});
    /// True when the drag is too short to count: |v| / ratio below the dead zone.
    static bool InDeadZone(eng::Vector3 v, float ratioValue);
    /// Knob direction for drag `v`: v normalised, flattened onto the boundary axis on the far
    /// side of the pivot.
    static eng::Vector3 KnobDirection(CANNON_DIRECTION dir, eng::Vector3 v);
    /// `angle` turned by `delta` degrees (counter-clockwise positive) and kept inside the
    /// side's aim range; the result is written as the drag rules write it (-180..180).
    static float Turn(CANNON_DIRECTION dir, float angle, float delta);
    /// A drag vector that the rules turn into `degrees` (as closely as the side allows), of
    /// length `length` in screen pixels, given the z the drag vector carries (-depth of the
    /// pivot). The automation's `aim` drags along it.
    static eng::Vector3 DragForAngle(CANNON_DIRECTION dir, float degrees, float length, float dz);
};
