/*
 * Reports untagged contacts as hits once Start has found that the scene is not the garage;
 * "impact" plays even when the handler then ignores the hit.
 */
#include "vehicle/RollcageDetect.h"

#include "platform/gameobject.h"
#include "platform/scene.h"
#include "race/GameManager.h"

void RollcageDetect::Start() { isGame = platform::SceneManager::GetActiveSceneName() != "Garage"; }

void RollcageDetect::OnTriggerEnter(platform::Collider& other) {
  if (!isGame || !other.gameObject().CompareTag("Untagged")) return;
  if (GameManager::Exists()) GameManager::instance()->PlayFX("impact");
  onCollide(other);
}
