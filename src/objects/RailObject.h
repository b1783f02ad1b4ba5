#pragma once
// The rail a piece rides on. Trigger zones at both ends (RailEndZone children, scaled with
// the rail) report here; when the riding piece reaches one, `action` reverses it.
#include <functional>

#include "platform/core/Component.h"

namespace eng {
class BoxCollider;
class Collider;
class GameObject;
}  // namespace eng

class RailObject : public eng::Component {
public:
    eng::Ref<eng::BoxCollider> box;         // the rail's own zone (set in the template; no rule reads it)
    std::function<void()> action;           // run when the riding piece reaches an end
    eng::Ref<eng::GameObject> crashTarget;  // the riding piece's object

    /// Local rotation (0, 0, angle) and local scale (length / 350, 0.04, 1).
    void SetRail(int angle, int length);
    /// A collider entered an end zone: only the riding piece of this rail runs `action`.
    void OnEndReached(eng::Collider* other);
};
