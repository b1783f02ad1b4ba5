#pragma once
// Reads an automation script (one command a line, '#' starts a comment) and runs it against a
// host. Every line is checked before the first frame runs, so a typo never leaves a half-run.
#include <string>
#include <vector>

#include "platform/app/ScriptCommands.h"

namespace eng {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

class ScriptRunner {
public:
    /// Parses `text` (named `source` in messages). On a bad line returns false with `error`.
    bool Load(const std::string& source, const std::string& text, std::string& error);
    /// Runs every line; returns the exit code: 0 done (or the run ended early), 1 a command
    /// could not be carried out (`error` says which and why).
    int Run(ScriptHost& host, std::string& error);
    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    /// What reads the frame line `index` ends on.
    FrameRead ReadAfter(size_t index) const;
    std::string source_;
    std::vector<ScriptLine> lines_;
};

}  // namespace eng
