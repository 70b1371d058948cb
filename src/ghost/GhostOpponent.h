// The race set-up's opponent step for the races that replay the player's own ghost:
// chooses the opponent, places it in the lane beside the player with a Ghost on it,
// lets the ghost record the player and, in a race against the ghost, loads the
// player's best run on the level. Single races (and Ghost races without a readable
// ghost file) place an empty ghost that only records, and hide the opponent bar.
#pragma once

class GameManager;
class Ghost;
struct VehicleSpecs;

class GhostOpponent {
 public:
  // Where a hidden opponent waits, out of sight and reach.
  static constexpr float kHiddenY = -100, kHiddenZ = -1000;

  static void SetUp(GameManager& race);

  // The presence test: the level's ghost vehicle key is set and its file is in the
  // data folder or in the older install's folder.
  static bool OwnGhostPresent(int level);

 private:
  static Ghost& Place(const VehicleSpecs* specs, int slot);
  static void RaceWithoutOpponent(GameManager& race);
  static void TakeOpponent(GameManager& race, Ghost& ghost, const VehicleSpecs* specs);
  static void Hide(GameManager& race, Ghost& ghost);
};
