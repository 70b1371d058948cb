// The descriptor on the root of every track module: where the module ends, and its
// pick-ups, water, bridge and bark placeholders.
//
// On its first activation the module makes its coins spin (unless they already do)
// and draws the presence of its diamonds; that happens once per module object, not
// again when the pool reuses it. Each time the module is laid, InitObjects builds the
// live bridge and bark pieces from their resources at the placeholders and puts coins
// and the fuel can on their physics layers; CleanUp removes those pieces before the
// module is parked.
#pragma once

#include <string_view>
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"

class ObjectReference : public platform::Behaviour {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static constexpr std::string_view kBridgeResource = "Prefabs/_InGame/_Track/_obstacles/bridge";
  static constexpr std::string_view kBarkResource = "Prefabs/_InGame/_Terrains/_World_05/05_bark";
  static constexpr platform::Vec3 kLooseCoinSize{0.55f, 0.15f, 0.55f};  // box of a coin thrown loose

  // --- scene configuration ---
  bool isRotated = true;          // coins already spin; false: they get a RotateForever
  ObjectRef modulEnd;             // end marker; the next module's origin goes here
  ObjectRef gas;                  // the module's one fuel can, or none
  std::vector<ObjectRef> diamonds;
  ObjectRef bridge;               // placeholder of the bridge, or none
  std::vector<ObjectRef> barks;   // placeholders of bark pieces
  std::vector<ObjectRef> coins;
  std::vector<platform::Ref<platform::Collider>> waterColliders;

  // Live pieces while the module is laid.
  ObjectRef newBridge;
  std::vector<ObjectRef> newBarks;

  void InitObjects();
  void CleanUp();
  // Coins become solid loose boxes (the race end throws them).
  void ActivateCoinCollider();

 protected:
  void Start() override;

 private:
  void SpinCoins();
  void DrawDiamonds();
  static platform::GameObject* Replace(const platform::Template& source, const platform::GameObject& placeholder);
};
