// One rival of a level's ladder: the vehicle it races and its recorded run in the
// ghost file form. A rival without a recording is no opponent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Enemy {
  std::string vehicleName;
  std::vector<std::uint8_t> ghostData;

  bool HasRecording() const { return !ghostData.empty(); }
};
