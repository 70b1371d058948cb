/*
 * Assembles a race scene in code. BuildRaceScene loads the HUD layout, the sounds and the
 * confetti, and returns null if one of them reports an error. Otherwise RaceHudBuilder creates the
 * controller, HUD, cameras, keyboard control, sounds and effects. Its methods share the GuiList,
 * the manager and the pause controller through member pointers and record what they make in the
 * GuiList, so the order of calls in Build matters: later steps read what earlier ones stored. The
 * upgrade manager is added last, to the finished controller.
 */
#include "scenes/RaceSceneBuilder.h"

#include <string>

#include "controls/Blinking.h"
#include "controls/CamMarker.h"
#include "controls/CameraOffsetLock.h"
#include "controls/FadeFromBlack.h"
#include "controls/GamePlayButtonsController.h"
#include "controls/GuiScreenReposition.h"
#include "controls/PauseButtonController.h"
#include "controls/KeyBindings.h"
#include "controls/KeyboardDrive.h"
#include "controls/MoveButtonController.h"
#include "controls/TiltButtonController.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "race/GameManager.h"
#include "race/GuiList.h"
#include "race/LevelCompleteView.h"
#include "race/Life.h"
#include "scenes/ConfettiBuilder.h"
#include "scenes/GuiCamera.h"
#include "scenes/HudElements.h"
#include "scenes/PausePanelBuilder.h"
#include "scenes/ResultPanelBuilder.h"
#include "scenes/SaveNoticeBuilder.h"
#include "scenes/SoundBank.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/VehicleBuilder.h"
#include "vehicle/ThrottlePitch.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Both names are used twice, by BuildDriveButtons for the buttons and by BuildKeyboardDrive for
// the keys that press them, so the two places have to share them.
constexpr const char* kTiltFrontButtonName = "TiltFrontButton";
constexpr const char* kTiltBackButtonName = "TiltBackButton";
// What the world cameras leave out: the HUD and the confetti have cameras of their own.
constexpr std::uint32_t kWorldCullingMask = ~(1u << LayerMask::GUI | 1u << LayerMask::UI);

// Pairs a clip name with the GuiList field that receives its audio source, so one loop in
// BuildSounds can fill all those fields.
struct EffectSource {
  const char* clip;
  Ref<AudioSource> GuiList::*member;
};

// The row {"gas", gasFX} produces an object "gas_fx" that plays the clip "gas" and is stored in
// GuiList::gasFX. A further effect of this kind needs only its field and a row here.
constexpr EffectSource kEffectSources[] = {
    {"dead", &GuiList::deadFX},
    {"click", &GuiList::clickFX},
    {"ouch", &GuiList::ouchFX},
    {"gas", &GuiList::gasFX},
    {"yeah", &GuiList::yeahFX},
    {"uhoh", &GuiList::uhohFX},
    {"laugh", &GuiList::laughFX},
    {"crowd", &GuiList::crowdFX},
    {"diamond", &GuiList::diamondFX},
    {"mock_player", &GuiList::mockPlayerFX},
    {"mock_enemy", &GuiList::mockEnemyFX},
    {"alarm", &GuiList::alarmFX},
    {"lose", &GuiList::loseFX},
    {"countdown", &GuiList::countDownFX},
    {"countdown_start", &GuiList::countDownStartFX},
    {"success", &GuiList::successFX},
    {"claps", &GuiList::clapsFX},
    {"dead_girl", &GuiList::deadGirlFX},
    {"yeah_girl", &GuiList::yeahGirlFX},
    {"uhoh_girl", &GuiList::uhohGirlFX},
    {"laugh_girl", &GuiList::laughGirlFX},
    {"mock_player_girl", &GuiList::mockPlayerGirlFX},
    {"mock_enemy_girl", &GuiList::mockEnemyGirlFX},
    {"impact", &GuiList::impactFX},
    {"explosion", &GuiList::explosionFX},
    {"impact_mild", &GuiList::impactMildFX},
};

// Meant for one Build call. It holds its layout, sounds and confetti by reference, so they must
// live until Build returns.
class RaceHudBuilder {
 public:
  RaceHudBuilder(const RaceHudLayout& layout, const SoundBank& sounds, const ConfettiContent& confetti)
      : layout_(layout), sounds_(sounds), confetti_(confetti), elements_(layout, sounds) {}

  GameManager* Build(const RaceTrack& track);

 private:
  // Numbers the copies from 0: "Coin1PS" with two copies gives "Coin1PS0" and "Coin1PS1". Content
  // that looks for objects by the start of their name reaches all copies through the common part,
  // so renaming an effect here cuts it off from its look.
  GuiList::Particles Effects(const char* name, Transform* parent, int copies) {
    GuiList::Particles systems;
    for (int i = 0; i < copies; ++i) {
      GameObject* object = GameObject::Create(std::string(name) + std::to_string(i));
      object->transform().SetParent(parent, false);
      auto* system = object->AddComponent<ParticleSystem>();
      // The systems do not start by themselves, and with looping off a started one runs through
      // its half second once.
      system->playOnAwake = false;
      system->loop = false;
      system->duration = 0.5f;
      systems.emplace_back(system);
    }
    return systems;
  }

  void BuildCameraRig();
  Camera* SceneCamera(const char* name, Transform* parent);
  void BuildKeyboardDrive();
  void BuildTopBar(Transform* hud);
  void BuildBottomBar(Transform* hud);
  void BuildDriveButtons(Transform* bottom);
  void BuildPauseButton(Transform* top);
  void BuildIntro(Transform* hud);
  void PinToScreen();
  void BuildOverlays(Transform* hud);
  void BuildStageBanner(Transform* hud);
  SpriteText* Banner(const char* name, std::string_view layoutKey, Transform* parent);
  void BuildEffects();
  void BuildSounds();
  void BuildLives(Transform* top);

  const RaceHudLayout& layout_;
  const SoundBank& sounds_;
  const ConfettiContent& confetti_;
  HudElements elements_;
  // Build sets `gui_` and `manager_` first, and BuildPauseButton sets `pause_`. The other methods
  // use these pointers without a null check, so they can run only after that.
  GuiList* gui_ = nullptr;
  GameManager* manager_ = nullptr;
  PauseButtonController* pause_ = nullptr;
};

// Needs the top and bottom bars, whose groups it hands to the camera marker.
void RaceHudBuilder::BuildCameraRig() {
  // The rig trails the vehicle; the race camera inside it is shifted with the speed by
  // the race controller.
  const RaceHudLayout::CameraRig& tuning = layout_.camera;
  GameObject* rig = GameObject::Create("CamRig");
  auto* follow = rig->AddComponent<SmoothFollow>();
  follow->distance = tuning.distance;
  follow->height = tuning.height;
  follow->targetHeight = tuning.targetHeight;
  follow->heightDamping = tuning.heightDamping;
  follow->rotationDamping = tuning.rotationDamping;
  follow->SetEnabled(false);  // until the vehicle is there to follow
  auto* marker = rig->AddComponent<CamMarker>();
  // The zoom sits between the rig and the race camera, so the throttle (or the up and
  // down keys) pulls the view back on top of the race controller's speed offset.
  GameObject* zoom = GameObject::Create("CameraZoom");
  zoom->transform().SetParent(&rig->transform(), false);
  zoom->AddComponent<CameraOffsetLock>();
  // The main camera hangs under the zoom, the intro camera directly under the rig. The zoom's
  // offset therefore moves only the main one.
  marker->mainCamera = SceneCamera("Main Camera", &zoom->transform());
  marker->mainCamera->gameObject().SetTag("MainCamera");
  marker->introCamera = SceneCamera("Intro Camera", &rig->transform());
  marker->raceHud = {gui_->topGUI, gui_->bottomGUI};
  GameObject* live = GameObject::Create("MultiPlayerCam");
  // This camera stands outside the rig and takes neither the rig's tuning nor the rest offset; it
  // shares only the culling mask with the others.
  live->AddComponent<Camera>()->cullingMask = kWorldCullingMask;
  gui_->multiPlayerCam = live;
}

// Gives the main and the intro camera the same rest offset, angles and field of view. Offset and
// angles are local, so they count from the parent set just before.
Camera* RaceHudBuilder::SceneCamera(const char* name, Transform* parent) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition(GameManager::kCameraRestOffset);
  object->transform().SetLocalEulerAngles(layout_.camera.cameraRotation);
  auto* camera = object->AddComponent<Camera>();
  camera->cullingMask = kWorldCullingMask;
  camera->fieldOfView = layout_.camera.fieldOfView;
  return camera;
}

// Comes before the bottom bar, because BuildPauseButton, called from here, creates the pause
// controller that the drive buttons refer to.
void RaceHudBuilder::BuildTopBar(Transform* hud) {
  GameObject* top = elements_.Group("TopGUI", hud);
  gui_->topGUI = top;
  Transform* t = &top->transform();
  gui_->gasBar = elements_.Element<UIProgressBar>("GasBar", "gas_bar", t);
  gui_->gasBar->color = Color{0.3f, 0.85f, 0.35f, 1};
  gui_->gasBarRed = elements_.Element<UIProgressBar>("GasBarRed", "gas_bar_red", t);
  auto* fuelLow = elements_.Label("FuelLow", "fuel_low", t, "LOW FUEL");
  fuelLow->color = Color{1, 0.2f, 0.2f, 1};
  // The source sits on the label itself, beside the Blinking component, which is given the same
  // clip below.
  elements_.Sound(fuelLow->gameObject(), "fuel_beep");
  auto* blinking = fuelLow->gameObject().AddComponent<Blinking>();
  blinking->useSound = true;
  blinking->sound = sounds_.Clip("fuel_beep");
  blinking->playOnAwake = false;  // the race controller starts it when the fuel runs low
  gui_->fuelLow = &fuelLow->gameObject();
  gui_->coinText = elements_.Label("CoinText", "coin_text", t, "0");
  gui_->diamondText = elements_.Label("DiamondText", "diamond_text", t, "0");
  gui_->distanceText = elements_.Label("DistanceText", "distance_text", t, "0m");
  gui_->maxDistanceText = elements_.Label("MaxDistanceText", "max_distance_text", t, "/ 500m");
  gui_->bestDistanceText = elements_.Label("BestDistanceText", "best_distance_text", t, "0m");
  gui_->nextFuelText = elements_.Label("NextFuelText", "next_fuel_text", t);
  gui_->distanceBarPlayer = elements_.Element<UISlider>("DistanceBarPlayer", "distance_bar_player", t);
  gui_->distanceBarEnemy = elements_.Element<UISlider>("DistanceBarEnemy", "distance_bar_enemy", t);
  BuildPauseButton(t);
  gui_->unstuckBt = &elements_.Element<UIButton>("UnstuckButton", "unstuck_bt", t)->gameObject();
  // Hidden at the start; the race code reaches it through the GuiList.
  gui_->unstuckBt->SetActive(false);
  BuildLives(t);
}

// Sets `pause_`, which the drive buttons, the pause panel and PinToScreen need later.
void RaceHudBuilder::BuildPauseButton(Transform* top) {
  // The frame carries the screen pin and the controller; the button sits inside it.
  pause_ = elements_.Frame("PauseButtonFrame", "pause_frame", top)->AddComponent<PauseButtonController>();
  pause_->asRespawn = layout_.pauseAsRespawn;
  // The controller gets its button in the next statement, and the button its controller here, so
  // the two refer to each other.
  gui_->pauseBt = elements_.Button("PauseButton", "pause_bt", &pause_->transform(), "II",
                                   PauseButtonController::kOnPauseButton, pause_);
  pause_->pauseButton = gui_->pauseBt;
}

// Uses the "life" rectangle twice: the frame takes its place from it, and each heart takes its
// size.
void RaceHudBuilder::BuildLives(Transform* top) {
  auto* life = elements_.Frame("Life", "life", top)->AddComponent<Life>();
  const RaceHudLayout::Rect& first = layout_.Element("life");
  for (int i = 0; i < layout_.hearts; ++i) {
    // The row starts at the frame's origin and grows towards positive x instead of being centred:
    // three hearts with a spacing of 40 stand at 0, 40 and 80. They enter lifeSprites in that
    // order.
    auto* heart = elements_.Group(("Heart" + std::to_string(i)).c_str(), &life->transform(),
                        {static_cast<float>(i) * layout_.heartSpacing, 0, 0})
                      ->AddComponent<PackedSprite>();
    heart->SetSize(first.width, first.height);
    heart->drawsFace = false;  // the heart icon is all there is to see
    life->lifeSprites.emplace_back(heart);
  }
  gui_->life = life;
}

// Must follow BuildTopBar, since the drive buttons pick up `pause_`.
void RaceHudBuilder::BuildBottomBar(Transform* hud) {
  GameObject* bottom = elements_.Group("BottomGUI", hud);
  gui_->bottomGUI = bottom;
  Transform* b = &bottom->transform();
  gui_->acceleroBar = elements_.Element<UISlider>("AcceleroBar", "accelero_bar", b);
  BuildDriveButtons(b);
}

// One MoveButtonController, on the independent layout's frame, serves both layouts. The default
// layout's pair goes into its plain fields and the independent pair into the Alt fields. Tilt
// buttons exist only in the independent layout.
void RaceHudBuilder::BuildDriveButtons(Transform* bottom) {
  // Two control layouts: the default one and the independent one that the race uses.
  GameObject* defaults = elements_.Group("DefaultControl", bottom);
  GameObject* independent = elements_.Group("IndependentControl", bottom);
  gui_->defaultControl = defaults;
  gui_->independentControl = independent;
  // Both layouts give their buttons the same names, and the keyboard bindings use those names too.
  const auto forward = std::string(MoveButtonController::kForwardButtonName);
  const auto reverse = std::string(MoveButtonController::kReverseButtonName);
  Transform* defaultFrame = &elements_.Frame("DefaultMoveFrame", "move_frame", &defaults->transform())->transform();
  auto* move =
      elements_.Frame("MoveButtonFrame", "move_frame", &independent->transform())->AddComponent<MoveButtonController>();
  move->moveForwardButton = elements_.Element<UIButton>(forward.c_str(), "move_forward", defaultFrame);
  move->moveReverseButton = elements_.Element<UIButton>(reverse.c_str(), "move_reverse", defaultFrame);
  move->moveForwardButtonAlt = elements_.Element<UIButton>(forward.c_str(), "move_forward", &move->transform());
  move->moveReverseButtonAlt = elements_.Element<UIButton>(reverse.c_str(), "move_reverse", &move->transform());
  auto* tilt =
      elements_.Frame("TiltButtonFrame", "tilt_frame", &independent->transform())->AddComponent<TiltButtonController>();
  tilt->tiltFrontButton = elements_.Element<UIButton>(kTiltFrontButtonName, "tilt_front", &tilt->transform());
  tilt->tiltBackButton = elements_.Element<UIButton>(kTiltBackButtonName, "tilt_back", &tilt->transform());
  // The move controller also gets the tilt buttons, so the tilt frame has to be complete by now.
  move->tiltFrontButton = tilt->tiltFrontButton;
  move->tiltBackButton = tilt->tiltBackButton;
  auto* buttons = GameObject::Create("GamePlayButtons")->AddComponent<GamePlayButtonsController>();
  buttons->moveButtonFrame = move;
  buttons->tiltButtonFrame = tilt;
  // Still null if the top bar has not been built.
  buttons->pauseButtonFrame = pause_;
  gui_->buttonController = move;
}

// A binding holds the keys of a control and the name of an on-screen button, not a pointer to it.
// The names therefore have to stay equal to those in BuildDriveButtons.
void RaceHudBuilder::BuildKeyboardDrive() {
  // Up and down lean the vehicle and also zoom the camera (the zoom reads the keys itself).
  const auto binding = [](BoundControl control, std::string_view button) {
    return KeyboardDrive::Binding{KeyBindings::KeysOf(control), std::string(button)};
  };
  auto* keys = GameObject::Create("KeyboardDrive")->AddComponent<KeyboardDrive>();
  keys->bindings = {
      binding(BoundControl::Throttle, MoveButtonController::kForwardButtonName),
      binding(BoundControl::Brake, MoveButtonController::kReverseButtonName),
      binding(BoundControl::TiltForward, kTiltFrontButtonName),
      binding(BoundControl::TiltBack, kTiltBackButtonName),
  };
}

// The three banners get a sliding animation. The status is a plain label without one, and it
// starts hidden.
void RaceHudBuilder::BuildStageBanner(Transform* hud) {
  auto* view = elements_.Group("LevelCompleteView", hud)->AddComponent<LevelCompleteView>();
  Transform* v = &view->transform();
  view->levelComplete = Banner("LevelCompleted", "level_completed", v);
  view->nextLevel = Banner("NextLevel", "next_level", v);
  view->beatChallenge = Banner("BeatChallenge", "beat_challenge", v);
  view->status = elements_.Label("LevelStatus", "level_status", v);
  view->status->gameObject().SetActive(false);
  // Both sources are attached to the view's own object and not to a banner.
  view->winFx = elements_.Sound(view->gameObject(), "yeah");
  view->loseFx = elements_.Sound(view->gameObject(), "uhoh");
  gui_->levelCompleted = view;
}

SpriteText* RaceHudBuilder::Banner(const char* name, std::string_view layoutKey, Transform* parent) {
  // Waits beside the screen, slides to its place, holds, and slides out the other side.
  SpriteText* label = elements_.Label(name, layoutKey, parent);
  // The label already stands at its layout position, so the curve can be built around it.
  const Vec3 at = label->transform().localPosition();
  const Vec3 aside{layout_.bannerOffscreenX, 0, 0};
  const float in = layout_.bannerSlideSeconds;
  // A slide of 0.3 s and a hold of 1.2 s give in = 0.3, out = 1.5 and a clip of 1.8 s. With the
  // place at x = 0 and an offset of 1400, x runs from -1400 to 0, rests there from 0.3 to 1.5, and
  // ends at 1400.
  const float out = in + layout_.bannerHoldSeconds;
  auto clip = std::make_shared<AnimationClip>(name, out + in);
  clip->AddCurve("", AnimationClip::Property::LocalPosition,
                 {{0, at - aside}, {in, at}, {out, at}, {out + in, at + aside}});
  label->gameObject().AddComponent<Animator>()->AddState("Slide", clip);
  // Matches the curve's first key, so the banner is already off to the side before its clip first
  // plays.
  label->transform().SetLocalPosition(at - aside);
  return label;
}

// Stores the black screen and the disconnect dialog, which BuildPausePanel takes over from the
// GuiList, so it has to run before that.
void RaceHudBuilder::BuildOverlays(Transform* hud) {
  auto* bonus = elements_.Label("HUDBonus", "hud_bonus", hud);
  gui_->HUDBonus = &bonus->gameObject();
  auto* stuck = elements_.Label("StuckCount", "stuck_count", hud, "3");
  // Three times the common text size: 30 gives 90.
  stuck->characterSize = layout_.textSize * 3;
  // With a scale of zero, activating the object is not enough to see it; the scale has to grow as
  // well.
  stuck->transform().SetLocalScale(Vec3::zero());
  stuck->gameObject().SetActive(false);
  gui_->stuckCount = stuck;
  BuildStageBanner(hud);
  auto* searching = elements_.Label("SearchingBanner", "searching_banner", hud, "Searching for a player...");
  searching->gameObject().SetActive(false);  // until a live race looks for a partner
  gui_->searchingBanner = &searching->gameObject();
  BuildIntro(hud);
  gui_->trophy = &elements_.Element<PackedSprite>("Trophy", "trophy", hud)->gameObject();
  gui_->confettiManager = BuildConfetti(confetti_);
  // The race opens on black and clears from it.
  auto* black = elements_.Element<PackedSprite>("BlackScreen", "black_screen", hud);
  black->color = Color{0, 0, 0, 1};
  black->gameObject().AddComponent<FadeFromBlack>();
  gui_->blackScreen = &black->gameObject();
  auto* loading = elements_.Label("LoadingScreen", "loading_screen", hud, "Loading...");
  gui_->loadingScreen = &loading->gameObject();
  gui_->dialogBox = &elements_.Element<PackedSprite>("DialogBox", "dialog_box", hud)->gameObject();
  gui_->dialogDisconnected =
      &elements_.Label("DialogDisconnected", "dialog_disconnected", hud, "Disconnected")->gameObject();
  gui_->dialogYouDisconnected =
      &elements_.Label("DialogYouDisconnected", "dialog_you_disconnected", hud, "You are disconnected")->gameObject();
  for (const auto& dialog : {gui_->dialogBox, gui_->dialogDisconnected, gui_->dialogYouDisconnected}) {
    dialog->AddComponent<UIModalLayer>();  // nothing behind a shown dialog takes taps
    dialog->SetActive(false);
  }
  gui_->throttlePitch = GameObject::Create("ThrottlePitch")->AddComponent<ThrottlePitch>();
}

void RaceHudBuilder::BuildIntro(Transform* hud) {
  // "GO!" holds in the middle for a moment, then flies out over the top of the screen.
  SpriteText* intro = elements_.Label("IntroGo", "intro_go", hud, "GO!");
  intro->characterSize = layout_.textSize * 4;
  const Vec3 at = intro->transform().localPosition();
  const float hold = layout_.introHoldSeconds;
  // A hold of 0.8 s and an exit of 0.3 s end the clip at 1.1 s. The first two keys share one
  // position, which makes the text stand still until the exit begins.
  const float leave = hold + layout_.introExitSeconds;
  auto clip = std::make_shared<AnimationClip>("Go", leave);
  clip->AddCurve("", AnimationClip::Property::LocalPosition, {{0, at}, {hold, at}, {leave, at + Vec3{0, layout_.introExitY, 0}}});
  auto* animator = intro->gameObject().AddComponent<Animator>();
  animator->AddState("Go", clip);
  // The animator is off as well as the object, so activating the label alone shows "GO!" without
  // moving it.
  animator->SetEnabled(false);
  intro->gameObject().SetActive(false);
  gui_->introGo = &intro->gameObject();
}

// Runs after the HUD, the panels and the save notice are built, so that their elements exist when
// the pins are added.
void RaceHudBuilder::PinToScreen() {
  elements_.PinToScreen();
  // The controller looked for its pin when it woke, before the pin was there.
  pause_->screenRepos = pause_->GetComponent<GuiScreenReposition>();
}

void RaceHudBuilder::BuildEffects() {
  GameObject* effects = GameObject::Create("RaceEffects");
  Transform* e = &effects->transform();
  // The pick-ups take the number of copies from the layout. The diamond and the two flips below
  // use a single system each, taken with front() from a list of one.
  gui_->coin1 = Effects("Coin1PS", e, layout_.pickupCopies);
  gui_->coin5 = Effects("Coin5PS", e, layout_.pickupCopies);
  gui_->coin10 = Effects("Coin10PS", e, layout_.pickupCopies);
  gui_->jerryCan = Effects("JerryCanPS", e, layout_.pickupCopies);
  gui_->diamondPS = Effects("DiamondPS", e, 1).front();
  gui_->backflipParticle = Effects("BackflipPS", e, 1).front();
  gui_->frontflipParticle = Effects("FrontflipPS", e, 1).front();
  // The explosion's systems share one holder, which carries the bang.
  GameObject* holder = GameObject::Create("Explosion");
  holder->transform().SetParent(e, false);
  elements_.Sound(*holder, "explosion");
  gui_->explosion = Effects("ExplosionPS", &holder->transform(), layout_.explosionSystems);
}

// Needs `gui_` and `manager_`, and must run before BuildPausePanel, which takes the click sound
// from the GuiList.
void RaceHudBuilder::BuildSounds() {
  GameObject* sounds = GameObject::Create("RaceSounds");
  for (const EffectSource& effect : kEffectSources) {
    GameObject* object = GameObject::Create(std::string(effect.clip) + "_fx");
    object->transform().SetParent(&sounds->transform(), false);
    (*gui_).*effect.member = elements_.Sound(*object, effect.clip);
  }
  // The manager gets these two as clips, without a source object of their own like the effects
  // above.
  manager_->coinClip = sounds_.Clip("coin");
  manager_->brakeClip = sounds_.Clip("brake");
  elements_.Sound(manager_->gameObject(), "music", true);
}

// Creates the controller and the GuiList first, then the HUD from the bars to the overlays, then
// the panels that depend on them. The pins follow once the layout's elements exist. The track's
// values are copied into the manager last, and the caller receives the manager.
GameManager* RaceHudBuilder::Build(const RaceTrack& track) {
  GameObject* root = GameObject::Create("GameManager");
  manager_ = root->AddComponent<GameManager>();
  gui_ = GameObject::Create("GUIList")->AddComponent<GuiList>();
  manager_->GUIList = gui_;
  gui_->GUICamera = ::BuildGuiCamera();
  GameObject* hud = GameObject::Create("RaceHUD");
  // The HUD's root goes on a layer that kWorldCullingMask leaves out.
  hud->SetLayer(LayerMask::GUI);
  BuildTopBar(&hud->transform());
  BuildBottomBar(&hud->transform());
  BuildCameraRig();
  BuildKeyboardDrive();
  BuildSounds();
  BuildOverlays(&hud->transform());
  BuildPausePanel(elements_, *gui_, *pause_, &hud->transform());
  BuildResultPanel(elements_, *gui_, &hud->transform());
  BuildSaveNotice(elements_, &hud->transform());
  PinToScreen();
  BuildEffects();

  GameManager& gm = *manager_;
  gm.levelIdx = track.levelIdx;
  gm.modul = track.modul;
  // A track with an empty module name gets no level parts; its other values are still handed over.
  if (!track.modul.empty()) BuildLevelParts(track.modul);
  gm.modulBuffer = track.modulBuffer;
  gm.waterTop = track.waterTop;
  gm.weather = track.weather;
  gm.terrainParticle = track.terrainParticle;
  gm.selectEnemy = track.selectEnemy;
  gm.stuckAfterSeconds = layout_.stuckAfterSeconds;
  gm.stuckMoveMetres = layout_.stuckMoveMetres;
  gm.stuckTiltDegrees = layout_.stuckTiltDegrees;
  gm.waitingSeconds = layout_.waitingSeconds;
  // Marks the start position with an otherwise empty object. No pointer to it is kept here, so its
  // name is what other code has to find it by.
  GameObject::Create("vehicle_spawn")->transform().SetPosition(track.vehicleSpawn);
  return manager_;
}

}  // namespace

// Returns the race's manager, or null after logging the reason.
GameManager* BuildRaceScene(const RaceTrack& track, const fs::path& contentDir) {
  const auto layout = RaceHudLayout::Load(contentDir / "hud" / "race_hud.json");
  const auto& sounds = SoundBank::Shared(contentDir);
  const auto confetti = ConfettiContent::Load(ConfettiContent::File(contentDir));
  // All three are loaded before any object is made. If several failed, only the first error in
  // this order is logged: layout, sounds, confetti.
  for (const std::string* error : {&layout.error, &sounds.error, &confetti.error}) {
    if (!error->empty()) {
      Debug::LogError("race scene: " + *error);
      return nullptr;
    }
  }
  // The builder is a temporary, and the layout and confetti end with this function, so nothing
  // left in the scene may keep a reference to them.
  GameManager* race = RaceHudBuilder(layout.value, sounds.value, confetti.value).Build(track);
  // The tyre levels grip through the wheel materials on the controller's upgrade applier.
  const auto upgrades = VehicleBuilder::AddUpgradeManager(race->gameObject(), contentDir);
  // The scene's objects exist by now, so null from here does not mean that nothing was created,
  // unlike the null above.
  if (!upgrades.ok()) {
    Debug::LogError("race scene: " + upgrades.error);
    return nullptr;
  }
  return race;
}
