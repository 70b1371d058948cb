// The desktop launcher: `torvique` runs the game, `torvique --headless ...` runs a
// scene on a virtual clock and prints a JSON result (see GameRunner.h). A second game
// on a data folder that a running one holds is refused with exit status 3.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameRunner.h"
#include "app/LaunchOptions.h"
#include "app/PriceTable.h"
#include "app/RivalTable.h"
#include "app/RunScript.h"
#include "progress/DesktopOptions.h"
#include "platform/content_folder.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

// The whole log goes to a file in the data folder; the console keeps to what a player
// needs to see unless asked for everything.
void RouteLog(const LaunchOptions& options) {
  const std::filesystem::path folder = platform::ResolveDataFolder(options.dataDir);
  const std::string path = (folder / "torvique.log").string();
  if (std::string problem; !platform::Debug::WriteToFile(path, problem)) {
    platform::Debug::LogWarning("the log file " + path + " cannot be written: " + problem);
  }
}

constexpr int kFolderInUse = 3;

// Two games on one folder would each overwrite the other's progress.
bool ClaimDataFolder(platform::DataFolderLock& lock, const LaunchOptions& options) {
  const std::string folder = platform::ResolveDataFolder(options.dataDir);
  std::string holder;
  if (lock.Claim(folder, &holder)) return true;
  std::fprintf(stderr,
               "torvique: the data folder %s is in use by another running game (%s); close that one first, "
               "or give this one its own --data-dir\n",
               folder.c_str(), holder.c_str());
  return false;
}

// Earlier games kept the desktop options in the data folder; they now have a folder of
// their own, and the first start moves them there.
void MoveOptionsToTheirFolder(const LaunchOptions& options) {
  DesktopOptions::AdoptStoreFrom(platform::ResolveDataFolder(options.dataDir),
                                 platform::ResolveOptionsFolder(options.dataDir));
}

bool ContentFound() {
  const std::string problem = platform::ContentProblem();
  if (!problem.empty()) std::fprintf(stderr, "torvique: %s\n", problem.c_str());
  return problem.empty();
}

int PrintPriceTable() {
  if (!ContentFound()) return 1;
  std::string error;
  const std::optional<std::string> table = PriceTableJson(error);
  if (!table) {
    std::fprintf(stderr, "torvique: %s\n", error.c_str());
    return 1;
  }
  std::fputs(table->c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::KeepRunningPastFileSizeLimit();
  int exitCode = 0;
  const auto options = ParseLaunchOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  platform::Debug::SetConsoleLevel(options->verbose ? platform::LogLevel::Info : platform::LogLevel::Notice);
  if (options->rivalTable) {
    if (!ContentFound()) return 1;
    std::fputs(RivalTableText().c_str(), stdout);
    return 0;
  }
  if (options->priceTable) return PrintPriceTable();
  std::optional<RunScript> script;
  if (!options->scriptPath.empty()) {
    std::string error;
    script = RunScript::Load(options->scriptPath, error);
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  platform::DataFolderLock folderLock;
  if (!ClaimDataFolder(folderLock, *options)) return kFolderInUse;
  RouteLog(*options);
  if (!ContentFound()) return 1;
  MoveOptionsToTheirFolder(*options);
  return RunGame(*options, script);
}
