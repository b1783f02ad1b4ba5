#include "shell/IdleMotion.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void IdleMotion::Start() { centre_ = transform()->localPosition; }

void IdleMotion::Update() {
    const float dt = eng::Time::deltaTime();
    if (spinDegreesPerSecond != 0) {
        // Wrapping keeps the angle small, so float precision does not fade over a long run: 350 +
        // 20 becomes 10.
        spin_ = std::fmod(spin_ + spinDegreesPerSecond * dt, 360.0f);
        transform()->localRotation = eng::Quaternion::Euler(0, 0, spin_);
    }
    if (orbitRadius != 0) {
        orbit_ = std::fmod(orbit_ + orbitDegreesPerSecond * dt, 360.0f);
        const float r = orbit_ * 0.017453292f;
        transform()->localPosition = centre_ + eng::Vector3{std::cos(r) * orbitRadius, std::sin(r) * orbitRadius, 0};
    }
}
