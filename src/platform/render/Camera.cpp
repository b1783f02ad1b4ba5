/*
 * Converts points between world, viewport and window pixels for orthographic cameras, and finds
 * the cameras to draw with. Conversions go through the viewport as the middle step: world to
 * camera local, to 0..1 of the view, then to pixels of the camera's rect, and the same way back.
 * Each camera adds itself to a list held by the current Context when constructed and leaves it
 * when destroyed. That list's order is creation order, which main() and all() rely on.
 */
#include "platform/render/Camera.h"
#include "platform/core/Context.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"

namespace eng {
namespace {

struct Cameras {
    std::vector<Camera*> value;
};
std::vector<Camera*>& Registry() { return Context::Current().Get<Cameras>().value; }

}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The rect is stored as fractions of the window, so the pixel size is worked out anew at each
    // call and follows a resized window.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Adding 0.5 before the cast rounds to the nearest pixel, so 719.6 becomes 720 and not 719.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

// A 720 pixel high viewport with orthographicSize 1 shows 2 units, which makes 360 pixels per
// unit.
float Camera::pixelsPerUnit() const {
    return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0.0f;
}

Matrix4x4 Camera::viewMatrix() const {
    // Scale of the camera object does not zoom the view; only orthographicSize does.
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1}).inverse();
}

// The view centre maps to 0.5. With orthographicSize 1, a local y of 0.5 gives 0.5 / 2 + 0.5 =
// 0.75. Depth passes through unscaled, which lets ViewportToWorldPoint undo the step.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = viewMatrix().MultiplyPoint(world);
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {local.x / (2 * halfW) + 0.5f, local.y / (2 * halfH) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector3 local{(vp.x - 0.5f) * 2 * halfW, (vp.y - 0.5f) * 2 * halfH, vp.z};
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1}).MultiplyPoint(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // A viewport without area maps everything to its corner, avoiding a division by zero.
    if (r.width <= 0 || r.height <= 0) return {0, 0, s.z};
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// A tagged camera wins even when an untagged one was created earlier, so the loop only remembers
// the first active camera and keeps looking.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::all() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort must be stable: cameras of equal depth keep their creation order, and with it which
    // one draws on top.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// For a 16:9 target, a 2560x1080 window has aspect 2.37, so w = 1.778 / 2.37 = 0.75 with bars of
// 0.125 on each side. A 1024x768 window gives h = 0.75 in the same way.
Rect Camera::FitViewport(float targetAspect, int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0 || targetAspect <= 0) return {0, 0, 1, 1};
    float screenAspect = static_cast<float>(screenW) / static_cast<float>(screenH);
    if (screenAspect > targetAspect) {  // too wide: bars left and right
        float w = targetAspect / screenAspect;
        return {(1 - w) * 0.5f, 0, w, 1};
    }
    float h = screenAspect / targetAspect;  // too tall: bars top and bottom
    return {0, (1 - h) * 0.5f, 1, h};
}

}  // namespace eng
