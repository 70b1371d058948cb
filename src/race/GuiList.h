// References to every object of the race HUD, gathered in one component that the race
// scene builder fills. The race controller copies the ones it uses most on its first
// frame; other race components read the rest from here.
//
// Objects whose behaviour arrives with other components (the confetti, the dialogue
// box, the blinking prompt) are referenced as objects; their components sit on them.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/particles.h"
#include "platform/render.h"

class LevelCompleteView;
class Life;
class MoveButtonController;
class ThrottlePitch;

class GuiList : public platform::Behaviour {
 public:
  template <class T>
  using Ref = platform::Ref<T>;
  using ObjectRef = Ref<platform::GameObject>;
  using Particles = std::vector<Ref<platform::ParticleSystem>>;

  Ref<platform::Camera> GUICamera;
  Ref<platform::UIProgressBar> gasBar, gasBarRed;   // fuel gauge and its red overlay
  Ref<platform::SpriteText> coinText, diamondText;  // coin and diamond counters
  ObjectRef HUDBonus;                               // stunt bonus label's object
  Ref<platform::ParticleSystem> backflipParticle, frontflipParticle;
  Ref<MoveButtonController> buttonController;       // the drive buttons
  Ref<platform::UISlider> distanceBarPlayer, distanceBarEnemy;  // opponent bar
  Ref<platform::SpriteText> distanceText, maxDistanceText, bestDistanceText, nextFuelText;
  Particles coin1, coin5, coin10, jerryCan, explosion;  // pick-up effects and the explosion
  Ref<platform::ParticleSystem> diamondPS;
  Ref<Life> life;
  ObjectRef finishBG;                               // result background; its sound source is the pop sound
  Ref<platform::PackedSprite> endStatus;            // end caption, played by animation name
  std::vector<ObjectRef> endVisual;                 // 0 crash, 1 fuel out, 2 live win, 3 live loss
  Ref<platform::SpriteText> distanceFin, coinFin, diamondFin, rewardFin;
  ObjectRef blackScreen;                            // fading black overlay
  ObjectRef fuelLow;                                // low-fuel warning, with its beep
  ObjectRef loadingScreen;
  std::vector<ObjectRef> finishObjects;             // result panel items that pop in one by one
  ObjectRef confettiManager;                        // confetti rain, explosions and fireworks
  ObjectRef bottomGUI, topGUI;                      // the two HUD bars
  ObjectRef multiPlayerCam, dialogDisconnected, dialogYouDisconnected;
  Ref<platform::UIButton> retryBt;
  Ref<platform::UIButton> raceGhostBt;              // "Race your new ghost", offered after a new record
  ObjectRef searchingBanner;                        // shown while a live race looks for a partner
  Ref<LevelCompleteView> levelCompleted;            // stage banner
  ObjectRef introGo;                                // start animation
  Ref<ThrottlePitch> throttlePitch;                 // engine rev at the start
  ObjectRef trophy, watchAds, dialogBox;
  Ref<platform::UISlider> acceleroBar;              // tilt indicator
  ObjectRef defaultControl, independentControl;     // the two control layouts
  Ref<platform::SpriteText> stuckCount;             // stuck countdown label
  ObjectRef touchContinue;                          // "touch to continue" prompt
  Ref<platform::UIButton> replayBt;
  ObjectRef unstuckBt;
  Ref<platform::UIStateToggleBtn> toggleVibrate, toggleSound, toggleSFX;
  Ref<platform::UIButton> pauseBt;
  ObjectRef pauseParent;                            // pause panel

  // Named sound effects (PlayFX).
  Ref<platform::AudioSource> deadFX, clickFX, ouchFX, gasFX, yeahFX, uhohFX, laughFX, crowdFX, diamondFX,
      mockPlayerFX, mockEnemyFX, alarmFX, loseFX, countDownFX, countDownStartFX, successFX, clapsFX, deadGirlFX,
      yeahGirlFX, uhohGirlFX, laughGirlFX, mockPlayerGirlFX, mockEnemyGirlFX, impactFX, explosionFX, impactMildFX;
};
