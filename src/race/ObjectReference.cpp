/*
 * Prepares a track module's contents. Start does the work needed once per object, while
 * InitObjects and CleanUp form a pair around each laying: the first builds pieces at the
 * placeholders and remembers them in newBridge and newBarks, the second destroys them and empties
 * both.
 */
#include "race/ObjectReference.h"

#include "platform/log.h"
#include "platform/render.h"
#include "race/ItemSpawnRandomizer.h"
#include "race/RotateForever.h"

using namespace platform;

void ObjectReference::Start() {
  SpinCoins();
  DrawDiamonds();
}

void ObjectReference::SpinCoins() {
  for (const ObjectRef& coin : coins) {
    if (!coin) continue;
    // The flag prevents a second spinner on the same coin; shadows are switched on either way.
    if (!isRotated) coin->AddComponent<RotateForever>();
    for (Renderer* mesh : coin->GetComponentsInChildren<Renderer>(true)) mesh->castShadows = true;
  }
  isRotated = true;
}

void ObjectReference::DrawDiamonds() {
  for (const ObjectRef& diamond : diamonds) {
    if (!diamond) continue;
    // A diamond without a randomizer keeps the state it has.
    if (const auto* randomizer = diamond->GetComponent<ItemSpawnRandomizer>()) diamond->SetActive(randomizer->ShouldSpawn());
  }
}

GameObject* ObjectReference::Replace(const Template& source, const GameObject& placeholder) {
  const Transform& at = placeholder.transform();
  // The piece shares the placeholder's parent, so it belongs to the module; scale is not among the
  // arguments and is copied separately.
  GameObject* piece = Instantiate(source, at.position(), at.rotation(), at.parent());
  if (!piece) return nullptr;
  piece->transform().SetLocalScale(at.localScale());
  return piece;
}

void ObjectReference::InitObjects() {
  if (bridge) {
    if (const TemplateRef source = Resources::Load(kBridgeResource)) newBridge = Replace(*source, *bridge);
  }
  if (!barks.empty()) {
    if (const TemplateRef source = Resources::Load(kBarkResource)) {
      for (const ObjectRef& placeholder : barks) {
        if (!placeholder) continue;
        if (GameObject* piece = Replace(*source, *placeholder)) newBarks.emplace_back(piece);
      }
    }
  }
  for (const ObjectRef& coin : coins) {
    if (coin) coin->SetLayer(LayerMask::Coin);
  }
  if (gas) gas->SetLayer(LayerMask::Gas);
}

// Must run before the next InitObjects, which overwrites newBridge and would leave the old bridge
// with no reference to destroy it by.
void ObjectReference::CleanUp() {
  if (newBridge) Destroy(newBridge.get());
  newBridge = nullptr;
  for (const ObjectRef& piece : newBarks) {
    if (piece) Destroy(piece.get());
  }
  newBarks.clear();
}

void ObjectReference::ActivateCoinCollider() {
  for (const ObjectRef& coin : coins) {
    if (!coin) continue;
    if (auto* collider = coin->GetComponent<Collider>()) collider->SetIsTrigger(false);
    if (auto* box = coin->GetComponent<BoxCollider>()) box->SetSize(kLooseCoinSize);
  }
}
