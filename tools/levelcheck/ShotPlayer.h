#pragma once
// Plays one level's first shot in the real play scene, headless and without drawing: loads
// the "Game" scene on the level, waits, aims and fires as the aiming control does (press,
// SetAngle, release into ShotBall), then runs frames until the game's own rules end the shot.
#include <cstdint>
#include <string>
#include <vector>

#include "AngleSweep.h"

struct MapTableInfo;

class ShotPlayer {
public:
    /// Frames between the level load and the aim at the first moment (0.2 s: before the
    /// tutorial hand of the first level starts).
    static constexpr int kReadyFrames = 12;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// Starts the engine of the current context headless with its saved state in `dataDir`;
    /// false with `error`. SDL's video and audio drivers must be "dummy" already.
    static bool InitEngine(const std::string& dataDir, std::string& error);
    static void ShutdownEngine();

    explicit ShotPlayer(int level) : level_(level) {}
    /// Makes level `level` play `layout` in this process (a layout checked on its own, as the
    /// editor asks); false when the game has no such level to stand in for.
    static bool UseLayout(int level, const MapTableInfo& layout);
    /// Loads the level once to check that it exists and builds; false with `error`.
    bool Prepare(std::string& error);
    const MapTableInfo& map() const { return *map_; }
    /// Moving pieces (rails, motors): the moment of the shot matters.
    bool Moving() const;
    /// Seconds after which the moving pieces are about where they started (the longest period).
    float Period() const;
    int TargetCount() const { return targets_; }

    /// One first shot at `angle` (degrees as SetAngle takes them) fired `delayFrames` frames
    /// after the level loads (at least kReadyFrames).
    ShotResult Shoot(float angle, int delayFrames = kReadyFrames);
    /// The level's first frame, drawn and shrunk to `width` x `height` (RGBA, top row first).
    bool Thumbnail(int width, int height, std::vector<std::uint8_t>& rgba);

private:
    bool LoadLevel();
    static void Frame();

    int level_;
    const MapTableInfo* map_ = nullptr;
    int targets_ = 0;
};
