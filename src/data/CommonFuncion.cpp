/*
 * Looks up the score and the render material of a block kind and computes points on a curve, all
 * without shared state.
 */
#include "data/CommonFuncion.h"

eng::Vector3 CommonFuncion::GetBezierCurve(eng::Vector3 start, eng::Vector3 curve, eng::Vector3 end, float t) {
    // Worked on one axis with start 0, curve 10, end 0 and t 0.5: a and b are both 5, so the
    // result is 5, halfway to the control point.
    eng::Vector3 a = start + (curve - start) * t;
    eng::Vector3 b = curve + (end - curve) * t;
    return a + (b - a) * t;
}

int CommonFuncion::GetBlockPoint(BLOCK_STATE kind) {
    switch (kind) {
        case BLOCK_STATE::TARGET: return 50;
        case BLOCK_STATE::BLOCK_HIGH: return 5;
        case BLOCK_STATE::BLOCK_MIDDLE: return 3;
        default: return 0;
    }
}

const char* CommonFuncion::GetBlockMaterial(BLOCK_STATE kind) {
    switch (kind) {
        case BLOCK_STATE::TARGET: return "Material/Block_Target_0";
        case BLOCK_STATE::BLOCK_HIGH: return "Material/Block_High";
        case BLOCK_STATE::BLOCK_MIDDLE: return "Material/Block_Middle";
        case BLOCK_STATE::BLOCK_LOW: return "Material/Block_Low";
        case BLOCK_STATE::BLOCK_GAMEOVER: return "Material/Block_Gameover";
        default: return nullptr;
    }
}
