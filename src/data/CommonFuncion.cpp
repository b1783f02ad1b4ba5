#include "data/CommonFuncion.h"

#include "data/BlockKinds.h"

eng::Vector3 CommonFuncion::GetBezierCurve(eng::Vector3 start, eng::Vector3 curve, eng::Vector3 end, float t) {
    // Worked on one axis with start 0, curve 10, end 0 and t 0.5: a and b are both 5, so the
    // result is 5, halfway to the control point.
    eng::Vector3 a = start + (curve - start) * t;
    eng::Vector3 b = curve + (end - curve) * t;
    return a + (b - a) * t;
}

int CommonFuncion::GetBlockPoint(BLOCK_STATE kind) { return BlockKinds::Of(kind).points; }

const char* CommonFuncion::GetBlockMaterial(BLOCK_STATE kind) { return BlockKinds::Of(kind).look; }
