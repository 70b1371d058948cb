// End to end: the real `torvique --screenshot` binary draws a race offscreen under a
// virtual X server and writes a PNG that shows a game, not an empty picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "support/Picture.h"
#include "support/RunCommand.h"
#include "support/VirtualDisplay.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

bool SkyLike(const std::array<int, 3>& c) { return c[2] > c[0] + 20 && c[2] >= c[1]; }
// Earth, grass, sand and rock are warm, green or grey; never the blue of the sky.
bool GroundLike(const std::array<int, 3>& c) { return std::max(c[0], c[1]) > c[2] + 10; }

class RenderSmokeTest : public ::testing::Test {
 protected:
  // The launcher, under a fresh virtual X server unless told otherwise; its exit code and output.
  std::pair<int, std::string> Run(const std::string& arguments, bool virtualDisplay = true) {
    const CommandResult run = RunCommand((virtualDisplay ? UnderVirtualDisplay() : std::string("ASAN_OPTIONS=detect_leaks=0 ")) +
                                         TORVIQUE_BINARY + " --data-dir " + (dir_ / "data").string() + " " + arguments +
                                         " 2>&1");
    return {run.exitCode, run.out};
  }

  ScratchFolder dir_{"render"};
};

TEST_F(RenderSmokeTest, ARaceScreenshotShowsSkyGroundAndHud) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path file = dir_ / "testtrack.png";
  const auto [code, out] = Run("--screenshot " + file.string() + " --scene TestTrack --at 3 --bot smart");
  ASSERT_EQ(code, 0) << out;
  const Picture picture = LoadPicture(file);
  ASSERT_TRUE(picture.pixels) << "not a PNG: " << file;
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);

  std::set<int> colours;  // at 5 bits per channel
  int sky = 0, ground = 0, topPixels = 0, bottomPixels = 0;
  for (int y = 0; y < picture.height; y += 2) {
    for (int x = 0; x < picture.width; x += 2) {
      const auto c = picture.At(x, y);
      colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
      if (y < picture.height / 3) {
        ++topPixels;
        sky += SkyLike(c);
      } else if (y >= picture.height / 2) {
        ++bottomPixels;
        ground += GroundLike(c);
      }
    }
  }
  EXPECT_GT(colours.size(), 200u) << "a flat picture";
  EXPECT_GT(sky, topPixels / 2) << "the upper third should be mostly sky";
  EXPECT_GT(ground, bottomPixels / 10) << "the lower half should show the ground";
}

// The ground is solid to the bottom of the picture: no band of earth floating over sky.
// The row is read between the drive buttons, over a climb of the first world.
TEST_F(RenderSmokeTest, TheGroundReachesTheBottomOfTheFrame) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path file = dir_ / "world1.png";
  const auto [code, out] = Run("--screenshot " + file.string() + " --scene World1 --at 12 --bot smart");
  ASSERT_EQ(code, 0) << out;
  const Picture picture = LoadPicture(file);
  ASSERT_TRUE(picture.pixels);
  int sky = 0;
  for (int y = picture.height - 8; y < picture.height; y += 2) {
    for (int x = 400; x < 880; x += 4) sky += !GroundLike(picture.At(x, y));
  }
  EXPECT_EQ(sky, 0) << "sky shows under the ground";
}

// The demo's camera stands 10 m in front of the ball with a 60 degree view: the ball
// (yellow, 1 m across) is in the middle of the picture and the orange box 2 m to its left.
TEST_F(RenderSmokeTest, TheDemoIsDrawnWhereItsCameraLooks) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path file = dir_ / "demo.png";
  const auto [code, out] = Run("--screenshot " + file.string() + " --scene Demo --at 0");
  ASSERT_EQ(code, 0) << out;
  const Picture picture = LoadPicture(file);
  ASSERT_TRUE(picture.pixels);
  const auto ball = picture.At(640, 360);
  EXPECT_GT(ball[0], 150);
  EXPECT_GT(ball[1], 110);
  EXPECT_LT(ball[2], 90) << "not the yellow ball";
  const int boxX = 640 - static_cast<int>(2 / (10 * std::tan(30 * 3.14159265 / 180) * 16 / 9) * 640);
  const auto box = picture.At(boxX, 360);
  EXPECT_GT(box[0], box[1] + 40) << "not the orange box";
  EXPECT_GT(box[0], box[2] + 80);
  int white = 0;  // the label's letters, 150 GUI units below the middle
  for (int x = 520; x < 760; ++x) {
    const auto c = picture.At(x, 360 + 150 * 720 / 768);
    white += c[0] > 220 && c[1] > 220 && c[2] > 220;
  }
  EXPECT_GT(white, 10) << "no label text";
}

TEST_F(RenderSmokeTest, ScreenshotSizeFollowsTheWindowOptions) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path file = dir_ / "demo.png";
  const auto [code, out] = Run("--screenshot " + file.string() + " --scene Demo --width 640 --height 360");
  ASSERT_EQ(code, 0) << out;
  const Picture picture = LoadPicture(file);
  ASSERT_TRUE(picture.pixels);
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 360);
}

TEST_F(RenderSmokeTest, ScreenshotOptionsThatCannotWorkAreRefused) {
  for (const char* options : {"--at 2", "--headless --screenshot x.png"}) {
    const auto [code, out] = Run(std::string("--scene Demo ") + options, false);
    EXPECT_EQ(code, 2) << options << ": " << out;
  }
}

}  // namespace
