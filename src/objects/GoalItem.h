#pragma once
// The goal basket: a floor, two walls (tagged "Goal"), a trigger zone inside tagged "Goal" that
// counts the goal, and a picture that wears the equipped basket skin. Sized from the level's
// goal width and height; the basket's origin is the middle of its floor.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class BoxCollider;
class GameObject;
class MeshRenderer;
}  // namespace eng

class GoalItem : public eng::Component {
public:
    static constexpr float kWallThickness = 0.02f;

    eng::Ref<eng::GameObject> bottom;
    eng::Ref<eng::GameObject> left;
    eng::Ref<eng::GameObject> right;
    eng::Ref<eng::BoxCollider> GoalTrigger;
    float sizeWidth = 0.15f;
    float sizeHeight = 0.2f;
    eng::Ref<eng::GameObject> quad;
    eng::Ref<eng::MeshRenderer> mesh;

    /// Moves the basket to `world` and sizes it: inner width `witdh`, wall height `height`.
    void SetGoalItem(eng::Vector3 world, float witdh, float height);
    /// Sizes a basket's parts for inner width `W` and wall height `H`, the picture at local
    /// depth `quadZ` (the play basket draws it at -1, the editor's at 0).
    static void LayOut(eng::GameObject* bottom, eng::GameObject* left, eng::GameObject* right,
                       eng::BoxCollider* trigger, eng::GameObject* quad, float W, float H, float quadZ);
    /// The picture takes the equipped basket skin's material.
    void SetSkin();
    /// Material of basket skin `index` (-1: the default basket).
    static std::string SkinMaterial(int index);
    /// The material path SetSkin gave the picture last ("" before).
    const std::string& skinPath() const { return skinPath_; }

private:
    std::string skinPath_;
};
