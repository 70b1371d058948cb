// The gift box of the garage: on every garage start a wrapped box waits at one of the
// spawn points around the turntable, bobbing and turning; a tap on it (the garage
// passes taps on "GiftBox" to the gift's root object as "OpenGift") pops its lid,
// throws sparkles, pays the coins and sinks the box into the floor until it is gone.
//
// The object tree the component expects (the scene builder makes it):
//   Gift            this component, the opening sound source
//     GiftBox       `giftbox`: placed at a spawn point; turns with its own animation
//       GiftBody    `giftAnim`: the "Idle" and "Open" clips; the lid below it
//       sparkles    `fx`
#pragma once

#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/particles.h"

class GiftManager : public platform::Behaviour {
 public:
  static constexpr std::string_view kOpenGift = "OpenGift";
  static constexpr std::string_view kPlayHourKey = "PlayHour";          // when the gift check last ran
  static constexpr std::string_view kGiftAvailableKey = "GiftAvailable";  // 1: a gift waits; 0: opened
  static constexpr int kSpawnChoices = 5;  // the box stands at one of the first this many points

  GiftManager();

  // Scene configuration.
  std::vector<platform::Vec3> spawnpoints;  // local positions of giftbox in the gift's root, metres
  platform::Ref<platform::GameObject> giftbox;
  std::vector<platform::Ref<platform::ParticleSystem>> fx;  // played on opening
  platform::Ref<platform::Animation> giftAnim;               // "Idle" and "Open"
  int coins = 400;                  // paid on opening
  float sinkMetres = 2;             // the gift goes this far down after opening...
  float sinkDelaySeconds = 0.8f;    // ... starting this long after the tap...
  float sinkSeconds = 0.8f;         // ... taking this long
  float destroySeconds = 2.8f;      // after the tap the gift is gone

  bool hasOpened = false;  // run-time: the box was opened (a second tap does nothing)

  // Notes the check in "PlayHour"; true when a check had run before (then a gift waits).
  bool HourCheck();
  void OpenGift();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PlaceBox();
  void PlayOpeningSound();
};
