// Hands a step's contact events to the behaviours: for each side of a pair, the enabled
// behaviours on that collider's object and then on the object of its body. A side is
// skipped as soon as either collider has left the world (disabled, deactivated or
// destroyed, possibly by an earlier callback of the same step).
#pragma once

#include <vector>

#include "platform/bullet/contact_tracker.h"

namespace platform::bullet {

void Deliver(const std::vector<ContactEvent>& events);

}  // namespace platform::bullet
