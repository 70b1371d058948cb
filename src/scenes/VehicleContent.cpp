/*
 * Reads vehicle files and the wheel material file into plain data, and refuses the whole load at
 * the first file that breaks a rule. Nested readers each take one JSON object, check ranges and
 * the relations between fields, and record failures in the shared content object rather than
 * returning them. LoadAll first pairs file names with slots, then parses the files in slot order,
 * then compares each parsed name with its file name. LoadAllSpecs goes through the same path and
 * keeps only the specs.
 */
#include "scenes/VehicleContent.h"

#include <array>
#include <set>
#include <utility>

#include "platform/gcc_string_warnings.h"
#include "race/Database.h"
#include "scenes/ContentJson.h"

namespace fs = std::filesystem;
using platform::Vec3;

namespace {

// Shared by the vehicle files and the wheel material file, so raising it refuses both kinds until
// both are converted.
constexpr int kFormatVersion = 1;
// A vector counts as a level too, which is why anchor is the sixth. A field nested deeper than
// this path needs a higher limit here.
constexpr std::size_t kMaxDepth = 6;       // root > body > wheels > [i] > fork > anchor
constexpr std::size_t kMaxTextLength = 40;
constexpr std::size_t kMaxWheels = 8;
constexpr std::size_t kMaxDecorParts = 32;
constexpr std::size_t kMaxDirectoryEntries = 256;
// Also bounds sizes: a capsule radius may reach half of it (10) and a capsule length twice it
// (40).
constexpr float kMaxOffset = 20;           // metres from the chassis origin
constexpr float kMaxForce = 1e6f;          // torques, forces and strengths
constexpr float kMaxSpin = 1000;           // rad/s
constexpr float kMaxAmount = 1e7f;         // coins, diamonds or money units

constexpr std::array<EnumName<WheelDrive>, 4> kWheelDriveNames{{
    {WheelDrive::NONE, "NONE"}, {WheelDrive::REAR_WD, "REAR_WD"},
    {WheelDrive::FRONT_WD, "FRONT_WD"}, {WheelDrive::FOUR_WD, "FOUR_WD"},
}};
constexpr std::array<EnumName<RiderForm>, 2> kRiderFormNames{{
    {RiderForm::CAR, "CAR"}, {RiderForm::MOTORBIKE, "MOTORBIKE"},
}};
constexpr std::array<EnumName<Axle>, 2> kAxleNames{{{Axle::Front, "front"}, {Axle::Rear, "rear"}}};
constexpr std::array<EnumName<PartShape>, 4> kShapeNames{{
    {PartShape::Box, "box"}, {PartShape::Capsule, "capsule"},
    {PartShape::Cylinder, "cylinder"}, {PartShape::Sphere, "sphere"},
}};
// The subset of shapes a chassis may have. ReadChassis treats whatever is not a box as a capsule,
// so a shape added here also needs its own branch there.
constexpr std::array<EnumName<PartShape>, 2> kChassisShapeNames{{
    {PartShape::Box, "box"}, {PartShape::Capsule, "capsule"},
}};
constexpr std::array<EnumName<PaletteSlot>, 4> kPaletteNames{{
    {PaletteSlot::Body, "body"}, {PaletteSlot::Accent, "accent"},
    {PaletteSlot::Wheel, "wheel"}, {PaletteSlot::Rider, "rider"},
}};

// Equal values pass, so a range may be a single point. The failure is reported on the upper key: a
// maximum of 5 under a minimum of 8 gives "must not be below" and the name of the minimum.
void RequireOrdered(ContentObject& object, float min, float max, std::string_view minKey, std::string_view maxKey) {
  object.Require(min <= max, maxKey, "must not be below " + std::string(minKey));
}

// Checks each bound against lowest..highest first, then the two against each other. The result is
// {min, max}, the order in which the std::tie calls unpack it; swapping the targets there would
// compile and silently reverse the range.
std::pair<float, float> OrderedPair(ContentObject& object, std::string_view minKey, std::string_view maxKey,
                                    float lowest, float highest) {
  const float min = object.Float(minKey, lowest, highest);
  const float max = object.Float(maxKey, lowest, highest);
  RequireOrdered(object, min, max, minKey, maxKey);
  return {min, max};
}

// Zero is refused as well as negative, so no box, rollcage or decorative part can be flat.
Vec3 Extents(ContentObject& object, std::string_view key) {
  const Vec3 size = object.Vector(key, kMaxOffset);
  object.Require(size.x > 0 && size.y > 0 && size.z > 0, key, "must be positive in x, y and z");
  return size;
}

Price ReadPrice(ContentObject object) {
  Price price;
  price.priceType = object.Enum("priceType", NamesOf(PriceType{}));
  // May be empty, unlike the other texts of the specs, which need at least one character.
  price.currency = object.Text("currency", 0, kMaxTextLength);
  price.amount = object.Float("amount", 0, kMaxAmount);
  object.Finish();
  return price;
}

VehicleSpecs ReadSpecs(ContentObject object) {
  VehicleSpecs specs;
  // LoadAll later requires this to equal the part of the file name after the slot number.
  specs.vehicleName = object.Identifier("vehicleName");
  specs.realVehicleName = object.Text("realVehicleName", 1, kMaxTextLength);
  specs.price = ReadPrice(object.Object("price"));
  specs.baseUpgradePrice = object.Int("baseUpgradePrice", 0, 1'000'000);
  specs.driverAnimation = object.Enum("driverAnimation", NamesOf(DriverAnimationType{}));
  specs.formFactor = object.Enum("formFactor", NamesOf(VehicleFormFactor{}));
  std::tie(specs.engineMinTorque, specs.engineMaxTorque) =
      OrderedPair(object, "engineMinTorque", "engineMaxTorque", 0, kMaxForce);
  std::tie(specs.engineMinVelocity, specs.engineMaxVelocity) =
      OrderedPair(object, "engineMinVelocity", "engineMaxVelocity", 0, kMaxSpin);
  std::tie(specs.suspensionMinLimit, specs.suspensionMaxLimit) =
      OrderedPair(object, "suspensionMinLimit", "suspensionMaxLimit", 0, 90);
  // The one range in the specs that may go below zero, since the centre of mass can lie under the
  // chassis origin.
  std::tie(specs.chassisMinCogY, specs.chassisMaxCogY) =
      OrderedPair(object, "chassisMinCogY", "chassisMaxCogY", -kMaxOffset, kMaxOffset);
  specs.fuelTankMultiplier = object.Float("fuelTankMultiplier", 0.1f, 10);
  specs.vehicleTypeName = object.Text("vehicleTypeName", 1, kMaxTextLength);
  specs.accelerationStatLevel = object.Enum("accelerationStatLevel", NamesOf(StatLevel{}));
  specs.maxSpeedStatLevel = object.Enum("maxSpeedStatLevel", NamesOf(StatLevel{}));
  specs.stabilityStatLevel = object.Enum("stabilityStatLevel", NamesOf(StatLevel{}));
  specs.tiltSpeedStatLevel = object.Enum("tiltSpeedStatLevel", NamesOf(StatLevel{}));
  specs.fuelEfficientyStatLevel = object.Enum("fuelEfficientyStatLevel", NamesOf(StatLevel{}));
  object.Finish();
  return specs;
}

// Which keys are read depends on the shape: a box gives size, a capsule gives radius and length.
// The fields of the other shape stay zero, so code using the result must look at shape first.
ChassisContent ReadChassis(ContentObject object) {
  ChassisContent chassis;
  chassis.shape = object.Enum("shape", std::span<const EnumName<PartShape>>(kChassisShapeNames));
  if (chassis.shape == PartShape::Box) {
    chassis.size = Extents(object, "size");
  } else {
    chassis.radius = object.Float("radius", 0.01f, kMaxOffset / 2);
    chassis.length = object.Float("length", 0.02f, kMaxOffset * 2);
    // Length is measured end to end and includes both round caps. With a radius of 0.5 it must be
    // at least 1, where the capsule is just a sphere.
    object.Require(chassis.length >= 2 * chassis.radius, "length", "must be at least twice the radius");
  }
  chassis.mass = object.Float("mass", 1, 100'000);
  chassis.centerOfMass = object.Vector("centerOfMass", kMaxOffset);
  object.Finish();
  return chassis;
}

ForkContent ReadFork(ContentObject object) {
  ForkContent fork;
  fork.anchor = object.Vector("anchor", kMaxOffset);
  const Vec3 axis = object.Vector("axis", 1);
  // Tested before normalizing, because the direction of a nearly zero vector is mostly rounding
  // noise. The file need not give unit length: (0.5, 0, 0) is stored as (1, 0, 0).
  object.Require(axis.magnitude() >= 0.1f, "axis", "must not be (near) zero");
  fork.axis = axis.normalized();
  std::tie(fork.lowerLimit, fork.upperLimit) = OrderedPair(object, "lowerLimit", "upperLimit", -180, 180);
  fork.spring = object.Float("spring", 0, 1e7f);
  fork.damper = object.Float("damper", 0, 1e7f);
  fork.targetPosition = object.Float("targetPosition", -180, 180);
  fork.mass = object.Float("mass", 0.1f, 5000);
  object.Finish();
  return fork;
}

WheelContent ReadWheel(ContentObject object) {
  WheelContent wheel;
  wheel.axle = object.Enum("axle", std::span<const EnumName<Axle>>(kAxleNames));
  wheel.radius = object.Float("radius", 0.05f, 3);
  wheel.mass = object.Float("mass", 0.5f, 5000);
  wheel.position = object.Vector("position", kMaxOffset);
  wheel.fork = ReadFork(object.Object("fork"));
  object.Finish();
  return wheel;
}

RollcageContent ReadRollcage(ContentObject object) {
  RollcageContent rollcage;
  rollcage.size = Extents(object, "size");
  rollcage.position = object.Vector("position", kMaxOffset);
  object.Finish();
  return rollcage;
}

// Accepts all four shapes, unlike the chassis. Size is given as full extents for each of them, so
// a sphere or cylinder has no radius key here.
DecorPart ReadDecor(ContentObject object) {
  DecorPart part;
  part.shape = object.Enum("shape", std::span<const EnumName<PartShape>>(kShapeNames));
  part.size = Extents(object, "size");
  part.position = object.Vector("position", kMaxOffset);
  part.rotation = object.Vector("rotation", 360);
  part.colour = object.Enum("colour", std::span<const EnumName<PaletteSlot>>(kPaletteNames));
  object.Finish();
  return part;
}

VehicleBody ReadBody(ContentObject object) {
  VehicleBody body;
  body.chassis = ReadChassis(object.Object("chassis"));
  // Two wheels are the minimum of the list, but both could be on the same axle, so each axle is
  // tracked separately.
  bool hasFront = false, hasRear = false;
  for (ContentObject& entry : object.List("wheels", 2, kMaxWheels)) {
    body.wheels.push_back(ReadWheel(std::move(entry)));
    (body.wheels.back().axle == Axle::Front ? hasFront : hasRear) = true;
  }
  // An earlier failure makes this check pass. Otherwise a wheel that could not be read would also
  // raise a misleading complaint about a missing axle.
  object.Require(object.failed() || (hasFront && hasRear), "wheels", "needs a front and a rear wheel");
  body.wheelsVisible = object.Bool("wheelsVisible");
  body.seat = object.Vector("seat", kMaxOffset);
  body.exhaust = object.Vector("exhaust", kMaxOffset);
  // Looked up before reading because a vehicle may have no rollcage; the optional then stays
  // empty.
  if (object.Has("rollcage")) body.rollcage = ReadRollcage(object.Object("rollcage"));
  for (ContentObject& entry : object.List("decor", 0, kMaxDecorParts)) body.decor.push_back(ReadDecor(std::move(entry)));
  object.Finish();
  return body;
}

// One row per float of ControllerTuning: key, lowest, highest, member. A float added to the struct
// without a row here would keep its default whatever the file says.
constexpr NumberField<ControllerTuning> kControllerFields[] = {
    {"driveTorque", 0, kMaxForce, &ControllerTuning::driveTorque},
    {"brakeTorque", 0, kMaxForce, &ControllerTuning::brakeTorque},
    {"reverseTorque", 0, kMaxForce, &ControllerTuning::reverseTorque},
    {"brakeConstant", 0, 1000, &ControllerTuning::brakeConstant},
    {"maxDriveWheelVelocity", 0, kMaxSpin, &ControllerTuning::maxDriveWheelVelocity},
    {"maxReverseDriveWheelVelocity", 0, kMaxSpin, &ControllerTuning::maxReverseDriveWheelVelocity},
    {"inAirRotationSpeed", 0, kMaxForce, &ControllerTuning::inAirRotationSpeed},
    {"inGroundRotationSpeed", 0, kMaxForce, &ControllerTuning::inGroundRotationSpeed},
    {"wheelieStrength", 0, kMaxForce, &ControllerTuning::wheelieStrength},
    {"fuelTank", 1, 100'000, &ControllerTuning::fuelTank},
    {"minEmitSmoke", 0, 1000, &ControllerTuning::minEmitSmoke},
    {"maxEmitSmoke", 0, 1000, &ControllerTuning::maxEmitSmoke},
    {"minSizeSmoke", 0, 20, &ControllerTuning::minSizeSmoke},
    {"maxSizeSmoke", 0, 20, &ControllerTuning::maxSizeSmoke},
    {"pitchVelocity", 0, 20, &ControllerTuning::pitchVelocity},
    {"minPitch", 0.1f, 4, &ControllerTuning::minPitch},
    {"maxPitch", 0.1f, 4, &ControllerTuning::maxPitch},
};

// The two enums are read by hand, since the table only holds numbers.
ControllerTuning ReadController(ContentObject object) {
  ControllerTuning tuning;
  tuning.wheelDriveType = object.Enum("wheelDriveType", std::span<const EnumName<WheelDrive>>(kWheelDriveNames));
  tuning.formFactor = object.Enum("formFactor", std::span<const EnumName<RiderForm>>(kRiderFormNames));
  object.ReadNumbers(tuning, kControllerFields);
  // The table checks each number alone. A minPitch of 3 with a maxPitch of 2 passes there, both
  // being within 0.1..4, and is refused only by these pair checks.
  RequireOrdered(object, tuning.minEmitSmoke, tuning.maxEmitSmoke, "minEmitSmoke", "maxEmitSmoke");
  RequireOrdered(object, tuning.minSizeSmoke, tuning.maxSizeSmoke, "minSizeSmoke", "maxSizeSmoke");
  RequireOrdered(object, tuning.minPitch, tuning.maxPitch, "minPitch", "maxPitch");
  object.Finish();
  return tuning;
}

VehicleColours ReadColours(ContentObject object) {
  VehicleColours colours;
  colours.body = object.Colour("body");
  colours.accent = object.Colour("accent");
  colours.wheel = object.Colour("wheel");
  colours.rider = object.Colour("rider");
  object.Finish();
  return colours;
}

// Fills the vehicle section by section, then checks what spans two sections, which no nested
// reader can see.
void ReadVehicle(ContentObject& root, VehicleContent& vehicle) {
  const int version = root.Int("version", 0, 1000);
  root.Require(version == kFormatVersion, "version", "must be " + std::to_string(kFormatVersion));
  vehicle.specs = ReadSpecs(root.Object("specs"));
  vehicle.body = ReadBody(root.Object("body"));
  vehicle.controller = ReadController(root.Object("controller"));
  vehicle.colours = ReadColours(root.Object("colours"));
  const bool motorbikeRider = vehicle.controller.formFactor == RiderForm::MOTORBIKE;
  // Works in both directions: a MOTORBIKE rider needs the Motorcycle animation, and any other
  // animation needs CAR. The key is written as a path because the failure is raised on the root,
  // not on the controller object.
  root.Require(motorbikeRider == (vehicle.specs.driverAnimation == DriverAnimationType::Motorcycle),
               "controller.formFactor", "must give the rider the clip set of specs.driverAnimation");
}

// The name comes from the caller, not from the file.
platform::PhysicMaterial ReadMaterial(ContentObject object, std::string name) {
  platform::PhysicMaterial material;
  material.name = std::move(name);
  material.staticFriction = object.Float("staticFriction", 0, 20);
  material.dynamicFriction = object.Float("dynamicFriction", 0, 20);
  object.Finish();
  return material;
}

void ReadWheelMaterials(ContentObject& root, WheelMaterials& materials) {
  const int version = root.Int("version", 0, 1000);
  root.Require(version == kFormatVersion, "version", "must be " + std::to_string(kFormatVersion));
  const std::size_t levels = WheelMaterials::kRearLevels;
  // The same number as minimum and maximum demands exactly one material per wheel level; the
  // position in the list is the level.
  for (ContentObject& entry : root.List("rear", levels, levels)) {
    // The size is read before the new element is added, so the names run from rear_wheel_0 to
    // rear_wheel_15 and match the index.
    materials.rear.push_back(ReadMaterial(std::move(entry), "rear_wheel_" + std::to_string(materials.rear.size())));
  }
  materials.front = ReadMaterial(root.Object("front"), "front_wheel");
}

// "NN_name.json" -> NN, or -1 when the name has another form.
int SlotOfFileName(std::string_view name) {
  constexpr std::string_view kSuffix = ".json";
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // The shortest valid name has nine characters, such as 00_a.json. The length test must stay
  // first, as it guards the three index reads after it.
  if (name.size() < 4 + kSuffix.size() || !isDigit(name[0]) || !isDigit(name[1]) || name[2] != '_' ||
      !name.ends_with(kSuffix)) {
    return -1;
  }
  // Looks only at the part between the underscore and the suffix: for 07_ab.json that is 10 - 3 -
  // 5 = 2 characters, "ab". Capitals, dashes, spaces and further dots are refused.
  for (const char c : name.substr(3, name.size() - 3 - kSuffix.size())) {
    if (!((c >= 'a' && c <= 'z') || isDigit(c) || c == '_')) return -1;
  }
  // Can be anything from 0 to 99; the caller checks it against the number of slots.
  return (name[0] - '0') * 10 + (name[1] - '0');
}

// Pads a slot to two digits as in the file names: 7 gives "07", 12 gives "12". The two macros form
// a pair around the function and must stay together.
GCC_STRING_FALSE_POSITIVE_BEGIN
std::string SlotText(int slot) { return (slot < 10 ? "0" : "") + std::to_string(slot); }
GCC_STRING_FALSE_POSITIVE_END

using SlotFiles = std::array<fs::path, Database::VEHICLE_COUNT>;

// Finds each slot's file; refuses stray, doubled and missing slots.
std::string FindSlotFiles(const fs::path& folder, SlotFiles& slots) {
  // Passing an error code keeps the iterator from throwing on a missing or unreadable folder. The
  // loop is then skipped and the error is reported after it.
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  std::size_t seen = 0;
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    // Counts every entry, also those ignored below, so a huge folder ends the scan early.
    if (++seen > kMaxDirectoryEntries) return "vehicles: more than " + std::to_string(kMaxDirectoryEntries) + " entries";
    const std::string name = entry->path().filename().string();
    // Other files may lie in the folder without harm. The comparison is case sensitive, so a name
    // ending in .JSON is ignored too, and its slot then counts as missing.
    if (entry->path().extension() != ".json") continue;
    const int slot = SlotOfFileName(name);
    if (slot < 0 || slot >= Database::VEHICLE_COUNT) {
      return name + ": (file): name must be NN_name.json with NN from 00 to " + SlotText(Database::VEHICLE_COUNT - 1);
    }
    // An empty path marks a free slot. Directory order is unspecified, so which of two files
    // sharing a slot gets named as the offender can vary.
    if (!slots[slot].empty()) return name + ": (file): slot " + SlotText(slot) + " is taken by " + slots[slot].filename().string();
    slots[slot] = entry->path();
  }
  // Must come before the search for empty slots: a listing that broke off leaves slots unfilled,
  // and the message would blame a missing file instead of the folder.
  if (error) return "vehicles: folder cannot be read (" + error.message() + ")";
  for (int slot = 0; slot < Database::VEHICLE_COUNT; ++slot) {
    if (slots[slot].empty()) return "vehicles: slot " + SlotText(slot) + " has no file";
  }
  return {};
}

}  // namespace

ContentLoad<VehicleContent> VehicleContent::Load(const fs::path& file) {
  const auto read = [](ContentObject& root, VehicleContent& vehicle, ContentErrors&) { ReadVehicle(root, vehicle); };
  return LoadContentFile<VehicleContent>(file, kMaxFileBytes, kMaxDepth, read);
}

// All or nothing: the first bad file discards the vehicles already read and returns its message
// alone.
ContentLoad<std::vector<VehicleContent>> VehicleContent::LoadAll(const fs::path& contentDir) {
  SlotFiles slots;
  if (std::string error = FindSlotFiles(contentDir / "vehicles", slots); !error.empty()) return {{}, error};
  ContentLoad<std::vector<VehicleContent>> result;
  std::set<std::string, std::less<>> names;
  // Goes by slot and not by directory order, so the index of a vehicle in the result is its slot.
  for (const fs::path& file : slots) {
    ContentLoad<VehicleContent> vehicle = Load(file);
    if (!vehicle.ok()) return {{}, vehicle.error};
    // Drops the "NN_" prefix: 07_ab.json has the stem 07_ab and leaves "ab". SlotOfFileName has
    // already ensured that something follows the prefix.
    const std::string stem = file.stem().string().substr(3);
    const std::string where = file.filename().string() + ": specs.vehicleName: ";
    if (vehicle.value.specs.vehicleName != stem) return {{}, where + "must match the file name"};
    // Two slots can still share a name at this point, as 03_ab.json and 07_ab.json are both valid
    // file names for different slots.
    if (!names.insert(stem).second) return {{}, where + "is used by another slot"};
    result.value.push_back(std::move(vehicle.value));
  }
  return result;
}

// Reads and checks the complete vehicles, so a fault in a body or colour refuses the specs as
// well. After a failure the vehicle list is empty, and only the message is passed on.
ContentLoad<std::vector<VehicleSpecs>> VehicleContent::LoadAllSpecs(const fs::path& contentDir) {
  ContentLoad<std::vector<VehicleContent>> vehicles = LoadAll(contentDir);
  ContentLoad<std::vector<VehicleSpecs>> result{{}, vehicles.error};
  for (VehicleContent& vehicle : vehicles.value) result.value.push_back(std::move(vehicle.specs));
  return result;
}

// Uses the size and depth limits of the vehicle files, although this file nests less deeply.
ContentLoad<WheelMaterials> VehicleContent::LoadWheelMaterials(const fs::path& contentDir) {
  const auto read = [](ContentObject& root, WheelMaterials& materials, ContentErrors&) {
    ReadWheelMaterials(root, materials);
  };
  return LoadContentFile<WheelMaterials>(contentDir / "upgrades" / "wheel_materials.json", kMaxFileBytes, kMaxDepth,
                                         read);
}
