/*
 * Turns script text into checked command lines, then carries them out in order against a host.
 * Load splits each line into a command name and its arguments, checks both against the
 * ScriptCommands registry and keeps the result in lines_. Run looks each name up again, tells the
 * host what will read the frame the command ends on, and calls the handler. Call Run only after
 * Load has returned true: a failed Load leaves the lines before the bad one in lines_.
 */
#include "platform/app/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Stripping '\r' matters for files with CRLF endings, since getline splits at '\n' only. A string
// of nothing but blanks gives an empty one.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on overflow but never clears it, so a stale value would reject good
    // numbers. The end test refuses "1.5x", and isfinite refuses "inf" and "nan", which strtof
    // accepts.
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(v);
}

bool IsCount(const std::string& s) {
    // Nine digits at most keep the value at 999999999 or below, which fits a 32-bit int. Signs
    // fail the digit test.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Checks `rest` against the argument letters; fills `out` or returns what is wrong.
std::string ParseArgs(const ScriptCommand& cmd, std::string rest, std::vector<std::string>& out) {
    std::istringstream in(rest);
    for (size_t i = 0; i < cmd.args.size(); ++i) {
        char kind = cmd.args[i];
        std::string word;
        // 'r' takes the whole remainder with its inner spaces, so it has to be the last letter: an
        // argument after it would find the stream empty and be reported missing.
        if (kind == 'r') {
            std::getline(in, word);
            word = Trim(word);
        } else {
            in >> word;
        }
        if (word.empty()) return "missing argument";
        if (kind == 'n' && !IsNumber(word)) return Cat("'", Excerpt(word), "' is not a number");
        if (kind == 'c' && !IsCount(word)) return Cat("'", Excerpt(word), "' is not a count");
        std::vector<KeyCode> keys;
        // The decoded keys are dropped; this only proves that the chord parses. The word itself is
        // stored, as for every other kind.
        if (kind == 'k' && !Input::KeysFromChord(word, keys)) return Cat("'", Excerpt(word), "' is not a key name");
        out.push_back(word);
    }
    std::string extra;
    if (in >> extra) return Cat("unexpected '", Excerpt(extra), "'");
    return {};
}

}  // namespace

bool ScriptRunner::Load(const std::string& source, const std::string& text, std::string& error) {
    source_ = source;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    // Blank and comment lines count too, so the number in a message is the line's place in the
    // text.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find_first_of(" \t");
        std::string name = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        const ScriptCommand* cmd = ScriptCommands::Find(name);
        if (!cmd) {
            error = Cat(source, ":", number, ": unknown command '", Excerpt(name), "'");
            return false;
        }
        ScriptLine parsed{number, name, {}};
        std::string why = ParseArgs(*cmd, rest, parsed.args);
        // The command's own check runs only when the arguments have the right number and form, so
        // it can rely on both.
        if (why.empty() && cmd->check) why = cmd->check(parsed.args);
        if (!why.empty()) {
            error = Cat(source, ":", number, ": ", why, " (usage: ", cmd->usage, ")");
            return false;
        }
        lines_.push_back(std::move(parsed));
    }
    return true;
}

// With the lines "x", "state", "screenshot", index 0 skips the snapshot and gives Screenshot. If
// only snapshots follow, the answer is EndOfScript.
FrameRead ScriptRunner::ReadAfter(size_t index) const {
    // A state snapshot reads no pixels and runs no frame: look past it.
    size_t next = index + 1;
    while (next < lines_.size() && lines_[next].command == "state") ++next;
    if (next == lines_.size()) return FrameRead::EndOfScript;
    return lines_[next].command == "screenshot" ? FrameRead::Screenshot : FrameRead::No;
}

int ScriptRunner::Run(ScriptHost& host, std::string& error) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const ScriptLine& line = lines_[i];
        const ScriptCommand* cmd = ScriptCommands::Find(line.command);
        if (!cmd) {
            error = Cat(source_, ":", line.number, ": command '", line.command, "' is no longer registered");
            return 1;
        }
        // Set before the handler runs, because the frames the command runs are what this
        // describes.
        host.SetReadAfterCommand(ReadAfter(i));
        ScriptResult r = cmd->run(line.args, host);
        // The handler ended the run on purpose: the remaining lines are skipped and `error` is
        // left alone.
        if (r.kind == ScriptResult::Kind::RunEnded) return 0;
        if (r.kind == ScriptResult::Kind::Failed) {
            // Handlers may name their command themselves ("aim: ..."); say it once.
            std::string message = r.message;
            const std::string own = line.command + ": ";
            // rfind from position 0 is a prefix test, so the name is cut only at the very start of
            // the message.
            if (message.rfind(own, 0) == 0) message.erase(0, own.size());
            error = Cat(source_, ":", line.number, ": ", line.command, ": ", message);
            return 1;
        }
    }
    // The last line has already set this value; an empty script gets it only here.
    host.SetReadAfterCommand(FrameRead::EndOfScript);
    return 0;
}

}  // namespace eng
