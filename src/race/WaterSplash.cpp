/*
 * Recognises water by object name, finds its surface height and plays a splash's particle systems
 * there.
 */
#include "race/WaterSplash.h"

#include "platform/particles.h"
#include "platform/physics_colliders.h"
#include "platform/transform.h"

using namespace platform;

namespace water_splash {

bool IsWater(std::string_view name) { return name == "waterTop" || name == "waterMiddle"; }

float SurfaceHeight(const Collider& water) {
  const auto* box = dynamic_cast<const BoxCollider*>(&water);
  if (!box) return water.transform().position().y;
  // The top is found in the box's own space and then transformed, so the object's scale and
  // position count: centre 0 and height 2 on an unscaled, unrotated object at y 5 give 6.
  return water.transform().TransformPoint(box->center() + Vec3{0, box->size().y / 2, 0}).y;
}

void PlayOn(GameObject& splash, const Collider& water, Vec3 at, bool restart) {
  splash.transform().SetPosition({at.x, SurfaceHeight(water), at.z});
  for (ParticleSystem* system : splash.GetComponentsInChildren<ParticleSystem>()) {
    if (restart) system->Stop();
    system->Play();
  }
}

}  // namespace water_splash
