// The race controller's level assembly: laying track modules one after the other from
// the object pool as the vehicle advances, and recycling the oldest once four have been
// laid, so three modules stay active around the vehicle.
#include <string>

#include "platform/log.h"
#include "race/GameManager.h"
#include "race/ObjectPool.h"
#include "race/ObjectReference.h"
#include "race/TrackBlocking.h"

using namespace platform;

namespace {

constexpr int kRecycleAfterLays = 3;         // from the fourth module on, each lay recycles one
constexpr float kFirstFuelSearch = 1000000;  // metres; nearer cans win

ObjectReference* Descriptor(const GameObject* module) {
  return module ? module->GetComponent<ObjectReference>() : nullptr;
}

// The first active object tagged "Gas" in the module, itself first, then depth first.
GameObject* FindActiveFuel(GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.CompareTag("Gas")) return &object;
  for (Transform* child : object.transform().children()) {
    if (GameObject* found = FindActiveFuel(child->gameObject())) return found;
  }
  return nullptr;
}

// The water vehicle drives on the water of every module it meets, the first one's too;
// the new name also keeps the water from drowning it.
void CarryWaterVehicle(int vehicleSlot, const GameObject& module) {
  ObjectReference* descriptor = Descriptor(&module);
  if (vehicleSlot != GameManager::kWaterVehicleSlot || !descriptor) return;
  for (const auto& water : descriptor->waterColliders) {
    if (!water) continue;
    water->SetIsTrigger(false);
    water->gameObject().SetName("WaterColliders");
  }
}

}  // namespace

Vec3 GameManager::ModuleEnd(const GameObject& module) {
  // The descriptor's end marker; a bare module (no descriptor) by its child's name.
  const ObjectReference* descriptor = Descriptor(&module);
  if (descriptor && descriptor->modulEnd) return descriptor->modulEnd->transform().position();
  const Transform* end = module.transform().FindDeep(kModuleEndName);
  return end ? end->position() : module.transform().position();
}

void GameManager::PlaceFirstModule() {
  ObjectPool* pool = ObjectPool::instance();
  if (modul.empty() || !modul.front() || !pool) return;
  GameObject* first = pool->GetObjectForType(modul.front()->name(), true);
  if (!first) {
    Debug::LogError("GameManager: the first module " + modul.front()->name() + " is not in the object pool");
    return;
  }
  first->transform().SetPosition(Vec3::zero());
  first->transform().SetRotation(Quat::identity());
  PrepareModule(*first);
  if (modulBufferObject) modulBufferObject->transform().SetPosition(ModuleEnd(*first));
  CarryWaterVehicle(idxCar, *first);
}

void GameManager::SpawnLevel() {
  if (modulCounter < 0 || modulCounter >= static_cast<int>(modul.size()) || activeModul.empty()) return;
  const GameObject* newest = activeModul.back().get();
  ObjectPool* pool = ObjectPool::instance();
  const TemplateRef& next = modul[static_cast<std::size_t>(modulCounter)];
  GameObject* laid = newest && pool && next ? pool->GetObjectForType(next->name(), false) : nullptr;
  if (!laid) {
    // Nothing can follow a module that cannot be made: the track ends here.
    Debug::LogError("GameManager: module " + std::to_string(modulCounter) + " cannot be laid; the track ends");
    modulCounter = static_cast<int>(modul.size());
    return;
  }
  laid->transform().SetPosition(ModuleEnd(*newest));
  laid->transform().SetRotation(Quat::identity());
  PrepareModule(*laid);
  ++modulCounter;
  if (modulBufferObject) modulBufferObject->transform().SetPosition(ModuleEnd(*laid));
  ChooseNextFuel();
  CarryWaterVehicle(idxCar, *laid);
  if (!activeModul.empty() && modulCounter > kRecycleAfterLays) RecycleOldestModule();
  if (testModul) {
    testModul = false;
    modulCounter += modulSkip;
  }
}

void GameManager::PrepareModule(GameObject& module) {
  activeModul.emplace_back(&module);
  ObjectReference* descriptor = Descriptor(&module);
  if (!descriptor) return;
  descriptor->InitObjects();
  if (descriptor->gas) availableFuel.push_back(descriptor->gas);
}

void GameManager::ChooseNextFuel() {
  if (!playerCar) return;
  const Vec3 car = playerCar->transform().position();
  float best = kFirstFuelSearch;
  for (const ObjectRef& can : availableFuel) {
    if (!can) continue;
    const float away = Distance(can->transform().position(), car);
    if (away < best) {
      best = away;
      nextFuel = can;
    }
  }
}

void GameManager::RecycleOldestModule() {
  GameObject* oldest = activeModul.front().get();
  activeModul.erase(activeModul.begin());
  if (oldest) {
    if (GameObject* can = FindActiveFuel(*oldest)) RemoveFuel(*can);
    if (ObjectReference* descriptor = Descriptor(oldest)) descriptor->CleanUp();
    if (ObjectPool* pool = ObjectPool::instance()) pool->PoolObject(*oldest);
  }
  if (ObjectPool* pool = ObjectPool::instance()) {
    if (GameObject* piece = pool->GetObjectForType(TrackBlocking::kTemplateName, true)) trackBlocking = piece;
  }
  auto* blocking = trackBlocking ? trackBlocking->GetComponent<TrackBlocking>() : nullptr;
  if (blocking && !activeModul.empty() && activeModul.front()) blocking->BlockAt(*activeModul.front());
}
