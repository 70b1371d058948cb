/*
 * Builds the object that carries one tween's change, from a start value to an end value.
 * MakeTweenTrack chooses the track and copies its targets out of the argument table. Begin then
 * reads the start off the object and settles the end, and Apply blends the two for a progress t
 * and writes the result. Begin has to run before Apply: a transform track has no start or end
 * until then, and a fade track has no parts to tint. A value track gets both numbers when it is
 * made, so its Begin does nothing.
 */
#include "platform/tween_track.h"

#include <optional>
#include <vector>

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace platform {
namespace {

// Read and Write have to map each channel to the same property, since a track writes back through
// the channel it read its start from.
enum class Channel { WorldPosition, LocalPosition, LocalScale, WorldEuler, LocalEuler };

Vec3 Read(const Transform& t, Channel channel) {
  switch (channel) {
    case Channel::WorldPosition: return t.position();
    case Channel::LocalPosition: return t.localPosition();
    case Channel::LocalScale: return t.localScale();
    case Channel::WorldEuler: return t.eulerAngles();
    case Channel::LocalEuler: return t.localEulerAngles();
  }
  return {};
}

void Write(Transform& t, Channel channel, Vec3 value) {
  switch (channel) {
    case Channel::WorldPosition: t.SetPosition(value); break;
    case Channel::LocalPosition: t.SetLocalPosition(value); break;
    case Channel::LocalScale: t.SetLocalScale(value); break;
    case Channel::WorldEuler: t.SetEulerAngles(value); break;
    case Channel::LocalEuler: t.SetLocalEulerAngles(value); break;
  }
}

// The axes a table names: a whole vector under `vectorKey`, then single axes on top.
struct AxisTargets {
  std::optional<Vec3> whole;
  std::optional<float> x, y, z;

  AxisTargets(const TweenArgs& args, std::string_view vectorKey)
      : whole(args.Vector(vectorKey)), x(args.Float("x")), y(args.Float("y")), z(args.Float("z")) {}

  // Axes not named keep `base`.
  Vec3 Over(Vec3 base) const {
    // Single axes win over the vector: a vector (1, 2, 3) with y = 9 gives (1, 9, 3), whatever the
    // base is.
    Vec3 v = whole.value_or(base);
    if (x) v.x = *x;
    if (y) v.y = *y;
    if (z) v.z = *z;
    return v;
  }
};

// Move, move-by, scale and rotate: one vector of the transform.
class TransformTrack final : public TweenTrack {
 public:
  TransformTrack(Channel channel, AxisTargets targets, bool relative)
      : channel_(channel), targets_(targets), relative_(relative) {}

  void Begin(GameObject& target) override {
    start_ = Read(target.transform(), channel_);
    // An axis the table leaves out must not move, so the base is zero for offsets and the start
    // for absolute targets. From (1, 2, 3) with x = 5 alone, a relative track ends at (6, 2, 3),
    // an absolute one at (5, 2, 3).
    end_ = relative_ ? start_ + targets_.Over(Vec3::zero()) : targets_.Over(start_);
    if (channel_ == Channel::WorldEuler || channel_ == Channel::LocalEuler) end_ = ShorterTurn(start_, end_);
  }

  void Apply(GameObject& target, EaseType ease, float t) override {
    Write(target.transform(), channel_, Ease(ease, start_, end_, t));
  }

 private:
  // Moves the end to the equivalent angle nearest the start, axis by axis. From 350 to 10 the
  // difference is 20, so the end becomes 370 and the blend does not swing back through 180. A
  // target a full 360 away gives no turn at all.
  static Vec3 ShorterTurn(Vec3 from, Vec3 to) {
    return {from.x + mathf::DeltaAngle(from.x, to.x), from.y + mathf::DeltaAngle(from.y, to.y),
            from.z + mathf::DeltaAngle(from.z, to.z)};
  }

  Channel channel_;
  AxisTargets targets_;
  bool relative_;
  Vec3 start_, end_;
};

// The alpha of every tinted component on the object and below it.
class FadeTrack final : public TweenTrack {
 public:
  explicit FadeTrack(std::optional<float> alpha) : alpha_(alpha) {}

  void Begin(GameObject& target) override {
    for (ColorTinted* tinted : target.GetComponentsInChildren<ColorTinted>(true)) {
      const float start = tinted->tint().a;
      // Without an alpha in the table the end equals the start, so each part holds the alpha it
      // began with.
      parts_.push_back({dynamic_cast<Component*>(tinted), tinted, start, alpha_.value_or(start)});
    }
  }

  void Apply(GameObject&, EaseType ease, float t) override {
    for (const Part& part : parts_) {
      if (!part.component) continue;  // destroyed meanwhile
      // The tint is read afresh each time and its alpha alone replaced, so colour changes made
      // during the fade survive.
      Color color = part.tinted->tint();
      color.a = Ease(ease, part.startAlpha, part.endAlpha, t);
      part.tinted->SetTint(color);
    }
  }

 private:
  struct Part {
    Ref<Component> component;  // tells when `tinted` is gone
    ColorTinted* tinted;
    float startAlpha, endAlpha;
  };
  std::optional<float> alpha_;
  std::vector<Part> parts_;
};

// A number handed to a callback; the object only scopes the tween's lifetime.
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(float from, float to, TweenUpdate onUpdate) : from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}

  void Begin(GameObject&) override {}
  void Apply(GameObject&, EaseType ease, float t) override {
    if (onUpdate_) onUpdate_(Ease(ease, from_, to_, t));
  }

 private:
  float from_, to_;
  TweenUpdate onUpdate_;
};

std::unique_ptr<TweenTrack> MakeValueTrack(const TweenArgs& args) {
  const auto from = args.Float("from");
  const auto to = args.Float("to");
  auto onUpdate = args.Callable("onupdate");
  // An incomplete table is logged but still yields a track: a missing number counts as 0, and
  // Apply skips a missing callback.
  if (!from || !to || !onUpdate) Debug::Log("Tween: a value tween needs \"from\", \"to\" and \"onupdate\"");
  return std::make_unique<ValueTrack>(from.value_or(0), to.value_or(0), onUpdate.value_or(nullptr));
}

}  // namespace

// The relative flag matters for Move alone, where it also switches the vector's key from
// "position" to "amount". Scale ignores "islocal" and uses the local scale. A kind outside the
// switch gives null.
std::unique_ptr<TweenTrack> MakeTweenTrack(TweenKind kind, const TweenArgs& args, bool relative) {
  const bool local = args.Bool("islocal").value_or(false);
  switch (kind) {
    case TweenKind::Move:
      return std::make_unique<TransformTrack>(local ? Channel::LocalPosition : Channel::WorldPosition,
                                              AxisTargets(args, relative ? "amount" : "position"), relative);
    case TweenKind::Scale:
      return std::make_unique<TransformTrack>(Channel::LocalScale, AxisTargets(args, "scale"), false);
    case TweenKind::Rotate:
      return std::make_unique<TransformTrack>(local ? Channel::LocalEuler : Channel::WorldEuler,
                                              AxisTargets(args, "rotation"), false);
    case TweenKind::Fade: return std::make_unique<FadeTrack>(args.Float("alpha"));
    case TweenKind::Value: return MakeValueTrack(args);
  }
  return nullptr;
}

}  // namespace platform
