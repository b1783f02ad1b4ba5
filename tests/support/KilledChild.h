#pragma once
// Runs a child process that reports the number of each operation it completed through a pipe,
// and kills it with SIGKILL at a random moment after its first report (so every kill lands
// mid-run however busy the machine is). Used by the durability tests.
#include <functional>
#include <random>

namespace testing_support {

struct KillResult {
    bool ok = false;       ///< the child reported once and was killed (not ended by itself)
    int lastReported = 0;  ///< the last operation number it reported
    int exitStatus = 0;    ///< when it ended by itself: its exit status
};

/// `child(reportFd)` runs in the forked process and must never return; it writes each
/// finished operation's number (an int) to reportFd. The parent kills it `delayUs` after the
/// first report and returns the last number reported.
KillResult RunAndKill(const std::function<void(int reportFd)>& child, int delayUs);

}  // namespace testing_support
