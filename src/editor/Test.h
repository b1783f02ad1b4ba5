#pragma once
// A drag-to-turn diagnostic: a horizontal drag turns the target (or this object) about the
// vertical axis, half a degree per pixel times `speed`, and the press ends without a click.
#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {
class Transform;
}

class Test : public eng::Component, public eng::UIEventHandler {
public:
    eng::Transform* target = nullptr;
    float speed = 1.0f;
    eng::Transform* mTrans = nullptr;

    void Start() override;
    void OnDrag(eng::Vector2 delta) override;
};
