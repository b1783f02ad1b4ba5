#pragma once
// Extra data of one BLOCK_ROTATE entry of a layout (paired in order, see MapTableInfo).
#include "data/Enums.h"
#include "platform/core/Math.h"

struct RotateBlockData {
    eng::Vector3 pos;                               // not read; the editor writes zeros
    eng::Quaternion rot;                            // not read
    BLOCK_STATE state = BLOCK_STATE::BLOCK_MIDDLE;  // not read
    ROTATE_AXIS axis = ROTATE_AXIS::CENTER;
    float rotateTime = 0;  // seconds per full turn of the motor; 0: no motor, swings when struck

    template <class V>
    void Fields(V& v) {
        v("pos", pos);
        v("rot", rot);
        v("state", state);
        v("axis", axis);
        v("rotateTime", rotateTime);
    }
    bool operator==(const RotateBlockData&) const = default;
};
