#include "garage/GarageManager.h"
#include "platform/physics_colliders.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageShowroom.h"

using namespace platform;

// The stats screen hangs in front of the showroom camera; a tap on its backdrop closes it.
bool BuildStatsScreen(GarageSceneParts& parts) {
  GarageManager& manager = parts.manager;
  GameObject* stats = GameObject::Create("StatsScreen");
  stats->transform().SetParent(&manager.showroomCamera->transform(), false);
  GameObject* backdrop = ShowroomSolid("BackdropStats", &stats->transform(), MeshRenderer::MeshKind::Box,
                                       {8, 5, 0.05f}, {0, 0, 3}, Color{0.29f, 0.33f, 0.44f, 1});
  backdrop->AddComponent<BoxCollider>();
  stats->SetActive(false);
  manager.statsScreen = stats;
  return true;
}
