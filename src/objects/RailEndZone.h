#pragma once
// A trigger zone at one end of a rail: passes what enters it to the rail above.
#include "platform/core/Component.h"

class RailObject;

class RailEndZone : public eng::Component {
public:
    eng::Ref<RailObject> rail;  // set in the template
    void OnTriggerEnter(eng::Collider* other) override;
};
