/*
 * Converts positions through two cameras: the main one maps pixels to the field's plane at z = 0,
 * the interface one maps an object to pixels.
 */
#include "editor/EditorPointer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"

eng::Vector3 EditorPointer::World() { return WorldAt(eng::Input::mousePosition()); }

eng::Vector3 EditorPointer::WorldAt(eng::Vector2 screen) {
    eng::Camera* cam = eng::Camera::main();
    // Without a main camera this gives the origin, while OverField gives false, so a drop that
    // checks OverField first places nothing.
    if (!cam) return {};
    eng::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    return w;
}

bool EditorPointer::OverField(eng::Vector2 screen) {
    eng::Camera* cam = eng::Camera::main();
    return cam && cam->pixelRect().Contains(screen);
}

eng::Vector2 EditorPointer::ScreenOfInterface(const eng::GameObject* go) {
    eng::UIRoot* root = eng::UIRoot::Get();
    if (!root || !root->camera() || !go) return {};
    eng::Vector3 s = root->camera()->WorldToScreenPoint(go->transform()->position());
    return {s.x, s.y};
}
