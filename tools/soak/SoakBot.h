#pragma once
// The player of the soak, inside one worker process: it runs as the automation script's
// `soak` command, so it drives the real game through the real main loop with the same commands
// a script uses (click, key, aim, shoot, ads, frames), reads the state snapshot after each
// step, and plays level after level: clearing aims, near misses and wild aims, give-ups,
// pauses, every popup of the end of a level closed in a random order of its ways out, the
// title, the lobby, the settings and the shop in between.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AimBook.h"
#include "ProgressWatch.h"

namespace eng {
class ScriptHost;
}

/// The lines a worker sends its supervisor, one event a line.
class SoakReport {
public:
    explicit SoakReport(std::FILE* out) : out_(out) {}
    void Shot(int level, AimKind kind, long rssKB, long heapKB);
    void Cleared(int level);
    void Popup(const std::string& name);
    void Finding(const std::string& text);
    void Scene(const std::string& name);
    void Done(long shots);

private:
    void Line(const std::string& text);
    std::FILE* out_;
};

struct BotLimits {
    long shots = 1000;
    double seconds = 0;  // wall time; 0: none
};

class SoakBot {
public:
    SoakBot(eng::ScriptHost& host, const AimBook& aims, SoakReport& report, unsigned seed, BotLimits limits);
    /// Plays until the shots or the time are used up, or the game stops running frames.
    void Run();
    long shots() const { return shots_; }

private:
    // --- commands through the automation layer ---
    /// Runs one script line; false when it could not be carried out (`lastError_` says why).
    bool Do(const std::string& line);
    bool Frames(int n) { return Do("frames " + std::to_string(n)); }
    /// Tries the clicks in order until one is carried out; false when none was.
    bool ClickAny(const std::vector<std::string>& names);
    /// The state now; runs the checks and notes popups that just opened.
    const nlohmann::json& Look();

    // --- one step in each situation ---
    void Step();
    void OnAd();
    void OnPopup(const std::string& top);
    void OnTitle();
    void OnLobby();
    void OnGame();
    void OnSkin();
    void OnSettings();
    void OnCookieReward();
    void OnStuck();

    // --- the play scene ---
    void PlayShot(int level);
    /// Runs frames until the shot is over (at rest, reset, cleared, failed or a popup).
    void WatchShot(int level);
    AimKind ChooseAim(int level, int shotInAttempt);
    /// The level the bot works on: the first one not yet cleared.
    int NextUnclearedLevel();
    /// Notes a clear or a fail once, whatever is on screen.
    void NoteOutcome();

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        std::shuffle(v.begin(), v.end(), rng_);
    }
    bool OutOfBudget() const;
    double Elapsed() const;

    eng::ScriptHost& host_;
    const AimBook& aims_;
    SoakReport& report_;
    std::mt19937 rng_;
    BotLimits limits_;
    ProgressWatch watch_;
    nlohmann::json state_;
    std::vector<std::string> lastPopups_;
    std::string lastError_;
    std::string lastScene_;
    bool ended_ = false;
    double startSeconds_ = 0;

    long shots_ = 0;
    long stepsSinceShot_ = 0;
    // The attempt at the level on screen: misses the bot means to make before it aims to clear.
    int attemptLevel_ = -1;
    int plannedMisses_ = 0;
    int clearAttempts_ = 0;
    // Set by whatever builds a level anew (start, next, retry): its first shot comes at once,
    // while the moving pieces are where levelcheck measured the windows.
    bool freshLevel_ = false;
    int failsOnLevel_ = 0;
    int attemptShots_ = 0;
    bool attemptOver_ = false;
    bool outcomeNoted_ = false;
    // The shop: steps taken there, and how many it gets this visit.
    int skinSteps_ = 0;
    int skinBudget_ = 6;
};
