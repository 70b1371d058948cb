// Animation: clips that move parts of an object, played by name.
//
// An `AnimationClip` has a name, a length, a wrap mode and optional keyframe curves:
// the local position or rotation of the object itself (path "") or of a child found by
// path ("Driver_Bip001/Spine"). Clips are data, shared by pointer between every copy
// of a template.
//
// `Animation` holds clips by name and plays them: `Play` switches at once, `CrossFade`
// blends from whatever plays to the new clip over a fade length. A `Once` clip stops by
// itself at its end (its last pose stays, its time rewinds); a `Loop` clip wraps.
// `Animator` is the state-machine flavour the menus' banners use: named states, a
// playback `speed`, `Play(state, layer, normalizedTime)` and a normalized time that
// counts clip lengths (1.5 = halfway through the second pass). Enabling an animator
// puts it back into its first state from the start.
//
// Both advance in their own Update on scaled game time and write the sampled pose to
// the animated transforms then, so code that wants the final word on a transform sets
// it in LateUpdate. Curves whose path finds no object are skipped.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class Transform;

enum class WrapMode { Once, Loop };

struct Keyframe {
  float time = 0;  // seconds into the clip
  Vec3 value;      // metres for positions, Euler degrees for rotations
};

class AnimationClip {
 public:
  enum class Property { LocalPosition, LocalRotation };
  struct Curve {
    std::string path;         // child path below the animated object; "" the object itself
    Property property = Property::LocalPosition;
    std::vector<Keyframe> keys;  // ascending times
  };

  AnimationClip(std::string clipName, float lengthSeconds, WrapMode mode = WrapMode::Once)
      : name(std::move(clipName)), length(lengthSeconds), wrapMode(mode) {}

  std::string name;
  float length;       // seconds
  WrapMode wrapMode;

  void AddCurve(std::string path, Property property, std::vector<Keyframe> keys);
  const std::vector<Curve>& curves() const { return curves_; }
  // The curve's value at `seconds`: linear between keys, held before the first and after the last.
  static Vec3 Evaluate(const Curve& curve, float seconds);

 private:
  std::vector<Curve> curves_;
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

// Weighted poses of several clips, blended and then written to the transforms.
class PoseBlend {
 public:
  explicit PoseBlend(Transform& root) : root_(root) {}
  void Add(const AnimationClip& clip, float seconds, float weight);
  void Apply() const;

 private:
  struct Target {
    Transform* transform;
    AnimationClip::Property property;
    Vec3 position;
    Quat rotation;
    float weight;
  };
  Target& TargetFor(Transform& transform, AnimationClip::Property property);

  Transform& root_;
  std::vector<Target> targets_;
};

// One clip's playback inside an `Animation`.
struct AnimationState {
  std::string name;
  AnimationClipRef clip;
  float time = 0;         // seconds into the clip
  float speed = 1;        // playback rate
  float weight = 0;       // blend weight in [0, 1]
  bool enabled = false;   // playing (also while fading out)
  float targetWeight = 0;
  float fadeRate = 0;     // weight change per second while cross-fading

  float length() const { return clip->length; }
  // Time in clip lengths.
  float normalizedTime() const { return clip->length > 0 ? time / clip->length : 0; }
};

class Animation : public Behaviour {
 public:
  AnimationClipRef clip;          // the default clip
  bool playAutomatically = true;  // play the default clip whenever the component is enabled

  // Adds `newClip` under its own name (or `stateName`), replacing a clip of that name.
  void AddClip(AnimationClipRef newClip);
  void AddClip(AnimationClipRef newClip, std::string stateName);
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Plays the named clip at full weight and stops every other one. A clip already
  // playing goes on from where it is. Unknown names are logged; returns whether it plays.
  bool Play(std::string_view name);
  bool Play();  // the default clip
  // Fades the named clip in and every other one out over `fadeLength` seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);

  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // The clip most recently played or faded in, while it plays; else empty.
  std::string_view currentClip() const;
  AnimationState* operator[](std::string_view name);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  AnimationState* StateOrLog(std::string_view name, const char* operation);
  void StopState(AnimationState& state);

  std::vector<AnimationState> states_;
  std::string current_;
};

class Animator : public Behaviour {
 public:
  // Play's default: keep the time when the state already runs, else start from 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1;  // playback rate of every state; 0 freezes

  // The first state added is the one the animator enters when enabled.
  void AddState(std::string stateName, AnimationClipRef stateClip);
  // Switches to the named state at `normalizedTime` (0 = from the start). There is one
  // layer: -1 and 0 both mean it. Unknown states and layers are logged and ignored.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

  const std::string& currentState() const { return current_.name; }
  float normalizedTime() const;
  bool IsInState(std::string_view stateName) const { return current_.name == stateName; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    AnimationClipRef clip;
  };
  const State* FindState(std::string_view stateName) const;
  void Enter(const State& state, float seconds);
  void ApplyPose() const;

  std::vector<State> states_;
  struct Playing {
    std::string name;
    AnimationClipRef clip;
    float time = 0;  // seconds since the state was entered
  } current_;
};

}  // namespace platform
