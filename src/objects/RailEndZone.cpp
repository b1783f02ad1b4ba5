/*
 * Forwards whatever enters the trigger to the rail, which decides whether it counts.
 */
#include "objects/RailEndZone.h"

#include "objects/RailObject.h"

void RailEndZone::OnTriggerEnter(eng::Collider* other) {
    if (rail) rail->OnEndReached(other);
}
