#include "scenes/VehicleIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/gameobject.h"
#include "platform/layers.h"
#include "platform/render.h"
#include "platform/render_target.h"
#include "platform/transform.h"

using namespace platform;

namespace {

// Far beyond any garage camera's far plane, each model in a lot of its own, so each icon
// camera sees its model only.
constexpr Vec3 kStage{-6000, -3000, 0};
constexpr float kLotMetres = 40;
constexpr float kCameraDistance = 20;  // metres in front of the model's middle

// Clears the stage away once the first drawn frame has taken the waiting pictures.
class IconStage : public Behaviour {
 protected:
  void Update() override {
    if (++updates_ >= 2) Destroy(&gameObject());
  }

 private:
  int updates_ = 0;
};

struct Extent {
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  void Add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  bool empty() const { return min.x > max.x; }
};

// The model's corners as the camera sees them: x right, y up, in the camera's axes.
Extent ViewExtent(const GameObject& model, Quat view) {
  const Quat toView = view.inverse();
  Extent extent;
  for (const MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>()) {
    const Transform& t = renderer->transform();
    const Vec3 half = renderer->meshSize * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      extent.Add(toView * t.TransformPoint(local));
    }
  }
  return extent;
}

// A blob under a cut-out picture reads as a smudge, and would widen the frame.
void HideShadows(GameObject& model) {
  for (const char* blob : {"blob_shadow", "blob_driver"}) {
    if (Transform* shadow = model.transform().Find(blob)) shadow->gameObject().SetActive(false);
  }
}

Camera* FrameModel(const GameObject& model, const VehicleIconShot& shot, Transform& stage) {
  const Quat view = Quat::Euler(shot.viewEuler);
  const Extent extent = ViewExtent(model, view);
  const float aspect = static_cast<float>(shot.widthPixels) / static_cast<float>(shot.heightPixels);
  GameObject* eye = GameObject::Create("VehicleIconCamera");
  eye->transform().SetParent(&stage, false);
  auto* camera = eye->AddComponent<Camera>();
  camera->SetEnabled(false);  // draws into its texture only
  camera->orthographic = true;
  camera->backgroundColor = Color::clear();
  camera->cullingMask = ~(1u << LayerMask::GUI);
  camera->farClipPlane = kCameraDistance * 2;
  // A picture this close has no haze: the fog starts beyond the far plane.
  camera->fogStart = camera->farClipPlane * 2;
  camera->fogEnd = camera->farClipPlane * 3;
  Vec3 middle = model.transform().position();
  if (!extent.empty()) {
    middle = view * ((extent.min + extent.max) * 0.5f);
    const Vec3 size = extent.max - extent.min;
    camera->orthographicSize = std::max(size.y * 0.5f, size.x * 0.5f / aspect) * shot.margin;
  }
  eye->transform().SetRotation(view);
  eye->transform().SetPosition(middle - view * Vec3::forward() * kCameraDistance);
  return camera;
}

}  // namespace

std::vector<TextureRef> RenderVehicleIcons(const std::vector<TemplateRef>& models, const VehicleIconShot& shot) {
  GameObject* stage = GameObject::Create("VehicleIconStage");
  stage->transform().SetPosition(kStage);
  std::vector<TextureRef> icons;
  bool allDrawn = true;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const Vec3 lot = kStage + Vec3{kLotMetres * static_cast<float>(i), 0, 0};
    GameObject* model = Instantiate(*models[i], lot, Quat::identity(), &stage->transform());
    HideShadows(*model);
    const Camera* camera = FrameModel(*model, shot, stage->transform());
    icons.push_back(std::make_shared<Texture>(shot.widthPixels, shot.heightPixels));
    allDrawn = RenderToTexture(*camera, icons.back()) && allDrawn;
  }
  if (allDrawn) {
    Destroy(stage);
  } else {
    stage->AddComponent<IconStage>();
  }
  return icons;
}
