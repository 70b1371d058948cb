/*
 * Each LateUpdate derives a damped heading and height from the rig's current transform, places the
 * rig behind the target and then turns it to look. The rig's own transform is the only smoothing
 * state, so moving it from elsewhere restarts the smoothing from there.
 */
#include "controls/SmoothFollow.h"

#include <cmath>

#include "controls/GameInput.h"
#include "platform/input.h"
#include "platform/physics_body.h"
#include "platform/time.h"

using namespace platform;

namespace {

constexpr float kRestSpeed = 0.01f;  // m/s: a slower target keeps the rig's heading

// Yaw is measured from +Z towards +X, so direction (1, 0, 0) gives 90 degrees.
float HeadingOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * mathf::kRad2Deg; }

float DriveInput() {
  const GameInput* input = GameInput::exists() ? GameInput::instance() : nullptr;
  if (input && input->forwardBackward != 0) return input->forwardBackward;
  return Input::GetAxis("Horizontal");
}

}  // namespace

void SmoothFollow::LateUpdate() {
  if (!target) return;
  Transform& rig = transform();
  const float heading = SmoothedHeading(rig.eulerAngles().y);
  const float smoothedHeight = SmoothedHeight();
  const Vec3 aim = target->transform().position() + Vec3{0, targetHeight, 0};
  Vec3 placed = aim - Quat::Euler(0, heading, 0) * Vec3::forward() * distance;
  placed.y = smoothedHeight;
  rig.SetPosition(placed);
  // A look rotation needs a direction, so it is skipped when the rig sits exactly on the aim
  // point.
  if (enableLook && aim != placed) rig.SetRotation(Quat::LookRotation(aim - placed, Vec3::up()));
}

float SmoothFollow::WantedHeading(float currentHeading) const {
  const Rigidbody* body = target->GetComponent<Rigidbody>();
  const Vec3 velocity = body ? body->velocity() : Vec3::zero();
  // Adding the unit forward vector steadies the heading at low speed, where facing dominates; at
  // 20 m/s the velocity decides almost alone.
  const float wanted = velocity.magnitude() < kRestSpeed ? currentHeading
                                                          : HeadingOf(velocity + target->transform().forward());
  return wanted + DriveInput() * turnFromInput;
}

float SmoothFollow::SmoothedHeading(float currentHeading) const {
  // DeltaAngle takes the short way round, so 350 to 10 degrees is a turn of +20. At rate 3 a 0.02
  // s frame covers 6% of it, and the clamp stops a long frame from overshooting.
  const float turn = mathf::DeltaAngle(currentHeading, WantedHeading(currentHeading));
  return currentHeading + turn * mathf::Clamp01(rotationDamping * Time::deltaTime());
}

float SmoothFollow::SmoothedHeight() const {
  const float current = transform().position().y;
  const float wanted = target->transform().position().y + height;
  if (holdLevel) return wanted;
  return current + (wanted - current) * mathf::Clamp01(heightDamping * Time::deltaTime());
}
