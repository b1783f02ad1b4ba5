#include "frontend/SandboxDirector.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"

using eng::Vector3;

namespace {
constexpr float kBetweenShotsSeconds = 0.7f;
constexpr int kBurstParticles = 40;
}  // namespace

float SandboxDirector::AimAt(float t) { return 52.0f + 14.0f * std::sin(t * 0.9f); }

Vector3 SandboxDirector::ArcPoint(Vector3 from, float degrees, float t) {
    float a = degrees * eng::kDeg2Rad;
    return {from.x + kLaunchSpeed * std::cos(a) * t, from.y + kLaunchSpeed * std::sin(a) * t - 0.5f * kGravity * t * t,
            from.z};
}

// Takes the later root of height = floor. At 52 degrees from y -0.5, vy is about 2.17 and the drop
// 0.16, which gives about 2.04 s. A start below the floor counts as level with it, so the square
// root never gets a negative drop.
float SandboxDirector::FlightSeconds(Vector3 from, float degrees) {
    float vy = kLaunchSpeed * std::sin(degrees * eng::kDeg2Rad);
    float drop = std::max(0.0f, from.y - kFloorY);
    return (vy + std::sqrt(vy * vy + 2 * kGravity * drop)) / kGravity;
}

void SandboxDirector::Start() {
    // UpdatePreview writes by index, so the buffer needs its full size first.
    points_.resize(kPreviewPoints);
    UpdatePreview(AimAt(eng::Time::time()));
    StartCoroutine(Shots());
}

void SandboxDirector::Update() {
    float aim = AimAt(eng::Time::time());
    UpdatePreview(aim);
    // The barrel picture points up; turn it onto the aim.
    if (cannon) cannon->SetLocalEulerAngles({0, 0, aim - 90.0f});
    if (flying_ && ball) {
        flightTime_ += eng::Time::deltaTime();
        ball->localPosition = ArcPoint(muzzle, shotAngle_, flightTime_);
        ball->Rotate({0, 0, -360.0f * eng::Time::deltaTime()});
    }
}

void SandboxDirector::UpdatePreview(float degrees) {
    if (!preview) return;
    float flight = FlightSeconds(muzzle, degrees);
    for (int i = 0; i < kPreviewPoints; ++i)
        points_[static_cast<size_t>(i)] = ArcPoint(muzzle, degrees, flight * i / (kPreviewPoints - 1));
    preview->SetPositions(points_.data(), kPreviewPoints);
}

// On a tie the lower index wins, and with no targets best stays -1 and nothing plays.
void SandboxDirector::PopNearest(float x) {
    int best = -1;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < targets.size(); ++i) {
        float d = std::fabs(targets[i]->position().x - x);
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    if (best >= 0 && static_cast<size_t>(best) < targetArt.size()) targetArt[static_cast<size_t>(best)]->Play("Pop");
}

eng::Sequence SandboxDirector::Shots() {
    while (true) {
        co_await eng::WaitForSeconds{kBetweenShotsSeconds};
        // The angle is frozen here, because the cannon and preview keep sweeping during the
        // flight.
        shotAngle_ = AimAt(eng::Time::time());
        flightTime_ = 0;
        // The ball goes back to the muzzle before the trail is cleared and switched on, so no
        // streak is drawn from the last landing.
        if (ball) ball->localPosition = muzzle;
        if (trail) {
            trail->Clear();
            trail->emitting = true;
        }
        flying_ = true;
        float flight = FlightSeconds(muzzle, shotAngle_);
        co_await eng::WaitForSeconds{flight};
        flying_ = false;
        // Computed from the full flight time, since the time Update has summed up by frames rarely
        // ends exactly there.
        Vector3 landing = ArcPoint(muzzle, shotAngle_, flight);
        if (ball) ball->localPosition = landing;
        if (trail) trail->emitting = false;
        if (burst) {
            burst->transform()->localPosition = landing;
            burst->Emit(kBurstParticles);
        }
        PopNearest(landing.x);
        ++shots_;
        std::string text = eng::Cat("발사 ", shots_, "회  ·  ", shots_, shots_ == 1 ? " shot" : " shots");
        if (caption) caption->text = text;
        if (captionRim) captionRim->text = text;
    }
}
