// The worlds' weather: the stormy world gets its thunderstorm and colour filter from its
// file, clear worlds get neither, and a weather block is read as strictly as the rest.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "controls/CameraColorFilter.h"
#include "controls/LightningBolt.h"
#include "controls/LightningEffect.h"
#include "race/race_test_scene.h"
#include "scenes/WorldScene.h"
#include "scenes/world_race_test.h"

using namespace platform;

namespace {

using WeatherSceneTest = WorldRaceTest;

// Expected values are read from the world's own file instead of being written here, so the storm
// can be retuned in the content without touching this test.
TEST_F(WeatherSceneTest, TheStormyWorldHasItsThunderstormAndMutedColours) {
  const WorldContent world = WorldContent::Load(WorldContent::File(2)).value;
  // Both are optional and are dereferenced below, so the test must stop here if either is missing.
  ASSERT_TRUE(world.weather.lightning && world.weather.saturation);
  Load(2);
  Step();
  auto* storm = FindObjectOfType<LightningEffect>();
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->minInterval, world.weather.lightning->minInterval);
  EXPECT_EQ(storm->bigFlashIntensity, world.weather.lightning->bigFlashIntensity);
  // One frame in, no flash may be running yet, so the light has to stand at its resting intensity.
  EXPECT_FLOAT_EQ(storm->lightningLight->intensity, storm->normalIntensity);
  ASSERT_TRUE(storm->thunderAudio);
  EXPECT_EQ(storm->thunderAudio->clip->name, "thunder");
  EXPECT_GT(storm->thunderAudio->clip->length, 1);
  EXPECT_EQ(gm->weather.get(), &storm->thunderAudio->gameObject()) << "the thunder rides with the camera";
  auto* sky = FindObjectOfType<LightningBolt>();
  ASSERT_NE(sky, nullptr);
  EXPECT_FALSE(sky->skies.empty());
  int filtered = 0;
  for (Camera* camera : FindObjectsOfType<Camera>(true)) {
    auto* filter = camera->GetComponent<CameraColorFilter>();
    // Checks both directions: a perspective camera without the filter fails, and so does an
    // orthographic one that has it.
    EXPECT_EQ(filter != nullptr, !camera->orthographic) << camera->name();
    if (filter) {
      EXPECT_EQ(filter->saturation, *world.weather.saturation);
      ++filtered;
    }
  }
  // The loop would also pass if it met no perspective camera, so the filters found are counted.
  EXPECT_GE(filtered, 2) << "the race camera and the intro camera";
}

TEST_F(WeatherSceneTest, AClearWorldHasNoStormAndNoFilter) {
  Load(0);
  Step();
  EXPECT_EQ(FindObjectOfType<LightningEffect>(true), nullptr);
  EXPECT_EQ(FindObjectOfType<CameraColorFilter>(true), nullptr);
}

class WeatherFileTest : public EngineTest {
 protected:
  // Wraps the given weather text in a world file that is otherwise valid, so an error can be put
  // down to the weather block. The library gets twelve entries, m0 to m11, the fewest the loader
  // accepts.
  ContentLoad<WorldContent> LoadWeather(const std::string& weather) {
    std::string library;
    for (int i = 0; i < 12; ++i) library += std::string(i ? ", " : "") + R"({"module": "m)" + std::to_string(i) + R"("})";
    const auto file = dataDir / "world.json";
    std::ofstream(file) << R"({"version": 1, "name": "World2", "levelIdx": 1,
        "theme": {"sky": "#102030", "horizon": "#a0b0c0", "fog": {"start": 40, "end": 300}, "dust": "#405060", "backdrop": []},
        "spawn": {"z": 3, "height": 1}, "folder": "world2",
        "library": [)" << library << R"(], "modul": [{"module": "m0"}], "weather": )" << weather << "}";
    return WorldContent::Load(file);
  }
  // The upper interval is fixed at 10, so "4" gives a good range and "12" an inverted one. The
  // extra text lands inside the bolt object straight after its last value, so it must begin with a
  // comma.
  static std::string Storm(const std::string& minInterval, const std::string& extra = "") {
    return R"({"lightning": {"min_interval": )" + minInterval + R"(, "max_interval": 10, "normal_intensity": 0.35,
        "small_flash_intensity": 1.2, "big_flash_intensity": 2.2, "min_thunder_delay": 0.2, "max_thunder_delay": 0.8,
        "light": "#ffffff", "light_angles": {"x": 50, "y": 0, "z": 0}, "flash_sky": "#ffffff",
        "bolt": {"colour": "#ffffff", "distance": 60, "top": 20, "length": 30, "spread": 20, "width": 0.5,
        "segments": 6, "jag": 2, "taper": 0.5)" + extra + "}}}";
  }
};

TEST_F(WeatherFileTest, AWeatherBlockIsReadStrictlyNamingTheField) {
  // Proves that the template itself loads; without this the refusals below could have another
  // cause.
  const auto good = LoadWeather(Storm("4"));
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.value.weather.lightning->minInterval, 4);
  // A storm does not bring a colour filter with it: saturation stays unset when the block leaves
  // it out.
  EXPECT_FALSE(good.value.weather.saturation);
  struct Case {
    std::string weather;
    std::string message;
  };
  // In the first case 12 exceeds the fixed 10, and the error is expected on max_interval although
  // the minimum was the value changed.
  const Case cases[] = {
      {Storm("12"), "weather.lightning.max_interval: must not be below min_interval"},
      {Storm("4", R"(, "glow": 1)"), "weather.lightning.bolt.glow: unknown key"},
      {R"({"saturation": -1})", "weather.saturation: must be between 0 and 3"},
      {R"({"rain": true})", "weather.rain: unknown key"},
  };
  for (const Case& c : cases) {
    const auto loaded = LoadWeather(c.weather);
    EXPECT_NE(loaded.error.find(c.message), std::string::npos) << c.message << "\n got: " << loaded.error;
  }
}

}  // namespace
