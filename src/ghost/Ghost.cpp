/*
 * Samples the player's vehicle into ghostingData on physics steps, and moves this object through
 * loadedGhostingData by elapsed time on frames. The two recordings are separate: SaveData writes
 * the first, LoadGhost fills the second. Sampling does nothing until car is set, which SetVehicle
 * does, and playback needs both StartPlay and againstGhost. When the samples run out, Play tells
 * the race and calls KillGhost, which in a battle ends playback and hands rider and vehicle to
 * physics.
 */
#include "ghost/Ghost.h"

#include <algorithm>

#include "ghost/GhostFile.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/report.h"
#include "platform/storage.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/RagdollReference.h"

using namespace platform;

namespace {

float Lerp(float a, float b, float f) { return a + (b - a) * f; }

GameObject* Part(GameObject& root, std::string_view name) {
  Transform* found = root.transform().FindDeep(name);
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

void Ghost::Awake() { RegisterReports(); }

void Ghost::Start() {
  // In the garage no parts are looked up, no shadow is detached and againstGhost keeps its value.
  if (SceneManager::GetActiveSceneName() == "Garage") return;
  FindParts();
  PrepareShadows();
  if (GameManager* race = GameManager::Exists() ? GameManager::instance() : nullptr) againstGhost = race->againstGhost;
  if (smokePS) smokePS->Stop();
}

// Wheels and driver are looked up afresh, while shadows and smoke keep what the scene has already
// set.
void Ghost::FindParts() {
  GameObject& root = gameObject();
  rearWheel = Part(root, "rear_wheel");
  frontWheel = Part(root, "front_wheel");
  driver = Part(root, "driver");
  if (!driverShadow) driverShadow = Part(root, "blob_driver");
  if (!vehicleShadow) vehicleShadow = Part(root, "blob_shadow");
  if (!smokePS) {
    if (GameObject* smoke = Part(root, "exhaust_smoke")) smokePS = smoke->GetComponent<ParticleSystem>();
  }
}

void Ghost::PrepareShadows() {
  // The shadows' patches carry their own turn to lie flat; the vehicle's shadow leaves
  // the vehicle so that it stays flat on the ground while the ghost tilts, and its
  // follower keeps it under the chassis.
  if (driverShadow) driverShadow->SetActive(false);
  if (vehicleShadow) {
    vehicleShadow->transform().SetParent(nullptr, true);
    vehicleShadow->transform().SetRotation(Quat::identity());
  }
}

// --- recording ---

void Ghost::SetVehicle(Motorcycle_Controller& vehicle) {
  car = &vehicle;
  ghostingData.vehicleName = vehicle.vehicleSpecs.vehicleName;
}

void Ghost::StartRecord() {
  isRecording = true;
  startTime = Time::time();
}

void Ghost::StopRecord() {
  // Without this a second call would add another sample after the end of the run.
  if (!isRecording) return;
  TakeSample();
  isRecording = false;
}

void Ghost::FixedUpdate() {
  // The counter runs whether or not a recording does: one started when it stands at 5 lets steps 5
  // to 11 pass and takes its first sample at 12. sampling must not be 0, as it is the divisor.
  if (counter % sampling == 0) {
    counter = 0;
    if (isRecording) TakeSample();
  }
  ++counter;
}

void Ghost::TakeSample() {
  if (!car || !car->body) return;
  const float now = Time::time();
  // The clock starts again at the first sample, so that sample has time 0 however long after
  // StartRecord it comes.
  if (ghostingData.empty()) startTime = now;
  const Transform& body = car->body->transform();
  const Vec3 at = body.position();
  const float wheel = !car->rearWheels.empty() && car->rearWheels.front() ? car->rearWheels.front()->transform().eulerAngles().z : 0;
  // World x is not recorded, since playback puts the ghost in its own lane.
  ghostingData.Append({at.z, at.y, body.rotation(), wheel, now - startTime});
}

// --- playback ---

void Ghost::StartPlay() {
  startTime = playStartTime = Time::time();
  ghostStart = true;
  cursor_ = 0;
}

void Ghost::Update() {
  if (ghostStart && againstGhost) Play(Time::time() - playStartTime);
}

// Moves cursor_ to the first sample later than elapsed and blends it with the one before. With
// times 0, 0.24 and 0.48 and elapsed 0.3, cursor_ stops at 2 and the pose lies a quarter of the
// way from sample 1 to sample 2. From 0.48 on, cursor_ equals the size and the run is over.
void Ghost::Play(float elapsed) {
  const GhostingData& run = loadedGhostingData;
  const std::vector<float>& times = run.time;
  // Starts the search from sample 0 again when the index lies beyond the recording or the time has
  // gone back behind a sample already passed.
  if (cursor_ > times.size() || (cursor_ > 0 && elapsed < times[cursor_ - 1])) cursor_ = 0;
  while (cursor_ < times.size() && elapsed >= times[cursor_]) ++cursor_;
  // An empty recording ends here as well, so At(0) below is not asked of one.
  if (cursor_ == times.size()) {
    if (GameManager* race = GameManager::Exists() ? GameManager::instance() : nullptr) {
      race->CheckLose();
      race->KnobDead();
    }
    KillGhost();
    return;
  }
  if (cursor_ == 0) {  // the first sample lies ahead: hold it
    ShowPose(run.At(0));
    return;
  }
  const GhostingData::Pose from = run.At(cursor_ - 1);
  const GhostingData::Pose to = run.At(cursor_);
  // The earlier sample's time is at most elapsed and the later one's is above it, so the divisor
  // is greater than zero even if the recording holds two equal times.
  const float f = std::clamp((elapsed - from.time) / (to.time - from.time), 0.0f, 1.0f);
  ShowPose({Lerp(from.z, to.z, f),
            Lerp(from.y, to.y, f),
            {Lerp(from.rotation.x, to.rotation.x, f), Lerp(from.rotation.y, to.rotation.y, f),
             Lerp(from.rotation.z, to.rotation.z, f), Lerp(from.rotation.w, to.rotation.w, f)},
            Lerp(from.wheelRotZ, to.wheelRotZ, f),
            elapsed});
}

void Ghost::ShowPose(const GhostingData::Pose& pose) {
  transform().SetPosition({kLaneX, pose.y, pose.z});
  transform().SetRotation(pose.rotation);
  // The front wheel copies the rear wheel's x and y angles, so without a rear wheel neither is
  // turned.
  if (!rearWheel) return;
  const Vec3 rear = rearWheel->transform().eulerAngles();
  rearWheel->transform().SetEulerAngles({rear.x, rear.y, pose.wheelRotZ});
  if (frontWheel) frontWheel->transform().SetEulerAngles({rear.x, rear.y, pose.wheelRotZ});
}

// --- the crash at the end of the recording ---

void Ghost::KillGhost() {
  // Only a raced opponent crashes; otherwise the run-out repeats harmlessly each frame.
  if (!Database::isBattle) return;
  // With playback off, Update no longer calls Play, which would put the falling wreck back on its
  // recorded pose and crash it again.
  ghostStart = false;
  ActivateRagdoll();
  isDead = true;
  if (driverShadow) {
    driverShadow->SetActive(true);
    driverShadow->transform().SetLocalEulerAngles(Vec3::zero());
  }
}

// Detaches the rider and passes it and the vehicle to physics; parts that are not there are
// skipped.
void Ghost::ActivateRagdoll() {
  if (driver) {
    if (GameObject* hips = Part(*driver, "Driver_Bip001")) {
      // With x frozen the hips cannot drift sideways out of the ghost's lane.
      if (auto* body = hips->GetComponent<Rigidbody>()) body->SetConstraints(RigidbodyConstraints::FreezePositionX);
    }
    // A running animation would go on posing the bones against the physics.
    if (auto* animation = driver->GetComponent<Animation>()) animation->SetEnabled(false);
    driver->transform().SetParent(nullptr, true);
  }
  if (auto* ragdoll = GetComponent<RagdollReference>()) {
    ragdoll->ActivateRagdoll();
    ragdoll->ActivateRigidbody();
    ragdoll->ActivateVehicleRigidbody();
  }
  if (smokePS) smokePS->Stop();
  // The layers are the player's too: while the player still drives, its own rider would
  // meet its own vehicle and throw it back, so until then the wreck's rider falls
  // through the wreck. The player's crash switches these contacts on anyway.
  if (PlayerStillDriving()) return;
  // Passing false turns contacts on: the rider layer then meets the vehicle, the rider's collider
  // and other rider parts.
  for (const int layer : {LayerMask::Vehicle, LayerMask::RiderCollider, LayerMask::Rider}) {
    Physics::IgnoreLayerCollision(LayerMask::Rider, layer, false);
  }
}

bool Ghost::PlayerStillDriving() {
  const GameManager* race = GameManager::Exists() ? GameManager::instance() : nullptr;
  // No race or no player vehicle counts as not driving, so the wreck's contacts are switched on in
  // that case.
  return race && race->mc && !race->isDead;
}

void Ghost::StartSmoke() {
  if (smokePS) smokePS->Play();
}

Animation* Ghost::GetGhostDriver() const { return driver ? driver->GetComponent<Animation>() : nullptr; }

float Ghost::GhostDistance() const { return loadedGhostingData.empty() ? 0 : loadedGhostingData.bodyPosX.back(); }

// --- the ghost file ---

int Ghost::CurrentLevel() {
  GameManager* race = GameManager::Exists() ? GameManager::instance() : nullptr;
  // -1 stands for no race; LoadGhost and SaveData give up on any level below 0.
  return race ? race->levelIdx : -1;
}

bool Ghost::LoadGhost(bool ownGhost) {
  std::string error;
  std::optional<GhostingData> loaded;
  std::string source = "the rival recording";
  if (ownGhost) {
    const int level = CurrentLevel();
    if (level < 0) return false;
    source = ghost_file::PlayerPath(level);
    // The fallback folder is tried when the player's file is missing, not when it exists but
    // cannot be parsed.
    if (!FileExists(source)) source = ghost_file::PathIn(ghost_file::kLoadFallbackFolder, level);
    // With no file in either place, a recording loaded earlier stays, and the result says whether
    // it has samples. A failed parse further down clears it instead.
    if (!FileExists(source)) return !loadedGhostingData.empty();
    loaded = ghost_file::Load(source, &error);
  } else {
    loaded = ghost_file::Parse(ghostData, &error);
  }
  if (loaded) {
    loadedGhostingData = std::move(*loaded);
  } else {
    Debug::Log("Ghost: " + source + " is no recording (" + error + "); racing without it");
    loadedGhostingData = GhostingData{};
  }
  ghostVehicleName = loadedGhostingData.vehicleName;
  // The index belonged to the recording just replaced.
  cursor_ = 0;
  return !loadedGhostingData.empty();
}

bool Ghost::SaveData() {
  const int level = CurrentLevel();
  if (level < 0) return false;
  // LoadGhost looks at this same path first, so a saved run becomes the player's own ghost for the
  // level.
  const std::string path = ghost_file::PlayerPath(level);
  Debug::Log("Ghost: saving the run (" + std::to_string(ghostingData.size()) + " samples) as " + path);
  std::string error;
  if (ghost_file::Save(path, ghostingData, &error)) return true;
  Debug::LogError("Ghost: the run could not be saved as " + path + ": " + error);
  return false;
}

void Ghost::RegisterReports() {
  auto& reports = Engine::Current().Get<Reports>();
  reports.Register("ghostSamples", this, [this] { return loadedGhostingData.size(); });
  reports.Register("recordedSamples", this, [this] { return ghostingData.size(); });
  reports.Register("ghostDistance", this, [this]() -> nlohmann::json {
    // Null tells a missing recording apart from a real distance of 0, which GhostDistance alone
    // would not.
    if (loadedGhostingData.empty()) return nullptr;
    return GhostDistance();
  });
}
