#include "platform/openal/openal_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/openal/library_messages.h"

namespace platform {

namespace {

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return pcm;
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& problem) {
  RouteSoundLibraryMessages();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    problem = "no output device opens";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    problem = "the output device has no usable context";
    return nullptr;
  }
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  name_ = name ? name : "";
  // Fall-off with distance is worked out per source by the mixer, so the device's own
  // model stays out of it.
  alDistanceModel(AL_NONE);
}

OpenAlDevice::~OpenAlDevice() {
  for (auto& [clip, upload] : uploads_) alDeleteBuffers(1, &upload.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

ALuint OpenAlDevice::BufferFor(const AudioClipRef& clip) {
  if (!clip) return 0;
  if (auto it = uploads_.find(clip.get()); it != uploads_.end()) return it->second.buffer;
  if (clip->samples.empty() || clip->channels < 1 || clip->channels > 2) return 0;
  const std::vector<std::int16_t> pcm = ToPcm16(clip->samples);
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  uploads_.emplace(clip.get(), Upload{clip, buffer});
  // The device holds the sound now, at half the size; nothing else reads the samples, and
  // the race's engine loops alone would otherwise be kept twice.
  std::vector<float>().swap(clip->samples);
  return buffer;
}

}  // namespace platform
