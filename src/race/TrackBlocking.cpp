/*
 * Takes only the module's position; any rotation the piece had is cleared.
 */
#include "race/TrackBlocking.h"

void TrackBlocking::BlockAt(const platform::GameObject& module) {
  transform().SetPosition(module.transform().position());
  transform().SetRotation(platform::Quat::identity());
}
