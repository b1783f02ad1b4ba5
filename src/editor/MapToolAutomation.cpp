#include "editor/MapToolAutomation.h"

#include <chrono>
#include <thread>

#include "data/JsonDataManager.h"
#include "editor/Ball_mt.h"
#include "editor/Cannon_mt.h"
#include "editor/Goal_mt.h"
#include "editor/MapToolManager.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/storage/JsonWriter.h"

namespace {

// The gate shared by the aim and shoot commands: an editor must exist, be in TEST mode and have no
// shot under way. The tool pointer is usable only when this returns true; otherwise error says
// what to click or what is missing.
bool ReadyToShoot(MapToolManager*& tool, std::string& error) {
    tool = MapToolManager::Instance;
    if (!tool) {
        error = "the editor is not running";
        return false;
    }
    if (tool->toolState != TOOL_STATE::TEST) {
        error = "the editor is not in TEST mode (click ToolChangeButton)";
        return false;
    }
    if (tool->bShot) {
        error = "a test shot is under way (click ResetBallButton)";
        return false;
    }
    return true;
}

// Writes a world point together with its place in reference pixels, so a script can aim a click at
// an object straight from the snapshot.
void Point(eng::JsonWriter& w, const char* key, eng::Vector3 p) {
    float rx = 0, ry = 0;
    MapToolAutomation::ReferenceOf(p.x, p.y, rx, ry);
    w.Key(key);
    w.BeginObject();
    w.Key("x").Float(p.x);
    w.Key("y").Float(p.y);
    w.Key("screenX").Float(rx);
    w.Key("screenY").Float(ry);
    w.EndObject();
}

// Runs frames until the editor has no readout pending, the time limit passes or the host ends. It
// only waits: the result itself is read from the snapshot's solvability entry.
eng::ScriptResult Readout(const std::vector<std::string>& args, eng::ScriptHost& host) {
    using Clock = std::chrono::steady_clock;
    // The limit is in real seconds on a steady clock, so neither game time nor a change of the
    // system clock affects it.
    const double limit = std::stod(args.at(0));
    const auto start = Clock::now();
    // One frame first, so an edit made by the previous command has been seen.
    if (!host.RunFrame()) return eng::ScriptResult::Ended();
    while (true) {
        // Looked up again on each pass, because the frame just run may have destroyed the editor.
        MapToolManager* tool = MapToolManager::Instance;
        if (!tool) return eng::ScriptResult::Fail("editor-readout: the editor is not running");
        // Tested before the time limit, so a readout that has finished succeeds even when the
        // limit has just passed.
        if (!tool->ReadoutPending()) return eng::ScriptResult::Ok();
        if (std::chrono::duration<double>(Clock::now() - start).count() > limit)
            return eng::ScriptResult::Fail("editor-readout: no readout within " + args.at(0) + " s");
        // The check runs in real time in another process: leave it the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!host.RunFrame()) return eng::ScriptResult::Ended();
    }
}

}  // namespace

// Scales the camera's screen point to 1280 x 720: in a 1920 x 1080 window, pixel (960, 540)
// becomes (640, 360). Without a main camera or with an empty screen, both results are 0, which
// can't be told apart from the bottom left corner.
void MapToolAutomation::ReferenceOf(float x, float y, float& rx, float& ry) {
    rx = ry = 0;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vector3 s = cam->WorldToScreenPoint({x, y, 0});
    const int w = eng::Screen::width(), h = eng::Screen::height();
    // Guards the divisions below.
    if (w <= 0 || h <= 0) return;
    rx = s.x / static_cast<float>(w) * 1280.0f;
    ry = s.y / static_cast<float>(h) * 720.0f;
}

std::string MapToolAutomation::SnapshotJson(const MapToolManager& t) {
    eng::JsonWriter w;
    w.BeginObject();
    w.Key("toolState").Int(static_cast<int>(t.toolState));
    w.Key("SaveIndex").Int(t.SaveIndex);
    w.Key("CannonDir").Int(static_cast<int>(t.CannonDir));
    w.Key("objectState").Int(static_cast<int>(t.objectState));
    w.Key("blockState").Int(static_cast<int>(t.blockState));
    int blocks = 0, cookies = 0;
    // Null entries are left out of the count, so the numbers are those of live objects and may be
    // smaller than the lists.
    for (BlockBase* b : eng::Pointers(t.blocks)) blocks += b != nullptr;
    for (CookieObject* c : eng::Pointers(t.cookies)) cookies += c != nullptr;
    w.Key("blocks").Int(blocks);
    w.Key("cookies").Int(cookies);
    w.Key("angle").Float(t.angle);
    w.Key("bShot").Bool(t.bShot);
    w.Key("TotalShot").Int(t.TotalShot);
    w.Key("TotalPoint").Int(t.TotalPoint);
    w.Key("crashPoint").Int(t.crashPoint);
    w.Key("goals").Int(t.goalsScored);
    w.Key("CrashList").Int(static_cast<std::int64_t>(t.CrashList.size()));
    w.Key("undoSteps").Int(static_cast<std::int64_t>(t.history().undoSteps()));
    w.Key("redoSteps").Int(static_cast<std::int64_t>(t.history().redoSteps()));
    w.Key("status").String(t.status());
    w.Key("saveFile").String(JsonDataManager::Instance()->SaveFilePath().string());
    // The cannon, ball and goal keys are absent, not null, when the object doesn't exist.
    if (t.cannon) Point(w, "cannon", t.cannon->transform()->position());
    if (t.ball) Point(w, "ball", t.ball->transform()->position());
    if (t.goal) Point(w, "goal", t.goal->transform()->position());
    // The key is written here and the readout supplies its value; the two calls must stay together
    // for the JSON to be well formed.
    w.Key("solvability");
    t.readout().Write(w, t.ReadoutPending());
    w.EndObject();
    return w.Take();
}

// Each entry gives a usage text, the argument kinds and the code to run.
void MapToolAutomation::Register() {
    eng::ScriptCommands::Register("type",
                                  {"type TEXT", "r", [](const std::vector<std::string>& args, eng::ScriptHost& host) {
                                       // Text for the selected field, as the keyboard's text input gives it.
                                       eng::Input::FeedText(args.at(0));
                                       return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
                                   }});
    eng::ScriptCommands::Register(
        "editor-aim", {"editor-aim DEGREES", "n", [](const std::vector<std::string>& args, eng::ScriptHost& host) {
                           MapToolManager* tool = nullptr;
                           std::string error;
                           // The refusal is prefixed with the command's name, since ReadyToShoot
                           // doesn't know which command asked.
                           if (!ReadyToShoot(tool, error)) return eng::ScriptResult::Fail("editor-aim: " + error);
                           tool->SetAngle(std::stof(args.at(0)));
                           return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
                       }});
    eng::ScriptCommands::Register("editor-shoot",
                                  {"editor-shoot", "", [](const std::vector<std::string>&, eng::ScriptHost& host) {
                                       MapToolManager* tool = nullptr;
                                       std::string error;
                                       if (!ReadyToShoot(tool, error))
                                           return eng::ScriptResult::Fail("editor-shoot: " + error);
                                       // Takes the same call as the Shoot button, so a scripted
                                       // shot behaves like a clicked one.
                                       tool->ShotBall(nullptr);
                                       return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
                                   }});
    eng::ScriptCommands::Register(
        "editor-aim-best",
        {"editor-aim-best", "", [](const std::vector<std::string>&, eng::ScriptHost& host) {
             MapToolManager* tool = nullptr;
             std::string error;
             if (!ReadyToShoot(tool, error)) return eng::ScriptResult::Fail("editor-aim-best: " + error);
             // BestAim is asked for only when the status is Clearable; with other results there is
             // no clearing window to aim into.
             if (tool->readout().status != SolvabilityReadout::Status::Clearable)
                 return eng::ScriptResult::Fail("editor-aim-best: the readout has no clearing window");
             tool->SetAngle(tool->readout().BestAim());
             return host.RunFrame() ? eng::ScriptResult::Ok() : eng::ScriptResult::Ended();
         }});
    eng::ScriptCommands::Register("editor-readout", {"editor-readout SECONDS", "n", Readout});
    // Gives an empty string while no editor is running.
    eng::StateSnapshot::AddProvider("editor", []() -> std::string {
        MapToolManager* tool = MapToolManager::Instance;
        return tool ? SnapshotJson(*tool) : std::string();
    });
}
