#pragma once
// The editor's basket: the play basket's parts and sizing (picture at depth 0), re-sized every
// frame from sizeWidth and sizeHeight so a size typed in shows at once, and draggable in the
// editor's scene only. No skin.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {
class BoxCollider;
class GameObject;
}  // namespace eng

class Goal_mt : public eng::Component, public eng::UIEventHandler {
public:
    eng::Ref<eng::GameObject> bottom;
    eng::Ref<eng::GameObject> left;
    eng::Ref<eng::GameObject> right;
    eng::Ref<eng::BoxCollider> GoalTrigger;
    float sizeWidth = 0.15f;
    float sizeHeight = 0.2f;
    eng::Ref<eng::GameObject> quad;

    void Update() override;
    void SetGoalItem(eng::Vector3 world, float witdh, float height);
    void SetPosition(eng::Vector3 world);
    void OnDrag(eng::Vector2 delta) override;

private:
    void LayOut();
};
