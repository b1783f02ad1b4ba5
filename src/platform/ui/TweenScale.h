#pragma once
// Tweens the local scale of its object.
#include "platform/core/Math.h"
#include "platform/ui/UITweener.h"

namespace eng {

class GameObject;

class TweenScale : public UITweener {
public:
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    Vector3 value() const;
    void SetValue(Vector3 v);
    /// Starts a scale tween on `go` from its current scale to `scale` (added when missing).
    static TweenScale* Begin(GameObject* go, float duration, Vector3 scale);

protected:
    void OnUpdate(float f, bool finished) override;
};

}  // namespace eng
