// Sound: clips, the sources that play them, and the system that advances playback.
//
// An `AudioClip` is sound data (its length, and the samples once a synthesiser has
// made them), shared by pointer between every source that plays it. An `AudioSource`
// is a behaviour on a game object: it plays one clip at a time (`Play`, with `loop`
// and `pitch`) and any number of overlapping `PlayOneShot`s. Its state is true state
// without a sound device: `isPlaying` turns false by itself when a non-looping clip
// has run its length at the source's pitch, so game code can ask "is the ouch sound
// still playing?" headless.
//
// Playback runs on real (unscaled) time, as on a phone: pausing the game with a time
// scale of 0 does not stop sounds that are playing. While the app is in the background
// nothing advances. The `AudioSystem` service moves every sounding source on at the
// start of each frame by that frame's real duration, so a sound started anywhere in a
// frame is first advanced in the next one; a sound backend reads the same state.
//
// Disabling a source (or deactivating its object) stops it; enabling it again plays its
// clip from the start when `playOnAwake` is set, which is how a looping engine hum
// comes back when sound effects are switched on again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"

namespace platform {

struct AudioClip {
  std::string name;
  float length = 0;             // seconds at pitch 1
  int frequency = 44100;        // samples per second per channel
  int channels = 1;
  std::vector<float> samples;   // interleaved, in [-1, 1]; empty until synthesised, and
                                // again once a sound device holds them

  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
  // A clip whose length follows from its samples.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                int frequency);
};

using AudioClipRef = std::shared_ptr<AudioClip>;

class AudioSource;

// The share of a source's volume that reaches a listener `distance` metres away:
// inverse fall-off from `minDistance` on, held from `maxDistance` on, blended with
// full volume by `spatialBlend`.
float DistanceGain(const AudioSource& source, float distance);

class AudioSource : public Behaviour {
 public:
  // A clip sounding on this source: the main clip or a one-shot.
  struct Voice {
    AudioClipRef clip;
    float position = 0;      // seconds into the clip
    float volumeScale = 1;   // one-shots only: times `volume`
    std::uint64_t id = 0;    // new for every Play and one-shot, so a backend tells restarts apart
  };

  AudioClipRef clip;         // what Play plays; none: Play does nothing
  float volume = 1;          // gain in [0, 1]
  float pitch = 1;           // playback rate: 2 plays an octave up in half the time; below 0 counts as 0
  bool loop = false;
  bool playOnAwake = true;   // play `clip` whenever the source becomes enabled on an active object
  bool mute = false;         // silent, but playback still advances
  float minDistance = 1;     // metres: full volume within this distance of the listener
  float maxDistance = 500;   // metres: no further fall-off beyond
  float spatialBlend = 0;    // 0: heard alike everywhere (2D); 1: fades with distance (3D)

  // Starts `clip` from the beginning (restarting it if it is already playing).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause (or Play, from the start) resumes.
  void Pause();
  void UnPause();
  // Plays `oneShotClip` once over whatever else sounds, at `volume` times `volumeScale`.
  void PlayOneShot(AudioClipRef oneShotClip, float volumeScale = 1);

  // The clip or a one-shot is sounding (false while paused).
  bool isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }
  bool isPaused() const { return paused_; }
  // Playback position of the clip in seconds (0 when stopped); setting it clamps to the clip.
  float time() const { return playing_ ? main_.position : 0; }
  void SetTime(float seconds);
  // The clip Play started (none when stopped); `clip` may have been changed since.
  const AudioClipRef& playingClip() const { return main_.clip; }
  // The clip's voice while it plays, for a sound backend; null when stopped.
  const Voice* playingVoice() const { return playing_ ? &main_ : nullptr; }
  const std::vector<Voice>& oneShots() const { return oneShots_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool CanPlay(const char* operation) const;
  void Track();
  // Moves playback on by `realSeconds`; returns whether anything still sounds.
  bool Advance(float realSeconds);

  Voice main_;
  bool playing_ = false;
  bool paused_ = false;
  bool tracked_ = false;  // in the audio system's list of sounding sources
  std::vector<Voice> oneShots_;
};

class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}

  // The start of a frame: every sounding source advances by the frame's real time.
  void OnInput() override;
  void OnApplicationPause(bool paused) override { applicationPaused_ = paused; }

  // Sources playing or paused, for a sound backend to mix.
  const std::vector<Ref<AudioSource>>& sources() const { return sources_; }

 private:
  friend class AudioSource;
  void Track(AudioSource& source) { sources_.emplace_back(&source); }

  Engine& engine_;
  bool applicationPaused_ = false;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace platform
