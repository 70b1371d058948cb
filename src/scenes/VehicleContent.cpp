#include "scenes/VehicleContent.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "race/Database.h"

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Color;
using platform::Vec3;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 6;       // root > body > wheels > [i] > fork > anchor
constexpr std::size_t kMaxTextLength = 40;
constexpr std::size_t kMaxWheels = 8;
constexpr std::size_t kMaxDecorParts = 32;
constexpr std::size_t kMaxDirectoryEntries = 256;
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
constexpr std::array<EnumName<PartShape>, 2> kChassisShapeNames{{
    {PartShape::Box, "box"}, {PartShape::Capsule, "capsule"},
}};
constexpr std::array<EnumName<PaletteSlot>, 4> kPaletteNames{{
    {PaletteSlot::Body, "body"}, {PaletteSlot::Accent, "accent"},
    {PaletteSlot::Wheel, "wheel"}, {PaletteSlot::Rider, "rider"},
}};

// The first problem met while reading one file; once set, every further read is a no-op.
class ReadErrors {
 public:
  explicit ReadErrors(std::string file) : file_(std::move(file)) {}
  void Fail(std::string_view field, std::string_view problem) {
    if (!failed()) message_ = file_ + ": " + std::string(field) + ": " + std::string(problem);
  }
  bool failed() const { return !message_.empty(); }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  std::string message_;
};

std::string Number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

template <class E>
std::string NameList(std::span<const EnumName<E>> names) {
  std::string list;
  for (const auto& entry : names) list += (list.empty() ? "" : ", ") + std::string(entry.name);
  return list;
}

// One JSON object of the file, read field by field. Finish() refuses keys never read,
// so a misspelt or stale key cannot be silently ignored.
class StrictObject {
 public:
  StrictObject(const json& value, std::string path, ReadErrors& errors)
      : value_(&value), path_(std::move(path)), errors_(&errors) {
    if (!value.is_object()) Fail("must be an object");
  }

  float Float(std::string_view key, float min, float max) {
    const json* field = Field(key, &json::is_number, "a number");
    if (!field) return 0;
    const double value = field->get<double>();
    if (!(value >= min && value <= max)) {
      FailAt(key, "must be between " + Number(min) + " and " + Number(max) + " (is " + field->dump() + ")");
    }
    return static_cast<float>(value);
  }

  int Int(std::string_view key, int min, int max) {
    const json* field = Field(key, &json::is_number_integer, "a whole number");
    if (!field) return 0;
    // Non-negative integers arrive unsigned; anything past int64 is out of range anyway.
    const bool fits = !field->is_number_unsigned() ||
                      field->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t value = fits ? field->get<std::int64_t>() : std::numeric_limits<std::int64_t>::max();
    if (value < min || value > max) {
      FailAt(key, "must be between " + std::to_string(min) + " and " + std::to_string(max) + " (is " +
                      field->dump() + ")");
      return 0;
    }
    return static_cast<int>(value);
  }

  bool Bool(std::string_view key) {
    const json* field = Field(key, &json::is_boolean, "true or false");
    return field && field->get<bool>();
  }

  std::string Text(std::string_view key, std::size_t minLength) {
    const json* field = Field(key, &json::is_string, "a text");
    if (!field) return {};
    const auto& text = field->get_ref<const std::string&>();
    if (text.size() < minLength || text.size() > kMaxTextLength) {
      FailAt(key, "must be " + std::to_string(minLength) + " to " + std::to_string(kMaxTextLength) + " bytes long");
    }
    for (const char c : text) {
      if (static_cast<unsigned char>(c) < 0x20) FailAt(key, "must not hold control characters");
    }
    return text;
  }

  // Lower-case letters, digits and '_': safe in file names and settings keys.
  std::string Identifier(std::string_view key) {
    std::string text = Text(key, 1);
    for (const char c : text) {
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
        FailAt(key, "must hold only a-z, 0-9 and _");
      }
    }
    return text;
  }

  Vec3 Vector(std::string_view key, float limit) {
    const json* field = Field(key, &json::is_array, "a list of 3 numbers");
    if (!field) return {};
    if (field->size() != 3) {
      FailAt(key, "must be a list of 3 numbers");
      return {};
    }
    std::array<float, 3> xyz{};
    for (std::size_t i = 0; i < 3; ++i) {
      const json& component = (*field)[i];
      if (!component.is_number() || !(std::abs(component.get<double>()) <= limit)) {
        FailAt(key, "must be a list of 3 numbers between -" + Number(limit) + " and " + Number(limit));
        return {};
      }
      xyz[i] = component.get<float>();
    }
    return {xyz[0], xyz[1], xyz[2]};
  }

  // "#rrggbb"
  Color Colour(std::string_view key) {
    const std::string text = Text(key, 7);
    const auto hex = [](char c) { return std::string_view("0123456789abcdef").find(c); };
    std::array<float, 3> rgb{};
    bool valid = text.size() == 7 && text[0] == '#';
    for (std::size_t i = 0; valid && i < 3; ++i) {
      const auto high = hex(text[1 + 2 * i]), low = hex(text[2 + 2 * i]);
      valid = high != std::string_view::npos && low != std::string_view::npos;
      rgb[i] = valid ? static_cast<float>(high * 16 + low) / 255.0f : 0;
    }
    if (!valid) FailAt(key, "must be a colour written #rrggbb (lower case)");
    return {rgb[0], rgb[1], rgb[2], 1};
  }

  template <class E>
  E Enum(std::string_view key, std::span<const EnumName<E>> names) {
    const json* field = Field(key, &json::is_string, "a text");
    if (!field) return names.front().value;
    for (const auto& entry : names) {
      if (entry.name == field->get_ref<const std::string&>()) return entry.value;
    }
    FailAt(key, "must be one of " + NameList(names));
    return names.front().value;
  }

  StrictObject Object(std::string_view key) {
    const json* field = Field(key, &json::is_object, "an object");
    return StrictObject(field ? *field : EmptyObject(), Join(key), *errors_);
  }

  bool Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

  std::vector<StrictObject> List(std::string_view key, std::size_t minCount, std::size_t maxCount) {
    const json* field = Field(key, &json::is_array, "a list");
    std::vector<StrictObject> items;
    if (!field) return items;
    if (field->size() < minCount || field->size() > maxCount) {
      FailAt(key, "must hold " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries");
      return items;
    }
    for (std::size_t i = 0; i < field->size(); ++i) {
      items.emplace_back((*field)[i], Join(key) + "[" + std::to_string(i) + "]", *errors_);
    }
    return items;
  }

  void Require(bool condition, std::string_view key, std::string_view problem) {
    if (!condition) FailAt(key, problem);
  }

  void Finish() {
    if (!value_->is_object()) return;
    for (const auto& [key, value] : value_->items()) {
      if (!used_.contains(key)) FailAt(key, "unknown key");
    }
  }

  bool failed() const { return errors_->failed(); }

 private:
  static const json& EmptyObject() {
    static const json empty = json::object();
    return empty;
  }

  std::string Join(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  void Fail(std::string_view problem) { errors_->Fail(path_.empty() ? "(root)" : path_, problem); }
  void FailAt(std::string_view key, std::string_view problem) { errors_->Fail(Join(key), problem); }

  const json* Field(std::string_view key, bool (json::*isType)() const noexcept, std::string_view typeName) {
    used_.emplace(key);
    if (errors_->failed() || !value_->is_object()) return nullptr;
    const auto it = value_->find(key);
    if (it == value_->end()) {
      FailAt(key, "missing");
      return nullptr;
    }
    if (!((*it).*isType)()) {
      FailAt(key, "must be " + std::string(typeName));
      return nullptr;
    }
    return &*it;
  }

  const json* value_;
  std::string path_;
  ReadErrors* errors_;
  std::set<std::string, std::less<>> used_;
};

// Structure check before building the tree: nesting depth and duplicate keys, which
// the tree would silently collapse to the last value.
class StructureCheck : public nlohmann::json_sax<json> {
 public:
  explicit StructureCheck(ReadErrors& errors) : errors_(errors) {}
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return Enter();
  }
  bool key(string_t& name) override {
    if (keys_.back().insert(name).second) return true;
    errors_.Fail(name, "appears twice in one object");
    return false;
  }
  bool end_object() override {
    keys_.pop_back();
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    errors_.Fail("(file)", "not valid JSON near byte " + std::to_string(position));
    return false;
  }

 private:
  bool Enter() {
    if (++depth_ <= kMaxDepth) return true;
    errors_.Fail("(file)", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return false;
  }

  ReadErrors& errors_;
  std::size_t depth_ = 0;
  std::vector<std::set<std::string>> keys_;
};

std::optional<json> ReadJson(const fs::path& file, ReadErrors& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.Fail("(file)", "cannot be opened");
    return std::nullopt;
  }
  std::string text(VehicleContent::kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > VehicleContent::kMaxFileBytes) {
    errors.Fail("(file)", "is larger than " + std::to_string(VehicleContent::kMaxFileBytes) + " bytes");
    return std::nullopt;
  }
  StructureCheck check(errors);
  if (!json::sax_parse(text, &check) || errors.failed()) return std::nullopt;
  return json::parse(text, nullptr, false);
}

}  // namespace

namespace {

std::pair<float, float> OrderedPair(StrictObject& object, std::string_view minKey, std::string_view maxKey,
                                    float lowest, float highest) {
  const float min = object.Float(minKey, lowest, highest);
  const float max = object.Float(maxKey, lowest, highest);
  object.Require(min <= max, maxKey, "must not be below " + std::string(minKey));
  return {min, max};
}

Vec3 Extents(StrictObject& object, std::string_view key) {
  const Vec3 size = object.Vector(key, kMaxOffset);
  object.Require(size.x > 0 && size.y > 0 && size.z > 0, key, "must be positive in x, y and z");
  return size;
}

Price ReadPrice(StrictObject object) {
  Price price;
  price.priceType = object.Enum("priceType", NamesOf(PriceType{}));
  price.currency = object.Text("currency", 0);
  price.amount = object.Float("amount", 0, kMaxAmount);
  object.Finish();
  return price;
}

VehicleSpecs ReadSpecs(StrictObject object) {
  VehicleSpecs specs;
  specs.vehicleName = object.Identifier("vehicleName");
  specs.realVehicleName = object.Text("realVehicleName", 1);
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
  std::tie(specs.chassisMinCogY, specs.chassisMaxCogY) =
      OrderedPair(object, "chassisMinCogY", "chassisMaxCogY", -kMaxOffset, kMaxOffset);
  specs.fuelTankMultiplier = object.Float("fuelTankMultiplier", 0.1f, 10);
  specs.vehicleTypeName = object.Text("vehicleTypeName", 1);
  specs.accelerationStatLevel = object.Enum("accelerationStatLevel", NamesOf(StatLevel{}));
  specs.maxSpeedStatLevel = object.Enum("maxSpeedStatLevel", NamesOf(StatLevel{}));
  specs.stabilityStatLevel = object.Enum("stabilityStatLevel", NamesOf(StatLevel{}));
  specs.tiltSpeedStatLevel = object.Enum("tiltSpeedStatLevel", NamesOf(StatLevel{}));
  specs.fuelEfficientyStatLevel = object.Enum("fuelEfficientyStatLevel", NamesOf(StatLevel{}));
  object.Finish();
  return specs;
}

ChassisContent ReadChassis(StrictObject object) {
  ChassisContent chassis;
  chassis.shape = object.Enum("shape", std::span<const EnumName<PartShape>>(kChassisShapeNames));
  if (chassis.shape == PartShape::Box) {
    chassis.size = Extents(object, "size");
  } else {
    chassis.radius = object.Float("radius", 0.01f, kMaxOffset / 2);
    chassis.length = object.Float("length", 0.02f, kMaxOffset * 2);
    object.Require(chassis.length >= 2 * chassis.radius, "length", "must be at least twice the radius");
  }
  chassis.mass = object.Float("mass", 1, 100'000);
  chassis.centerOfMass = object.Vector("centerOfMass", kMaxOffset);
  object.Finish();
  return chassis;
}

ForkContent ReadFork(StrictObject object) {
  ForkContent fork;
  fork.anchor = object.Vector("anchor", kMaxOffset);
  const Vec3 axis = object.Vector("axis", 1);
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

WheelContent ReadWheel(StrictObject object) {
  WheelContent wheel;
  wheel.axle = object.Enum("axle", std::span<const EnumName<Axle>>(kAxleNames));
  wheel.radius = object.Float("radius", 0.05f, 3);
  wheel.mass = object.Float("mass", 0.5f, 5000);
  wheel.position = object.Vector("position", kMaxOffset);
  wheel.fork = ReadFork(object.Object("fork"));
  object.Finish();
  return wheel;
}

RollcageContent ReadRollcage(StrictObject object) {
  RollcageContent rollcage;
  rollcage.size = Extents(object, "size");
  rollcage.position = object.Vector("position", kMaxOffset);
  object.Finish();
  return rollcage;
}

DecorPart ReadDecor(StrictObject object) {
  DecorPart part;
  part.shape = object.Enum("shape", std::span<const EnumName<PartShape>>(kShapeNames));
  part.size = Extents(object, "size");
  part.position = object.Vector("position", kMaxOffset);
  part.rotation = object.Vector("rotation", 360);
  part.colour = object.Enum("colour", std::span<const EnumName<PaletteSlot>>(kPaletteNames));
  object.Finish();
  return part;
}

VehicleBody ReadBody(StrictObject object) {
  VehicleBody body;
  body.chassis = ReadChassis(object.Object("chassis"));
  bool hasFront = false, hasRear = false;
  for (StrictObject& entry : object.List("wheels", 2, kMaxWheels)) {
    body.wheels.push_back(ReadWheel(std::move(entry)));
    (body.wheels.back().axle == Axle::Front ? hasFront : hasRear) = true;
  }
  object.Require(object.failed() || (hasFront && hasRear), "wheels", "needs a front and a rear wheel");
  body.wheelsVisible = object.Bool("wheelsVisible");
  body.seat = object.Vector("seat", kMaxOffset);
  body.exhaust = object.Vector("exhaust", kMaxOffset);
  if (object.Has("rollcage")) body.rollcage = ReadRollcage(object.Object("rollcage"));
  for (StrictObject& entry : object.List("decor", 0, kMaxDecorParts)) body.decor.push_back(ReadDecor(std::move(entry)));
  object.Finish();
  return body;
}

ControllerTuning ReadController(StrictObject object) {
  ControllerTuning tuning;
  tuning.wheelDriveType = object.Enum("wheelDriveType", std::span<const EnumName<WheelDrive>>(kWheelDriveNames));
  tuning.formFactor = object.Enum("formFactor", std::span<const EnumName<RiderForm>>(kRiderFormNames));
  tuning.driveTorque = object.Float("driveTorque", 0, kMaxForce);
  tuning.brakeTorque = object.Float("brakeTorque", 0, kMaxForce);
  tuning.reverseTorque = object.Float("reverseTorque", 0, kMaxForce);
  tuning.brakeConstant = object.Float("brakeConstant", 0, 1000);
  tuning.maxDriveWheelVelocity = object.Float("maxDriveWheelVelocity", 0, kMaxSpin);
  tuning.maxReverseDriveWheelVelocity = object.Float("maxReverseDriveWheelVelocity", 0, kMaxSpin);
  tuning.inAirRotationSpeed = object.Float("inAirRotationSpeed", 0, kMaxForce);
  tuning.inGroundRotationSpeed = object.Float("inGroundRotationSpeed", 0, kMaxForce);
  tuning.wheelieStrength = object.Float("wheelieStrength", 0, kMaxForce);
  tuning.fuelTank = object.Float("fuelTank", 1, 100'000);
  std::tie(tuning.minEmitSmoke, tuning.maxEmitSmoke) = OrderedPair(object, "minEmitSmoke", "maxEmitSmoke", 0, 1000);
  std::tie(tuning.minSizeSmoke, tuning.maxSizeSmoke) = OrderedPair(object, "minSizeSmoke", "maxSizeSmoke", 0, 20);
  tuning.pitchVelocity = object.Float("pitchVelocity", 0, 20);
  std::tie(tuning.minPitch, tuning.maxPitch) = OrderedPair(object, "minPitch", "maxPitch", 0.1f, 4);
  object.Finish();
  return tuning;
}

VehicleColours ReadColours(StrictObject object) {
  VehicleColours colours;
  colours.body = object.Colour("body");
  colours.accent = object.Colour("accent");
  colours.wheel = object.Colour("wheel");
  colours.rider = object.Colour("rider");
  object.Finish();
  return colours;
}

VehicleContent ReadVehicle(StrictObject root) {
  const int version = root.Int("version", 0, 1000);
  root.Require(version == kFormatVersion, "version", "must be " + std::to_string(kFormatVersion));
  VehicleContent vehicle;
  vehicle.specs = ReadSpecs(root.Object("specs"));
  vehicle.body = ReadBody(root.Object("body"));
  vehicle.controller = ReadController(root.Object("controller"));
  vehicle.colours = ReadColours(root.Object("colours"));
  root.Finish();
  const bool motorbikeRider = vehicle.controller.formFactor == RiderForm::MOTORBIKE;
  root.Require(motorbikeRider == (vehicle.specs.driverAnimation == DriverAnimationType::Motorcycle),
               "controller.formFactor", "must give the rider the clip set of specs.driverAnimation");
  return vehicle;
}

platform::PhysicMaterial ReadMaterial(StrictObject object, std::string name) {
  platform::PhysicMaterial material;
  material.name = std::move(name);
  material.staticFriction = object.Float("staticFriction", 0, 20);
  material.dynamicFriction = object.Float("dynamicFriction", 0, 20);
  object.Finish();
  return material;
}

WheelMaterials ReadWheelMaterials(StrictObject root) {
  const int version = root.Int("version", 0, 1000);
  root.Require(version == kFormatVersion, "version", "must be " + std::to_string(kFormatVersion));
  WheelMaterials materials;
  const std::size_t levels = WheelMaterials::kRearLevels;
  for (StrictObject& entry : root.List("rear", levels, levels)) {
    materials.rear.push_back(ReadMaterial(std::move(entry), "rear_wheel_" + std::to_string(materials.rear.size())));
  }
  materials.front = ReadMaterial(root.Object("front"), "front_wheel");
  root.Finish();
  return materials;
}

// "NN_name.json" -> NN, or -1 when the name has another form.
int SlotOfFileName(std::string_view name) {
  constexpr std::string_view kSuffix = ".json";
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.size() < 4 + kSuffix.size() || !isDigit(name[0]) || !isDigit(name[1]) || name[2] != '_' ||
      !name.ends_with(kSuffix)) {
    return -1;
  }
  for (const char c : name.substr(3, name.size() - 3 - kSuffix.size())) {
    if (!((c >= 'a' && c <= 'z') || isDigit(c) || c == '_')) return -1;
  }
  return (name[0] - '0') * 10 + (name[1] - '0');
}

std::string SlotText(int slot) { return (slot < 10 ? "0" : "") + std::to_string(slot); }

using SlotFiles = std::array<fs::path, Database::VEHICLE_COUNT>;

// Finds each slot's file; refuses stray, doubled and missing slots.
std::string FindSlotFiles(const fs::path& folder, SlotFiles& slots) {
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  std::size_t seen = 0;
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    if (++seen > kMaxDirectoryEntries) return "vehicles: more than " + std::to_string(kMaxDirectoryEntries) + " entries";
    const std::string name = entry->path().filename().string();
    if (entry->path().extension() != ".json") continue;
    const int slot = SlotOfFileName(name);
    if (slot < 0 || slot >= Database::VEHICLE_COUNT) {
      return name + ": (file): name must be NN_name.json with NN from 00 to " + SlotText(Database::VEHICLE_COUNT - 1);
    }
    if (!slots[slot].empty()) return name + ": (file): slot " + SlotText(slot) + " is taken by " + slots[slot].filename().string();
    slots[slot] = entry->path();
  }
  if (error) return "vehicles: folder cannot be read (" + error.message() + ")";
  for (int slot = 0; slot < Database::VEHICLE_COUNT; ++slot) {
    if (slots[slot].empty()) return "vehicles: slot " + SlotText(slot) + " has no file";
  }
  return {};
}

}  // namespace

ContentLoad<VehicleContent> VehicleContent::Load(const fs::path& file) {
  ReadErrors errors(file.filename().string());
  ContentLoad<VehicleContent> result;
  if (const std::optional<json> root = ReadJson(file, errors)) {
    result.value = ReadVehicle(StrictObject(*root, "", errors));
  }
  if (errors.failed()) result = {VehicleContent{}, errors.message()};
  return result;
}

ContentLoad<std::vector<VehicleContent>> VehicleContent::LoadAll(const fs::path& contentDir) {
  SlotFiles slots;
  if (std::string error = FindSlotFiles(contentDir / "vehicles", slots); !error.empty()) return {{}, error};
  ContentLoad<std::vector<VehicleContent>> result;
  std::set<std::string, std::less<>> names;
  for (const fs::path& file : slots) {
    ContentLoad<VehicleContent> vehicle = Load(file);
    if (!vehicle.ok()) return {{}, vehicle.error};
    const std::string stem = file.stem().string().substr(3);
    const std::string where = file.filename().string() + ": specs.vehicleName: ";
    if (vehicle.value.specs.vehicleName != stem) return {{}, where + "must match the file name"};
    if (!names.insert(stem).second) return {{}, where + "is used by another slot"};
    result.value.push_back(std::move(vehicle.value));
  }
  return result;
}

ContentLoad<std::vector<VehicleSpecs>> VehicleContent::LoadAllSpecs(const fs::path& contentDir) {
  ContentLoad<std::vector<VehicleContent>> vehicles = LoadAll(contentDir);
  ContentLoad<std::vector<VehicleSpecs>> result{{}, vehicles.error};
  for (VehicleContent& vehicle : vehicles.value) result.value.push_back(std::move(vehicle.specs));
  return result;
}

ContentLoad<WheelMaterials> VehicleContent::LoadWheelMaterials(const fs::path& contentDir) {
  const fs::path file = contentDir / "upgrades" / "wheel_materials.json";
  ReadErrors errors(file.filename().string());
  ContentLoad<WheelMaterials> result;
  if (const std::optional<json> root = ReadJson(file, errors)) {
    result.value = ReadWheelMaterials(StrictObject(*root, "", errors));
  }
  if (errors.failed()) result = {WheelMaterials{}, errors.message()};
  return result;
}
