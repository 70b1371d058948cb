/*
 * Starts the dirt effect when contact with an untagged object begins and stops it when such a
 * contact ends, filtering both events through the same test.
 */
#include "race/HellDigger.h"

namespace {

bool IsPlainGround(const platform::Collision& collision) {
  return collision.gameObject && collision.gameObject->CompareTag("Untagged");
}

}  // namespace

void HellDigger::OnCollisionEnter(const platform::Collision& collision) {
  if (dirt && IsPlainGround(collision)) dirt->Play();
}

void HellDigger::OnCollisionExit(const platform::Collision& collision) {
  if (dirt && IsPlainGround(collision)) dirt->Stop();
}
