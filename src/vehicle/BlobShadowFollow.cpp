/*
 * Copies the target's position every frame; without a target the object stays put.
 */
#include "vehicle/BlobShadowFollow.h"

void BlobShadowFollow::Update() {
  if (target) transform().SetPosition(target->transform().position());
}
