#pragma once
// One child process started from a program path and arguments (no shell: nothing in an
// argument can change what runs), its output sent to a file. Polled, never waited on, so a
// worker thread can give it up the moment its result is no longer wanted. Not thread-safe:
// one thread owns each ChildProcess.
#include <string>
#include <vector>

namespace eng {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Kills a child that is still running.
    ~ChildProcess();

    /// Starts `program` with `args` (after the program name); its standard output and error
    /// go to `logPath` (created or replaced; /dev/null when empty). False with `error` set
    /// when it cannot be started.
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& logPath,
               std::string& error);
    /// True once the child has ended (or when none was started); never blocks.
    bool Poll();
    /// Ends the child at once (SIGKILL) and reaps it.
    void Kill();
    bool running() const { return pid_ > 0; }
    /// Exit status of the ended child, or 128 + the signal that ended it; -1 before.
    int exitCode() const { return exitCode_; }

private:
    int pid_ = -1;
    int exitCode_ = -1;
};

}  // namespace eng
