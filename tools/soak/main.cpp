// soak: plays the real game headless for thousands of shots and fails on any crash, sanitizer
// report, broken progress or growing memory. Without --worker this process supervises; each
// worker is this executable again, running the game with the bot as its automation script.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AimBook.h"
#include "GameScenes.h"
#include "SoakBot.h"
#include "SoakOptions.h"
#include "SoakRun.h"
#include "platform/app/App.h"
#include "platform/app/SanitizerDefaults.h"
#include "platform/app/ScriptCommands.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "shell/GameOptions.h"

namespace fs = std::filesystem;

namespace {

// Returns the code it was given, so a caller can report and leave in one statement. In the
// supervisor, 2 means the soak could not be run or its JSON not written, and 1 is kept for a soak
// that ran but was not clean.
int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "soak: %s\n", message.c_str());
    return code;
}

// The comma operator sets `error` first and then yields false, which is what gets returned.
bool LoadAims(const std::string& path, AimBook& aims, std::string& error) {
    auto text = eng::ReadFile(path);
    if (!text) return error = "cannot read the aims '" + path + "'", false;
    if (!aims.Load(*text, error)) return error = path + ": " + error, false;
    return true;
}

// The worker: the game itself, whose automation script is the one command `soak`.
int RunWorker(const SoakOptions& o) {
    AimBook aims;
    std::string error;
    if (!LoadAims(o.aimsPath, aims, error)) return Fail(error, 2);
    std::FILE* out = fdopen(o.reportFd, "w");
    if (!out) return Fail("--report-fd: not an open file descriptor", 2);
    SoakReport report(out);
    const BotLimits limits{o.shots, o.seconds};
    RegisterGameScenes();
    // The lambda holds references to this function's locals, so it may only run while RunWorker is
    // active; the App::Run call below is inside that span.
    eng::ScriptCommands::Register("soak", {"soak", "", [&](const std::vector<std::string>&, eng::ScriptHost& host) {
                                               SoakBot bot(host, aims, report, o.seed, limits);
                                               bot.Run();
                                               return eng::ScriptResult::Ok();
                                           }});
    fs::create_directories(o.dataDir);
    const std::string script = (fs::path(o.dataDir) / "soak.script").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game is started on it.
    std::ofstream(script) << "soak\n";
    eng::AppConfig config;
    config.defaultScene = kStartScene;
    config.checkOptions = CheckGameOptions;
    const int code = eng::App::Run(
        {"game", "--headless", "--data-dir", o.dataDir, "--seed", std::to_string(o.seed), "--script", script}, config);
    std::fclose(out);
    return code;
}

// Takes the options by value because the aims path is filled in or made absolute here.
int RunSupervisor(SoakOptions o) {
    std::string error;
    std::string madeAims;
    if (o.aimsPath.empty()) {
        // A writable array, since mkstemp replaces the X's in place; afterwards it holds the name
        // of the created file.
        char tmpl[] = "/tmp/soak-aims.XXXXXX";
        int fd = mkstemp(tmpl);
        if (fd < 0) return Fail("cannot make a temporary file", 2);
        close(fd);
        // Set only for a file made here, so the removal after the run never touches aims the user
        // supplied.
        madeAims = o.aimsPath = tmpl;
        if (!SoakRun::MakeAims(o.aimsPath, error)) return Fail(error, 2);
    }
    o.aimsPath = fs::absolute(o.aimsPath).string();
    // Parsed only to be checked: an unreadable or malformed book stops the soak before
    // SoakRun::Run is called. Each worker loads the file again for itself.
    AimBook check;
    if (!LoadAims(o.aimsPath, check, error)) return Fail(error, 2);
    SoakSummary summary;
    if (!SoakRun::Run(o, summary, error)) return Fail(error, 2);
    if (!madeAims.empty()) fs::remove(madeAims);
    std::fputs(summary.Text(o.maxSlopeKB).c_str(), stdout);
    int code = summary.Clean(o.maxSlopeKB) ? 0 : 1;
    // A failed write overrides the verdict: a soak that was not clean (1) then exits with 2.
    if (!o.jsonPath.empty()) {
        std::ofstream f(o.jsonPath, std::ios::binary);
        f << summary.Json(o.seed, o.maxSlopeKB);
        if (!f) code = Fail("cannot write '" + o.jsonPath + "'", 2);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    eng::KeepSanitizerDefaults();
    ParsedSoakOptions parsed = ParseSoakOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Errors are tested before help, so a bad option next to a help request still exits with 2.
    if (!parsed.error.empty()) return Fail(parsed.error + "\n" + SoakUsage(), 2);
    if (parsed.options.help) return std::fputs(SoakUsage().c_str(), stdout), 0;
    if (parsed.options.worker) {
        // The game's info lines would fill the log; warnings and errors stay.
        eng::Log::SetPrintLevel(eng::LogLevel::Warning);
        return RunWorker(parsed.options);
    }
    return RunSupervisor(parsed.options);
}
