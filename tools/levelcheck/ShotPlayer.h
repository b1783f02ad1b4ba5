#pragma once
// Plays one level's first shot in the real play scene, headless and without drawing: loads
// the "Game" scene on the level once, then for every shot puts the level back as it was when
// the scene started (the game's own level restart: blocks, cookies and moving pieces made
// anew, the ball back on the cannon), waits, aims and fires as the aiming control does
// (press, SetAngle, release into ShotBall), and runs frames until the game's rules end it.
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
    bool Moving() const { return Moving(*map_); }
    static bool Moving(const MapTableInfo& map);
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
    /// Puts the level back as the scene's first frame leaves it, in a frame of its own.
    void Restart();
    static void Frame();

    int level_;
    const MapTableInfo* map_ = nullptr;
    int targets_ = 0;
    float flightLimit_ = 0;  // the scene's time limit of its first shot
    bool fresh_ = false;     // the scene is as its first frame left it: no shot played yet
};
