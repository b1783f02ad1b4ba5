#pragma once
// A V-shaped block of two arms. No level places it; kept for the editor's diagnostics.
#include "objects/BlockBase.h"

class VBlock : public BlockBase {
public:
    BlockBase* Top = nullptr;
    BlockBase* Bottom = nullptr;
    eng::MeshRenderer* Quad = nullptr;

    void TestAction() override;
};
