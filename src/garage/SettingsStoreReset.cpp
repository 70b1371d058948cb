/*
 * Empties the settings store from Start and leaves a log line saying so.
 */
#include "garage/SettingsStoreReset.h"

#include "platform/log.h"
#include "platform/settings.h"

void SettingsStoreReset::Start() {
  platform::PlayerPrefs::DeleteAll();
  platform::Debug::Log("SettingsStoreReset: every key of the settings store deleted");
}
