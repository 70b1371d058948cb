// The OpenAL Soft backend of the audio system: every frame, after drawing, it makes the
// device sound what the `AudioSystem`'s sources say is sounding. Each voice (a source's
// clip or one of its one-shots) gets its own AL source while it lasts; a voice that is
// gone from the state (ended, stopped, its object destroyed) is stopped on the device
// and its AL source reused.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/openal/openal_device.h"

namespace platform {

class OpenAlMixer : public EngineService {
 public:
  explicit OpenAlMixer(Engine& engine) : engine_(engine) {}
  ~OpenAlMixer() override;

  void Attach(std::unique_ptr<OpenAlDevice> device) { device_ = std::move(device); }
  void OnRender() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct Played {
    ALuint source = 0;
    std::uint64_t frame = 0;  // last frame the voice was still in the state
  };
  // What one voice should sound like this frame.
  struct Setting {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };

  void SyncSource(const AudioSource& source, Vec3 listener);
  void SyncVoice(const AudioSource::Voice& voice, const Setting& setting);
  ALuint StartVoice(const AudioSource::Voice& voice);
  void ReleaseEnded();
  ALuint TakeSource();

  Engine& engine_;
  std::unique_ptr<OpenAlDevice> device_;
  std::unordered_map<std::uint64_t, Played> voices_;  // by voice id
  std::vector<ALuint> idle_;                          // AL sources ready for reuse
  std::uint64_t frame_ = 0;
};

}  // namespace platform
