#pragma once
// Extra data of one BLOCK_RAIL entry of a layout (paired in order, see MapTableInfo).
#include "data/Enums.h"
#include "platform/core/Math.h"

struct RailBlockData {
    eng::Vector3 pos;                               // not read; the editor writes zeros
    eng::Quaternion rot;                            // rotation of the riding piece
    BLOCK_STATE state = BLOCK_STATE::BLOCK_MIDDLE;  // kind of the riding piece
    float moveTime = 0;                             // seconds per 0.5 units of travel; never 0 in a valid layout
    int railLength = 0;                             // 350 = the template's length, scaled in proportion
    int railAngle = 0;                              // degrees: 0, 90, 45 or -45

    template <class V>
    void Fields(V& v) {
        v("pos", pos);
        v("rot", rot);
        v("state", state);
        v("moveTime", moveTime);
        v("railLength", railLength);
        v("railAngle", railAngle);
    }
    bool operator==(const RailBlockData&) const = default;
};
