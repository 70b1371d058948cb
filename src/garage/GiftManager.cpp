/*
 * Decides at scene start whether a gift box waits, puts it in place, and handles the tap that
 * opens it. Start runs the hour check and hands over to PlaceBox; OpenGift comes later, by its
 * exposed name, and hasOpened lets it act once. The GiftAvailable key carries the state between
 * garage starts: the check sets it to 1 and opening sets it back to 0.
 */
#include "garage/GiftManager.h"

#include <algorithm>
#include <string>

#include "garage/GarageManager.h"
#include "garage/RewardTimes.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/report.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/wall_clock.h"
#include "race/Database.h"

using namespace platform;
using reward_times::Stored;

GiftManager::GiftManager() { Expose(std::string(kOpenGift), &GiftManager::OpenGift); }

void GiftManager::Awake() {
  auto& reports = Engine::Current().Get<Reports>();
  reports.Register("gift.shown", this, [this] { return giftbox && giftbox->activeInHierarchy(); });
  reports.Register("gift.opened", this, [this] { return hasOpened; });
}

// The first check always leaves a time behind, so the second always finds one: a gift
// waits on every garage start, whatever the clock says.
void GiftManager::Start() {
  HourCheck();
  const bool waiting = HourCheck() || PlayerPrefs::GetInt(kGiftAvailableKey, 0) == 1;
  if (waiting) {
    PlaceBox();
  } else if (giftbox) {
    giftbox->SetActive(false);
  }
}

// No interval is measured, so a time that cannot be read changes nothing but the log:
// it counts as no time, and the check writes a readable one.
bool GiftManager::HourCheck() {
  const Stored last = reward_times::Read(kPlayHourKey);
  if (last.state == Stored::State::Unreadable) Debug::Log("GiftManager: the stored PlayHour is no date; writing it anew");
  const bool ranBefore = last.state == Stored::State::Readable;
  if (ranBefore) PlayerPrefs::SetInt(kGiftAvailableKey, 1);
  // The old time was read above before this overwrites it; in the other order the check would find
  // its own time on the very first run.
  reward_times::Write(kPlayHourKey, WallClock::Current().Now());
  return ranBefore;
}

void GiftManager::PlaceBox() {
  if (!giftbox) return;
  // With 8 spawn points the draw is over 5, with 3 it is over 3, so the index stays within the
  // list. With none the box keeps the position it has.
  const int choices = std::min(kSpawnChoices, static_cast<int>(spawnpoints.size()));
  if (choices > 0) giftbox->transform().SetLocalPosition(spawnpoints[static_cast<std::size_t>(Random::Range(0, choices))]);
  giftbox->SetActive(true);
  if (giftAnim) giftAnim->Play("Idle");
}

void GiftManager::OpenGift() {
  // The box stays in the scene for destroySeconds after the tap, so without this a second tap
  // would pay the coins again.
  if (hasOpened) return;
  for (const auto& system : fx) {
    if (system) system->Play();
  }
  if (giftAnim) {
    giftAnim->Play("Open");
    // The turning animation sits one level above the lid's clips, so it has to be stopped
    // separately.
    const Transform* parent = giftAnim->transform().parent();
    if (auto* turn = parent ? parent->gameObject().GetComponent<Animation>() : nullptr) turn->Stop();
  }
  PlayOpeningSound();
  if (GarageManager::Exists()) GarageManager::Instance()->AddCash(coins, false);
  PlayerPrefs::SetInt(kGiftAvailableKey, 0);
  // With the default values the sinking ends 0.8 + 0.8 = 1.6 seconds after the tap, well before
  // the object goes at 2.8. A shorter destroySeconds would cut the movement off.
  Destroy(&gameObject(), destroySeconds);
  hasOpened = true;
  Tween::MoveBy(&gameObject(), {{"y", -sinkMetres}, {"time", sinkSeconds}, {"delay", sinkDelaySeconds}});
}

// The sound source is two levels above giftAnim, on the gift's root; a missing level or source
// leaves the opening silent.
void GiftManager::PlayOpeningSound() {
  if (!Database::isSFXon || !giftAnim) return;
  const Transform* parent = giftAnim->transform().parent();
  const Transform* grandparent = parent ? parent->parent() : nullptr;
  if (auto* source = grandparent ? grandparent->gameObject().GetComponent<AudioSource>() : nullptr) source->Play();
}
