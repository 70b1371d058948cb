/*
 * Checks the vehicle files in the content folder and the loader that turns them into structs. The
 * first tests load the real folder and hold its thirty vehicles to rules that span the whole set.
 * The later ones break a copy, either the starter file changed in memory or the whole folder
 * copied under dataDir, so the real content is only read. A refusal is judged by its error text,
 * which has to carry the file name, the field path and the problem in that order, joined by ": ".
 */
#include "scenes/VehicleContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/content_folder.h"
#include "platform/gcc_string_warnings.h"
#include "progress/PlayerData.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Both paths are built before main runs, in the order they are written, so kVehicles has to stay
// above kStarterFile, which is made from it.
const fs::path kVehicles = platform::ContentFolder() / "vehicles";
const fs::path kStarterFile = kVehicles / "00_sprocket.json";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which json::parse then rejects with an exception.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends and a load on the
// next line sees the full text. An existing file is overwritten.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(VehicleContentTest, AllThirtySlotsLoadAndFollowTheSlotRules) {
  const ContentLoad<std::vector<VehicleContent>> loaded = VehicleContent::LoadAll();
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const std::vector<VehicleContent>& vehicles = loaded.value;
  // Fatal on purpose: the loop below indexes slots 0 to 29 directly.
  ASSERT_EQ(vehicles.size(), 30u);

  EXPECT_EQ(vehicles[0].specs.price.priceType, PriceType::Free);
  std::set<int> premium, diamond, hovercraft, motorcycles;
  for (int slot = 0; slot < 30; ++slot) {
    const VehicleSpecs& specs = vehicles[slot].specs;
    if (specs.IsPremium()) premium.insert(slot);
    if (specs.price.priceType == PriceType::Diamond) diamond.insert(slot);
    if (specs.formFactor == VehicleFormFactor::Hovercraft) hovercraft.insert(slot);
    if (specs.formFactor == VehicleFormFactor::Motorcycle) motorcycles.insert(slot);
    // Slot 0 has no predecessor to compare with. For the others the value must rise strictly, so
    // two neighbours of equal value fail too, and together with the check on slot 0 this leaves
    // exactly one free vehicle.
    if (slot > 0) {
      EXPECT_GT(PlayerData::VehicleValue(specs), PlayerData::VehicleValue(vehicles[slot - 1].specs))
          << "slot " << slot << " must cost more than slot " << slot - 1;
      EXPECT_NE(specs.price.priceType, PriceType::Free) << "slot " << slot;
    }
  }
  // Premium slots are pinned one by one, so moving a vehicle to another slot means updating this
  // set. The diamond and motorcycle checks only set a minimum.
  EXPECT_EQ(premium, (std::set<int>{13, 16, 18, 20, 25, 29}));
  EXPECT_GE(diamond.size(), 2u);
  EXPECT_EQ(hovercraft, std::set<int>{21});
  EXPECT_GE(motorcycles.size(), 5u);
  // What remains after motorcycles and hovercraft must be ten or more: with the one hovercraft, at
  // most 19 slots may be motorcycles. The unsigned subtraction cannot wrap, because a slot lands
  // in at most one of the two sets.
  EXPECT_GE(30 - motorcycles.size() - hovercraft.size(), 10u);
}

// No two vehicles share their drive: torque range, spin limit, mass and lean strength.
TEST(VehicleContentTest, EveryVehicleDrivesDifferently) {
  const ContentLoad<std::vector<VehicleContent>> loaded = VehicleContent::LoadAll();
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // Tuples compare all five values exactly, so vehicles may share a mass or a torque as long as
  // one other value differs.
  std::set<std::tuple<float, float, float, float, float>> drives;
  for (const VehicleContent& vehicle : loaded.value) {
    const auto drive = std::make_tuple(vehicle.specs.engineMinTorque, vehicle.specs.engineMaxTorque,
                                       vehicle.specs.engineMaxVelocity, vehicle.body.chassis.mass,
                                       vehicle.controller.inAirRotationSpeed);
    // insert reports false in second when an equal tuple is already there, so the name printed is
    // that of the later vehicle of the pair.
    EXPECT_TRUE(drives.insert(drive).second) << vehicle.specs.vehicleName;
  }
}

TEST(VehicleContentTest, StarterFileReadsIntoItsStructs) {
  const ContentLoad<VehicleContent> loaded = VehicleContent::Load(kStarterFile);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const VehicleContent& bike = loaded.value;
  EXPECT_EQ(bike.specs.vehicleName, "sprocket");
  EXPECT_EQ(bike.specs.formFactor, VehicleFormFactor::Motorcycle);
  EXPECT_EQ(bike.controller.formFactor, RiderForm::MOTORBIKE);
  EXPECT_EQ(bike.controller.wheelDriveType, WheelDrive::REAR_WD);
  // Stops the test before wheels[0] and wheels[1] are read; the front wheel is expected first.
  ASSERT_EQ(bike.body.wheels.size(), 2u);
  EXPECT_EQ(bike.body.wheels[0].axle, Axle::Front);
  EXPECT_NEAR(bike.body.wheels[1].radius, 0.33f, 1e-6f);
  // The hinge axis must have unit length once loaded, which is why a zero axis is among the
  // malformed cases further down.
  EXPECT_NEAR(bike.body.wheels[0].fork.axis.magnitude(), 1.0f, 1e-6f);
  EXPECT_FALSE(bike.body.rollcage.has_value());
  EXPECT_FALSE(bike.body.decor.empty());
  EXPECT_LT(bike.controller.minPitch, bike.controller.maxPitch);
  EXPECT_GT(bike.colours.body.r, bike.colours.body.b);  // orange
}

// One way to spoil the starter file: change edits the parsed document, field is the path the error
// must name, problem is a fragment of its message, and what only labels a failure.
struct Malformed {
  const char* what;
  std::function<void(json&)> change;
  const char* field;
  const char* problem;
};

class VehicleContentFileTest : public EngineTest {
 protected:
  // Writes the starter file, changed, as 07_broken.json and loads it.
  std::string LoadChanged(const std::function<void(json&)>& change) {
    // Parsed afresh on each call, so one case's change never leaks into the next.
    json document = json::parse(ReadText(kStarterFile));
    change(document);
    return LoadText(document.dump(2));
  }
  // Takes raw text, so it can also load input that a json object cannot represent, such as a key
  // given twice.
  std::string LoadText(const std::string& text) {
    const fs::path file = dataDir / "07_broken.json";
    WriteText(file, text);
    return VehicleContent::Load(file).error;
  }
};

TEST_F(VehicleContentFileTest, MalformedFilesAreRefusedNamingFileAndField) {
  // Each entry spoils one thing in an otherwise valid file. For an upside-down range the upper
  // bound is the field blamed: engineMaxTorque is set to 1 and the error must name it, not the
  // minimum.
  const Malformed cases[] = {
      {"unknown key", [](json& j) { j["specs"]["colour"] = "red"; }, "specs.colour", "unknown key"},
      {"unknown nested key", [](json& j) { j["body"]["wheels"][0]["fork"]["travel"] = 3; },
       "body.wheels[0].fork.travel", "unknown key"},
      {"key of the other shape", [](json& j) { j["body"]["chassis"]["radius"] = 0.2; }, "body.chassis.radius",
       "unknown key"},
      {"missing field", [](json& j) { j["controller"].erase("brakeTorque"); }, "controller.brakeTorque", "missing"},
      {"missing section", [](json& j) { j.erase("colours"); }, "colours", "missing"},
      {"text for a number", [](json& j) { j["specs"]["baseUpgradePrice"] = "100"; }, "specs.baseUpgradePrice",
       "whole number"},
      {"fraction for a whole number", [](json& j) { j["specs"]["baseUpgradePrice"] = 100.5; },
       "specs.baseUpgradePrice", "whole number"},
      {"integer beyond 64 bits", [](json& j) { j["specs"]["baseUpgradePrice"] = 18446744073709551615u; },
       "specs.baseUpgradePrice", "between"},
      {"negative price", [](json& j) { j["specs"]["price"]["amount"] = -5; }, "specs.price.amount", "between"},
      {"giant wheel", [](json& j) { j["body"]["wheels"][1]["radius"] = 12; }, "body.wheels[1].radius", "between"},
      {"range upside down", [](json& j) { j["specs"]["engineMaxTorque"] = 1; }, "specs.engineMaxTorque",
       "not be below"},
      {"unknown price kind", [](json& j) { j["specs"]["price"]["priceType"] = "Gold"; }, "specs.price.priceType",
       "one of Coins, Diamond, Premium, Free"},
      {"bad colour", [](json& j) { j["colours"]["rider"] = "#12345g"; }, "colours.rider", "#rrggbb"},
      {"short vector", [](json& j) { j["body"]["seat"] = json::array({0, 1}); }, "body.seat", "3 numbers"},
      {"zero hinge axis", [](json& j) { j["body"]["wheels"][0]["fork"]["axis"] = json::array({0, 0, 0}); },
       "body.wheels[0].fork.axis", "zero"},
      {"no rear wheel", [](json& j) { j["body"]["wheels"][1]["axle"] = "front"; }, "body.wheels",
       "front and a rear"},
      {"too many wheels",
       [](json& j) {
         // The starter has two wheels, so eight more make ten, over the limit of 8. Copying the
         // front wheel leaves the rear one in place, so the count is the only rule broken.
         for (int i = 0; i < 8; ++i) j["body"]["wheels"].push_back(j["body"]["wheels"][0]);
       },
       "body.wheels", "2 to 8"},
      {"bad identifier", [](json& j) { j["specs"]["vehicleName"] = "Sprocket"; }, "specs.vehicleName", "a-z"},
      {"control character in a name", [](json& j) { j["specs"]["realVehicleName"] = "Sprock\net"; },
       "specs.realVehicleName", "control characters"},
      {"number for a flag", [](json& j) { j["body"]["wheelsVisible"] = 1; }, "body.wheelsVisible", "true or false"},
      {"rider clip mismatch", [](json& j) { j["controller"]["formFactor"] = "CAR"; }, "controller.formFactor",
       "specs.driverAnimation"},
      {"other format version", [](json& j) { j["version"] = 2; }, "version", "must be 1"},
  };
  for (const Malformed& c : cases) {
    const std::string error = LoadChanged(c.change);
    EXPECT_NE(error.find("07_broken.json"), std::string::npos) << c.what << ": " << error;
    // The separators on both sides make the path match whole: ": body.wheels: " is not found in an
    // error about body.wheels[1].radius.
    EXPECT_NE(error.find(std::string(": ") + c.field + ": "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(VehicleContentFileTest, BrokenTextIsRefusedBeforeItIsRead) {
  // Padding this text with kMaxFileBytes spaces leaves it valid JSON, yet too large whatever the
  // starter's own size is.
  const std::string valid = ReadText(kStarterFile);
  // One level past the limit, the innermost list empty.
  GCC_STRING_FALSE_POSITIVE_BEGIN
  std::string deep = "{\"version\": 1, \"specs\": " + std::string(6, '[') + std::string(6, ']') + "}";
  GCC_STRING_FALSE_POSITIVE_END
  const std::pair<std::string, std::string> cases[] = {
      {"{\"version\": 1, \"version\": 1}", "version: key given twice"},
      {"{\"version\": ", "(file): not valid JSON"},
      {deep, "(file): nested deeper"},
      {valid + std::string(VehicleContent::kMaxFileBytes, ' '), "(file): is larger than"},
      {"[1, 2]", "(root): must be an object"},
  };
  for (const auto& [text, expected] : cases) {
    const std::string error = LoadText(text);
    // File name and message are searched as one string, so the "(file)" or "(root)" marker must
    // follow the name directly, where a field path would otherwise stand.
    EXPECT_NE(error.find("07_broken.json: " + expected), std::string::npos) << error;
  }
  EXPECT_NE(VehicleContent::Load(dataDir / "absent.json").error.find("absent.json: (file): cannot be opened"),
            std::string::npos);
}

TEST_F(VehicleContentFileTest, FolderNeedsExactlyOneFilePerSlot) {
  struct FolderCase {
    const char* what;
    std::function<void(const fs::path&)> change;
    const char* expected;
  };
  // Slots run from 0 to 29, so 30 is the first number out of range. The renamed file keeps its
  // slot 05, which leaves the name inside it as the only mismatch.
  const FolderCase cases[] = {
      {"missing slot", [](const fs::path& dir) { fs::remove(dir / "17_dustdevil.json"); }, "slot 17 has no file"},
      {"slot out of range",
       [](const fs::path& dir) { fs::copy_file(dir / "05_flea.json", dir / "30_flea.json"); }, "30_flea.json: (file)"},
      {"doubled slot",
       [](const fs::path& dir) { fs::copy_file(dir / "05_flea.json", dir / "05_flea_two.json"); }, "slot 05 is taken"},
      {"name not matching the file",
       [](const fs::path& dir) { fs::rename(dir / "05_flea.json", dir / "05_hopper.json"); },
       "05_hopper.json: specs.vehicleName: must match the file name"},
  };
  for (const FolderCase& c : cases) {
    const fs::path content = dataDir / "content";
    // Each case starts from a fresh copy, or the damage of earlier cases would pile up. On the
    // first round there is nothing to remove, which is not an error.
    fs::remove_all(content);
    // fs::copy creates the vehicles folder itself but not a missing parent.
    fs::create_directories(content);
    fs::copy(kVehicles, content / "vehicles");
    fs::path notes = content / "vehicles" / "README.txt";  // other files are left alone
    WriteText(notes, "notes");
    // Loading the untouched copy first shows that a later refusal comes from the change and not
    // from the copying or the notes file.
    ASSERT_TRUE(VehicleContent::LoadAll(content).ok()) << c.what;
    c.change(content / "vehicles");
    const ContentLoad<std::vector<VehicleSpecs>> loaded = VehicleContent::LoadAllSpecs(content);
    EXPECT_NE(loaded.error.find(c.expected), std::string::npos) << c.what << ": " << loaded.error;
    // One bad file refuses the whole folder: no partial list is handed back.
    EXPECT_TRUE(loaded.value.empty()) << c.what;
  }
}

}  // namespace
