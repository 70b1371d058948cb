/*
 * Tracks what is sounding purely as positions in seconds, without touching any samples. `Play` and
 * `PlayOneShot` create voices and enter the source in the `AudioSystem` list. `OnInput` then
 * advances the listed sources once a frame and drops those with nothing left to sound.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = std::max(0.0f, lengthSeconds);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = std::max(1, channels);
  clip->frequency = std::max(1, frequency);
  // Whole frames are counted before dividing by the rate: 88200 samples in 2 channels at 44100
  // last 1 second. The size must be read before the samples are moved away below.
  clip->length = static_cast<float>(samples.size() / static_cast<std::size_t>(clip->channels)) /
                 static_cast<float>(clip->frequency);
  clip->samples = std::move(samples);
  return clip;
}

namespace {

std::uint64_t NextVoiceId() {
  // Counting starts at 1, so the 0 of a default `Voice` is not handed out.
  static std::uint64_t last = 0;
  return ++last;
}

// Moves a voice on; returns false once a non-looping voice has run past its end.
bool AdvanceVoice(AudioSource::Voice& voice, float seconds, bool looping) {
  const float length = voice.clip ? voice.clip->length : 0;
  voice.position += seconds;
  if (voice.position < length) return true;
  if (!looping || length <= 0) return false;
  // The overshoot carries over to keep a loop in time: at length 2, position 2.1 becomes 0.1.
  voice.position = std::fmod(voice.position, length);
  return true;
}

}  // namespace

float DistanceGain(const AudioSource& source, float distance) {
  // The floor keeps the divisor above zero, and the `max` below keeps the clamp's bounds in order.
  // With `minDistance` 1 at 4 metres, a blend of 1 gives 0.25 and a blend of 0.5 gives 0.625.
  const float nearest = std::max(source.minDistance, 0.001f);
  const float clamped = std::clamp(distance, nearest, std::max(source.maxDistance, nearest));
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  return 1 - blend + blend * nearest / clamped;
}

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Debug::Log(std::string(operation) + ": can not play a disabled audio source (\"" + name() + "\")");
  return false;
}

// The flag stays set after `Stop`, because the list entry remains until the next `OnInput`; a
// restart before then must not add a second one.
void AudioSource::Track() {
  if (tracked_) return;
  tracked_ = true;
  Engine::Current().Get<AudioSystem>().Track(*this);
}

void AudioSource::Play() {
  if (!clip || !CanPlay("AudioSource.Play")) return;
  main_ = Voice{clip, 0, 1, NextVoiceId()};
  playing_ = true;
  paused_ = false;
  Track();
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  main_ = Voice{};
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing a silent source does nothing, so it cannot be left marked as paused.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipRef oneShotClip, float volumeScale) {
  if (!oneShotClip) {
    Debug::LogError("PlayOneShot was called with a null AudioClip (\"" + name() + "\")");
    return;
  }
  if (!CanPlay("AudioSource.PlayOneShot")) return;
  oneShots_.push_back(Voice{std::move(oneShotClip), 0, volumeScale, NextVoiceId()});
  // One flag covers all voices, so a new one-shot also resumes a held main clip.
  paused_ = false;
  Track();
}

void AudioSource::SetTime(float seconds) {
  if (!playing_) return;
  // `playing_` is set only together with a clip, so `main_.clip` is not null here.
  main_.position = std::clamp(seconds, 0.0f, main_.clip->length);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::Advance(float realSeconds) {
  // Reporting a paused source as sounding keeps it in the list, ready to resume.
  if (paused_) return true;
  const float played = realSeconds * std::max(0.0f, pitch);
  if (playing_ && !AdvanceVoice(main_, played, loop)) {
    playing_ = false;
    main_ = Voice{};
  }
  // One-shots ignore `loop` and are removed at their end.
  std::erase_if(oneShots_, [&](Voice& voice) { return !AdvanceVoice(voice, played, false); });
  return playing_ || !oneShots_.empty();
}

void AudioSystem::OnInput() {
  if (applicationPaused_) return;
  const float seconds = engine_.clock().unscaledDeltaTime;
  // A source may be destroyed, or stopped and restarted, between frames; the list
  // holds each live sounding source once.
  std::erase_if(sources_, [&](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.get();
    if (source && source->Advance(seconds)) return false;
    // Lets the next `Play` or one-shot enter the source in the list again.
    if (source) source->tracked_ = false;
    return true;
  });
}

}  // namespace platform
