/*
 * Scales an object by writing an unclamped blend of from and to into its local scale.
 */
#include "platform/ui/TweenScale.h"

#include "platform/core/GameObject.h"

namespace eng {

Vector3 TweenScale::value() const { return transform()->localScale; }
void TweenScale::SetValue(Vector3 v) { transform()->localScale = v; }
void TweenScale::OnUpdate(float f, bool) { SetValue(Vector3::LerpUnclamped(from, to, f)); }

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vector3 scale) {
    auto* tw = go->GetComponent<TweenScale>();
    if (!tw) tw = go->AddComponent<TweenScale>();
    // Taken from the object, not from the old target, so restarting in mid-tween continues from
    // the scale shown.
    tw->from = tw->value();
    tw->to = scale;
    tw->duration = duration;
    tw->ResetToBeginning();
    tw->PlayForward();
    return tw;
}

}  // namespace eng
