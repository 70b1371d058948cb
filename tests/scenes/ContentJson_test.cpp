// A table of number fields reads a section as strictly as reading the fields one by
// one: every field required, in its range and of its type, the first problem in table
// order named, and keys that no field reads refused.
#include "scenes/ContentJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Gearing {
  float ratio = -1;
  float finalDrive = -1;
  int gears = -1;
};

constexpr NumberField<Gearing> kGearingFields[] = {
    {"ratio", 0.5f, 4, &Gearing::ratio},
    {"finalDrive", 1, 10, &Gearing::finalDrive},
    {"gears", 1, 8, &Gearing::gears},
};

struct Section {
  Gearing gearing;
  std::string error;
};

Section ReadGearing(const std::string& text) {
  const nlohmann::json value = nlohmann::json::parse(text);
  ContentErrors errors("gearbox.json");
  Section read;
  read.gearing = ReadNumberSection<Gearing>(ContentObject(value, "gearing", errors), kGearingFields);
  read.error = errors.message();
  return read;
}

TEST(NumberFieldTableTest, ReadsEveryFieldIntoItsMember) {
  const Section read = ReadGearing(R"({"ratio": 0.5, "finalDrive": 10, "gears": 6})");
  EXPECT_EQ(read.error, "");
  EXPECT_FLOAT_EQ(read.gearing.ratio, 0.5f);
  EXPECT_FLOAT_EQ(read.gearing.finalDrive, 10);
  EXPECT_EQ(read.gearing.gears, 6);
}

TEST(NumberFieldTableTest, ABadFieldIsRefusedNamingTheFileAndTheField) {
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      {R"({"ratio": 2, "gears": 6})", "gearbox.json: gearing.finalDrive: missing"},
      {R"({"ratio": 4.5, "finalDrive": 3, "gears": 6})", "gearbox.json: gearing.ratio: must be between 0.5 and 4 (is 4.5)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 9})", "gearbox.json: gearing.gears: must be between 1 and 8 (is 9)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 5.5})", "gearbox.json: gearing.gears: must be a whole number"},
      {R"({"ratio": "2", "finalDrive": 3, "gears": 6})", "gearbox.json: gearing.ratio: must be a number"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 6, "clutch": 1})", "gearbox.json: gearing.clutch: unknown key"},
      {R"({"ratio": 9, "finalDrive": 0, "gears": 6})", "gearbox.json: gearing.ratio: must be between 0.5 and 4 (is 9)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadGearing(c.text).error, c.message) << c.text;
}

}  // namespace
