/*
 * Emits, moves and draws particles held in a single vector. Update passes the frame time to
 * Simulate, which ages the particles, removes expired ones and, while playing, calls EmitOne at
 * the emission rate. Draw then turns the survivors into quads submitted in one call. Random picks
 * come from one generator, seeded at the first Play or Emit, so changing randomSeed later has no
 * effect.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace eng {
namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() { sortingLayer = SortingLayer::Effects; }

float ParticleSystem::Pick(const MinMaxFloat& v) {
    // A constant uses up no random number, so turning one into a range shifts the later picks.
    // Swapped bounds are accepted.
    if (v.min == v.max) return v.min;
    std::uniform_real_distribution<float> d(std::min(v.min, v.max), std::max(v.min, v.max));
    return d(rng_);
}

// Playing starts at Start the first time, so fields set right after AddComponent count;
// re-enabling the object plays again, as an effect object reused from a pool expects.
void ParticleSystem::Start() {
    startedOnce_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (startedOnce_ && playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (!seeded_) {
        rng_.seed(randomSeed);
        seeded_ = true;
    }
    // Calling Play while already playing does not restart the clock. Particles still alive from an
    // earlier run are kept either way.
    if (!playing_) {
        time_ = 0;
        emitAccumulator_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued, and old ones are not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vector3 dir{0, 1, 0};
    Vector3 offset;
    switch (shape) {
        case ParticleShape::Circle: {
            float a = unit(rng_) * 2 * kPi;
            dir = {std::cos(a), std::sin(a), 0};
            // The square root spreads start points evenly over the disc instead of crowding the
            // centre: a pick of 0.25 gives half the radius, which encloses a quarter of the area.
            offset = dir * (shapeRadius * std::sqrt(unit(rng_)));
            break;
        }
        case ParticleShape::Cone: {
            // Maps a pick from 0..1 to -shapeAngle..+shapeAngle around +y.
            float a = (unit(rng_) * 2 - 1) * shapeAngle * kDeg2Rad;
            dir = {-std::sin(a), std::cos(a), 0};
            offset = Vector3{(unit(rng_) * 2 - 1) * shapeRadius, 0, 0};
            break;
        }
        case ParticleShape::Point: break;
    }
    Particle p;
    float speed = Pick(startSpeed);
    // World particles take the transform once, at birth, and are left behind when the object
    // moves. Local ones follow it, because Draw applies the transform.
    if (simulationSpace == SimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    p.startColor = startColor;
    p.startSize = Pick(startSize);
    p.rotation = Pick(startRotation);
    // The lower bound keeps Draw's division by startLifetime away from zero.
    p.startLifetime = std::max(1e-3f, Pick(startLifetime));
    p.remainingLifetime = p.startLifetime;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_.seed(randomSeed);
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Gravity is a world direction; in local space it is turned into the object's frame.
    Vector3 g{0, -kGravity * gravityModifier, 0};
    if (simulationSpace == SimulationSpace::Local) g = transform()->InverseTransformDirection(g);
    for (auto& p : particles_) {
        // Velocity is updated first, so gravity already affects this step's movement.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        p.remainingLifetime -= dt;
    }
    // Removal comes before emission, so expired particles free their places under maxParticles and
    // new ones are not aged until the next call.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
    if (!playing_) return;
    time_ += dt;
    emitAccumulator_ += emissionRate * dt;
    int n = static_cast<int>(emitAccumulator_);
    // The fraction carries over to later calls: at rate 10 and dt 0.016 each call adds 0.16, so
    // the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitAccumulator_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne();
    if (time_ >= duration) {
        // Keeps the overshoot, so a loop of duration 1 reaching 1.05 continues at 0.05. The
        // minimum avoids a modulo by zero.
        if (loop) time_ = std::fmod(time_, std::max(duration, 1e-3f));
        else playing_ = false;
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

int ParticleSystem::GetParticles(Particle* buf, int max) const {
    int n = std::min(max, static_cast<int>(particles_.size()));
    std::copy_n(particles_.begin(), std::max(0, n), buf);
    return std::max(0, n);
}

void ParticleSystem::SetParticles(const Particle* buf, int n) {
    n = std::clamp(n, 0, maxParticles);
    particles_.assign(buf, buf + n);
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    const Texture* tex = material ? material->texture() : Texture::RoundSprite().get();
    Rect uv = material ? material->uvRect() : Rect{0, 0, 1, 1};
    Color tint = material ? material->color : Color::white();
    bool local = simulationSpace == SimulationSpace::Local;
    Matrix4x4 m = transform()->localToWorldMatrix();
    // Only the x scale is used, so quads stay square under uneven scaling.
    float objScale = local ? transform()->lossyScale().x : 1.0f;
    float alpha = animatedAlpha();
    verts_.clear();
    indices_.clear();
    for (const auto& p : particles_) {
        float life = 1 - p.remainingLifetime / p.startLifetime;
        Color c = p.startColor * tint;
        if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(life);
        c.a *= alpha;
        // Size runs linearly from startSize at birth to startSize * endSizeMultiplier at death:
        // with 0.2, a multiplier of 0 and life 0.5, half is 0.05 before object scale.
        float half = 0.5f * p.startSize * Mathf::LerpUnclamped(1, endSizeMultiplier, life) * objScale;
        Vector3 centre = local ? m.MultiplyPoint(p.position) : p.position;
        float r = p.rotation * kDeg2Rad;
        // `ay` is `ax` turned by 90 degrees; adding and subtracting both gives the four corners.
        Vector3 ax{std::cos(r) * half, std::sin(r) * half, 0}, ay{-ax.y, ax.x, 0};
        int b = static_cast<int>(verts_.size());
        verts_.push_back({centre - ax - ay, c, {uv.x, uv.y}});
        verts_.push_back({centre - ax + ay, c, {uv.x, uv.yMax()}});
        verts_.push_back({centre + ax + ay, c, {uv.xMax(), uv.yMax()}});
        verts_.push_back({centre + ax - ay, c, {uv.xMax(), uv.y}});
        indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    ctx.SetBlendMode(blendMode);
    ctx.DrawTriangles(verts_, indices_, tex);
}

}  // namespace eng
