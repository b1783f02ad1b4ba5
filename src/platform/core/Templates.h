#pragma once
// Templates ("prefabs"): factory functions registered by name that build an object tree.
// Instantiating one builds it under a parent and awakens it as one unit.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Transform;

class Templates {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& name, Factory f);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    /// Builds template `name` under `parent`; null (and a log line) when unknown.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

/// A template reference held in a component field, set in the scene.
struct Prefab {
    std::string name;
    Prefab() = default;
    Prefab(std::string n) : name(std::move(n)) {}  // NOLINT: set from a name
    Prefab(const char* n) : name(n) {}             // NOLINT
    explicit operator bool() const { return !name.empty(); }
    GameObject* Instantiate(Transform* parent = nullptr) const;
};

}  // namespace eng
