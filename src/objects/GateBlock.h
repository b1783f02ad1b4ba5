#pragma once
// The gate container: a middle part and two halves that are blocks of their own, with the
// kinds, tags and looks the template gives them. The container has no look or material.
#include "objects/BlockBase.h"

namespace eng {
class GameObject;
}

class GateBlock : public BlockBase {
public:
    eng::Ref<eng::GameObject> center;
    eng::Ref<BlockBase> LeftGate;
    eng::Ref<BlockBase> RightGate;

    /// A gate keeps its halves as they are.
    void Clear() override {}
    /// The container records nothing at start.
    void Start() override {}
};
