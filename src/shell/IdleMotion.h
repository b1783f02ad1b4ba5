#pragma once
// A small endless motion for reward screens: a spin about the object's own z axis (a light
// burst behind a prize) and/or a circle around where the object was placed (the head of a
// trail that shows a ball's trail colour). Game time.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class IdleMotion : public eng::Component {
public:
    float spinDegreesPerSecond = 0;
    /// Radius of the circle in local units; 0 keeps the object in place.
    float orbitRadius = 0;
    float orbitDegreesPerSecond = 0;

    void Start() override;
    void Update() override;

private:
    eng::Vector3 centre_;
    float spin_ = 0;
    float orbit_ = 0;
};
