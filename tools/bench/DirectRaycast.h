#pragma once
// The preview's ray cast done on Box2D directly: the closest solid fixture of the layers in
// `mask`, trigger zones skipped, as the facade's Physics::Raycast decides. The physics
// benchmarks measure the facade and the preview against it.
#include <box2d/box2d.h>

struct ClosestSolid final : b2RayCastCallback {
    unsigned mask = 1;
    b2Fixture* fixture = nullptr;
    b2Vec2 point;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
        if (f->IsSensor() || !((mask >> (f->GetFilterData().groupIndex & 31)) & 1u)) return -1;
        fixture = f;
        point = p;
        return frac;
    }
};
