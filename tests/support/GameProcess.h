#pragma once
// Runs the real game binary as a child process: to completion with its output, or in the
// background to be killed later (two copies on one data folder, kills mid-write).
#include <sys/types.h>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int code = -1;          ///< exit code; -1 when it did not exit normally
    std::string out;        ///< standard output and error together
    long peakKb = 0;        ///< the child's peak resident memory (kB)
    bool timedOut = false;  ///< it ran past the time limit and was killed
};

/// Runs `program` with `args` (no shell) and waits for it, at most `limitSeconds` (then it
/// is killed and `timedOut` set, so a hang fails a test instead of stalling it); `env`
/// ("NAME=value") is added to the child's environment only.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, double limitSeconds = 120);

/// A child started in the background; killed (SIGKILL) and reaped when it goes out of scope.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& args);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    bool running();
    /// SIGSTOP: it keeps what it holds (locks, open files) but writes nothing more.
    void Pause();
    /// SIGKILL now; returns once it is reaped.
    void Kill();
    /// Sends `signal`, then waits up to `limitSeconds` for the child to end; the seconds it
    /// took, or a negative number when it was still running (it is then killed).
    double SignalAndWait(int signal, double limitSeconds);

private:
    pid_t pid_ = -1;
};

}  // namespace testing_support
