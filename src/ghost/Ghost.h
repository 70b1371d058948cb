// The ghost: records the player's run and plays a recorded run back on its own vehicle.
//
// One per race scene, on the opponent vehicle the race set-up places (an empty object
// carrying only a Ghost when the opponent names no vehicle); a later Ghost destroys its
// whole object at creation. Every race records: from the race set-up (StartRecord) a
// sample of the player's body is taken on the ghost's first physics step and then every
// `sampling` steps, and the race end's StopRecord takes one last one. Playback runs every
// frame while playback was started and the race controller races the ghost (copied on
// the first frame): the pose is interpolated between the two samples around the time
// since StartPlay, at world x = -4, the lane beside the player. When the recording runs
// out in a race with an opponent, the ghost crashes: its rider becomes a ragdoll and the
// vehicle's parts fall loose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ghost/GhostingData.h"
#include "platform/animation.h"
#include "platform/particles.h"
#include "platform/singleton.h"
#include "vehicle/VehicleSpecs.h"

class Motorcycle_Controller;

class Ghost : public platform::SceneSingleton<Ghost, platform::SingletonCopies::DestroyLater> {
 public:
  template <class T>
  using Ref = platform::Ref<T>;
  using ObjectRef = Ref<platform::GameObject>;

  static constexpr float kLaneX = -4;  // world x of the ghost's lane, metres

  VehicleSpecs vehicleSpecs;            // the ghost vehicle's name, price and tuning
  GhostingData ghostingData;            // the player's run being recorded
  GhostingData loadedGhostingData;      // the run being played
  Ref<Motorcycle_Controller> car;       // the recorded vehicle
  bool ghostStart = false;              // playback is running
  bool isRecording = false;
  int counter = 0;                      // physics steps of the sampler
  int sampling = 12;                    // a sample every this many physics steps
  float startTime = 0;                  // game time of the recording's first sample, seconds
  float playStartTime = 0;              // game time playback started, seconds
  ObjectRef driver;                     // the ghost rider ("driver")
  std::vector<std::uint8_t> ghostData;  // a rival's recording in the ghost file form
  Ref<platform::ParticleSystem> smokePS;
  ObjectRef driverShadow, vehicleShadow;
  ObjectRef rearWheel, frontWheel;
  std::string ghostVehicleName;         // vehicle of the loaded recording
  bool isDead = false;                  // crashed at the end of its recording
  bool againstGhost = false;            // playback wanted; copied from the race on the first frame

  void SetVehicle(Motorcycle_Controller& vehicle);
  void StartRecord();
  // Takes one last sample and stops recording.
  void StopRecord();
  void StartPlay();
  // true: the player's ghost file of the current level; false: the rival recording in
  // ghostData. A stream that is no recording leaves no recording (and a log line).
  // True when a recording with samples was loaded.
  bool LoadGhost(bool ownGhost);
  // Writes the recording as the current level's ghost file; false (logged) when it could not.
  bool SaveData();
  // How far the loaded run got: its last sample's z; 0 for an empty recording.
  float GhostDistance() const;
  platform::Animation* GetGhostDriver() const;
  const std::string& GetGhostName() const { return ghostVehicleName; }
  bool IsGhostDead() const { return isDead; }
  void StartSmoke();
  void KillGhost();
  void ActivateRagdoll();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  static bool PlayerStillDriving();
  void FindParts();
  void PrepareShadows();
  void TakeSample();
  void Play(float elapsed);
  void ShowPose(const GhostingData::Pose& pose);
  void RegisterReports();
  static int CurrentLevel();

  // Index of the first sample later than the last frame's playback time. Playback
  // time only runs forward, so each frame goes on from here instead of from sample 0.
  std::size_t cursor_ = 0;
};
