#pragma once
// The interface root of a scene: an object named "UI Root" scaled by 1/360, so one local unit
// is one reference pixel of a 720-pixel-high view, with its own camera that draws only the
// interface layer over the world.
#include <string>

#include "platform/core/Component.h"

namespace eng {

class Camera;
class GameObject;
class Transform;

class UIRoot : public Component {
public:
    static constexpr float kReferenceHeight = 720;
    static constexpr float kScale = 2.0f / kReferenceHeight;

    /// The root of the loaded scene, if one was made.
    static UIRoot* Get();
    /// The root of the loaded scene, made (with its camera) when there is none.
    static UIRoot* Ensure();
    /// A new interface object under `parent` (the root when null), in the interface layer.
    static GameObject* CreateChild(const std::string& name, Transform* parent = nullptr);
    /// True when `t` lies under an interface root.
    static bool IsUnderRoot(const Transform* t);

    Camera* camera() const { return camera_; }

    void Awake() override;
    void OnDestroy() override;

private:
    Camera* camera_ = nullptr;
};

}  // namespace eng
