/*
 * Runs one race from scene load to leaving, with hasStart, isDead and isFinish deciding which
 * steps may act. Awake takes over the chosen mode and the saved data; Start fills the HUD and
 * reads the vehicle slot, then sets up the race or, in a live race, starts the search for a
 * partner. A timed CountdownEnd opens Update, whose steps share playerCar, gas and distancePlayer
 * and depend on their order. Running dry and the stuck countdown both end in EndRun, while finish
 * and live race are handed to short-lived RaceEnd and LiveRace objects working on this one.
 */
#include "race/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/Blinking.h"
#include "controls/CamMarker.h"
#include "controls/GameInput.h"
#include "controls/GamePlayButtonsController.h"
#include "ghost/Ghost.h"
#include "ghost/GhostOpponent.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/report.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "race/GuiList.h"
#include "race/LevelCompleteView.h"
#include "race/LiveRace.h"
#include "race/Money.h"
#include "race/RaceEnd.h"
#include "race/ResultPanel.h"
#include "race/VehicleMotion.h"
#include "race/Life.h"
#include "vehicle/Motorcycle_Controller.h"
#include "vehicle/ThrottlePitch.h"
#include "vehicle/UpgradeManager.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

std::string Metres(float metres) { return std::to_string(static_cast<int>(metres)) + "m"; }

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void SetActive(const Ref<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

void SetText(const Ref<SpriteText>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

// Timed calls and buttons find a method by the name exposed here, so a method newly passed to
// Invoke needs its own Expose line. alive_ goes up here and down in the destructor, and Exists
// relies on that.
GameManager::GameManager() {
  Expose(std::string(kCountdownEnd), &GameManager::CountdownEnd);
  Expose(std::string(kPopping), &GameManager::Popping);
  Expose(std::string(kAnimateKnob), &GameManager::AnimateKnob);
  Expose(std::string(kRotateKnob), &GameManager::RotateKnob);
  Expose(std::string(kLoadGarage), &GameManager::LoadGarage);
  Expose(std::string(kNormalizeTime), &GameManager::NormalizeTime);
  Expose(std::string(kGotoMain), &GameManager::GotoMain);
  Expose(std::string(kFinishDelay), &GameManager::FinishDelay);
  Expose(std::string(kPopSound), &GameManager::PopSound);
  Expose(std::string(kWaitingCount), &GameManager::WaitingCount);
  Expose(std::string(kBeatingCoins), &GameManager::BeatingCoins);
  Expose(std::string(kSlowMo), &GameManager::SlowMo);
  Expose(std::string(kTrophyAway), &GameManager::TrophyAway);
  Expose(std::string(kActivateWatchAds), &GameManager::ActivateWatchAds);
  ++alive_;
}

GameManager::~GameManager() { --alive_; }

// Answers cheaply in scenes without a race: with alive_ at 0 it returns before any scene search.
// An object that is constructed but not found in the scene counts as absent too, and instance() is
// asked only after the search succeeds.
bool GameManager::Exists() {
  if (exists()) return true;
  if (alive_ == 0 || !Engine::HasCurrent() || !FindObjectOfType<GameManager>()) return false;
  return instance() != nullptr;
}

// --- creation and first frame ---

void GameManager::Awake() {
  racemode = Database::racemode;
  if (!Database::dataLoaded) PlayerData::LoadLocalData();
  auto& reports = Engine::Current().Get<Reports>();
  reports.Register("distance", this, [this] { return distancePlayer; });
  reports.Register("gas", this, [this] { return gas; });
  // The gauge keeps falling past empty; what is left in the tank is never below 0.
  reports.Register("fuelLeft", this, [this] { return std::max(0.0f, gas); });
  reports.Register("cash", this, [this] { return cash; });
  reports.Register("stage", this, [this] { return level; });
  reports.Register("isDead", this, [this] { return isDead; });
  reports.Register("loseState", this, [this] { return static_cast<int>(loseState); });
  reports.Register("versusBot", this, [this] { return versusBot; });
  RaceEnd::RegisterReports(*this);
  RunTally::RegisterReports(*this);
  vehicle_motion::RegisterReports(*this);
}

void GameManager::Start() {
  // The order matters: the HUD references are copied before PrepareHud uses them, and
  // ReadVehicleSlot settles idxCar before the water check and SpawnPlayer read it.
  startTime = Time::clock().time;
  CopyHudReferences();
  Physics::IgnoreLayerCollision(LayerMask::Water, LayerMask::Bark);
  PrepareHud();
  CreateSoundSources();
  PrepareControls();
  activeModul.clear();
  availableFuel.clear();
  if (modulBuffer) modulBufferObject = Instantiate(*modulBuffer, Vec3::zero(), Quat::identity());
  ReadVehicleSlot();
  if (idxCar == kWaterVehicleSlot) MakeWaterSolid();
  if (racemode == GarageManager::RaceMode::Multiplayer) {
    // The live race prepares its HUD only; its search for a partner runs the set-up.
    SetActive(pauseBt, false);
    if (GUIList) SetActive(GUIList->unstuckBt, true);
    LiveRace(*this).StartSearching();
  } else {
    SetUpRace();
  }
  FollowCameraWithWeather();
}

void GameManager::CopyHudReferences() {
  if (!GUIList) {
    Debug::Log("GameManager: no GuiList in the race scene");
    return;
  }
  const GuiList& g = *GUIList;
  HUDGas = g.gasBar;
  HUDGasRed = g.gasBarRed;
  HUDCoin = g.coinText;
  HUDDiamond = g.diamondText;
  HUDBonus = g.HUDBonus;
  distanceText = g.distanceText;
  maxDistanceText = g.maxDistanceText;
  bestDistanceText = g.bestDistanceText;
  nextFuelText = g.nextFuelText;
  backFlipParticle = g.backflipParticle;
  frontFlipParticle = g.frontflipParticle;
  coin1 = g.coin1;
  coin5 = g.coin5;
  coin10 = g.coin10;
  jerryCan = g.jerryCan;
  explosionPS = g.explosion;
  diamondParticle = g.diamondPS;
  bottomGUI = g.bottomGUI;
  topGUI = g.topGUI;
  levelCompletedView = g.levelCompleted;
  toggleSound = g.toggleSound;
  toggleVibrate = g.toggleVibrate;
  toggleSFX = g.toggleSFX;
  pauseBt = g.pauseBt;
  pauseParent = g.pauseParent;
  watchBt = g.watchAds;
  dialogBox = g.dialogBox;
  confettiManager = g.confettiManager;
  distanceBarPlayer = g.distanceBarPlayer;
  distanceBarEnemy = g.distanceBarEnemy;
  acceleroBar = g.acceleroBar;
  defaultControl = g.defaultControl;
  independentControl = g.independentControl;
  replayBt = g.replayBt;
  life = g.life;
}

void GameManager::PrepareHud() {
  if (GUIList) SetActive(GUIList->loadingScreen, false);
  if (pauseBt) pauseBt->SetControlState(UIButton::CONTROL_STATE::DISABLED);
  SetActive(pauseParent, false);
  if (levelIdx >= 0 && levelIdx < PlayerData::LEVELS) {
    bestDistance = PlayerData::highscoreLevel[static_cast<std::size_t>(levelIdx)];
    SetText(bestDistanceText, std::to_string(bestDistance) + "m");
  }
  SetStageText();
  SetFuelWarning(false);
  balance = PlayerData::GetCoins();
  diamondBalance = PlayerData::GetDiamonds();
  SetCoinText();
  SetDiamondText();
  SetActive(acceleroBar, false);
  if (HUDGas) HUDGas->SetValue(1);
  if (HUDGasRed) {
    HUDGasRed->SetValue(1);
    HUDGasRed->color = Color{1, 1, 1, 0};
  }
  if (AudioSource* music = MusicSource()) music->volume = Database::musicVolume;
  for (const auto& toggle : {toggleSound, toggleVibrate, toggleSFX}) {
    if (toggle) toggle->AddValueChangedDelegate(*this, [this](UIControl& control) { ToggleDelegate(control); });
  }
  if (!GUIList) return;
  for (const auto& item : GUIList->finishObjects) {
    if (item) item->transform().SetLocalScale(Vec3::zero());
  }
  for (const auto& picture : GUIList->endVisual) SetActive(picture, false);
  SetActive(GUIList->finishBG, false);
}

void GameManager::PrepareControls() {
  SetActive(defaultControl, false);
  SetActive(independentControl, true);
  if (GUIList && GUIList->buttonController) GUIList->buttonController->SetControls();
  CamMarker* marker = CamMarker::exists() ? CamMarker::instance() : nullptr;
  if (marker && marker->mainCamera) cameraMain = &marker->mainCamera->gameObject();
}

// A stored slot outside the vehicle list, such as 30 with 25 vehicles, falls back to 0, so
// SpawnPlayer can index the list without a range check. With an empty list idxCar is 0 as well,
// which is why SpawnPlayer still tests for empty.
void GameManager::ReadVehicleSlot() {
  idxCar = PlayerPrefs::GetInt("Car", 0);
  const VehicleReference* registry = VehicleReference::Instance();
  const int count = registry ? static_cast<int>(registry->vehicles.size()) : 0;
  if (idxCar < 0 || idxCar >= count) {
    Debug::Log("GameManager: stored vehicle slot " + std::to_string(idxCar) + " is not in the vehicle list; using 0");
    idxCar = 0;
  }
  if (GUIList) {
    SetActive(GUIList->trophy, false);
    if (const auto& watch = GUIList->watchAds) watch->transform().SetLocalScale({0, 0, 1});
  }
}

void GameManager::MakeWaterSolid() {
  // This vehicle drives on water; the new name also stops the drowning checks.
  for (const auto& water : waterTop) {
    if (!water) continue;
    water->SetIsTrigger(false);
    water->gameObject().SetName("Water Top");
  }
}

void GameManager::FollowCameraWithWeather() {
  if (!weather || !CamMarker::exists()) return;
  weather->transform().SetParent(&CamMarker::instance()->transform(), false);
  weather->transform().SetLocalPosition({0, 0, -20});
  weather->transform().SetLocalRotation(Quat::identity());
}

// --- race set-up ---

void GameManager::SetUpRace() {
  // Scheduled before the spawn can fail: without a vehicle the countdown still ends, and Update
  // then stops at its check for playerCar.
  Invoke(kCountdownEnd, kCountdownSeconds);
  if (CamMarker::exists()) CamMarker::instance()->UseMainCamera();
  if (GUIList) SetActive(GUIList->multiPlayerCam, false);
  PlaceFirstModule();
  if (!SpawnPlayer()) return;
  // Read after SpawnPlayer has loaded the upgrades, so a change they make to the tank counts. The
  // race starts with a full tank, and ShowFuel divides by maxGas.
  maxGas = gas = mc->fuelTank;
  ApplySoundSettings();
  if (life) life->SetLife(mc->vehicleSpecs.IsPremium() ? 3 : 1);
  Database::isBattle = racemode != GarageManager::RaceMode::Single;
  if (SceneManager::GetActiveSceneName() != "Garage") SetUpOpponent();
  PlayFX("countdown");
  if (GUIList && GUIList->buttonController) GUIList->buttonController->SetDriver(mc->driver.get());
  SpawnLevel();
  // The vehicle was spawned this frame and looks up its own engine sound only on its
  // first frame; without the rev, its engine pitch would never be handed back to it.
  AudioSource* engineSound = mc->body ? mc->body->GetComponent<AudioSource>() : nullptr;
  if (GUIList && GUIList->throttlePitch && engineSound) GUIList->throttlePitch->Pitching(*engineSound, mc->minPitch);
}

bool GameManager::SpawnPlayer() {
  VehicleReference* registry = VehicleReference::Instance();
  if (!registry || registry->vehicles.empty()) {
    Debug::Log("GameManager: no vehicle list; the race has no vehicle");
    return false;
  }
  const TemplateRef& source = registry->vehicles[static_cast<std::size_t>(idxCar)];
  GameObject* spawn = GameObject::Find("vehicle_spawn");
  const Vec3 at = spawn ? spawn->transform().position() : Vec3::zero();
  player = Instantiate(*source, at, Quat::identity());
  mc = player->GetComponentInChildren<Motorcycle_Controller>(true);
  if (!mc) {
    Debug::Log("GameManager: vehicle template " + source->name() + " has no Motorcycle_Controller");
    return false;
  }
  if (auto* upgrades = GetComponent<UpgradeManager>()) upgrades->autoLoadUpgrade(*mc);
  if (mc->body) playerCar = &mc->body->gameObject();
  FollowWithCamera(playerCar.get());
  return true;
}

void GameManager::FollowWithCamera(GameObject* chassis) {
  SmoothFollow* follow = CamMarker::exists() ? CamMarker::instance()->GetCameraFollow() : nullptr;
  if (!follow || !chassis) return;
  follow->target = chassis;
  follow->SetEnabled(true);
}

// A live race against a real partner gets no ghost here. Single and ghost races go through SetUp,
// and a live race that fell back to a bot goes through SetUpBot.
void GameManager::SetUpOpponent() {
  if (racemode != GarageManager::RaceMode::Multiplayer) {
    GhostOpponent::SetUp(*this);
  } else if (versusBot) {
    GhostOpponent::SetUpBot(*this);
  }
}

// PlaceFirstModule and SpawnLevel: SpawnLevel.cpp.

void GameManager::CountdownEnd() {
  // This flag lets Update do its work and OnApplicationPause show the pause panel. The pause
  // button was disabled in PrepareHud, so it is enabled again further down.
  hasStart = true;
  if (levelCompletedView) levelCompletedView->LevelCompleted(0, false);
  if (GUIList && GUIList->introGo) {
    GameObject& intro = *GUIList->introGo;
    intro.SetActive(true);
    if (auto* animator = intro.GetComponent<Animator>()) animator->SetEnabled(true);
    if (auto* renderer = intro.GetComponent<Renderer>()) renderer->SetEnabled(true);
  }
  PlayFX("countdownstart");
  if (pauseBt) pauseBt->SetControlState(UIButton::CONTROL_STATE::NORMAL);
  if (auto* buttons = GamePlayButtonsController::instance()) buttons->ActivateButton();
  if (Ghost::exists()) Ghost::instance()->StartSmoke();
  if (mc) mc->StartSmoke();
  if (AudioSource* music = MusicSource()) music->Play();
}

// --- every frame ---

void GameManager::Update() {
  if (!hasStart) return;
  // Comes before the check for the end of the run, so the opponent's bar keeps moving after the
  // player has crashed or finished.
  if (againstGhost) MoveOpponentBar();
  if (isDead || isFinish || !playerCar) return;
  if (LiveRace(*this).CheckWin()) return;
  const float z = playerCar->transform().position().z;
  // The next module is due once the car is 20 m past the origin of the newest one: with that
  // origin at z = 300, from z = 320 on. At most one call is made per frame.
  if (!activeModul.empty() && activeModul.back() && z - activeModul.back()->transform().position().z >= kLayAheadMetres) {
    SpawnLevel();
  }
  MoveCamera();
  const float distance = MeasureDistance();
  CheckStage(distance);
  if (distance > static_cast<float>(bestDistance)) SetText(bestDistanceText, Metres(distance));
  PointToNextFuel();
  // Stored only now, because MeasureDistance compares the new position with the value of the frame
  // before.
  distancePlayer = distance;
  BurnFuel();
  ShowFuel();
  CheckRunningDry();
  WatchForStuck();
}

void GameManager::MoveOpponentBar() {
  if (!playerCar || !ghostTransform) return;
  // Both bars stand at 0.5 when the riders are level. A lead of 40 m gives 0.4 * 0.5 = 0.2, so 0.7
  // for the player and 0.3 for the opponent.
  const float lead = (playerCar->transform().position().z - ghostTransform->transform().position().z) / 100 * 0.5f;
  if (distanceBarPlayer) distanceBarPlayer->SetValue(0.5f + lead);
  if (distanceBarEnemy) distanceBarEnemy->SetValue(0.5f - lead);
  PinKnobs();
}

void GameManager::MoveCamera() {
  Rigidbody* body = Body();
  if (!cameraMain || !body) return;
  // Rolling backwards counts as standing still. At a speed of 16 with a deviation of 32 the offset
  // is (5, -2.33, -0.5), which puts the target at (23.6, -8.09, -2.5).
  const float v = std::max(body->velocity().z, 0.0f);
  const float d = cameraTweenDeviation;
  const Vec3 target = kCameraRestOffset + Vec3{v * 10 / d, -v * 4.66f / d, -v * 1 / d};
  Transform& camera = cameraMain->transform();
  camera.SetLocalPosition(Lerp(camera.localPosition(), target, 0.5f));
}

// With a best of 120 m and the car rolled back to 110 m, isBackward becomes true and 120 is
// returned, so the shown distance doesn't fall. Positions behind z = 0 count as 0.
float GameManager::MeasureDistance() {
  float f = std::max(playerCar->transform().position().z, 0.0f);
  isBackward = f < distancePlayer;
  f = std::max(f, distancePlayer);
  SetText(distanceText, Metres(f));
  return f;
}

// The current stage ends at (level + 1) * 500 m: 500 at level 0, 1000 at level 1. One call passes
// one stage at most. The stage counts as won if a ghost opponent is behind the player at that
// moment.
void GameManager::CheckStage(float distance) {
  if (distance < static_cast<float>(level) * kStageMetres + kStageMetres) return;
  ++level;
  const bool won = againstGhost && ghostTransform && ghostTransform->transform().position().z < playerCar->transform().position().z;
  if (levelCompletedView) levelCompletedView->LevelCompleted(level, won);
  SetStageText();
}

// Picks the nearest can that is still ahead in z, by straight-line distance. nextFuel is cleared
// first, so with no can ahead, or none within 10000 m, the text goes blank instead of pointing to
// an old one.
void GameManager::PointToNextFuel() {
  const Vec3 car = playerCar->transform().position();
  float best = 10000;
  nextFuel = nullptr;
  for (const auto& can : availableFuel) {
    if (!can) continue;
    const Vec3 at = can->transform().position();
    if (at.z <= car.z) continue;
    const float away = Distance(at, car);
    if (away < best) {
      best = away;
      nextFuel = can;
    }
  }
  SetText(nextFuelText, nextFuel ? std::to_string(static_cast<int>(best)) + " m" : std::string());
}

void GameManager::BurnFuel() {
  if (!isTutorial) gas -= kFuelPerSecond * Time::deltaTime();
}

void GameManager::ShowFuel() {
  const float r = gas / maxGas;
  if (HUDGas) HUDGas->SetValue(r);
  if (HUDGasRed) {
    HUDGasRed->SetValue(r);
    // At r = 0.75 the red bar is a quarter opaque. gas can fall below 0, and -24 of 240 gives r =
    // -0.1; the clamp then holds the opacity at 1.
    HUDGasRed->color = Color{1, 0, 0, mathf::Clamp01(1 - r)};
  }
  // The warning is switched when the ratio crosses 0.25, which is 60 units of a 240 tank, so the
  // blinking isn't restarted every frame.
  if (r < kLowFuelRatio) {
    if (!fuelWarningShown_) SetFuelWarning(true);
  } else if (fuelWarningShown_) {
    SetFuelWarning(false);
  }
}

// An empty tank doesn't end the run at once: the vehicle is told it has no fuel and may roll on
// until its squared speed is under 20, about 4.5 m/s. A Refuel before that lets it drive on.
void GameManager::CheckRunningDry() {
  if (gas > 0 || isDead || !mc) return;
  mc->SetHasFuel(false);
  Rigidbody* body = Body();
  if (body && body->velocity().sqrMagnitude() < kDrySpeedSq) EndRun(LoseState::Fuel);
}

void GameManager::EndRun(LoseState state) {
  // Comes first so that isDead and loseState are set by the time Dead runs.
  Lose(state);
  // The vehicle's crash routine takes the run to the race end from here.
  if (mc) mc->Dead();
}

// --- stuck countdown ---

void GameManager::WatchForStuck() {
  // The anchor and its time mark the last progress. Both are renewed when the vehicle has moved
  // more than stuckMoveMetres, or while it is upright with no drive button held, so a parked
  // vehicle isn't taken for stuck. Otherwise the countdown starts after stuckAfterSeconds.
  const Vec3 at = playerCar->transform().position();
  const float now = Time::time();
  const bool moved = Distance(at, stuckAnchor_) > stuckMoveMetres;
  // During the countdown movement alone is looked at, so releasing the drive button doesn't call
  // it off.
  if (isCounting) {
    if (moved) CancelStuckCount();
    return;
  }
  const GameInput* input = GameInput::instance();
  const bool driving = input && input->forwardBackward != 0;
  // The y of the up vector is the cosine of the tilt: 1 when upright, 0.5 at 60 degrees and -1 on
  // the roof.
  const bool offWheels = playerCar->transform().up().y < std::cos(stuckTiltDegrees * mathf::kDeg2Rad);
  if (moved || !(driving || offWheels)) {
    stuckAnchor_ = at;
    stuckSince_ = now;
  } else if (now - stuckSince_ >= stuckAfterSeconds) {
    StartStuckCount();
  }
}

void GameManager::StartStuckCount() {
  isCounting = true;
  InvokeRepeating(kPopping, 0, 1);
}

void GameManager::Popping() {
  const Ref<SpriteText> counter = GUIList ? GUIList->stuckCount : nullptr;
  if (counter) {
    GameObject& label = counter->gameObject();
    label.SetActive(true);
    counter->text = std::to_string(stuckCount);
    // The two tweens form one pop: up to 1.3 in 0.15 s, then, delayed by that same time, back to 1
    // in 0.2 s.
    Tween::ScaleTo(&label, {{"x", 1.3f}, {"y", 1.3f}, {"time", 0.15f}, {"easetype", "easeOutSine"}});
    Tween::ScaleTo(&label, {{"x", 1}, {"y", 1}, {"time", 0.2f}, {"delay", 0.15f}, {"easetype", "easeInSine"}});
  }
  // Counting from 3 with a step each second, 0 is reached after three seconds. It isn't left on
  // screen: the label is hidden and the run ends as a crash.
  if (stuckCount != 0) {
    PlayFX("countdown");
  } else {
    SetActive(counter, false);
    Explode();
    EndRun(LoseState::Crash);
    CancelStuckCount();
  }
  --stuckCount;
}

// Also restarts the watch at the present place and time, so a full stuckAfterSeconds without
// progress has to pass before another countdown.
void GameManager::CancelStuckCount() {
  isCounting = false;
  stuckCount = kStuckStart;
  stuckSince_ = Time::time();
  if (playerCar) stuckAnchor_ = playerCar->transform().position();
  if (GUIList && GUIList->stuckCount) {
    GameObject& label = GUIList->stuckCount->gameObject();
    // Stopped first, since a pop still running would change the scale set below.
    Tween::Stop(&label);
    label.transform().SetLocalScale(Vec3::zero());
    label.SetActive(false);
  }
  CancelInvoke(kPopping);
}

// --- operations ---

void GameManager::Refuel() {
  gas = maxGas;
  if (mc) mc->SetHasFuel(true);
}

// Entries whose can is already gone are dropped along with the given one, and a can that isn't
// listed is no error.
void GameManager::RemoveFuel(GameObject& can) {
  std::erase_if(availableFuel, [&can](const Ref<GameObject>& entry) { return entry.get() == &can || !entry; });
}

void GameManager::Lose(LoseState state) {
  isDead = true;
  loseState = state;
}

bool GameManager::GetIsGround() const { return mc && mc->isGround; }

void GameManager::FinishGUI() {
  if (isFinish) return;
  RaceEnd(*this).FreezeResult();
  Invoke(kFinishDelay, RaceEnd::kFinishDelaySeconds);
}

void GameManager::CheckLose() {
  if (recordTested_) return;
  if (levelIdx < 0 || levelIdx >= PlayerData::LEVELS) {
    isLose = true;  // a scene without a level record has no record to beat
    return;
  }
  isLose = RaceEnd::IsLose(distancePlayer, PlayerData::highscoreLevel[static_cast<std::size_t>(levelIdx)]);
}

void GameManager::FinishDelay() {
  // A call before the finish has no result to show, and a second call must not pay out again.
  if (!isFinish || isPaidOut) return;
  RaceEnd(*this).ShowResultAndPay();
}

void GameManager::WaitingCount() { LiveRace(*this).WaitingCount(); }

void GameManager::OnBotKilled() { LiveRace(*this).OnBotKilled(); }

void GameManager::BeatChallenge(float distanceMetres, bool lowerPauseButton) {
  LiveRace(*this).BeatChallenge(distanceMetres, lowerPauseButton);
}

void GameManager::Beating() { LiveRace(*this).Beating(); }

void GameManager::BeatingCoins() { LiveRace(*this).BeatingCoins(); }

void GameManager::ActivateWatchAds() {
  // A timed call can arrive when the panel isn't up, so the button is touched only with the run
  // finished and the panel shown.
  if (!isFinish || !GUIList) return;
  ResultPanel panel(*GUIList, *this);
  if (panel.IsShown()) panel.ShowWatchButton();
}

void GameManager::DeactivateWatchAds() {
  if (!isFinish || !GUIList) return;
  ResultPanel panel(*GUIList, *this);
  if (panel.IsShown()) panel.HideWatchButton();
}

void GameManager::SuccessfulAds() {
  // Half of this race's coins, rounded up: 125 gives 63. A double holds every int exactly, which a
  // float doesn't for large amounts.
  const int reward = static_cast<int>(std::ceil(static_cast<double>(cash) * 0.5));
  // The dialogue box shows the reward in its advertisement view once it is in the HUD.
  ShareReward(reward);
  PlayFX("success");
}

void GameManager::ShareReward(int coins) { PlayerData::SetCoins(Money::Add(PlayerData::GetCoins(), coins)); }

void GameManager::ShowLoading() {
  if (GUIList) SetActive(GUIList->loadingScreen, true);
}

void GameManager::GotoMain() {
  ShowLoading();
  Invoke(kLoadGarage, 0.05f);
}

void GameManager::LoadGarage() {
  if (SceneManager::Exists("Garage")) {
    SceneManager::LoadScene("Garage");
    return;
  }
  // Without a garage to go back to, the player keeps racing the same level.
  const std::string& race = SceneManager::GetActiveSceneName();
  Debug::Log("GameManager: no Garage scene; restarting " + race);
  SceneManager::LoadScene(race);
}

void GameManager::OnApplicationPause(bool paused) {
  // Acts only when a running race is interrupted. Coming back does nothing here, so the game stays
  // frozen behind the pause panel until something else restores the time scale.
  if (!paused || !hasStart || isDead || isFinish) return;
  Time::SetTimeScale(0);
  HideGui();
  if (GUIList && GUIList->blackScreen) {
    // The time scale is 0 by now, so the fade has to ignore it or it would not advance.
    Tween::FadeTo(GUIList->blackScreen.get(),
                  {{"alpha", 0.7f}, {"time", 0.2f}, {"easetype", "easeOutQuad"}, {"ignoretimescale", true}});
  }
  SetActive(pauseParent, true);
}

void GameManager::OnDestroy() {
  for (const auto& source : coinAudioSource) {
    if (source) Destroy(&source->gameObject());
  }
  if (brakeGO) Destroy(brakeGO.get());
}

// --- helpers ---

void GameManager::AddCash(int coins) {
  cash = Money::Add(cash, coins);
  SetCoinText();
}

void GameManager::AddDiamond() {
  diamond = Money::Add(diamond, 1);
  SetDiamondText();
}

// AddCash leaves balance alone, so the sum counts no coin twice: with 1000 owned at the start and
// 25 earned, the text shows 1025.
void GameManager::SetCoinText() { SetText(HUDCoin, std::to_string(Money::Add(cash, balance))); }

void GameManager::SetDiamondText() { SetText(HUDDiamond, std::to_string(Money::Add(diamond, diamondBalance))); }

void GameManager::SetStageText() {
  SetText(maxDistanceText, "/ " + std::to_string(level * static_cast<int>(kStageMetres) + static_cast<int>(kStageMetres)) + "m");
}

// The flag is set even without a warning object, so ShowFuel doesn't call again every frame.
// Blinking and beep are stopped before the object is deactivated, and blinking starts only after
// it has been activated.
void GameManager::SetFuelWarning(bool show) {
  fuelWarningShown_ = show;
  if (!GUIList || !GUIList->fuelLow) return;
  GameObject& warning = *GUIList->fuelLow;
  auto* blinking = warning.GetComponent<Blinking>();
  if (!show) {
    if (blinking) blinking->StopBlink();
    if (auto* beep = warning.GetComponent<AudioSource>()) beep->Stop();
  }
  warning.SetActive(show);
  if (show && blinking) blinking->StartBlink();
}

AudioSource* GameManager::MusicSource() const { return GetComponent<AudioSource>(); }

// Null until the vehicle is spawned, and for a vehicle without a body, so callers have to check
// the result.
Rigidbody* GameManager::Body() const { return mc && mc->body ? mc->body.get() : nullptr; }
