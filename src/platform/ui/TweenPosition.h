#pragma once
// Tweens the position of its object: local position, or world position with worldSpace.
#include "platform/core/Math.h"
#include "platform/ui/UITweener.h"

namespace eng {

class GameObject;

class TweenPosition : public UITweener {
public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    Vector3 value() const;
    void SetValue(Vector3 v);
    /// Starts a move of `go` from where it is to `pos` (added when missing).
    static TweenPosition* Begin(GameObject* go, float duration, Vector3 pos, bool worldSpace = false);

protected:
    void OnUpdate(float f, bool finished) override;
};

}  // namespace eng
