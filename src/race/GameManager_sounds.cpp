// The race's sound effects: the named effects, the coin's rising notes, the brake and
// the drum explosion.
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/time.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "race/GuiList.h"

using namespace platform;

namespace {

// One row of the table PlayFX searches. The source is a pointer to a GuiList member, so the table
// can be constant and is resolved against the live HUD object at play time.
struct NamedEffect {
  std::string_view name;
  Ref<AudioSource> GuiList::*source;
  float minPitch = 0, maxPitch = 0;  // a random pitch in this range first, when given
  bool onlyWhenSilent = false;       // skipped while the source still plays
};

// Rows without a pitch range leave the source's own pitch alone, because PlayFX treats a maxPitch
// of 0 as not given.
constexpr NamedEffect kEffects[] = {
    {"lose", &GuiList::loseFX},
    {"countdown", &GuiList::countDownFX},
    {"countdownstart", &GuiList::countDownStartFX},
    {"dead", &GuiList::deadFX},
    {"deadGirl", &GuiList::deadGirlFX},
    {"impact", &GuiList::impactFX, 0.9f, 1.1f},
    {"impactMild", &GuiList::impactMildFX, 0.85f, 1.1f},
    {"gas", &GuiList::gasFX},
    {"yeah", &GuiList::yeahFX},
    {"yeahGirl", &GuiList::yeahGirlFX},
    {"crowd", &GuiList::crowdFX},
    {"uhoh", &GuiList::uhohFX},
    {"uhohGirl", &GuiList::uhohGirlFX},
    {"laugh", &GuiList::laughFX},
    {"laughGirl", &GuiList::laughGirlFX},
    {"ouch", &GuiList::ouchFX, 0, 0, true},
    {"diamond", &GuiList::diamondFX},
    {"mockPlayer", &GuiList::mockPlayerFX},
    {"mockEnemy", &GuiList::mockEnemyFX},
    {"mockPlayerGirl", &GuiList::mockPlayerGirlFX},
    {"mockEnemyGirl", &GuiList::mockEnemyGirlFX},
    {"alarm", &GuiList::alarmFX},
    {"success", &GuiList::successFX},
    {"claps", &GuiList::clapsFX},
    {"explosion", &GuiList::explosionFX},
};

constexpr int kCoinSources = 5;
constexpr float kSameStepSeconds = 0.001f;  // coins closer than this climb the scale

}  // namespace

// Looks the name up in kEffects. An unknown name, an unset source or switched-off effects simply
// play nothing.
void GameManager::PlayFX(std::string_view name) {
  if (!Database::isSFXon || !GUIList) return;
  for (const NamedEffect& effect : kEffects) {
    if (effect.name != name) continue;
    AudioSource* source = ((*GUIList).*effect.source).get();
    if (!source || (effect.onlyWhenSilent && source->isPlaying())) return;
    if (effect.maxPitch > 0) source->pitch = Random::Range(effect.minPitch, effect.maxPitch);
    source->Play();
    return;
  }
}

void GameManager::CreateSoundSources() {
  coinAudioSource.clear();
  for (int i = 0; i < kCoinSources; ++i) {
    coinAudioSource.emplace_back(MakePooledSource("CoinAudioSource" + std::to_string(i), coinClip));
  }
  brakeAudio = MakePooledSource("BrakeAudio", brakeClip);
  brakeGO = &brakeAudio->gameObject();
}

AudioSource* GameManager::MakePooledSource(const std::string& name, const AudioClipRef& clip) {
  auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
  source->loop = false;
  source->playOnAwake = false;
  source->clip = clip;
  return source;
}

// Coins picked up in the same step walk up and down the scale, and a later coin starts again at
// index 0. With five notes, ten coins in one step play 0 1 2 3 4 3 2 1 0 1. The scale needs at
// least three notes, or the index would leave it.
void GameManager::PlayCoin() {
  constexpr auto& scale = Database::coin_pitch;
  const float now = Time::time();
  if (now - lastCoinTime < kSameStepSeconds) {
    coinPitch = scale[static_cast<std::size_t>(pentatonicIdx)];
    pentatonicIdx += noteRising ? 1 : -1;
    // Index 0 has just been played, so the climb resumes at 1 instead of sounding it twice.
    if (pentatonicIdx == -1) {
      pentatonicIdx = 1;
      noteRising = true;
    } else if (pentatonicIdx == static_cast<int>(scale.size()) - 1) {
      noteRising = false;
    }
  } else {
    coinPitch = scale[0];
    pentatonicIdx = 1;
    noteRising = true;
  }
  // Stored for every coin, even with effects off, so the gap is measured from the previous coin
  // and not from the first of the run.
  lastCoinTime = now;
  if (coinAudioSource.empty()) return;
  coinAudioIdx %= static_cast<int>(coinAudioSource.size());
  if (AudioSource* source = coinAudioSource[static_cast<std::size_t>(coinAudioIdx)].get()) {
    source->pitch = coinPitch;
    if (Database::isSFXon) source->Play();
  }
  // Taking the sources in turn lets earlier notes ring out while a new one starts; the sixth coin
  // is back at the first source.
  coinAudioIdx = (coinAudioIdx + 1) % static_cast<int>(coinAudioSource.size());
}

void GameManager::PlayBrakeFX() {
  if (Database::isSFXon && brakeAudio) brakeAudio->Play();
}

void GameManager::Explode() {
  if (explosionPS.empty() || !explosionPS.front()) return;
  Transform* holder = explosionPS.front()->transform().parent();
  if (holder && playerCar) {
    // Re-parented first and zeroed second, as the local position counts from the new parent: the
    // effect goes off at the vehicle's origin and moves along with it.
    holder->SetParent(&playerCar->transform(), false);
    holder->SetLocalPosition(Vec3::zero());
  }
  if (holder && Database::isSFXon) {
    if (auto* bang = holder->gameObject().GetComponent<AudioSource>()) bang->Play();
  }
  for (const auto& system : explosionPS) {
    if (system) system->Play();
  }
}
