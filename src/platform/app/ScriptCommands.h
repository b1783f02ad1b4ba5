#pragma once
// The automation script's commands, one registry so that game modules add their own ("aim",
// "shoot") next to the built-in ones. A handler gets its parsed arguments and the host that
// runs frames; it returns whether it could be carried out.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

/// Whether what follows a command reads the pixels of the frame the command ends on.
enum class FrameRead { No, Screenshot, EndOfScript };

/// What a script command may ask of the running game.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    /// Runs one whole frame (events, step, render); false when the run has to end now
    /// (window closed, --frames reached). It may be the last frame of the command.
    virtual bool RunFrame() = 0;
    /// Runs one whole frame like RunFrame; `endsCommand`, asked in the frame's render phase,
    /// says whether the command ends with it, so a headless host draws only the frame a
    /// following screenshot reads. Commands that run many frames use this form.
    virtual bool RunCommandFrame(const std::function<bool()>& endsCommand) { return RunFrame(); }
    /// Told by the runner before each command: what reads the frame the command ends on.
    virtual void SetReadAfterCommand(FrameRead read) {}
    /// Screen pixels (bottom-left origin) of a point given in reference pixels of the
    /// 1280x720 view, through the window's letterbox.
    virtual Vector2 ReferenceToScreen(Vector2 reference) const = 0;
    /// PNG of the last rendered frame; false with `error` set when it cannot be written.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    /// The state snapshot; false with `error` set when it cannot be written.
    virtual bool WriteState(const std::string& path, std::string& error) = 0;
};

struct ScriptResult {
    enum class Kind { Done, Failed, RunEnded };
    Kind kind = Kind::Done;
    std::string message;
    static ScriptResult Ok() { return {}; }
    static ScriptResult Fail(std::string why) { return {Kind::Failed, std::move(why)}; }
    /// The host stopped running frames (window closed, frame limit): end the script quietly.
    static ScriptResult Ended() { return {Kind::RunEnded, {}}; }
};

using ScriptHandler = std::function<ScriptResult(const std::vector<std::string>& args, ScriptHost& host)>;

struct ScriptCommand {
    /// As shown in messages and --help: "press X Y".
    std::string usage;
    /// One letter per argument, checked before the script runs: 'n' a number, 'c' a count
    /// (integer >= 0), 'k' a key name, 'w' one word, 'r' the rest of the line (may hold spaces).
    std::string args;
    ScriptHandler run;
    /// Optional check of the parsed arguments before the script runs: what is wrong, or empty.
    std::function<std::string(const std::vector<std::string>& args)> check;
};

class ScriptCommands {
public:
    /// Adds or replaces command `name`.
    static void Register(const std::string& name, ScriptCommand command);
    static void Unregister(const std::string& name);
    static const ScriptCommand* Find(const std::string& name);
    /// Usages of every command, sorted, for --help.
    static std::vector<std::string> Usages();
    /// Adds wait, frames, press, move, release, click, key, screenshot and state (idempotent).
    static void RegisterBuiltins();
};

}  // namespace eng
