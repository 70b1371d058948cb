// How the player's vehicle is turning, for scripted feel measurements (the lean
// controls' response): "pitchRate" is the chassis' nose-up turn rate in degrees per
// second (negative while the nose drops), "onGround" whether a ground detector touches.
// Both read null before the vehicle exists.
#pragma once

class GameManager;

namespace vehicle_motion {

void RegisterReports(GameManager& race);

}  // namespace vehicle_motion
