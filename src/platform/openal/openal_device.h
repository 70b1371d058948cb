// An open OpenAL Soft output: the device, its context (current while it lives) and one
// AL buffer per clip, uploaded the first time the clip sounds and kept until the device
// closes (the race's clips live for the whole run anyway). An uploaded clip's own
// samples are released: the device's buffer is the sound from then on.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio.h"

namespace platform {

class OpenAlDevice {
 public:
  // The default output device, or null (with `problem`) when none opens.
  static std::unique_ptr<OpenAlDevice> Open(std::string& problem);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  const std::string& name() const { return name_; }
  // The clip's buffer, uploaded now if it is new (and its samples released); 0 when the
  // clip has no samples yet.
  ALuint BufferFor(const AudioClipRef& clip);

 private:
  OpenAlDevice(ALCdevice* device, ALCcontext* context);

  struct Upload {
    AudioClipRef clip;  // held, so the address cannot be reused by another clip
    ALuint buffer = 0;
  };
  ALCdevice* device_;
  ALCcontext* context_;
  std::string name_;
  std::unordered_map<const AudioClip*, Upload> uploads_;
};

}  // namespace platform
