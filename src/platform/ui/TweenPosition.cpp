/*
 * Moves an object by writing a blend of from and to in local or world space. The blend is not
 * clamped: from 0 to 10, a factor of 1.1 gives 11.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/core/GameObject.h"

namespace eng {

Vector3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition.get(); }

void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace) transform()->SetPosition(v);
    else transform()->localPosition = v;
}

void TweenPosition::OnUpdate(float f, bool) { SetValue(Vector3::LerpUnclamped(from, to, f)); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 pos, bool worldSpace) {
    auto* tw = go->GetComponent<TweenPosition>();
    if (!tw) tw = go->AddComponent<TweenPosition>();
    // Must be set before value() is read, because it decides which space the start position is
    // taken in.
    tw->worldSpace = worldSpace;
    tw->from = tw->value();
    tw->to = pos;
    tw->duration = duration;
    tw->ResetToBeginning();
    tw->PlayForward();
    return tw;
}

}  // namespace eng
