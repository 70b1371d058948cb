/*
 * Adds and fetches whole samples across the parallel lists.
 */
#include "ghost/GhostingData.h"

// One entry goes to every list, which keeps their lengths equal. The distance z is stored in
// bodyPosX.
void GhostingData::Append(const Pose& pose) {
  bodyPosX.push_back(pose.z);
  bodyPosY.push_back(pose.y);
  bodyRotX.push_back(pose.rotation.x);
  bodyRotY.push_back(pose.rotation.y);
  bodyRotZ.push_back(pose.rotation.z);
  bodyRotW.push_back(pose.rotation.w);
  wheelRotZ.push_back(pose.wheelRotZ);
  time.push_back(pose.time);
}

// An index at or past size() throws std::out_of_range.
GhostingData::Pose GhostingData::At(std::size_t index) const {
  return {bodyPosX.at(index),
          bodyPosY.at(index),
          {bodyRotX.at(index), bodyRotY.at(index), bodyRotZ.at(index), bodyRotW.at(index)},
          wheelRotZ.at(index),
          time.at(index)};
}
