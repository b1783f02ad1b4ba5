#pragma once
// Keeps the attempt under way as a replay: the cookies the level was built with and each shot
// with its moment and aim; at a clear the play scene hands it to the progress with the clear.
// In replay mode it holds the attempt being played back instead: the level is then built with
// that attempt's cookies, and the play scene asks it whether anything may be paid or stored
// (nothing may). Moments are counted in 60-per-second frames of game time since the level was
// built, so a paused game, or a replay at twice the speed, fires each shot at its moment.
#include <cstdint>
#include <vector>

#include "data/ReplayRecord.h"
#include "platform/core/Component.h"

struct MapTableInfo;

class ReplayRecorder : public eng::Component {
public:
    static constexpr double kFramesPerSecond = 60.0;
    /// Order of the frame count among the PreUpdate hooks: before the input routing (0).
    static constexpr int kCountOrder = -100;

    void Awake() override;
    void OnDestroy() override;

    /// Replay mode: the attempt to play back (the level is built from it from now on).
    void Watch(const ReplayRecord& replay);
    bool Watching() const { return watching_; }
    /// The replay played back (replay mode).
    const ReplayRecord& watched() const { return watched_; }

    /// The level was built: a new attempt. `cookies` are the indices the rules place; in replay
    /// mode they become the replay's.
    void LevelBuilt(int level, const MapTableInfo& map, std::vector<int>& cookies);
    /// The aim was set (the shot that follows shows its preview from now on).
    void Aimed() { aimFrame_ = frame(); }
    /// A shot was fired at `angle` degrees.
    void ShotFired(float angle);
    /// The player gave the flying shot up.
    void GaveUp();
    /// The attempt so far as the replay of a clear hitting `targets` for `points`.
    ReplayRecord Clearing(int targets, int points) const;
    /// The play scene has nothing more to show of the attempt (replay mode: it is over).
    void AttemptOver() { over_ = true; }
    bool Over() const { return over_; }

    /// Frames of game time since the level was built.
    long frame() const;

private:
    void CountFrame();

    ReplayRecord attempt_;
    ReplayRecord watched_;
    bool watching_ = false;
    bool over_ = false;
    double frames_ = 0;
    long aimFrame_ = 0;
    int hook_ = -1;
};
