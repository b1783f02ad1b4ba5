#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"

namespace eng {

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return Runtime::NewObject(name, parent); }

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes: under an inactive parent it is false both before and
    // after, so Runtime can tell nothing really switched.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    Runtime::ActiveChanged(this, was);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set first so that OnAttached can already use gameObject(); raw is needed
    // because the move empties c.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    raw->OnAttached();
    Runtime::ComponentAdded(raw);
}

void GameObject::Destroy(GameObject* obj) {
    if (obj) Runtime::RequestDestroy(obj);
}

void GameObject::Destroy(Component* c) {
    if (c) Runtime::RequestDestroy(c);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    obj->transform()->root()->gameObject()->persistent_ = true;
}

std::vector<GameObject*> GameObject::RootObjects() {
    std::vector<GameObject*> out;
    for (Transform* t : Runtime::RootTransforms()) out.push_back(t->gameObject());
    return out;
}

static GameObject* FindIn(Transform* t, const std::string& name, const std::string* tag) {
    GameObject* o = t->gameObject();
    // Skips the whole subtree, so children of an inactive or dying object are not found either.
    if (!o->activeSelf() || o->isDestroying()) return nullptr;
    // A non-null tag replaces the name test; parents are tested before their children.
    if (tag ? o->tag == *tag : o->name == name) return o;
    for (Transform* c : t->children())
        if (GameObject* f = FindIn(c, name, tag)) return f;
    return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    for (Transform* t : Runtime::RootTransforms())
        if (GameObject* f = FindIn(t, name, nullptr)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (Transform* t : Runtime::RootTransforms())
        if (GameObject* f = FindIn(t, {}, &tag)) return f;
    return nullptr;
}

GameObject* AddChild(GameObject* parent, GameObject* child) {
    if (!child) return nullptr;
    child->transform()->SetParent(parent ? parent->transform() : nullptr, false);
    // Only the child itself takes the layer; its own descendants keep theirs.
    if (parent) child->layer = parent->layer;
    child->transform()->localPosition = Vector3::zero();
    child->transform()->localRotation = Quaternion::identity();
    child->transform()->localScale = Vector3::one();
    return child;
}

}  // namespace eng
