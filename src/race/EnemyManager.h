// The rival loader: one per race scene (a later one destroys its own object at
// creation). It holds the level's rival ladder, tier 0 first, read from the shipped
// recordings "<rivalsFolder>/World<n>/<tier>.nrbf" (the ghost file form; the vehicle
// is the one the recording names), and places the opponent vehicle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/singleton.h"
#include "race/Enemy.h"

class Ghost;
struct VehicleSpecs;

class EnemyManager : public platform::SceneSingleton<EnemyManager, platform::SingletonCopies::DestroyLater> {
 public:
  static constexpr int kTiers = 8;  // rivals per level; currentEnemy 8 means the ladder is done
  static constexpr int kBotTiers = 7;  // a live race's bot is one of the first this many rivals

  // Where the rival recordings are read from; empty: the shipped ones in the content
  // folder. Tests point it at a scratch folder.
  static std::filesystem::path rivalsFolder;

  std::vector<Enemy> enemies;       // the level's ladder, kTiers entries
  platform::Ref<platform::GameObject> enemy;  // the placed opponent

  // The registered rival loader, made with the ladder of level index `level` when the
  // scene has none yet.
  static EnemyManager& ForLevel(int level);

  // Reads the ladder of level index `level`; an unreadable tier is logged and has no recording.
  void LoadLadder(int level);
  // Places the opponent named `name`; in a Battle race against a rival, tier `tier`'s
  // recording goes to its ghost.
  Ghost& LoadEnemy(const std::string& name, int tier);
  // Places the opponent vehicle of `specs` in the lane beside the player, or an empty
  // object with only a ghost when there is none.
  Ghost& LoadVehicle(const VehicleSpecs* specs);
  // Places a rival of a tier drawn at random from the bot tiers, with its recording, as
  // a live race's bot.
  Ghost& LoadRandomBot();

  static std::filesystem::path RecordingPath(int level, int tier);

 protected:
  void Awake() override;

 private:
  // The headless report's opponent values: who is raced, whether the run beat it, and
  // the level's tier after the race.
  void RegisterReports();
};
