// A flat test ground, the race's input singleton and vehicles built from the real
// content, for the vehicle tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/GameInput.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "scenes/StuntContent.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/VehicleContent.h"
#include "support/EngineFixture.h"
#include "vehicle/Motorcycle_Controller.h"

namespace vehicle_test {

inline constexpr platform::Vec3 kHeldReading = VehicleBuilder::kHeldInLandscapeReading;

inline const std::vector<VehicleContent>& AllContent() {
  static const std::vector<VehicleContent> content = [] {
    ContentLoad<std::vector<VehicleContent>> loaded = VehicleContent::LoadAll();
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.value;
  }();
  return content;
}

inline const StuntTuning& Stunts() {
  static const StuntTuning tuning = [] {
    ContentLoad<StuntTuning> loaded = StuntContent::Load(StuntContent::File());
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.value;
  }();
  return tuning;
}

// Height of the vehicle root that puts the lowest wheel just above y = 0.
inline float RestHeight(const VehicleContent& content) {
  float height = 0;
  for (const WheelContent& wheel : content.body.wheels) height = std::max(height, wheel.radius - wheel.position.y);
  return height + 0.02f;
}

// Flat ground at y = 0 from z = -100 to 1100, as a triangle strip like the race terrain
// (one huge box would make the contact normals wobble).
inline std::shared_ptr<const platform::Mesh> FlatStrip() {
  auto mesh = std::make_shared<platform::Mesh>();
  constexpr float kHalfWidth = 5, kStart = -100, kEnd = 1100, kStep = 20;
  for (float z = kStart; z <= kEnd; z += kStep) {
    mesh->vertices.push_back({-kHalfWidth, 0, z});
    mesh->vertices.push_back({kHalfWidth, 0, z});
  }
  for (std::uint32_t i = 0; i + 3 < mesh->vertices.size(); i += 2) {
    mesh->triangles.insert(mesh->triangles.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
  }
  return mesh;
}

class VehicleTest : public EngineTest {
 protected:
  VehicleTest() {
    input.SetAcceleration(kHeldReading);
    platform::ConstructionScope scope;
    gameInput = platform::GameObject::Create("GameInput")->AddComponent<GameInput>();
    ground = platform::GameObject::Create("ground");
    ground->AddComponent<platform::MeshCollider>()->SetSharedMesh(FlatStrip());
  }

  Motorcycle_Controller* Spawn(int slot, platform::Vec3 offset = {}) {
    const VehicleContent& content = AllContent().at(static_cast<std::size_t>(slot));
    const platform::TemplateRef vehicle = VehicleBuilder::PlayerTemplate(content, Stunts());
    platform::GameObject* root =
        platform::Instantiate(*vehicle, platform::Vec3{0, RestHeight(content), 0} + offset, platform::Quat::identity());
    return root->GetComponent<Motorcycle_Controller>();
  }

  // Lets the suspension settle and the start-of-race rev end, with no input.
  void Settle(Motorcycle_Controller& vehicle, double seconds = 1) {
    vehicle.isPitching = false;
    Advance(seconds);
  }

  static float Speed(const Motorcycle_Controller& vehicle) { return vehicle.body->velocity().z; }

  GameInput* gameInput = nullptr;
  platform::GameObject* ground = nullptr;
};

}  // namespace vehicle_test
