#include "platform/openal/openal_mixer.h"

#include <algorithm>
#include <string>

#include "platform/audio_device.h"
#include "platform/log.h"
#include "platform/render.h"

namespace platform {

namespace {

// The device cannot play at a rate of 0; the state's "stands still" is as good as silent.
constexpr float kLowestPitch = 0.001f;

Vec3 ListenerPosition() {
  const Camera* camera = Camera::main();
  return camera ? camera->transform().position() : Vec3::zero();
}

}  // namespace

OpenAlMixer::~OpenAlMixer() {
  for (auto& [id, played] : voices_) idle_.push_back(played.source);
  for (ALuint source : idle_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
}

void OpenAlMixer::OnRender() {
  if (!device_) return;
  ++frame_;
  const Vec3 listener = ListenerPosition();
  for (const Ref<AudioSource>& ref : engine_.Get<AudioSystem>().sources()) {
    if (const AudioSource* source = ref.get()) SyncSource(*source, listener);
  }
  ReleaseEnded();
}

void OpenAlMixer::OnApplicationPause(bool paused) {
  // Coming back, the next frame resumes whatever the state still plays.
  if (!paused) return;
  for (auto& [id, played] : voices_) alSourcePause(played.source);
}

void OpenAlMixer::SyncSource(const AudioSource& source, Vec3 listener) {
  const float distance = (source.transform().position() - listener).magnitude();
  Setting setting;
  setting.gain = source.mute ? 0 : std::clamp(source.volume, 0.0f, 1.0f) * DistanceGain(source, distance);
  setting.pitch = std::max(source.pitch, kLowestPitch);
  setting.paused = source.isPaused();
  if (const AudioSource::Voice* main = source.playingVoice()) {
    Setting looped = setting;
    looped.loop = source.loop;
    SyncVoice(*main, looped);
  }
  for (const AudioSource::Voice& shot : source.oneShots()) {
    Setting oneShot = setting;
    oneShot.gain *= std::max(shot.volumeScale, 0.0f);
    SyncVoice(shot, oneShot);
  }
}

void OpenAlMixer::SyncVoice(const AudioSource::Voice& voice, const Setting& setting) {
  auto it = voices_.find(voice.id);
  if (it == voices_.end()) {
    const ALuint source = StartVoice(voice);
    if (!source) return;
    it = voices_.emplace(voice.id, Played{source, 0}).first;
  }
  Played& played = it->second;
  played.frame = frame_;
  alSourcef(played.source, AL_GAIN, setting.gain);
  alSourcef(played.source, AL_PITCH, setting.pitch);
  alSourcei(played.source, AL_LOOPING, setting.loop ? AL_TRUE : AL_FALSE);
  ALint state = AL_STOPPED;
  alGetSourcei(played.source, AL_SOURCE_STATE, &state);
  if (setting.paused) {
    if (state == AL_PLAYING) alSourcePause(played.source);
  } else if (state == AL_INITIAL || state == AL_PAUSED) {
    // A voice the device finished a moment before the state did stays finished.
    alSourcePlay(played.source);
  }
}

ALuint OpenAlMixer::StartVoice(const AudioSource::Voice& voice) {
  const ALuint buffer = device_->BufferFor(voice.clip);
  if (!buffer) return 0;
  const ALuint source = TakeSource();
  if (!source) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Heard from where the listener is: the fall-off is in the gain already.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_SEC_OFFSET, voice.position);
  return source;
}

ALuint OpenAlMixer::TakeSource() {
  if (!idle_.empty()) {
    const ALuint source = idle_.back();
    idle_.pop_back();
    return source;
  }
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  // Out of device voices: this one stays silent, the state plays on regardless.
  return alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenAlMixer::ReleaseEnded() {
  std::erase_if(voices_, [&](const auto& entry) {
    const Played& played = entry.second;
    if (played.frame == frame_) return false;
    // Rewound rather than stopped: a reused source must start out as new (AL_INITIAL).
    alSourceRewind(played.source);
    alSourcei(played.source, AL_BUFFER, 0);
    idle_.push_back(played.source);
    return true;
  });
}

SoundBackend StartSound(Engine& engine, bool silent) {
  if (silent) {
    Debug::LogNotice("sound: null backend (a silent run: headless or a screenshot)");
    return SoundBackend::Null;
  }
  std::string problem;
  std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Open(problem);
  if (!device) {
    Debug::LogNotice("sound: null backend (" + problem + "), the game plays on silently");
    return SoundBackend::Null;
  }
  Debug::LogNotice("sound: OpenAL Soft on \"" + device->name() + "\"");
  engine.Get<OpenAlMixer>().Attach(std::move(device));
  return SoundBackend::OpenAL;
}

}  // namespace platform
