#include "platform/core/Input.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace eng {
namespace {
constexpr int kButtons = 3;
struct State {
    Vector2 mouse;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    float scroll = 0;
    std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld{}, padDown{};
    Vector2 stick;
} g;
int g_w = 1280, g_h = 720;

size_t K(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

Vector2 Input::mousePosition() { return g.mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && g.held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && g.down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && g.up[b]; }
int Input::touchCount() { return static_cast<int>(g.touches.size()); }
Touch Input::GetTouch(int i) {
    return (i >= 0 && i < touchCount()) ? g.touches[static_cast<size_t>(i)] : Touch{};
}
bool Input::GetKey(KeyCode k) { return g.keyHeld[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return g.keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return g.keyUp[K(k)]; }
bool Input::shiftHeld() { return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift); }
bool Input::altHeld() { return GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt); }
bool Input::GetPadButton(PadButton b) { return b < PadButton::Count && g.padHeld[static_cast<size_t>(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return b < PadButton::Count && g.padDown[static_cast<size_t>(b)]; }
Vector2 Input::padStick() { return g.stick; }

bool Input::KeysFromChord(const std::string& chord, std::vector<KeyCode>& keys) {
    keys.clear();
    size_t start = 0;
    while (start <= chord.size()) {
        size_t plus = chord.find('+', start);
        std::string part = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        KeyCode k = KeyFromName(part);
        if (k == KeyCode::None) return false;
        keys.push_back(k);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return !keys.empty();
}

bool Input::BackPressed() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }
const std::string& Input::inputString() { return g.text; }
float Input::mouseScrollDelta() { return g.scroll; }
void Input::FeedScroll(float notches) { g.scroll += notches; }

KeyCode Input::KeyFromName(const std::string& name) {
    static const std::unordered_map<std::string, KeyCode> named = {
        {"Escape", KeyCode::Escape}, {"Back", KeyCode::Back}, {"Return", KeyCode::Return},
        {"Enter", KeyCode::Return}, {"Space", KeyCode::Space}, {"Backspace", KeyCode::Backspace},
        {"Delete", KeyCode::Delete}, {"Tab", KeyCode::Tab}, {"Up", KeyCode::Up},
        {"Down", KeyCode::Down}, {"Left", KeyCode::Left}, {"Right", KeyCode::Right},
        {"LeftShift", KeyCode::LeftShift}, {"LeftControl", KeyCode::LeftControl},
        {"LeftAlt", KeyCode::LeftAlt}, {"RightShift", KeyCode::RightShift}, {"RightControl", KeyCode::RightControl},
        {"RightAlt", KeyCode::RightAlt}, {"Shift", KeyCode::LeftShift}, {"Alt", KeyCode::LeftAlt}};
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(K(KeyCode::A) + static_cast<size_t>(c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(K(KeyCode::Alpha0) + static_cast<size_t>(c - '0'));
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(K(KeyCode::F1) + static_cast<size_t>(n - 1));
    }
    return KeyCode::None;
}

void Input::BeginFrame() {
    g.down = {};
    g.up = {};
    g.keyDown = {};
    g.keyUp = {};
    g.text.clear();
    g.scroll = 0;
    // Ended touches live for one frame, then leave; the others become stationary.
    std::erase_if(g.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : g.touches) t.phase = TouchPhase::Stationary;
}

void Input::ClearKeyEdges() {
    g.keyDown = {};
    g.keyUp = {};
    g.text.clear();
}

void Input::FeedPointer(int b, bool down, Vector2 pos) {
    g.mouse = pos;
    if (b < 0 || b >= kButtons) return;
    if (down && !g.held[b]) g.down[b] = true;
    if (!down && g.held[b]) g.up[b] = true;
    g.held[b] = down;
}

void Input::FeedPointerMove(Vector2 pos) { g.mouse = pos; }

void Input::FeedTouch(int id, TouchPhase phase, Vector2 pos) {
    auto it = std::find_if(g.touches.begin(), g.touches.end(), [&](const Touch& t) { return t.fingerId == id; });
    if (it == g.touches.end()) {
        if (phase != TouchPhase::Began) return;
        g.touches.push_back({id, pos, phase});
        return;
    }
    it->position = pos;
    it->phase = phase;
}

void Input::FeedKey(KeyCode k, bool down) {
    if (k == KeyCode::None) return;
    if (down && !g.keyHeld[K(k)]) g.keyDown[K(k)] = true;
    if (!down && g.keyHeld[K(k)]) g.keyUp[K(k)] = true;
    g.keyHeld[K(k)] = down;
}

void Input::FeedText(const std::string& utf8) { g.text += utf8; }

void Input::FeedPadButton(PadButton b, bool down) {
    if (b >= PadButton::Count) return;
    const size_t i = static_cast<size_t>(b);
    if (down && !g.padHeld[i]) g.padDown[i] = true;
    g.padHeld[i] = down;
}

void Input::FeedPadStick(Vector2 stick) { g.stick = stick; }

void Input::Reset() { g = State{}; }

int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
void Screen::SetSize(int w, int h) {
    g_w = std::max(1, w);
    g_h = std::max(1, h);
}

}  // namespace eng
