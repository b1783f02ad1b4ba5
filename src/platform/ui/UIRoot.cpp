/*
 * Keeps one interface root in a slot of the current context and builds it on demand, together with
 * the camera that draws it. Get searches the scene when the slot is empty, and Ensure creates a
 * root when that search fails. CreateChild without a parent goes through Ensure, so it can bring
 * the whole root into being. Awake fills the slot and OnDestroy empties it.
 */
#include "platform/ui/UIRoot.h"
#include "platform/core/Context.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/ui/UICamera.h"

namespace eng {
namespace {
struct RootSlot {
    Ref<UIRoot> value;
};
Ref<UIRoot>& RootOf() { return Context::Current().Get<RootSlot>().value; }
}  // namespace

UIRoot* UIRoot::Get() {
    if (UIRoot* r = RootOf().get()) return r;
    RootOf() = GameObject::FindObjectOfType<UIRoot>(true);
    return RootOf().get();
}

UIRoot* UIRoot::Ensure() {
    if (UIRoot* r = Get()) return r;
    GameObject* go = GameObject::Create("UI Root");
    go->layer = kInterfaceLayer;
    go->transform()->localScale = {kScale, kScale, kScale};
    auto* root = go->AddComponent<UIRoot>();
    RootOf() = root;
    root->Awake();  // the camera must exist before anything is placed under the root
    return root;
}

void UIRoot::Awake() {
    // Ensure calls Awake by hand, so a repeated call must stop here or the root would get a second
    // camera.
    if (camera_) return;
    RootOf() = this;
    UICamera::Install();
    GameObject* camObj = GameObject::Create("UICamera", transform());
    camObj->layer = kInterfaceLayer;
    // Far enough in front of every widget (larger z is farther).
    camObj->transform()->localPosition = {0, 0, -1000};
    camera_ = camObj->AddComponent<Camera>();
    // 720 local units times kScale make 2 world units, the full view height; this is half of it.
    camera_->orthographicSize = 1;
    camera_->depth = 10;
    camera_->cullingMask = LayerBit(kInterfaceLayer);
    camera_->clearFlags = CameraClearFlags::Depth;
}

void UIRoot::OnDestroy() {
    // A root that is not the remembered one must leave the slot alone.
    if (RootOf().get() == this) RootOf().reset();
}

GameObject* UIRoot::CreateChild(const std::string& name, Transform* parent) {
    if (!parent) parent = Ensure()->transform();
    GameObject* go = GameObject::Create(name, parent);
    go->layer = kInterfaceLayer;
    return go;
}

bool UIRoot::IsUnderRoot(const Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->GetComponent<UIRoot>()) return true;
    return false;
}

}  // namespace eng
