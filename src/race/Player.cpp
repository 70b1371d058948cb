/*
 * Sets the collision rules between layers on creation, then looks up the vehicle's controller
 * among its children.
 */
#include "race/Player.h"

#include "platform/physics.h"
#include "vehicle/Motorcycle_Controller.h"

using platform::LayerMask;

// Vehicle with Coin and Vehicle with Gas are absent on purpose of collection: those contacts must
// stay on.
const std::array<std::pair<int, int>, 10> Player::kIgnoredLayerPairs = {{
    {LayerMask::Rider, LayerMask::Vehicle},
    {LayerMask::Rider, LayerMask::RiderCollider},
    {LayerMask::Rider, LayerMask::Wheel},
    {LayerMask::Vehicle, LayerMask::Vehicle},
    {LayerMask::Vehicle, LayerMask::RiderCollider},
    {LayerMask::Wheel, LayerMask::Coin},
    {LayerMask::Wheel, LayerMask::Gas},
    {LayerMask::Wheel, LayerMask::Vehicle},
    {LayerMask::Wheel, LayerMask::Wheel},
    {LayerMask::Rider, LayerMask::GUI},
}};

// The rules apply to whole layers, so they affect other objects on them too.
void Player::Awake() {
  for (const auto& [a, b] : kIgnoredLayerPairs) platform::Physics::IgnoreLayerCollision(a, b);
}

void Player::Start() {
  // The camera follow rig takes this vehicle's body once the rig has a follow component.
  bikeControl = GetComponentInChildren<Motorcycle_Controller>(true);
}
