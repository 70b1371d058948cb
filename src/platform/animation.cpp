/*
 * Turns playback time into poses: a clip's curves are sampled at one moment and the results are
 * written to transforms. In each `Update`, both `Animation` and `Animator` move time on, build a
 * fresh `PoseBlend`, feed it with `Add` and then call `Apply` once. `Animation` can add several
 * enabled states in one frame, which is how a cross-fade mixes clips, while `Animator` adds just
 * its current one at full weight. Playback times are stored unwrapped, and wrapping or holding
 * happens only when a clip is sampled.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace platform {
namespace {

// Where in the clip a playback time falls: wrapped for loops, held at the ends otherwise.
float ClipTime(const AnimationClip& clip, float seconds) {
  // The length test also keeps `fmod` from dividing by zero, and the inner `max` keeps the clamp's
  // bounds in order when the length is negative.
  if (clip.wrapMode == WrapMode::Once || clip.length <= 0) {
    return std::clamp(seconds, 0.0f, std::max(0.0f, clip.length));
  }
  const float wrapped = std::fmod(seconds, clip.length);
  // `fmod` keeps the sign of its first argument, so backward playback needs the shift: with a
  // length of 2, -0.5 becomes 1.5.
  return wrapped < 0 ? wrapped + clip.length : wrapped;
}

}  // namespace

void AnimationClip::AddCurve(std::string path, Property property, std::vector<Keyframe> keys) {
  // `Evaluate` takes the ends from `front` and `back` and searches by halving, so it relies on
  // this order.
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves_.push_back(Curve{std::move(path), property, std::move(keys)});
}

Vec3 AnimationClip::Evaluate(const Curve& curve, float seconds) {
  const auto& keys = curve.keys;
  if (keys.empty()) return Vec3::zero();
  if (seconds <= keys.front().time) return keys.front().value;
  if (seconds >= keys.back().time) return keys.back().value;
  // The returns above leave a time strictly between the first and last keys, so `next` is neither
  // `begin` nor `end` and `next - 1` exists. With keys at 0, 1 and 3 and a time of 1.5, `next` is
  // the key at 3, `before` the one at 1, and the factor is 0.5 / 2 = 0.25.
  const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& before = *(next - 1);
  const float span = next->time - before.time;
  return Lerp(before.value, next->value, span > 0 ? (seconds - before.time) / span : 1.0f);
}

// Position and rotation of one transform are separate targets, each with its own weight sum. The
// reference points into `targets_`, so it holds only until the next call that appends.
PoseBlend::Target& PoseBlend::TargetFor(Transform& transform, AnimationClip::Property property) {
  for (Target& target : targets_) {
    if (target.transform == &transform && target.property == property) return target;
  }
  targets_.push_back(Target{&transform, property, Vec3::zero(), Quat::identity(), 0});
  return targets_.back();
}

void PoseBlend::Add(const AnimationClip& clip, float seconds, float weight) {
  // Skipping these weights means a target exists only with a positive weight, which `Apply` needs
  // for its division.
  if (weight <= 0) return;
  const float at = ClipTime(clip, seconds);
  for (const AnimationClip::Curve& curve : clip.curves()) {
    Transform* transform = curve.path.empty() ? &root_ : root_.Find(curve.path);
    if (!transform) continue;
    const Vec3 value = AnimationClip::Evaluate(curve, at);
    Target& target = TargetFor(*transform, curve.property);
    if (curve.property == AnimationClip::Property::LocalPosition) {
      target.position += value * weight;
    } else {
      // Folding each rotation in by its share of the weight so far gives the weighted mean.
      const Quat rotation = Quat::Euler(value);
      // With weights 0.5, 0.25 and 0.25, the second rotation is folded in by 0.25 / 0.75 = 1/3 and
      // the third by 0.25 / 1. The sum must therefore still exclude this clip here and grows only
      // afterwards.
      target.rotation = target.weight > 0 ? Quat::Slerp(target.rotation, rotation, weight / (target.weight + weight))
                                          : rotation;
    }
    target.weight += weight;
  }
}

void PoseBlend::Apply() const {
  for (const Target& target : targets_) {
    if (target.property == AnimationClip::Property::LocalPosition) {
      // Weights need not add up to 1. A lone clip at weight 0.25 with position 4 has summed 1, and
      // 1 / 0.25 gives 4 again, so a clip fading in with nothing beside it shows its full pose.
      target.transform->SetLocalPosition(target.position / target.weight);
    } else {
      target.transform->SetLocalRotation(target.rotation);
    }
  }
}

// --- Animation ---

void Animation::AddClip(AnimationClipRef newClip) {
  if (newClip) AddClip(newClip, newClip->name);
}

void Animation::AddClip(AnimationClipRef newClip, std::string stateName) {
  if (!newClip) return;
  AnimationState state{.name = std::move(stateName), .clip = std::move(newClip)};
  for (AnimationState& existing : states_) {
    if (existing.name == state.name) {
      // The whole state is replaced, so a clip that was playing under this name stops, and its
      // time, speed and weight return to their defaults.
      existing = std::move(state);
      return;
    }
  }
  states_.push_back(std::move(state));
}

// The pointer leads into `states_`; adding a clip under a new name can move the states and leave
// it dangling.
AnimationState* Animation::operator[](std::string_view name) {
  for (AnimationState& state : states_) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

AnimationState* Animation::StateOrLog(std::string_view name, const char* operation) {
  AnimationState* state = (*this)[name];
  if (!state) {
    Debug::Log(std::string(operation) + ": the animation state " + std::string(name) + " of \"" + this->name() +
               "\" could not be played because it couldn't be found!");
  }
  return state;
}

void Animation::StopState(AnimationState& state) {
  state.enabled = false;
  state.time = 0;
  state.weight = 0;
  state.targetWeight = 0;
  state.fadeRate = 0;
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = StateOrLog(name, "Animation.Play");
  if (!state) return false;
  for (AnimationState& other : states_) {
    if (&other != state) StopState(other);
  }
  // Only a stopped state rewinds; one still fading out counts as enabled and goes on from its
  // present time.
  if (!state->enabled) state->time = 0;
  state->enabled = true;
  state->weight = state->targetWeight = 1;
  // Ends a fade in progress, so `Update` leaves the weight at 1.
  state->fadeRate = 0;
  current_ = state->name;
  return true;
}

bool Animation::Play() {
  if (!clip) return false;
  // The default clip is registered on first use. If a state of that name exists already, that
  // state plays, whichever clip it holds.
  if (!(*this)[clip->name]) AddClip(clip);
  return Play(clip->name);
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  // A fade without length is a plain switch, which also keeps the rate below from dividing by
  // zero.
  if (fadeLength <= 0) {
    Play(name);
    return;
  }
  AnimationState* state = StateOrLog(name, "Animation.CrossFade");
  if (!state) return;
  // This includes the state to fade in: it needs the rate too, and gets its target of 1 back
  // below. A fade of 0.5 seconds gives a rate of 2 per second.
  for (AnimationState& other : states_) {
    other.targetWeight = 0;
    other.fadeRate = 1 / fadeLength;
  }
  // A state caught while fading out keeps its time and weight, so it turns back without a jump.
  if (!state->enabled) {
    state->time = 0;
    state->weight = 0;
  }
  state->enabled = true;
  state->targetWeight = 1;
  current_ = state->name;
}

void Animation::Stop() {
  for (AnimationState& state : states_) StopState(state);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = (*this)[name]) StopState(*state);
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const AnimationState& state) { return state.enabled && state.name == name; });
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& state) { return state.enabled; });
}

// The view refers to `current_`, so it is good only until another clip is played or faded in.
std::string_view Animation::currentClip() const { return IsPlaying(current_) ? std::string_view(current_) : ""; }

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::Update() {
  const float seconds = Time::deltaTime();
  PoseBlend blend(transform());
  for (AnimationState& state : states_) {
    if (!state.enabled) continue;
    state.time += seconds * state.speed;
    if (state.fadeRate > 0) {
      state.weight = mathf::MoveTowards(state.weight, state.targetWeight, state.fadeRate * seconds);
    }
    blend.Add(*state.clip, state.time, state.weight);
  }
  blend.Apply();
  // After the pose, so a finished clip leaves its last frame in place.
  for (AnimationState& state : states_) {
    const bool ended = state.clip->wrapMode == WrapMode::Once && state.time >= state.clip->length;
    // Both tests are needed: a state that has just begun to fade in also has weight 0, but its
    // target is 1.
    const bool fadedOut = state.targetWeight == 0 && state.weight <= 0;
    if (state.enabled && (ended || fadedOut)) StopState(state);
  }
}

// --- Animator ---

void Animator::AddState(std::string stateName, AnimationClipRef stateClip) {
  // Refusing null here lets `Play` read the clip's length without a check.
  if (!stateClip) {
    Debug::LogError("Animator.AddState: state \"" + stateName + "\" has no clip");
    return;
  }
  states_.push_back(State{std::move(stateName), std::move(stateClip)});
  // An animator given its states after it was enabled starts in the first one.
  if (current_.name.empty()) Enter(states_.front(), 0);
}

const Animator::State* Animator::FindState(std::string_view stateName) const {
  for (const State& state : states_) {
    if (state.name == stateName) return &state;
  }
  return nullptr;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    Debug::LogError("Animator.Play: layer " + std::to_string(layer) + " does not exist on \"" + name() + "\"");
    return;
  }
  const State* state = FindState(stateName);
  if (!state) {
    Debug::LogError("Animator.Play: state \"" + std::string(stateName) + "\" could not be found on \"" + name() + "\"");
    return;
  }
  // The default is negative infinity, compared before any arithmetic. Other values count clip
  // lengths: 1.5 on a 2 second clip enters at 3 seconds.
  if (normalizedTime == kKeepTime) {
    Enter(*state, current_.name == state->name ? current_.time : 0);
  } else {
    Enter(*state, normalizedTime * state->clip->length);
  }
}

float Animator::normalizedTime() const {
  return current_.clip && current_.clip->length > 0 ? current_.time / current_.clip->length : 0;
}

// Name and clip are copied, so what plays does not depend on `states_`, whose elements may move
// when a state is added.
void Animator::Enter(const State& state, float seconds) {
  current_ = Playing{state.name, state.clip, seconds};
}

void Animator::ApplyPose() const {
  if (!current_.clip) return;
  PoseBlend blend(transform());
  blend.Add(*current_.clip, current_.time, 1);
  blend.Apply();
}

void Animator::OnEnable() {
  if (!states_.empty()) Enter(states_.front(), 0);
}

void Animator::Update() {
  // Time also runs on past the end of a `Once` clip: the pose holds its last frame while
  // `normalizedTime` climbs above 1.
  current_.time += Time::deltaTime() * speed;
  ApplyPose();
}

}  // namespace platform
