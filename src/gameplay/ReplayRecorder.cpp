#include "gameplay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "data/GameVersion.h"
#include "data/ReplayFile.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

void ReplayRecorder::Awake() {
    // Counted after the frame's fixed steps and before its input is routed: a shot fired
    // between two frames (a script's) and one fired by the frame's own input (a tap, a key) then
    // both carry the count of the frames whose physics ran before them.
    hook_ = eng::Runtime::AddHook(
        eng::FramePhase::PreUpdate, [this](float) { CountFrame(); }, kCountOrder);
}

void ReplayRecorder::OnDestroy() {
    if (hook_ >= 0) eng::Runtime::RemoveHook(hook_);
    hook_ = -1;
}

void ReplayRecorder::CountFrame() { frames_ += eng::Time::deltaTime() * kFramesPerSecond; }

long ReplayRecorder::frame() const { return std::lround(frames_); }

void ReplayRecorder::Watch(const ReplayRecord& replay) {
    watched_ = replay;
    watching_ = true;
}

void ReplayRecorder::LevelBuilt(int level, const MapTableInfo& map, std::vector<int>& cookies) {
    if (watching_) cookies = watched_.cookies;
    frames_ = 0;
    aimFrame_ = 0;
    over_ = false;
    attempt_ = {};
    attempt_.level = level;
    attempt_.layoutHash = ReplayFile::LayoutHash(map);
    attempt_.gameVersion = GameVersion::Text();
    attempt_.seed = eng::Random::CurrentSeed();
    attempt_.cookies = cookies;
}

void ReplayRecorder::ShotFired(float angle) {
    // Two shots in one frame cannot happen (a shot flies until it is reset); kept apart anyway,
    // as the file needs them in order.
    long at = frame();
    const long lastShot = attempt_.shots.empty() ? 0 : attempt_.shots.back().frame;
    if (!attempt_.shots.empty() && at <= lastShot) at = lastShot + 1;
    attempt_.shots.push_back({at, angle, std::min(std::max(aimFrame_, lastShot), at)});
}

void ReplayRecorder::GaveUp() {
    if (watching_ || attempt_.shots.empty()) return;
    long at = frame();
    if (!attempt_.giveUps.empty() && at <= attempt_.giveUps.back()) return;  // one a shot
    attempt_.giveUps.push_back(at);
}

ReplayRecord ReplayRecorder::Clearing(int targets, int points) const {
    ReplayRecord r = attempt_;
    r.targets = targets;
    r.points = points;
    return r;
}
