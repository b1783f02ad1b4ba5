#pragma once
// A V-shaped block of two arms. No level places it; kept for the editor's diagnostics.
#include "objects/BlockBase.h"

class VBlock : public BlockBase {
public:
    eng::Ref<BlockBase> Top;
    eng::Ref<BlockBase> Bottom;
    eng::Ref<eng::MeshRenderer> Quad;

    void TestAction() override;
};
