#pragma once
// Runs levelcheck workers as separate processes, a few at a time. The engine keeps global
// state and is single-threaded, so parallel levels need processes, not threads.
#include <string>
#include <vector>

struct WorkerJob {
    std::vector<std::string> args;  // arguments after the program name
    std::string logPath;            // the worker's stdout and stderr
    int exitCode = -1;              // filled in: exit status, or 128 + signal
};

class WorkerPool {
public:
    /// Runs every job with at most `parallel` at once; `onDone` is called as each one ends.
    /// False (with `error`) when a process cannot be started.
    static bool Run(const std::string& program, std::vector<WorkerJob>& jobs, int parallel,
                    void (*onDone)(const WorkerJob&, void*), void* user, std::string& error);
    /// The path of the running executable.
    static std::string SelfPath();
};
