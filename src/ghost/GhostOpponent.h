// The race set-up's opponent step: chooses the opponent (the player's best run on the
// level in Ghost races and once the rival ladder is done, the level's next rival in
// Battle races), has the rival loader place it in the lane beside the player with a
// Ghost on it, lets the ghost record the player and loads the run to race. Single
// races, and races whose opponent has no readable recording, keep a hidden ghost that
// only records, and hide the opponent bar.
#pragma once

class GameManager;
class EnemyManager;
class Ghost;
struct VehicleSpecs;

class GhostOpponent {
 public:
  // Where a hidden opponent waits, out of sight and reach.
  static constexpr float kHiddenY = -100, kHiddenZ = -1000;

  static void SetUp(GameManager& race);
  // The live race against a bot: a random rival of the level races its recording, and
  // the ghost records the player.
  static void SetUpBot(GameManager& race);

  // The presence test: the level's ghost vehicle key is set and its file is in the
  // data folder or in the older install's folder.
  static bool OwnGhostPresent(int level);

 private:
  static void ChooseOpponent(GameManager& race, const EnemyManager& rivals, int slot, bool ladderDone);
  static void RaceWithoutOpponent(GameManager& race);
  static void TakeOpponent(GameManager& race, Ghost& ghost, const VehicleSpecs* specs);
  static void Hide(GameManager& race, Ghost& ghost);
};
