#include "platform/app/App.h"
#include "platform/core/Context.h"

#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/app/EarlyVideo.h"
#include "platform/app/EventPump.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/StateSnapshot.h"
#include "platform/app/StopSignals.h"
#include "platform/app/WindowPacer.h"
#include "platform/app/WindowState.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/ArtScale.h"
#include "platform/render/Atlas.h"
#include "platform/render/FrameDemand.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/storage/AppFolders.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebLoop.h"
#endif

namespace eng {
namespace {

// The run of this context: its options and whether it was asked to quit.
struct Run {
    AppOptions options;
    bool quitRequested = false;
    int exitCode = 0;  // the game's own, from App::Quit
};
Run& R() { return Context::Current().Get<Run>(); }

class MainLoop : public ScriptHost {
public:
    explicit MainLoop(const AppOptions& o) : options_(o) {}

    bool RunFrame() override { return RunCommandFrame({}); }

    bool RunCommandFrame(const std::function<bool()>& endsCommand) override {
        if (ended_) return false;
        if (options_.frames && framesRun_ >= *options_.frames) return End();
        if (!EventPump::Pump() || R().quitRequested || StopSignals::Requested()) return End();
        endsCommand_ = &endsCommand;
        Runtime::Step(FrameSeconds());
        endsCommand_ = nullptr;
        // Edges (down/up, typed text) were seen by this frame; the next frame's events and
        // the script's input build on a clean slate.
        Input::BeginFrame();
        ++framesRun_;
        return true;
    }

    void SetReadAfterCommand(FrameRead read) override { readAfter_ = read; }
    /// A script is driving the run: no idle sleeps (its input wakes no event wait).
    void SetScripted(bool on) { scripted_ = on; }

    /// The render phase of the running frame: draws it when something will read it.
    void RenderPhase() {
        // Asked every frame, so a reader's request is never left over for a later frame.
        bool wanted = FrameDemand::TakeFrameWanted();
        if (!options_.headless) {
            // A window shows only frames that differ from the one on screen.
            if (pacer_.ShouldDraw(wanted || forceDraw_)) Draw();
            return;
        }
        if (wanted || forceDraw_ || ReadLater()) Draw();
    }

    Vector2 ReferenceToScreen(Vector2 ref) const override {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        float s = std::min(w / App::kReferenceWidth, h / App::kReferenceHeight);
        return {(w - App::kReferenceWidth * s) * 0.5f + ref.x * s, (h - App::kReferenceHeight * s) * 0.5f + ref.y * s};
    }

    bool Screenshot(const std::string& path, std::string& error) override {
        if (framesRun_ == 0) {
            forceDraw_ = true;
            bool ran = RunFrame();
            forceDraw_ = false;
            if (!ran) {
                error = "no frame was rendered";
                return false;
            }
        }
        if (Capture(path)) return true;
        error = Cat("cannot write the screenshot '", path, "'");
        return false;
    }

    /// Writes the last frame; one that was not drawn (nothing foresaw the read) is drawn now.
    bool Capture(const std::string& path) {
#ifdef __EMSCRIPTEN__
        // The browser clears a canvas' drawing buffer once it is shown: draw it again to read it.
        drawnFrame_ = -1;
#endif
        if (drawnFrame_ != framesRun_ - 1) {
            RenderDevice::BeginFrame();
            RenderDevice::RenderFrame();
            drawnFrame_ = framesRun_ - 1;
        }
        return RenderDevice::Capture(path);
    }

    bool WriteState(const std::string& path, std::string& error) override { return StateSnapshot::Write(path, error); }

    long framesRun() const { return framesRun_; }
    bool ended() const { return ended_; }

private:
    bool End() {
        ended_ = true;
        return false;
    }

    // Whether what follows this frame reads it: a screenshot after the command it ends, or the
    // exit screenshot after the last frame of the run.
    bool ReadLater() const {
        bool exitShot = !options_.screenshot.empty();
        if (exitShot && options_.frames && framesRun_ + 1 == *options_.frames) return true;
        bool ends = !endsCommand_ || !*endsCommand_ || (*endsCommand_)();
        if (readAfter_ == FrameRead::Screenshot) return ends;
        // With --frames the run goes on after the script; the frame limit above finds its end.
        if (readAfter_ == FrameRead::EndOfScript) return exitShot && !options_.frames && ends;
        return false;
    }

    void Draw() {
        RenderDevice::BeginFrame();
        RenderDevice::RenderFrame();
        RenderDevice::Present();
        drawnFrame_ = framesRun_;
        if (!shownOnce_) {
            shownOnce_ = true;
            // Start-up timing tools wait for this line (exec to the first frame on screen).
            Log::Info("first frame shown");
            Texture::EndPrewarm();
#ifdef __EMSCRIPTEN__
            WebLoop::FirstFrameShown();
#endif
        }
        // The sound device and the game controllers are probed once the first frame is on
        // screen, so the window shows at once; music asked for meanwhile starts then. Headless
        // runs never open a sound device.
        if (!options_.headless) {
            AudioDevice::Open();
            EventPump::OpenControllers();
        }
    }

    float FrameSeconds() {
        if (options_.headless) return App::kHeadlessFrameSeconds;
        return static_cast<float>(pacer_.NextFrame(scripted_));
    }

    const AppOptions& options_;
    long framesRun_ = 0;
    long drawnFrame_ = -1;  // index of the last frame drawn
    bool ended_ = false;
    bool forceDraw_ = false;
    FrameRead readAfter_ = FrameRead::EndOfScript;
    const std::function<bool()>* endsCommand_ = nullptr;  // of the running frame
    bool scripted_ = false;
    bool shownOnce_ = false;
    WindowPacer pacer_;
};

int Usage(const std::string& message) {
    Log::Error(message);
    return 2;
}

std::string DeviceBlock() {
    return Cat("{\"language\":\"", Device::Language(), "\",\"vibrations\":", Device::VibrationCount(), "}");
}

void PrintHelp(const std::string& program) {
    ScriptCommands::RegisterBuiltins();
    std::string text = CommandLine::HelpText(program);
    text +=
        "\nScript commands (one a line; X Y in reference pixels of a 1280x720 view, origin\n"
        "bottom left, y up; '#' starts a comment):\n";
    for (const std::string& u : ScriptCommands::Usages()) text += "  " + u + "\n";
    text += "\nScenes:";
    for (const std::string& s : SceneManager::SceneNames()) text += " " + s;
    text += "\n\nExit codes: 0 fine, 1 a script command or start-up failed, 2 bad command line or script.\n";
    std::fputs(text.c_str(), stdout);
}

int ListResources() {
    for (const std::string& r : Resources::ListAll()) std::printf("%s\n", r.c_str());
    for (const std::string& s : Atlas::SpriteNames()) std::printf("%s\n", s.c_str());
    return 0;
}

// Reads and checks the script before anything starts, so a typo costs no run.
int LoadScript(const AppOptions& o, ScriptRunner& runner) {
    if (o.script.empty()) return 0;
    std::error_code ec;
    if (std::filesystem::is_directory(o.script, ec))
        return Usage(Cat("the script '", Excerpt(o.script), "' is a folder, not a file"));
    auto read = SafeFile::Read(o.script, SafeFile::kLayoutLimit, SafeFile::Owner::Player);
    if (read.missing()) return Usage(Cat("cannot read the script '", o.script, "': there is no such file"));
    if (!read.ok()) return Usage(Cat("cannot read the script: ", read.error));
    std::string error;
    if (!runner.Load(o.script, read.text, error)) return Usage(error);
    return 0;
}

void ApplyEnvironment(const AppOptions& o) {
    if (!o.dataDir.empty()) AppFolders::SetDataDir(o.dataDir);
    Device::Reset();
    if (!o.lang.empty()) Device::SetLanguage(o.lang);
    Device::SetHeadless(o.headless);
    if (o.seed) Random::Seed(*o.seed);
    if (o.headless) {
        // No window and no sound, whatever the environment says.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
}

#ifndef __EMSCRIPTEN__  // the browser's page has no end of run
// Frames after the script: up to --frames; without it, a window runs until closed and a
// headless run (or a scripted one) ends.
void RunRemainingFrames(const AppOptions& o, const AppConfig& config, MainLoop& loop) {
    bool keepGoing = o.frames || (!o.headless && o.script.empty());
    for (const auto& [flag, scene] : config.sceneForOption) keepGoing = keepGoing || o.extra.count(flag);
    while (keepGoing && loop.RunFrame()) {}
    if (loop.framesRun() == 0 && !loop.ended()) loop.RunFrame();
}

int WriteOutputs(const AppOptions& o, MainLoop& loop) {
    int code = 0;
    std::string error;
    if (!o.screenshot.empty()) {
        if (loop.framesRun() == 0) {
            Log::Error(Cat("--screenshot: no frame was rendered"));
            code = 1;
        } else if (!loop.Capture(o.screenshot)) {
            Log::Error(Cat("--screenshot: cannot write '", o.screenshot, "'"));
            code = 1;
        }
    }
    if (!o.state.empty() && !StateSnapshot::Write(o.state, error)) {
        Log::Error(Cat("--state: ", error));
        code = 1;
    }
    return code;
}
#endif

#ifdef __EMSCRIPTEN__
// The browser runs the frames from here on (platform/web/WebLoop): this returns, main returns,
// and the page keeps the loop, the scene and the start-up script.
int StartWebLoop(const AppOptions& o, const std::string& scene, ScriptRunner runner) {
    auto* loop = new MainLoop(o);  // lives as long as the page
    Runtime::AddHook(FramePhase::Render, [loop](float) { loop->RenderPhase(); });
    StateSnapshot::AddProvider("device", DeviceBlock);
    Time::Reset();
    Input::Reset();
    SceneManager::LoadSceneImmediate(scene);
    WebLoop::Start(*loop, std::move(runner));
    return 0;
}
#endif

// glibc raises its mmap threshold each time a large block is freed, so from then on pictures
// (3.7 MB at 1280x720) and other passing blocks are carved from the heap, and what they leave
// behind when freed stays in the process: memory then grows in picture-sized steps over a long
// session. With a fixed threshold every such block is mapped and goes back to the system when
// freed.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
}

// What glibc frees inside its heap keeps its pages: over a long session a scene's objects,
// texts and decoded files come and go in ever other sizes, holes in the heap fill with freed
// pages and the heap grows (a few MB over thousands of levels) while what is live stays the
// same. Once a new scene has drawn its first frame (its predecessor and the pictures it left
// are gone), the free pages go back to the system.
class FreedPages {
public:
#if defined(__GLIBC__)
    static constexpr int kFramesAfterLoad = 2;
#endif

    void Watch() {
        framesLeft_ = 0;
#if defined(__GLIBC__)
        listener_ = SceneManager::AddLoadedListener([this](const std::string&) { framesLeft_ = kFramesAfterLoad; });
        hook_ = Runtime::AddHook(FramePhase::EndOfFrame, [this](float) {
            if (framesLeft_ > 0 && --framesLeft_ == 0) malloc_trim(0);
        });
#endif
    }
    void Stop() {
        if (listener_ >= 0) SceneManager::RemoveLoadedListener(listener_);
        if (hook_ >= 0) Runtime::RemoveHook(hook_);
        listener_ = hook_ = -1;
    }

private:
    int listener_ = -1, hook_ = -1, framesLeft_ = 0;
};

int RunGame(const AppOptions& o, const AppConfig& config, ScriptRunner& runner) {
    KeepLargeBlocksMapped();
    std::string scene = o.scene.empty() ? config.defaultScene : o.scene;
    for (const auto& [flag, own] : config.sceneForOption)
        if (o.scene.empty() && o.extra.count(flag)) scene = own;
    if (!SceneManager::HasScene(scene)) {
        std::string known;
        for (const std::string& s : SceneManager::SceneNames()) known += " " + s;
        return Usage(Cat("unknown scene '", scene, "' (scenes:", known, ")"));
    }
#ifdef __EMSCRIPTEN__
    for (const std::string& desktopOnly : config.desktopOnlyScenes)
        if (scene == desktopOnly) {
            Log::Error(Cat("The scene ", scene, " is in the desktop build only; this browser build cannot show it."));
            return 1;
        }
#endif
    RenderConfig rc;
    rc.headless = o.headless;
    rc.width = App::kReferenceWidth;
    rc.height = App::kReferenceHeight;
    rc.title = config.title;
    rc.renderer = o.renderer == "software"      ? RendererChoice::Software
                  : o.renderer == "accelerated" ? RendererChoice::Accelerated
                                                : RendererChoice::Auto;
    // --window asks for a size (also headless); otherwise a window comes back as it was left.
    std::optional<WindowState::Saved> saved = o.headless || o.window ? std::nullopt : WindowState::Load();
    if (o.window) std::tie(rc.width, rc.height) = *o.window;
    else if (saved) rc.width = saved->width, rc.height = saved->height;
    const bool fullscreen = saved && saved->fullscreen;
    if (!o.headless) EarlyVideo::Start();  // first: a fullscreen run's desktop size reuses it
    // The art's bake is chosen from the size drawn at, once for the run (see ArtScale.h).
    ArtScale::Choose(rc, fullscreen, App::kReferenceWidth, App::kReferenceHeight);
    // Decoding the first frame's pictures is most of a window's start: it runs on worker threads
    // while the window and the renderer start (the GL driver alone takes tens of milliseconds).
    // Headless runs draw only frames something reads, so they decode nothing ahead.
    if (auto it = config.firstTextures.find(scene); !o.headless && it != config.firstTextures.end())
        Texture::Prewarm(it->second);
    if (!EventPump::Init()) return 1;
    if (o.headless) EventPump::OpenControllers();
    if (!RenderDevice::Init(rc)) {
        Log::Error(o.headless ? "the headless renderer could not start"
                              : "no window could be opened (no display?); try --headless");
        EarlyVideo::Stop();
        EventPump::Shutdown();
        return 1;
    }
    if (fullscreen) WindowState::SetFullscreen(true);
#ifdef __EMSCRIPTEN__
    return StartWebLoop(o, scene, std::move(runner));
#else
    MainLoop loop(o);
    int renderHook = Runtime::AddHook(FramePhase::Render, [&loop](float) { loop.RenderPhase(); });
    FreedPages freedPages;
    freedPages.Watch();
    StateSnapshot::AddProvider("device", DeviceBlock);
    // A run starts from a clean clock and input, so the same run gives the same frames.
    Time::Reset();
    Input::Reset();
    SceneManager::LoadSceneImmediate(scene);

    std::string error;
    loop.SetScripted(!o.script.empty());
    int code = runner.Run(loop, error);
    loop.SetScripted(false);
    if (code != 0) Log::Error(error);
    else RunRemainingFrames(o, config, loop);
    int outputs = WriteOutputs(o, loop);
    if (code == 0) code = outputs;
    if (code == 0) code = R().exitCode;

    if (!o.headless && !o.window) WindowState::Save();
    Runtime::Quit();
    Runtime::Reset();
    Runtime::RemoveHook(renderHook);
    freedPages.Stop();
    FrameDemand::Reset();
    AudioDevice::Close();
    RenderDevice::Shutdown();
    EarlyVideo::Stop();
    EventPump::Shutdown();
    return code;
#endif
}

int RunArgs(const std::vector<std::string>& args, const AppConfig& config) {
    std::string program = args.empty() ? "game" : args[0];
    CommandLineResult parsed = CommandLine::Parse({args.begin() + (args.empty() ? 0 : 1), args.end()});
    if (!parsed.ok()) return Usage(parsed.error);
    R().options = parsed.options;
    R().quitRequested = false;
    R().exitCode = 0;
    // Before anything is read: a signal during the start ends the game too.
    StopSignals::Install();
    if (R().options.help) {
        PrintHelp(program);
        return 0;
    }
    ScriptCommands::RegisterBuiltins();
    ScriptRunner runner;
    if (int code = LoadScript(R().options, runner)) return code;
    ApplyEnvironment(R().options);
    if (R().options.listResources) return ListResources();
    if (config.checkOptions)
        if (std::string why = config.checkOptions(R().options); !why.empty()) return Usage(why);
    // Two copies on one data folder would each write their whole progress and the last one
    // would win: the second copy says so and stops before it reads or writes anything.
    if (std::string why; !AppFolders::LockDataDir(why)) {
        Log::Error(why);
        return 1;
    }
    return RunGame(R().options, config, runner);
}

}  // namespace

int App::Run(const std::vector<std::string>& args, const AppConfig& config) {
#ifdef __EMSCRIPTEN__
    // A start that fails leaves no window to show why: the page shows the last error instead.
    WebLoop::WatchErrors();
    const int code = RunArgs(args, config);
    if (code != 0)
        WebLoop::Fatal(WebLoop::LastError().empty() ? Cat("the game stopped (code ", code, ")") : WebLoop::LastError());
    return code;
#else
    return RunArgs(args, config);
#endif
}

int App::Run(int argc, char** argv, const AppConfig& config) {
    std::vector<std::string> args(argv, argv + argc);
    return Run(args, config);
}

const AppOptions& App::options() { return R().options; }
void App::Quit() { R().quitRequested = true; }
void App::Quit(int exitCode) {
    R().quitRequested = true;
    R().exitCode = exitCode;
}

}  // namespace eng
