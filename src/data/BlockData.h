#pragma once
// One block of a level layout.
#include "data/Enums.h"
#include "platform/core/Math.h"

struct BlockData {
    eng::Vector3 pos;
    eng::Quaternion rot;  // ignored for BLOCK_RAIL: the rail container stands unrotated
    BLOCK_STATE state = BLOCK_STATE::BLOCK_MIDDLE;

    template <class V>
    void Fields(V& v) {
        v("pos", pos);
        v("rot", rot);
        v("state", state);
    }
    bool operator==(const BlockData&) const = default;
};
