#include "platform/web/WebLoop.h"

#include <emscripten.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>

#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/LogHooks.h"
#include "platform/core/Resources.h"
#include "platform/web/WebTasks.h"

namespace eng {
namespace {

constexpr const char* kScreenshotFile = "/tmp/candy-screenshot.png";

struct Job {
    int ticket = 0;
    ScriptRunner runner;
};

struct WebState {
    ScriptHost* host = nullptr;
    std::deque<Job> jobs;
    bool scriptRunning = false;
    bool ended = false;
    int nextTicket = 1;
    std::string lastError;  // of candy_run_script
    std::string lastLoggedError;
    std::string stateText;
    std::string png;
};
WebState& W() { return Context::Current().Get<WebState>(); }

// Suspends the running script until the next animation frame (Asyncify: the C++ stack is
// kept, the browser gets its turn).
// clang-format off
EM_JS(void, candy_web_next_frame, (), {
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});
// clang-format on

// Starts the queued scripts from a fresh JavaScript task: a suspendable call must enter the
// module through one of its exports.
// clang-format off
EM_JS(void, candy_web_start_scripts, (), {
    setTimeout(function() { Module["_candy_web_script_resume"](); }, 0);
});
// clang-format on

// clang-format off
EM_JS(void, candy_web_first_frame, (), {
    if (Module["onCandyFirstFrame"]) Module["onCandyFirstFrame"]();
});
// clang-format on

// clang-format off
EM_JS(void, candy_web_fatal, (const char* message), {
    var text = UTF8ToString(message);
    if (Module["onCandyFatal"]) Module["onCandyFatal"](text);
});
// clang-format on

// clang-format off
EM_JS(void, candy_web_script_done, (int ticket, int ok, const char* message), {
    var text = UTF8ToString(message);
    if (Module["onCandyScriptDone"]) Module["onCandyScriptDone"](ticket, ok, text);
});
// clang-format on

// The host a script runs against: the game's own, yielding to the browser after every frame,
// so a script's frames are paced like the player's (one per animation frame).
class PacedHost : public ScriptHost {
public:
    explicit PacedHost(ScriptHost& inner) : inner_(inner) {}
    bool RunFrame() override {
        return Paced([&] { return inner_.RunFrame(); });
    }
    bool RunCommandFrame(const std::function<bool()>& endsCommand) override {
        return Paced([&] { return inner_.RunCommandFrame(endsCommand); });
    }
    void SetReadAfterCommand(FrameRead read) override { inner_.SetReadAfterCommand(read); }
    Vector2 ReferenceToScreen(Vector2 reference) const override { return inner_.ReferenceToScreen(reference); }
    bool Screenshot(const std::string& path, std::string& error) override { return inner_.Screenshot(path, error); }
    bool WriteState(const std::string& path, std::string& error) override { return inner_.WriteState(path, error); }

private:
    template <class Frame>
    bool Paced(const Frame& frame) {
        WebTasks::RunPosted();
        bool ran = frame();
        if (ran) candy_web_next_frame();
        return ran;
    }
    ScriptHost& inner_;
};

void Ended() {
    WebState& w = W();
    if (w.ended) return;
    w.ended = true;
    emscripten_cancel_main_loop();
    Log::Info("the game has ended");
    WebLoop::Fatal("The game was closed. Reload the page to play again.");
}

void Tick() {
    WebState& w = W();
    if (w.scriptRunning || w.ended) return;
    WebTasks::RunPosted();
    if (!w.jobs.empty()) {
        // The scripts take over the frames until the queue is empty (candy_web_script_resume).
        w.scriptRunning = true;
        emscripten_pause_main_loop();
        candy_web_start_scripts();
        return;
    }
    if (!w.host->RunFrame()) Ended();
}

}  // namespace

void WebLoop::Start(ScriptHost& host, ScriptRunner startup) {
    WebState& w = W();
    w.host = &host;
    if (!startup.lines().empty()) w.jobs.push_back({w.nextTicket++, std::move(startup)});
    // 0 frames per second: the browser's animation frames; no simulated infinite loop, so the
    // caller returns (and main with it) while the loop goes on.
    emscripten_set_main_loop(Tick, 0, 0);
}

void WebLoop::FirstFrameShown() { candy_web_first_frame(); }

void WebLoop::WatchErrors() {
    Log::Hook previous = Log::SetHook(nullptr);
    Log::SetHook([previous](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) W().lastLoggedError = line;
        if (previous) previous(level, line);
    });
}

void WebLoop::Fatal(const std::string& message) { candy_web_fatal(message.c_str()); }

const std::string& WebLoop::LastError() { return W().lastLoggedError; }

}  // namespace eng

// The page's entry points (tools/web/site/web.js reaches them through Module.ccall/cwrap).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* candy_state_json() {
    eng::WebState& w = eng::W();
    w.stateText = eng::StateSnapshot::Build();
    return w.stateText.c_str();
}

EMSCRIPTEN_KEEPALIVE int candy_run_script(const char* text) {
    eng::WebState& w = eng::W();
    eng::ScriptRunner runner;
    std::string error;
    if (!text || !runner.Load("script", text, error)) {
        w.lastError = text ? error : "no script text";
        return 0;
    }
    w.lastError.clear();
    const int ticket = w.nextTicket++;
    if (runner.lines().empty()) {
        // Told on a later frame, once the page knows the ticket.
        eng::WebTasks::Post([ticket] { eng::candy_web_script_done(ticket, 1, ""); });
        return ticket;
    }
    w.jobs.push_back({ticket, std::move(runner)});
    return ticket;
}

EMSCRIPTEN_KEEPALIVE const char* candy_last_error() { return eng::W().lastError.c_str(); }

EMSCRIPTEN_KEEPALIVE int candy_screenshot_png() {
    eng::WebState& w = eng::W();
    w.png.clear();
    std::string error;
    if (!w.host || !w.host->Screenshot(eng::kScreenshotFile, error)) {
        w.lastError = error.empty() ? "no frame to capture" : error;
        return 0;
    }
    if (auto bytes = eng::ReadFile(eng::kScreenshotFile)) w.png = std::move(*bytes);
    std::remove(eng::kScreenshotFile);
    return w.png.empty() ? 0 : static_cast<int>(reinterpret_cast<std::uintptr_t>(w.png.data()));
}

EMSCRIPTEN_KEEPALIVE int candy_screenshot_size() { return static_cast<int>(eng::W().png.size()); }

EMSCRIPTEN_KEEPALIVE double candy_heap_bytes() {
    struct mallinfo m = mallinfo();
    return static_cast<double>(m.uordblks);
}

// Runs the queued scripts, suspending between their frames; called from candy_web_start_scripts.
EMSCRIPTEN_KEEPALIVE void candy_web_script_resume() {
    eng::WebState& w = eng::W();
    eng::PacedHost paced(*w.host);
    while (!w.jobs.empty() && !w.ended) {
        eng::Job job = std::move(w.jobs.front());
        w.jobs.pop_front();
        std::string error;
        const int code = job.runner.Run(paced, error);
        if (code != 0) eng::Log::Error(error);
        eng::candy_web_script_done(job.ticket, code == 0 ? 1 : 0, error.c_str());
    }
    w.scriptRunning = false;
    if (!w.ended) emscripten_resume_main_loop();
}

}  // extern "C"
