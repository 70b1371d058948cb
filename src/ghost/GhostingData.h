// One recorded run: the vehicle body's pose as a thin time series, eight lists of equal
// length where entry i of every list is sample i. Its stored form is GhostFile.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math.h"

struct GhostingData {
  // One sample of the recorded body: z is the distance along the track.
  struct Pose {
    float z = 0, y = 0;           // world position, metres
    platform::Quat rotation;      // world rotation
    float wheelRotZ = 0;          // the first rear wheel's z Euler angle, degrees
    float time = 0;               // seconds since the first sample
  };

  std::string vehicleName;
  std::vector<float> bodyPosX;   // body world z per sample
  std::vector<float> bodyPosY;   // body world y per sample
  std::vector<float> bodyRotX, bodyRotY, bodyRotZ, bodyRotW;  // world rotation quaternion
  std::vector<float> wheelRotZ;  // degrees
  std::vector<float> time;       // seconds since the first sample; the first is 0

  std::size_t size() const { return time.size(); }
  bool empty() const { return time.empty(); }
  void Append(const Pose& pose);
  Pose At(std::size_t index) const;

  // The eight lists with their member names, in stored order.
  struct List {
    const char* name;
    std::vector<float> GhostingData::*values;
  };
  static constexpr List kLists[] = {
      {"bodyPosX", &GhostingData::bodyPosX}, {"bodyPosY", &GhostingData::bodyPosY},
      {"bodyRotX", &GhostingData::bodyRotX}, {"bodyRotY", &GhostingData::bodyRotY},
      {"bodyRotZ", &GhostingData::bodyRotZ}, {"bodyRotW", &GhostingData::bodyRotW},
      {"wheelRotZ", &GhostingData::wheelRotZ}, {"time", &GhostingData::time},
  };
};
