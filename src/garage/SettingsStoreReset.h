// A tool for development: placed in a scene, it deletes every key of the settings store
// on its first frame, so each start of that scene begins with no progress at all.
#pragma once

#include "platform/component.h"

class SettingsStoreReset : public platform::Behaviour {
 protected:
  void Start() override;
};
