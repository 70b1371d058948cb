/*
 * Registers two callbacks that look up the race's vehicle on each call, so they can be registered
 * before it exists.
 */
#include "race/VehicleMotion.h"

#include <nlohmann/json.hpp>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/report.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"

namespace vehicle_motion {

void RegisterReports(GameManager& race) {
  auto& reports = platform::Engine::Current().Get<platform::Reports>();
  reports.Register("pitchRate", &race, [&race]() -> nlohmann::json {
    const Motorcycle_Controller* vehicle = race.mc.get();
    // The turn rate needs the chassis body too, so a vehicle without one also reads null.
    if (!vehicle || !vehicle->body) return nullptr;
    // A positive turn about +x takes the nose down.
    return -vehicle->body->angularVelocity().x * platform::mathf::kRad2Deg;
  });
  reports.Register("onGround", &race, [&race]() -> nlohmann::json {
    const Motorcycle_Controller* vehicle = race.mc.get();
    if (!vehicle) return nullptr;
    return vehicle->isGround;
  });
}

}  // namespace vehicle_motion
