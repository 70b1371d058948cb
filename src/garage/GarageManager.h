#pragma once

// The garage controller. Only its enumerations exist yet; the class grows with the garage scene.
class GarageManager {
 public:
  enum class RaceMode : int { Single = 0, Ghost = 1, Battle = 2, Multiplayer = 3 };
  enum class Phase : int { SelectVehicle = 0, SelectLevel = 1, SelectUpgrade = 2, SelectMode = 3 };
};
