// The desktop's own game services and cloud save, standing in for a phone's services
// kit (platform/services.h).
//
// - Account: a name kept in the data folder ("account.json"); the first sign-in
//   creates it from the system's user name. Sign-in succeeds unless a fault says
//   otherwise, and its answer arrives on a later frame.
// - Cloud key-value store: one SQLite file in the cloud folder, which several data
//   folders may share, so two "devices" of one account really synchronise through it.
//   Writes are this device's until `Synchronize` pushes them; the synchronisation also
//   fetches the other devices' writes and completes on a later frame.
// - Achievements and scores: kept per account in the cloud folder, so the leaderboards
//   rank every local account that shares it. Their definitions (keys, titles, steps)
//   are the service's configuration: `content/local_services.json`.
// - Views: the achievements and leaderboards views are overlays drawn with the GUI
//   toolkit (platform/local/services_views.h).
// - Faults: "services_faults.json" in the data folder makes chosen requests fail (its
//   keys are listed in platform/local/service_faults.h and the README), so every
//   failure path can be exercised end to end.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/services.h"

namespace platform::local {

struct LocalServicesConfig {
  std::string dataDir;          // the game's data folder: the account and the faults file
  std::string cloudDir;         // the shared cloud folder; created when missing
  std::string definitionsPath;  // the services configuration (content/local_services.json)
};

// The cloud folder when the command line names none: $XDG_DATA_HOME/torvique/cloud,
// else $HOME/.local/share/torvique/cloud.
std::string DefaultCloudFolder();

// The local kit, ready to be installed with `Services::Install`. A configuration that
// cannot be read is logged and leaves the kit with no achievements and leaderboards.
std::unique_ptr<ServicesKit> MakeLocalServices(Engine& engine, const LocalServicesConfig& config);

}  // namespace platform::local
