// The drawn ground: its side faces reach the full depth below the lowest point, and
// every vertex tells the painted pattern how far below the surface it lies (a wall's
// face counts down from its top edge).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/gameobject.h"
#include "platform/render.h"
#include "scenes/TerrainStrip.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A run, a climb, a one-metre step up and a dip.
TrackProfile SmallTrack() {
  TrackProfile track;
  track.width = 4;
  track.groundDepth = 40;
  track.surfaceColour = Color{0.2f, 0.7f, 0.2f, 1};
  track.earthColour = Color{0.5f, 0.3f, 0.2f, 1};
  track.points = {{0, 0}, {5, 0}, {10, 3}, {10, 4}, {15, 4}, {20, -2}};
  return track;
}

TEST(TerrainStripMesh, SideFacesReachTheFullDepthAndKnowHowFarBelowTheSurfaceTheyAre) {
  const TrackProfile track = SmallTrack();
  const auto earth = BuildEarthMesh(track);
  ASSERT_EQ(earth->uv.size(), earth->vertices.size());
  const float bottom = track.lowestY() - track.groundDepth;
  for (std::size_t i = 0; i < earth->vertices.size(); ++i) {
    const Vec3 v = earth->vertices[i];
    const float below = earth->uv[i].y;
    EXPECT_TRUE(std::abs(v.y - bottom) < 1e-4f || below == 0) << "a corner lies on the surface or at the bottom";
    EXPECT_GE(below, 0);
    // Counting up from the corner by its depth lands on a point of the profile.
    const Vec2 surface{v.z, v.y + below};
    const bool onProfile = std::any_of(track.points.begin(), track.points.end(),
                                       [&](Vec2 p) { return std::abs(p.x - surface.x) + std::abs(p.y - surface.y) < 1e-4f; });
    EXPECT_TRUE(onProfile) << "at z " << v.z << ", y " << v.y;
  }
  // Five profile steps less the wall, on two sides, four corners each.
  EXPECT_EQ(earth->vertices.size(), 4u * 2 * 4);
}

TEST(TerrainStripMesh, AWallIsPaintedDownFromItsTopEdge) {
  const auto surface = BuildSurfaceMesh(SmallTrack());
  ASSERT_EQ(surface->uv.size(), surface->vertices.size());
  int wallCorners = 0;
  for (std::size_t quad = 0; quad + 3 < surface->vertices.size(); quad += 4) {
    const bool wall = std::all_of(surface->vertices.begin() + static_cast<long>(quad),
                                  surface->vertices.begin() + static_cast<long>(quad + 4), [](Vec3 v) { return v.z == 10; });
    for (std::size_t i = quad; wall && i < quad + 4; ++i, ++wallCorners) {
      EXPECT_NEAR(surface->uv[i].y, 4 - surface->vertices[i].y, 1e-4f);
    }
  }
  EXPECT_EQ(wallCorners, 4);
}

class TerrainStripTest : public EngineTest {};

TEST_F(TerrainStripTest, SurfaceAndEarthShareOneGroundMaterialInTheTrackColours) {
  const TrackProfile track = SmallTrack();
  GameObject* terrain = MakeTerrainStrip(track);
  const auto* top = terrain->GetComponent<MeshRenderer>();
  const auto* earth = terrain->transform().Find("Earth")->gameObject().GetComponent<MeshRenderer>();
  ASSERT_TRUE(top && earth);
  EXPECT_EQ(top->sharedMaterial(), earth->sharedMaterial());
  EXPECT_EQ(top->sharedMaterial()->shader, "Terrain");
  EXPECT_EQ(top->sharedMaterial()->color, track.earthColour);
  EXPECT_EQ(top->sharedMaterial()->topColor, track.surfaceColour);
  EXPECT_GT(top->sharedMaterial()->GetFloat("_TopDepth"), 0);
}

}  // namespace
