// The cost of one fixed step of a race-like physics scene: a hilly terrain strip in
// modules, coin triggers along it, and a two-wheeled vehicle (chassis frozen to the
// track plane, wheels on free hinges) driven by wheel impulses every step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/gameobject.h"
#include "platform/layers.h"
#include "platform/physics.h"

using namespace platform;

namespace {

constexpr int kModules = 3;
constexpr float kModuleLength = 200;  // metres
constexpr int kCoinsPerModule = 60;

// Height takes world z, so terrain, coins and vehicle agree on where the ground is. The two sines
// keep it within 2.5 m of zero.
float Height(float z) { return 2 * std::sin(z * 0.05f) + 0.5f * std::sin(z * 0.31f); }

// Vertex z is local to the module while the height is sampled at startZ + z, so a module's last
// row has the height of the next one's first row and the seams stay level. One segment per metre
// gives 201 rows of two vertices.
std::shared_ptr<Mesh> TerrainStrip(float startZ) {
  auto mesh = std::make_shared<Mesh>();
  const int segments = static_cast<int>(kModuleLength);
  for (int i = 0; i <= segments; ++i) {
    const float z = static_cast<float>(i);
    mesh->vertices.push_back({-3, Height(startZ + z), z});
    mesh->vertices.push_back({3, Height(startZ + z), z});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    // a and b are the left and right vertices of row i, c and d those of the next row; i = 0 gives
    // triangles 0,2,1 and 1,2,3. Both wind the same way, so the whole strip faces one side.
    const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
  }
  return mesh;
}

void BuildTrack() {
  for (int m = 0; m < kModules; ++m) {
    const float startZ = m * kModuleLength;
    GameObject* module = GameObject::Create("module" + std::to_string(m));
    module->transform().SetPosition({0, 0, startZ});
    module->AddComponent<MeshCollider>()->SetSharedMesh(TerrainStrip(startZ));
    for (int c = 0; c < kCoinsPerModule; ++c) {
      GameObject* coin = GameObject::Create("item_coin_1pts");
      coin->transform().SetParent(&module->transform(), false);
      // Coins stand 200 / 60 = 3.33 m apart; the half step puts the first at 1.67 m and the last
      // at 198.33 m, clear of the seams.
      const float z = (c + 0.5f) * kModuleLength / kCoinsPerModule;
      coin->transform().SetLocalPosition({0, Height(startZ + z) + 1, z});
      coin->SetLayer(LayerMask::Coin);
      auto* trigger = coin->AddComponent<SphereCollider>();
      trigger->SetRadius(0.4f);
      trigger->SetIsTrigger(true);
    }
  }
}

// Spins the rear wheel up to 40 rad/s with impulses, as a throttle held down does.
class Throttle : public Behaviour {
 public:
  Rigidbody* wheel = nullptr;

 protected:
  void FixedUpdate() override {
    // The speed is tested before the impulse of 1.2, so the last push may carry the wheel a little
    // past 40. The wheel pointer must be set before the first step.
    if (wheel->angularVelocity().x < 40) wheel->AddTorque({60 * 0.02f, 0, 0}, ForceMode::Impulse);
  }
};

// The chassis must already carry its BoxCollider, which is dereferenced below.
Rigidbody* Wheel(const char* name, Vec3 position, Rigidbody& chassis) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(LayerMask::Wheel);
  object->transform().SetPosition(position);
  object->AddComponent<SphereCollider>()->SetRadius(0.35f);
  auto* body = object->AddComponent<Rigidbody>();
  body->SetMass(5);
  // A cap below 40 rad/s would keep the wheel from reaching the throttle's limit.
  body->SetMaxAngularVelocity(Rigidbody::kInfinity);
  auto* hinge = object->AddComponent<HingeJoint>();
  hinge->SetConnectedBody(&chassis);
  // The shapes overlap as placed: the wheel's centre is 0.2 m below the chassis box's lower edge,
  // less than its 0.35 m radius, so contacts would fight the hinge.
  Physics::IgnoreCollision(*object->GetComponent<SphereCollider>(), *chassis.GetComponent<BoxCollider>());
  return body;
}

Rigidbody* BuildVehicle() {
  GameObject* chassis = GameObject::Create("body");
  chassis->SetLayer(LayerMask::Vehicle);
  chassis->transform().SetPosition({0, Height(5) + 1.2f, 5});
  chassis->AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f, 1.6f});
  auto* body = chassis->AddComponent<Rigidbody>();
  body->SetMass(30);
  body->SetMaxAngularVelocity(4.2f);
  using C = RigidbodyConstraints;
  // Leaves the chassis free to move along y and z and to pitch about x.
  body->SetConstraints(C::FreezePositionX | C::FreezeRotationY | C::FreezeRotationZ);
  GameObject* items = GameObject::Create("ItemTrigger");
  items->transform().SetParent(&chassis->transform(), false);
  auto* trigger = items->AddComponent<BoxCollider>();
  trigger->SetSize({1, 1.5f, 2});
  trigger->SetIsTrigger(true);
  Wheel("frontWheel", {0, Height(5) + 0.8f, 5.8f}, *body);
  Rigidbody* rear = Wheel("rearWheel", {0, Height(5) + 0.8f, 4.2f}, *body);
  chassis->AddComponent<Throttle>()->wheel = rear;
  return body;
}

void BM_RaceFixedStep(benchmark::State& state) {
  Engine engine;
  Physics::IgnoreLayerCollision(LayerMask::Wheel, LayerMask::Coin);
  Physics::IgnoreLayerCollision(LayerMask::Wheel, LayerMask::Vehicle);
  BuildTrack();
  Rigidbody* vehicle = BuildVehicle();
  const float startZ = vehicle->position().z;
  int steps = 0;
  for (auto _ : state) {
    // A frame exactly one fixed step long makes each iteration time one physics step.
    engine.Frame(engine.config().fixedDeltaTime);
    ++steps;
  }
  state.counters["metres_driven"] = vehicle->position().z - startZ;
  state.counters["steps"] = steps;
}
BENCHMARK(BM_RaceFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
