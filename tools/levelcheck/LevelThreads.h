#pragma once
// Runs levelcheck's levels on a few threads of this process. The engine keeps its state in a
// context per thread (the checker makes one per level), so levels share nothing but the
// program's code tables, the log and the files they read.
#include <functional>
#include <string>
#include <vector>

class LevelThreads {
public:
    /// Calls `check(level)` for every level, at most `parallel` at once, each on a worker thread;
    /// `done(level)` follows on the same thread, one call at a time (for progress lines).
    /// Returns when every level is done.
    static void Run(const std::vector<int>& levels, int parallel, const std::function<void(int)>& check,
                    const std::function<void(int)>& done);

    /// Lines the engine logs on the calling thread while `path`'s capture lives go to that file,
    /// not to the console (every thread's lines would mix there).
    class LogCapture {
    public:
        explicit LogCapture(std::string path);
        ~LogCapture();
        LogCapture(const LogCapture&) = delete;
        LogCapture& operator=(const LogCapture&) = delete;
        /// Routes the engine log of every thread with a capture to its file; call once, before
        /// the threads start.
        static void Install();

    private:
        std::string path_;
        std::vector<std::string> lines_;
    };
};
