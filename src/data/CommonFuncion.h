#pragma once
// Static helpers of the play scene, the popups and the editor.
#include "data/Enums.h"
#include "platform/core/Math.h"

class CommonFuncion {
public:
    /// Point at `t` of the quadratic Bezier curve start-curve-end, by repeated linear
    /// interpolation (t is not clamped).
    static eng::Vector3 GetBezierCurve(eng::Vector3 start, eng::Vector3 curve, eng::Vector3 end, float t);
    /// Points a contact with a block of `kind` is worth, before the hit-count factor (the kind
    /// table's points).
    static int GetBlockPoint(BLOCK_STATE kind);
    /// Resource path of the render material of a block kind ("Material/Block_High"); null
    /// for a kind that keeps its template's look (the kind table's look).
    static const char* GetBlockMaterial(BLOCK_STATE kind);
};
