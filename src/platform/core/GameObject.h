#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components. Objects are owned
// by the runtime; Destroy takes effect at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace eng {

class GameObject : public Object {
public:
    /// Makes a new active object under `parent` (the scene root when null).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    /// True from Destroy until the object is gone at the end of the frame.
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Attaches a component made where its type is known (Singleton's out-of-line lookup).
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Collect(out, includeInactive, true);
        return out.empty() ? nullptr : out.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Collect(out, includeInactive, false);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Removes the object (and its children) at the end of the frame.
    static void Destroy(GameObject* obj);
    /// Removes one component at the end of the frame.
    static void Destroy(Component* c);
    /// Keeps a root object (the root of `obj`) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    /// The first active object with this name, in hierarchy order.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    /// Every component of type T in the loaded objects, active ones only unless asked.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    static std::vector<GameObject*> RootObjects();

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string n) : name(std::move(n)), transform_(this) {}
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                    if (firstOnly) return;
                }
        for (Transform* ch : transform_.children()) {
            ch->gameObject()->Collect(out, includeInactive, firstOnly);
            if (firstOnly && !out.empty()) return;
        }
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool persistent_ = false;  // survives scene loads (roots only)
};

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : RootObjects())
        if (!root->destroying_) root->Collect(out, includeInactive, false);
    return out;
}

/// Shorthands used by game code.
inline void Destroy(GameObject* obj) { GameObject::Destroy(obj); }
inline void Destroy(Component* c) { GameObject::Destroy(c); }

/// Adds `child` under `parent` the way interface code expects: it takes the parent's layer and
/// its local position, rotation and scale are reset.
GameObject* AddChild(GameObject* parent, GameObject* child);

}  // namespace eng
