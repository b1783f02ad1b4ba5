/*
 * Turns drag vectors into aim angles and back with plain arithmetic, touching no scene object and
 * keeping no state. InDeadZone, AimAngle and KnobDirection each judge the same drag; the last two
 * flatten a drag that passes the pivot onto the side's boundary axis, and must agree on where that
 * boundary is. DragForAngle inverts AimAngle, and Turn steps an existing angle. RIGHT is the
 * special case throughout: its aims cross 180, so ranges use 90..270 while results are written as
 * -180..180.
 */
#include "gameplay/AimRules.h"

#include <algorithm>
#include <cmath>

using eng::Vector3;

bool AimRules::SideOf(CANNON_DIRECTION dir, Side* out) {
    const float L = kMaxControllLength;
    switch (dir) {
        case CANNON_DIRECTION::BOTTOM: *out = {0, 45, -90, {0, -L, 0}}; return true;
        case CANNON_DIRECTION::LEFT: *out = {-90, 45, 180, {-L, 0, 0}}; return true;
        case CANNON_DIRECTION::RIGHT: *out = {90, 135, 0, {L, 0, 0}}; return true;
        case CANNON_DIRECTION::TOP: *out = {180, 45, 90, {0, L, 0}}; return true;
    }
    // Reached only by a value outside the enumerators. Nothing is written to out then, so the
    // caller's struct keeps what it held.
    return false;
}

AimRules::Range AimRules::AimRange(CANNON_DIRECTION dir) {
    switch (dir) {
        case CANNON_DIRECTION::LEFT: return {-90, 90};
        case CANNON_DIRECTION::RIGHT: return {90, 270};
        case CANNON_DIRECTION::TOP: return {-180, 0};
        case CANNON_DIRECTION::BOTTOM: break;
    }
    return {0, 180};
}

float AimRules::OnRange(CANNON_DIRECTION dir, float setAngle) {
    // A RIGHT aim of -135 becomes 225, inside 90..270, while 135 stays as it is. The other sides
    // need no shift.
    return dir == CANNON_DIRECTION::RIGHT && setAngle < 0 ? setAngle + 360.0f : setAngle;
}

float AimRules::UnsignedAngle(Vector3 a, Vector3 b) {
    // Double precision: the drag rules compare against exact boundaries (0, 90, 180).
    double na = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    double nb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    double den = na * nb;
    // A zero vector has no direction; returning here also avoids the division by zero below.
    if (den < 1e-15) return 0.0f;
    double dot = (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / den;
    // Rounding can push the cosine of parallel vectors slightly past 1, and acos would then return
    // NaN.
    dot = std::clamp(dot, -1.0, 1.0);
    return static_cast<float>(std::acos(dot) * 57.29577951308232);
}

float AimRules::AimAngle(CANNON_DIRECTION dir, Vector3 v, Vector3 right) {
    const float dx = v.x, dy = v.y;
    const float A = UnsignedAngle(v, right);
    // The unsigned angle cannot tell up from down, so the sign comes from dy: a drag of (100,
    // -100, 0) measures 45 and becomes -45.
    const float s = dy < 0 ? -A : A;
    switch (dir) {
        case CANNON_DIRECTION::BOTTOM:
            if (dy < 0) return dx > 0 ? 0.0f : 180.0f;
            return A;
        case CANNON_DIRECTION::LEFT:
            // LEFT accepts drags towards +x. Anything behind the pivot snaps to the nearer end, so
            // (-10, -50, 0) gives -90.
            if (dx >= 0) return s;
            return dy >= 0 ? 90.0f : -90.0f;
        case CANNON_DIRECTION::RIGHT:
            if (dx <= 0) return s;
            return dy >= 0 ? 90.0f : -90.0f;
        case CANNON_DIRECTION::TOP:
            if (dy > 0) return dx > 0 ? 0.0f : 180.0f;
            return s;
    }
    return s;
}

bool AimRules::InDeadZone(Vector3 v, float ratioValue) { return v.magnitude() / ratioValue < kDeadZone; }

Vector3 AimRules::KnobDirection(CANNON_DIRECTION dir, Vector3 v) {
    Vector3 k = v.normalized();
    switch (dir) {
        case CANNON_DIRECTION::BOTTOM:
            // For BOTTOM a drag of (-30, -40, 0) becomes (-1, 0, 0), matching the 180 that
            // AimAngle returns for it.
            if (v.y < 0) k = Vector3{k.x, 0, 0}.normalized();
            break;
        case CANNON_DIRECTION::TOP:
            if (v.y > 0) k = Vector3{k.x, 0, 0}.normalized();
            break;
        case CANNON_DIRECTION::LEFT:
            if (v.x < 0) k = Vector3{0, k.y, 0}.normalized();
            break;
        case CANNON_DIRECTION::RIGHT:
            if (v.x > 0) k = Vector3{0, k.y, 0}.normalized();
            break;
    }
    return k;
}

Vector3 AimRules::DragForAngle(CANNON_DIRECTION dir, float degrees, float length, float dz) {
    // The unsigned angle is taken in three dimensions, so the z the drag carries tilts it;
    // pick dx, dy so that the full vector (dx, dy, dz) has the wanted angle to the x axis.
    const double rad = double(degrees) * 0.017453292519943295;
    const double c = std::cos(rad), s = std::sin(rad);
    // The length is raised to at least twice |dz| so that the drag's depth cannot swallow the
    // whole vector. With length 200, 60 degrees and dz -10, dx is 100 and dy is about 172.9; the
    // full length is again 200, and 100 / 200 is the cosine of 60.
    const double len = std::max(double(length), std::fabs(double(dz)) * 2.0);
    double dx = len * c;
    double dyy = len * len * s * s - double(dz) * dz;
    double dy = dyy > 0 ? std::sqrt(dyy) : 0.0;
    if (s < 0) dy = -dy;
    // The exact horizontals are only reachable through the far-side rule of BOTTOM and TOP.
    if (std::fabs(s) < 1e-9 || dyy <= 0) {
        // One pixel past the pivot makes AimAngle answer exactly 0 or 180 by the sign of dx. With
        // dy at 0, the tilt from dz would keep the measured angle short of either.
        if (dir == CANNON_DIRECTION::BOTTOM) dy = -1.0;
        else if (dir == CANNON_DIRECTION::TOP) dy = 1.0;
        dx = c >= 0 ? len : -len;
    }
    return {static_cast<float>(dx), static_cast<float>(dy), dz};
}

float AimRules::Turn(CANNON_DIRECTION dir, float angle, float delta) {
    // Each side's range as one unbroken interval; the right side's runs over 180.
    float lo = 0, hi = 180;
    switch (dir) {
        case CANNON_DIRECTION::LEFT: lo = -90, hi = 90; break;
        case CANNON_DIRECTION::RIGHT: lo = 90, hi = 270; break;
        case CANNON_DIRECTION::TOP: lo = -180, hi = 0; break;
        case CANNON_DIRECTION::BOTTOM:
        default: break;
    }
    float a = angle;
    while (a < lo - 180) a += 360;
    while (a > hi + 180) a -= 360;
    // The loops above leave -90 alone, as it is not below 90 - 180. It has to become 270 here, or
    // the clamp would throw the aim to the opposite end at 90.
    if (dir == CANNON_DIRECTION::RIGHT && a < 0) a += 360;
    // RIGHT at -100 turned by 20 is 260 + 20 = 280, held at 270 and written back as -90.
    a = std::clamp(a + delta, lo, hi);
    if (a > 180) a -= 360;
    return a;
}
