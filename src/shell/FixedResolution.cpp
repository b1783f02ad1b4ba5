#include "shell/FixedResolution.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"

bool FixedResolution::Letterbox(int W, int H, const eng::Rect& r, eng::Rect& mapped, eng::Rect& bar1, eng::Rect& bar2) {
    mapped = r;
    // Real proportions: a window twice as wide as high (or wider) still needs its side bars.
    if (W <= 0 || H <= 0) return false;
    // The window measured in 16:9 units; the larger quotient marks the side with room to spare.
    // For 2000 x 900, a = 125 and b = 100, so c = 0.1 and d = 0.8: the picture gets the middle 80%
    // of the width and each bar 10%.
    float a = static_cast<float>(W) / 16.0f, b = static_cast<float>(H) / 9.0f;
    if (a > b) {
        float c = (a - b) * 0.5f / a, d = 1 - 2 * c;
        mapped = {c + d * r.x, r.y, d * r.width, r.height};
        bar1 = {0, 0, c, 1};
        bar2 = {1 - c, 0, c, 1};
        return true;
    }
    if (a < b) {
        float e = (b - a) * 0.5f / b, f = 1 - 2 * e;
        mapped = {r.x, e + f * r.y, r.width, f * r.height};
        bar1 = {0, 0, 1, e};
        bar2 = {0, 1 - e, 1, e};
        return true;
    }
    return false;
}

void FixedResolution::Start() {
    // The cameras present when the scene starts, before the bars exist.
    for (eng::Camera* cam : eng::Camera::all()) cameras_.push_back({cam, cam->rect});
    Apply();
}

void FixedResolution::Update() {
    if (eng::Screen::width() != appliedW_ || eng::Screen::height() != appliedH_) Apply();
}

eng::Camera* FixedResolution::MakeBar(int index) {
    if (eng::Camera* existing = bars_[index].get()) return existing;
    eng::GameObject* go = m_objBackScissor ? m_objBackScissor.Instantiate(transform()) : nullptr;
    eng::Camera* cam = go ? go->GetComponentInChildren<eng::Camera>(true) : nullptr;
    if (!cam) {
        // A template without a camera cannot serve as a bar, so its copy is dropped and the plain
        // one is built instead.
        if (go) eng::GameObject::Destroy(go);
        go = eng::GameObject::Create("BackScissor", transform());
        cam = go->AddComponent<eng::Camera>();
        // Draws no objects, only its clear colour.
        cam->cullingMask = 0;
        cam->clearFlags = eng::CameraClearFlags::SolidColor;
        cam->backgroundColor = eng::Color::black();
        cam->depth = 100;
    }
    go->transform()->localScale = eng::Vector3::one();
    bars_[index] = cam;
    return cam;
}

void FixedResolution::LateUpdate() {
    // The backdrop follows the field camera (a screen shake moves it) after every move of the frame.
    eng::Camera* field = FieldCamera();
    eng::Camera* back = backdrop_.get();
    if (!field || !back || !back->gameObject()->activeSelf()) return;
    eng::Transform* t = back->transform();
    t->SetPosition(field->transform()->position());
    t->SetRotation(field->transform()->rotation());
    // Same pixels per world unit as the field, so the scenery meets the field's edges exactly.
    const float fieldPixels = field->pixelRect().height;
    if (fieldPixels > 0) back->orthographicSize = field->orthographicSize * static_cast<float>(appliedH_) / fieldPixels;
}

eng::Camera* FixedResolution::FieldCamera() const {
    eng::Camera* own = gameObject()->GetComponent<eng::Camera>();
    if (!own || m_objBackScissor) return nullptr;
    for (const Original& o : cameras_)
        if (o.camera.get() == own) return o.rect == eng::Rect{0, 0, 1, 1} ? own : nullptr;
    return nullptr;
}

void FixedResolution::ShowBackdrop(bool on) {
    eng::Camera* back = backdrop_.get();
    if (!on) {
        if (back) back->gameObject()->SetActive(false);
        return;
    }
    eng::Camera* field = FieldCamera();
    if (!back) {
        eng::GameObject* go = eng::GameObject::Create("Backdrop Camera");
        back = go->AddComponent<eng::Camera>();
        back->cullingMask = eng::LayerBit(kBackdropLayer);
        back->clearFlags = eng::CameraClearFlags::SolidColor;
        backdrop_ = back;
    }
    back->backgroundColor = field->backgroundColor;
    back->depth = field->depth - 1;  // under the field, which clears and draws its own part
    back->gameObject()->SetActive(true);
    LateUpdate();
}

void FixedResolution::ShowBars(bool on, const eng::Rect& bar1, const eng::Rect& bar2) {
    if (!on) {
        for (auto& bar : bars_)
            if (eng::Camera* cam = bar.get()) cam->gameObject()->SetActive(false);
        return;
    }
    eng::Rect rects[2] = {bar1, bar2};
    for (int i = 0; i < 2; ++i) {
        eng::Camera* cam = MakeBar(i);
        cam->gameObject()->SetActive(true);
        cam->rect = rects[i];
    }
}

void FixedResolution::Apply() {
    appliedW_ = eng::Screen::width();
    appliedH_ = eng::Screen::height();
    eng::Rect mapped, bar1, bar2;
    bool boxed = false;
    for (Original& o : cameras_) {
        eng::Camera* cam = o.camera.get();
        if (!cam) continue;
        boxed = Letterbox(appliedW_, appliedH_, o.rect, mapped, bar1, bar2);
        cam->rect = mapped;
    }
    if (cameras_.empty()) boxed = Letterbox(appliedW_, appliedH_, {0, 0, 1, 1}, mapped, bar1, bar2);
    const bool scenery = boxed && FieldCamera() != nullptr;
    ShowBackdrop(scenery);
    ShowBars(boxed && !scenery, bar1, bar2);
}
