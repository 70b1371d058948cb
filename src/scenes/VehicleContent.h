// A vehicle as its content file describes it, read into plain data: the
// specs, the body (chassis, wheels on their forks, seat, exhaust, rollcage,
// decorative parts), the drive tuning of its controller and its colours. The vehicle
// template builder turns this into scene objects; the progress store uses the specs
// alone, before any vehicle exists.
//
// Files live in <content>/vehicles, one per slot, named NN_name.json (NN = slot 00..29,
// name = the vehicle's `vehicleName`). They are outside input: the loader is strict
// (no unknown or duplicate key, every field present with its type and within its
// range) and bounded (file size, nesting, list lengths), and refuses a bad file with a
// message naming the file and the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content_folder.h"
#include "platform/math.h"
#include "platform/physics_types.h"
#include "scenes/ContentLoad.h"
#include "vehicle/VehicleSpecs.h"

// Values as Motorcycle_Controller's eWheelDriveType: which pair's wheel 0 is driven
// (further wheels of either axle are always driven).
enum class WheelDrive : int { NONE = 0, REAR_WD = 1, FRONT_WD = 2, FOUR_WD = 3 };
// Values as Motorcycle_Controller's form: the rider's clip set.
enum class RiderForm : int { CAR = 0, MOTORBIKE = 1 };

enum class Axle : int { Front = 0, Rear = 1 };
enum class PartShape : int { Box = 0, Capsule = 1, Cylinder = 2, Sphere = 3 };
enum class PaletteSlot : int { Body = 0, Accent = 1, Wheel = 2, Rider = 3 };

// Positions are chassis-local, metres, y up and z towards the front.
struct ChassisContent {
  PartShape shape = PartShape::Box;  // Box or Capsule
  platform::Vec3 size;               // box: full extents
  float radius = 0;                  // capsule: radius
  float length = 0;                  // capsule: end to end along z
  float mass = 0;                    // kg
  platform::Vec3 centerOfMass;
};

// The suspension arm a wheel hangs on, hinged to the chassis.
struct ForkContent {
  platform::Vec3 anchor;        // hinge pivot on the chassis
  platform::Vec3 axis;          // hinge axis, unit length
  // Travel in degrees from the extended rest (0): rear arms compress towards positive
  // angles, front arms towards negative ones.
  float lowerLimit = 0;
  float upperLimit = 0;
  float spring = 0;             // hinge spring stiffness, N m per radian
  float damper = 0;             // hinge spring damping, N m s per radian
  float targetPosition = 0;     // spring rest angle, degrees
  float mass = 0;               // kg
};

struct WheelContent {
  Axle axle = Axle::Rear;
  float radius = 0;  // metres
  float mass = 0;    // kg
  platform::Vec3 position;  // axle centre
  ForkContent fork;
};

struct RollcageContent {
  platform::Vec3 size;      // full extents of the solid frame
  platform::Vec3 position;  // its centre
};

// A shape drawn on the chassis for looks only; it has no collider.
struct DecorPart {
  PartShape shape = PartShape::Box;
  platform::Vec3 size;      // full extents
  platform::Vec3 position;  // centre
  platform::Vec3 rotation;  // Euler degrees
  PaletteSlot colour = PaletteSlot::Body;
};

struct VehicleBody {
  ChassisContent chassis;
  std::vector<WheelContent> wheels;  // front and rear, each axle in file order
  bool wheelsVisible = true;          // false: skirt rollers of a hovercraft
  platform::Vec3 seat;                // the rider's hips
  platform::Vec3 exhaust;             // where the smoke leaves
  std::optional<RollcageContent> rollcage;
  std::vector<DecorPart> decor;
};

// The template's Motorcycle_Controller values. The upgrade applier overwrites
// driveTorque, maxDriveWheelVelocity and fuelTank before a race.
struct ControllerTuning {
  WheelDrive wheelDriveType = WheelDrive::NONE;
  RiderForm formFactor = RiderForm::CAR;
  float driveTorque = 60;                   // drive impulse rate per wheel
  float brakeTorque = 100;                  // speed-dependent part of the brake torque
  float reverseTorque = 20;                 // constant part of the brake torque
  float brakeConstant = 5;                  // speed scale of the brake curve, m/s
  float maxDriveWheelVelocity = 40;         // rad/s
  float maxReverseDriveWheelVelocity = 40;  // rad/s
  float inAirRotationSpeed = 10;            // lean strength in the air
  float inGroundRotationSpeed = 0;          // lean strength on the ground
  float wheelieStrength = 15;               // scale of the ground lift
  float fuelTank = 240;                     // fuel units
  float minEmitSmoke = 4, maxEmitSmoke = 12;     // smoke particles per second, idle / driving
  float minSizeSmoke = 0.5f, maxSizeSmoke = 1.5f;  // smoke start size, idle / driving
  float pitchVelocity = 1;                  // engine pitch rise per second
  float minPitch = 1, maxPitch = 2.2f;
};

struct VehicleColours {
  platform::Color body, accent, wheel, rider;
};

// The wheel grips the upgrade applier hands out: one rear material per wheel level and
// the front material of the wheel-drive slot (whose static friction the slot sets). Read
// from <content>/upgrades/wheel_materials.json.
struct WheelMaterials {
  static constexpr int kRearLevels = 16;
  std::vector<platform::PhysicMaterial> rear;  // wheel levels 0..15
  platform::PhysicMaterial front;
};

struct VehicleContent {
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

  VehicleSpecs specs;
  VehicleBody body;
  ControllerTuning controller;
  VehicleColours colours;

  static ContentLoad<VehicleContent> Load(const std::filesystem::path& file);
  // Every slot 0..VEHICLE_COUNT-1, in slot order; refuses a missing, doubled or stray file.
  static ContentLoad<std::vector<VehicleContent>> LoadAll(
      const std::filesystem::path& contentDir = platform::ContentFolder());
  static ContentLoad<std::vector<VehicleSpecs>> LoadAllSpecs(
      const std::filesystem::path& contentDir = platform::ContentFolder());
  static ContentLoad<WheelMaterials> LoadWheelMaterials(
      const std::filesystem::path& contentDir = platform::ContentFolder());
};
