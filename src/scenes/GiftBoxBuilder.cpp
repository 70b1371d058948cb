#include "garage/GarageManager.h"
#include "platform/physics_colliders.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageShowroom.h"

using namespace platform;

// The gift's root object is where its manager goes; a tap finds the box by its name.
bool BuildGiftBox(GarageSceneParts& /*parts*/) {
  GameObject* gift = GameObject::Create("Gift");
  GameObject* box = ShowroomSolid("GiftBox", &gift->transform(), MeshRenderer::MeshKind::Box, {0.8f, 0.8f, 0.8f},
                                  {3, 0.4f, 2.5f}, Color{0.82f, 0.24f, 0.35f, 1});
  box->AddComponent<BoxCollider>();
  box->SetActive(false);
  return true;
}
