#include "platform/app/ScriptCommands.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/app/WindowState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include "platform/ui/UICamera.h"

namespace eng {
namespace {

// Code, not state: the commands the program's modules register at start, shared by every
// context. Registration may come from several threads at once (one context per thread).
std::map<std::string, ScriptCommand>& Table() {
    static std::map<std::string, ScriptCommand> table;
    return table;
}
std::recursive_mutex& TableMutex() {
    static std::recursive_mutex m;
    return m;
}

float Num(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

ScriptResult Frames(ScriptHost& host, long n) {
    for (long i = 0; i < n; ++i)
        if (!host.RunCommandFrame([&] { return i == n - 1; })) return ScriptResult::Ended();
    return ScriptResult::Ok();
}

// Game time; while the clock is stopped (a pausing popup) real time counts instead, so a
// paused game cannot hang a script.
ScriptResult Wait(const std::vector<std::string>& a, ScriptHost& host) {
    const double seconds = Num(a[0]);
    double passed = 0;
    // Waits compare with a small epsilon, or 0.5 s at 60 fps would end a frame late.
    auto reached = [&](double add) { return passed + add >= seconds - 1e-4; };
    while (!reached(0)) {
        // Asked before the frame is over, when the clock's scale may still change: a frame that
        // could end the wait either way counts as its last.
        auto mayEnd = [&] { return reached(Time::deltaTime()) || reached(Time::unscaledDeltaTime()); };
        if (!host.RunCommandFrame(mayEnd)) return ScriptResult::Ended();
        passed += Time::timeScale() > 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
    }
    return ScriptResult::Ok();
}

Vector2 Point(const std::vector<std::string>& a, const ScriptHost& host) {
    return host.ReferenceToScreen({Num(a[0]), Num(a[1])});
}

ScriptResult Press(const std::vector<std::string>& a, ScriptHost& host) {
    Input::FeedPointer(0, true, Point(a, host));
    return Frames(host, 1);
}

ScriptResult Move(const std::vector<std::string>& a, ScriptHost& host) {
    Input::FeedPointerMove(Point(a, host));
    return Frames(host, 1);
}

ScriptResult Release(const std::vector<std::string>&, ScriptHost& host) {
    if (!Input::GetMouseButton(0)) return ScriptResult::Fail("release without a press");
    Input::FeedPointer(0, false, Input::mousePosition());
    return Frames(host, 1);
}

ScriptResult Click(const std::vector<std::string>& a, ScriptHost& host) {
    // Several objects may share a name ("CloseButton"): the topmost clickable one is the one
    // a player would tap.
    GameObject* obj = UICamera::FindClickable(a[0]);
    if (!obj) obj = GameObject::Find(a[0]);
    if (!obj) return ScriptResult::Fail(Cat("no active object named '", a[0], "'"));
    std::string why;
    if (!UICamera::SimulateClick(obj, &why))
        return ScriptResult::Fail(Cat("'", a[0], "' cannot be clicked", why.empty() ? "" : ": ", why));
    return Frames(host, 1);
}

// F11 or Alt+Enter, which the window takes for itself (as it does from the keyboard).
bool IsFullscreenChord(const std::vector<KeyCode>& keys) {
    if (keys.empty()) return false;
    const KeyCode last = keys.back();
    const bool alt = std::any_of(keys.begin(), keys.end() - 1,
                                 [](KeyCode k) { return k == KeyCode::LeftAlt || k == KeyCode::RightAlt; });
    return last == KeyCode::F11 || (last == KeyCode::Return && alt);
}

ScriptResult Key(const std::vector<std::string>& a, ScriptHost& host) {
    // "LeftShift+Left": the keys before the last are held while the last is tapped.
    std::vector<KeyCode> keys;
    Input::KeysFromChord(a[0], keys);
    if (IsFullscreenChord(keys)) {
        WindowState::ToggleFullscreen();
        return Frames(host, 1);
    }
    for (KeyCode k : keys) Input::FeedKey(k, true);
    ScriptResult r = Frames(host, 1);
    // The release is seen by the next frame, like a real key tap.
    for (KeyCode k : keys) Input::FeedKey(k, false);
    return r;
}

ScriptResult Screenshot(const std::vector<std::string>& a, ScriptHost& host) {
    std::string error;
    if (!host.Screenshot(a[0], error)) return ScriptResult::Fail(error);
    return ScriptResult::Ok();
}

ScriptResult State(const std::vector<std::string>& a, ScriptHost& host) {
    std::string error;
    if (!host.WriteState(a[0], error)) return ScriptResult::Fail(error);
    return ScriptResult::Ok();
}

constexpr float kMaxWaitSeconds = 86400.0f;

}  // namespace

void ScriptCommands::Register(const std::string& name, ScriptCommand command) {
    std::lock_guard lock(TableMutex());
    Table()[name] = std::move(command);
}

void ScriptCommands::Unregister(const std::string& name) {
    std::lock_guard lock(TableMutex());
    Table().erase(name);
}

const ScriptCommand* ScriptCommands::Find(const std::string& name) {
    std::lock_guard lock(TableMutex());
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptCommands::Usages() {
    std::lock_guard lock(TableMutex());
    std::vector<std::string> out;
    for (const auto& [name, c] : Table()) out.push_back(c.usage);
    return out;
}

void ScriptCommands::RegisterBuiltins() {
    std::lock_guard lock(TableMutex());
    auto add = [](const char* name, const char* usage, const char* args, ScriptHandler h) {
        if (!Find(name)) Register(name, {usage, args, std::move(h)});
    };
    add("wait", "wait SECONDS", "n", Wait);
    // A wait longer than a day is a typo, not a plan (1e30 would never end).
    Table()["wait"].check = [](const std::vector<std::string>& a) -> std::string {
        const float s = std::strtof(a[0].c_str(), nullptr);
        if (s < 0 || s > kMaxWaitSeconds)
            return Cat("wait takes 0 to ", kMaxWaitSeconds, " seconds, not ", Excerpt(a[0]));
        return {};
    };
    add("frames", "frames N", "c",
        [](const std::vector<std::string>& a, ScriptHost& host) { return Frames(host, std::atol(a[0].c_str())); });
    add("press", "press X Y", "nn", Press);
    add("move", "move X Y", "nn", Move);
    add("release", "release", "", Release);
    add("click", "click OBJECTNAME", "r", Click);
    add("key", "key NAME", "k", Key);
    add("screenshot", "screenshot FILE", "r", Screenshot);
    add("state", "state FILE", "r", State);
}

}  // namespace eng
