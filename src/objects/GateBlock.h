#pragma once
// The gate container: a middle part and two halves that are blocks of their own, with the
// kinds, tags and looks the template gives them. The container has no look or material.
#include "objects/BlockBase.h"
#include "objects/ObjectTemplates.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class GateBlock : public BlockBase {
public:
    eng::Ref<eng::GameObject> center;
    eng::Ref<BlockBase> LeftGate;
    eng::Ref<BlockBase> RightGate;

    /// The gate's template: `add` puts the gate component (or the editor's variant) on its root.
    static eng::GameObject* BuildTemplate(eng::Transform* parent, ObjectTemplates::AddFn<GateBlock> add);

    /// A gate keeps its halves as they are.
    void Clear() override {}
    /// The container records nothing at start.
    void Start() override {}
};
