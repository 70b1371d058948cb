// Turns a vehicle slot's content into the templates the game instantiates.
//
// Both templates share one layout, a root with these children (names are what other
// components look for):
//   body          the chassis: rigid body, collider, engine sound, shell renderers,
//                 and below it "driver" (the rider, with its clips), "centerOfMass",
//                 "exhaust" and, on vehicles that have one, an inactive "rollcage"
//   front_fork, rear_fork    suspension arms hinged on the chassis (further wheels of an
//                 axle get "_1", "_2", ...)
//   front_wheel, rear_wheel  wheels hinged on their forks; the player's each carry an
//                 inactive "crash_collider" (a flat tyre a crash switches on)
//   blob_shadow, blob_driver fake shadows
// The player template carries a Motorcycle_Controller on its root set from the content;
// its ragdoll kicks every body but the rider's in a crash.
// The opponent template has none (it reads no input): its bodies are kinematic until a
// crash lets them fall, its forks carry SetSuspension, its smoke emitter is in place and
// its shadow follows the chassis.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/content_folder.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "scenes/VehicleContent.h"
#include "vehicle/StuntTuning.h"

class UpgradeManager;
class VehicleReference;

class VehicleBuilder {
 public:
  // What the accelerometer reads where there is none (input.h). The ground lift scales
  // with |y|, so this gives 0.77 of an upright phone's lift, as a seated player has.
  static constexpr platform::Vec3 kHeldInLandscapeReading = platform::kHeldInLandscapeReading;

  // The player's vehicle with the stunt content's numbers on its controller, wheels and cage.
  static platform::TemplateRef PlayerTemplate(const VehicleContent& content, const StuntTuning& stunts);
  static platform::TemplateRef OpponentTemplate(const VehicleContent& content);

  // A registry of every slot on a new object (kept across scene loads), from the vehicle
  // and stunt content. Refused content creates nothing and returns the loader's message,
  // naming the file and the field.
  static ContentLoad<VehicleReference*> CreateRegistry(
      const std::filesystem::path& contentDir = platform::ContentFolder());
  static VehicleReference* CreateRegistry(const std::vector<VehicleContent>& vehicles, const StuntTuning& stunts);

  // An upgrade applier on `host` with the wheel materials of the content; refused
  // content adds nothing and returns the loader's message.
  static ContentLoad<UpgradeManager*> AddUpgradeManager(
      platform::GameObject& host, const std::filesystem::path& contentDir = platform::ContentFolder());
  static void SetWheelMaterials(UpgradeManager& upgrades, const WheelMaterials& materials);
};
