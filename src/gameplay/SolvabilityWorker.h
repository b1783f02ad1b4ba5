#pragma once
// Runs the solvability check off the main thread. Each submitted layout (as text: a copy, so
// the check never touches the scene) waits a quiet moment, then the checker program sweeps its
// aim angles in a process of its own (the engine is one per process); a newer layout cancels
// the check under way. The main thread picks the newest result up when it likes.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "gameplay/SolvabilityReadout.h"

class SolvabilityWorker {
public:
    /// `program`: the checker (levelcheck); empty: every result says there is none.
    SolvabilityWorker(std::string program, float debounceSeconds);
    /// Stops the thread and kills a check under way.
    ~SolvabilityWorker();
    SolvabilityWorker(const SolvabilityWorker&) = delete;
    SolvabilityWorker& operator=(const SolvabilityWorker&) = delete;

    /// A layout to check (one MapTableInfo record as text); cancels older ones. Returns its
    /// generation, which its readout will carry.
    std::uint64_t Submit(std::string layoutJson);
    /// The newest finished readout not taken yet.
    std::optional<SolvabilityReadout> Take();
    /// The generation of the last layout submitted.
    std::uint64_t submitted() const;

    /// The checker beside this build: $GAME_LEVELCHECK, the build's own levelcheck, or one
    /// next to the running program; empty when none is found.
    static std::string FindProgram();

private:
    void Run();
    /// Checks one layout; none when a newer one arrived meanwhile (or the worker stops).
    std::optional<SolvabilityReadout> Check(const std::string& text, std::uint64_t generation);
    bool Superseded();

    std::string program_;
    std::chrono::duration<double> debounce_;
    std::filesystem::path dir_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    std::uint64_t pendingGeneration_ = 0;
    bool hasPending_ = false;
    bool stop_ = false;
    std::chrono::steady_clock::time_point lastSubmit_;
    std::optional<SolvabilityReadout> result_;
    std::thread thread_;
};
