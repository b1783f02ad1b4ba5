#pragma once
// CPU particles drawn as small camera-facing quads with a round sprite (or the material's).
// Simulation runs in Update on game time (or unscaled time when asked); particles live in world
// space or in the object's local space.
#include <memory>
#include <random>
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

namespace eng {

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second
    Color startColor = Color::white();
    float startSize = 0.1f;
    float rotation = 0;         // degrees about z
    float angularVelocity = 0;  // degrees per second
    float startLifetime = 1;
    float remainingLifetime = 1;  // <= 0: removed on the next update
};

/// A value picked uniformly between min and max for each particle (equal: constant).
struct MinMaxFloat {
    float min = 0, max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleShape { Circle, Cone, Point };
enum class SimulationSpace { Local, World };

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // Main module.
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;  // plays at Start, and again whenever re-enabled
    MinMaxFloat startLifetime{1};
    MinMaxFloat startSpeed{1};
    MinMaxFloat startSize{0.1f};
    MinMaxFloat startRotation{0};
    Color startColor = Color::white();
    /// Multiplies Physics-style gravity (0, -9.81) per unit of modifier.
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    // Emission and shape.
    float emissionRate = 10;  // particles per second while playing
    ParticleShape shape = ParticleShape::Circle;
    float shapeRadius = 0;  // start offset, world or local units
    float shapeAngle = 25;  // cone half-angle in degrees, around local +y
    // Over lifetime.
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    float endSizeMultiplier = 1;  // size at the end of life relative to the start size
    /// Texture of the quads; null uses the built-in round sprite.
    std::shared_ptr<Material> material;
    BlendMode blendMode = BlendMode::Alpha;
    unsigned randomSeed = 1;

    /// Starts (or restarts after Stop) emitting from the beginning of the duration.
    void Play();
    /// Stops emitting; existing particles live on unless `clear`.
    void Stop(bool clear = false);
    /// Emits `count` particles at once (even when not playing).
    void Emit(int count);
    void Clear();
    bool isPlaying() const { return playing_; }
    /// Playing or still has live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current duration.
    float time() const { return time_; }

    /// Copies up to `max` live particles into `buf`; returns how many.
    int GetParticles(Particle* buf, int max) const;
    /// Replaces the live particles with the first `n` of `buf` (clamped to maxParticles).
    void SetParticles(const Particle* buf, int n);

    /// Advances the simulation by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

private:
    float Pick(const MinMaxFloat& v);
    void EmitOne();
    std::vector<Particle> particles_;
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool startedOnce_ = false;
    bool playing_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
};

}  // namespace eng
