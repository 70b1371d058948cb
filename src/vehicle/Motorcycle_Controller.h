// The component that makes one vehicle drive. Every vehicle template carries one on
// its root; the chassis and each fork and wheel are separate rigid bodies below it
// (wheels hinge on forks, forks hinge on the chassis).
//
// Once per physics step it turns the input singleton's values into angular impulses on
// the wheels about the axle (x) and torques on the chassis; once per frame it refreshes
// the input flags and runs the engine pitch and the exhaust smoke. The upgrade applier
// overwrites driveTorque, maxDriveWheelVelocity and fuelTank before a race. Nothing
// runs while GameInput.isInputActive is false.
//
// Axes: +x rotation rolls a wheel forwards and tips the chassis nose-down; the speed
// along the track is the chassis velocity's z.
#pragma once

#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/gui_text.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "progress/PlayerData.h"
#include "vehicle/GroundDetect.h"
#include "vehicle/StuntTuning.h"
#include "vehicle/VehicleSpecs.h"

class GameInput;

class Motorcycle_Controller : public platform::Behaviour {
 public:
  enum class eWheelDriveType : int { NONE = 0, REAR_WD = 1, FRONT_WD = 2, FOUR_WD = 3 };
  enum class form : int { CAR = 0, MOTORBIKE = 1 };

  template <class T>
  using Ref = platform::Ref<T>;
  using ObjectRef = Ref<platform::GameObject>;

  static constexpr float kChassisMaxAngularVelocity = 4.2f;  // rad/s
  static constexpr float kRotationScale = 100;                // lean strengths are per 100 N m
  static constexpr float kLiftPointDrop = 0.5f;               // metres below the front wheel

  // Timed callbacks by name.
  static constexpr std::string_view kHideBonus = "HideBonus";
  static constexpr std::string_view kResetLaugh = "ResetLaugh";
  static constexpr std::string_view kReleaseCamera = "ReleaseCamera";
  // Seconds the camera keeps level after a respawn drop lands, while the bounce settles.
  static constexpr float kRespawnCameraSettleSeconds = 0.5f;
  // Achievements of a paid landing: a bonus of more coins than this, exactly this many flips.
  static constexpr int kFrequentFlyerAboveCoins = 100;
  static constexpr int kAxleAcrobatFlips = 2;

  VehicleSpecs vehicleSpecs;  // this vehicle's own specification, from its template
  int carIdx = 0;             // index in the vehicle registry
  Ref<platform::Rigidbody> body;  // the chassis
  std::vector<ObjectRef> frontForks, rearForks;    // carry the suspension hinges
  std::vector<ObjectRef> frontWheels, rearWheels;  // each with a body and a sphere collider
  std::vector<Ref<platform::Rigidbody>> frontWheelRB, rearWheelRB;  // filled on the first frame
  eWheelDriveType wheelDriveType = eWheelDriveType::NONE;
  form formFactor = form::CAR;  // selects the rider's clip set
  float driveTorque = 60;                   // drive impulse rate per wheel, N m
  float brakeTorque = 100;                  // speed-dependent part of the brake torque, N m
  float reverseTorque = 20;                 // constant part of the brake torque, N m
  float brakeConstant = 5;                  // speed scale of the brake curve, m/s
  float maxDriveWheelVelocity = 40;         // forward spin limit of a driven wheel, rad/s
  float maxReverseDriveWheelVelocity = 40;  // backward spin limit under brake, rad/s
  float inAirRotationSpeed = 10;            // lean strength in the air
  float inGroundRotationSpeed = 0;          // lean strength on the ground
  float wheelieStrength = 15;               // scale of the ground lift
  float fuelTank = 240;                     // tank size, fuel units; the race's fuel maximum
  ObjectRef centerOfMass;                   // its local position is the chassis' centre of mass
  Ref<platform::Animation> driver;          // the rider on the chassis child "driver"
  platform::TemplateRef smoke;              // exhaust smoke effect, copied at start
  ObjectRef exhaust;                        // parent of the smoke copy
  Ref<platform::ParticleSystem> dustsPS;    // dust behind the rear wheel
  ObjectRef dustObj;
  Ref<platform::ParticleSystem> smokePS;
  float minEmitSmoke = 4, maxEmitSmoke = 12;       // particles per second, idle / driving
  float minSizeSmoke = 0.5f, maxSizeSmoke = 1.5f;  // start size, metres, idle / driving
  bool inAir = false;                       // no wheel touches ground; kept by the stunt detection
  Ref<platform::AudioSource> audioSource;   // engine sound, on the chassis
  float pitch = 0;                          // current engine pitch
  float pitchVelocity = 1;                  // pitch rise per second while accelerating
  float minPitch = 1, maxPitch = 2.2f;
  bool accelerate = false, brake = false, left = false, right = false;  // refreshed every frame
  bool isGround = false;                    // a ground detector touches; kept by the stunt detection
  Ref<GroundDetect> rearGroundDetect;       // rear wheel 0's detector, taken on the first frame
  std::vector<Ref<GroundDetect>> groundDetect;  // every detector of the vehicle
  // Stunt state.
  bool firstGround = false;                 // touched ground since creation; airtime counts only after
  float onAirTime = 0;                      // seconds in the air in this jump
  float bonus = 0;                          // airtime bonus of this jump, coins
  Ref<platform::SpriteText> bonusText;      // the race HUD's airtime label
  bool airFlag = true;                      // the label was shown for this jump
  bool flip = false;                        // passed upside down; awaits completing the turn
  int flipCount = 0;                        // flips since the last paid airtime bonus
  bool isYeah = false;                      // "yeah" played in this jump
  bool isUhoh = false, isLaugh = false;     // sounds on cooldown
  bool inRespawnDrop = false;               // lifted back by a respawn and not landed yet: no stunt counts
  // Stunt numbers, from the stunt content (zero until the vehicle builder sets them).
  AirtimeTuning airtime;
  FlipTuning flips;
  StuntSoundTuning stuntSounds;
  // The five upgrade levels; the controller's own zeros until the upgrade applier points
  // this at the progress store's array of the vehicle.
  PlayerData::UpgradeLevels* upgradesLevel = &ownUpgradesLevel_;
  ObjectRef blobShadow, blobDriver;         // fake shadows of the vehicle and of the thrown rider
  std::vector<ObjectRef> wheelColliders;    // extra wheel colliders, inactive until a crash
  bool isPitching = true;                   // the start-of-race rev owns the engine pitch
  bool hasFuel = true;                      // drive impulses only while true
  bool inStopper = false, leanAffected = false, tractionAffected = false;  // stopper patch state
  float defaultFrontFriction = 0, defaultRearFriction = 0;  // wheel grip to restore after a stopper

  Motorcycle_Controller();

  void StartSmoke();
  void SetHasFuel(bool value);
  void Disable();
  void StopMovement();
  void WinState();
  float CalculateBrakeTorque() const;
  void ActivateWheelCollider(bool val);
  void SetCenterOfMass();
  void BrakeDust(bool val);
  bool GetIsAccelerate() const { return accelerate; }
  void HideDriverBlob();
  void HideVehicleBlob();
  // The run is lost (the race controller's loseState says how): control off, and for a
  // crash or a drowning the rider is thrown off as a ragdoll.
  void Dead();
  void HideBonus();
  void ResetLaugh();
  // The vehicle was just lifted back above the track by hand (a respawn): the drop is no
  // jump. Until it lands it earns no airtime and no flip, the landing is no stunt, and
  // the camera follows it down level.
  void BeginRespawnDrop();
  void ReleaseCamera();
  // Chassis pitch in degrees, [0, 360): 0 level, 90 on the rear wheel, 180 upside down.
  float PitchAngle() const;

  // "motorcycle_idle" / "car_idle" and "motorcycle_win" / "car_win" by formFactor.
  const char* IdleClip() const;
  const char* WinClip() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // Set-up on the first frame.
  void PrepareWheels(const std::vector<ObjectRef>& wheels, std::vector<Ref<platform::Rigidbody>>& bodies);
  void PrepareChassis();
  void CopyDust();
  void CopySmoke();
  void RecordDefaultFriction();
  void PrepareRider();
  void PrepareStunts();
  // Every frame.
  void RefreshInputFlags(const GameInput& input);
  void RunEngineSound();
  void SetSmoke(float rate, float size);
  void DetectFlips();
  void PayFlip(const Ref<platform::ParticleSystem>& particle);
  // Every physics step.
  void Throttle(float dt);
  void Brake(float dt, float rightLeft);
  void Lean(float dt);
  void GroundLift(float dt);
  void TorqueChassis(float torqueX);
  void EmitThrottleDust();
  void PlayStuntSounds();
  void TrackGroundAndAir(float dt);
  void Land();
  void PayAirtimeBonus();
  void FlyOn(float dt);
  void PopBonusLabel();
  void ShowBonusText();
  void HoldCameraLevel(bool hold);
  // Crash routine steps.
  void StopCameraFollow();
  void QuietWreck();
  void ThrowRider();
  void ReleaseRagdoll();
  void BringToRest();
  // Wheel 0 of each driven pair, then every further front and rear wheel.
  template <class Fn>
  void ForEachPoweredWheel(Fn&& fn);

  GameInput* ActiveInput() const;

  PlayerData::UpgradeLevels ownUpgradesLevel_{};
  bool crashed_ = false;  // Dead ran; a second call changes nothing
};
