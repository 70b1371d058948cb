#include "scenes/VehicleIcons.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/gameobject.h"
#include "platform/layers.h"
#include "platform/physics_colliders.h"
#include "platform/render.h"
#include "platform/render_target.h"
#include "platform/screen_changes.h"
#include "platform/transform.h"

using namespace platform;

namespace {

// Far beyond any garage camera's far plane.
constexpr Vec3 kStage{-6000, -3000, 0};
constexpr float kCellMetres = 4;        // a cell's height on the stage; models are scaled to fit
constexpr float kCameraDistance = 30;   // metres in front of the sheet's middle

// Draws the sheet in the stage's second frame, so the garage's first picture does not
// wait for it (and the models, built with the scene, are live by then), and clears the
// stage away once the picture is taken: at once, or when the first drawn frame has
// drawn a request that had to wait for it (a screenshot run; a headless run, which
// draws nothing, keeps the idle stage).
class IconStage : public Behaviour {
 public:
  Ref<Camera> camera;
  TextureRef sheet;

 protected:
  void Update() override {
    if (!sheet) return Destroy(&gameObject());
    if (++frames_ == kDrawnInFrame) {
      blankVersion_ = sheet->version();
      if (camera && RenderToTexture(*camera, sheet)) {
        ScreenChanges::Note();  // a garage standing still draws only what changed
        Destroy(&gameObject());
      }
    } else if (frames_ > kDrawnInFrame && sheet->version() != blankVersion_) {
      Destroy(&gameObject());
    }
  }

 private:
  static constexpr int kDrawnInFrame = 2;
  int frames_ = 0;
  std::uint64_t blankVersion_ = 0;
};

struct Extent {
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  void Add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  bool empty() const { return min.x > max.x; }
};

// The model's corners as the camera sees them (x right, y up), from its root.
Extent ViewExtent(const GameObject& model, Quat view) {
  const Quat toView = view.inverse();
  const Vec3 origin = model.transform().position();
  Extent extent;
  for (const MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>()) {
    const Transform& t = renderer->transform();
    const Vec3 half = renderer->meshSize * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      extent.Add(toView * (t.TransformPoint(local) - origin));
    }
  }
  return extent;
}

// A model that only poses: no contacts, no smoke, no components at work, and no blob
// shadow (under a cut-out picture it reads as a smudge, and would widen the frame).
void StillLife(GameObject& model) {
  for (const char* blob : {"blob_shadow", "blob_driver"}) {
    if (Transform* shadow = model.transform().Find(blob)) shadow->gameObject().SetActive(false);
  }
  for (Collider* collider : model.GetComponentsInChildren<Collider>(true)) collider->SetEnabled(false);
  for (Behaviour* part : model.GetComponentsInChildren<Behaviour>(true)) {
    if (!dynamic_cast<Renderer*>(part)) part->SetEnabled(false);
  }
}

float CellAspect(const VehicleIconShot& shot) {
  return static_cast<float>(shot.cellWidthPixels) / static_cast<float>(shot.cellHeightPixels);
}

int Rows(const VehicleIconShot& shot, int count) { return std::max(1, (count + shot.columns - 1) / shot.columns); }

// The cell's middle in the camera's axes, the sheet's middle at 0.
Vec3 CellMiddle(const VehicleIconShot& shot, int count, int index) {
  const float cellWidth = kCellMetres * CellAspect(shot);
  const int column = index % shot.columns, row = index / shot.columns;
  return {(static_cast<float>(column) + 0.5f - static_cast<float>(shot.columns) * 0.5f) * cellWidth,
          (static_cast<float>(Rows(shot, count)) * 0.5f - static_cast<float>(row) - 0.5f) * kCellMetres, 0};
}

// Scales the model to fit its cell and puts its middle on the cell's middle.
void Pose(GameObject& model, const VehicleIconShot& shot, int count, int index) {
  const Quat view = Quat::Euler(shot.viewEuler);
  const Extent extent = ViewExtent(model, view);
  if (extent.empty()) return;
  const Vec3 size = extent.max - extent.min;
  const float fit = std::min(kCellMetres * CellAspect(shot) / std::max(size.x, 1e-3f), kCellMetres / std::max(size.y, 1e-3f));
  const float scale = fit / shot.margin;
  const Vec3 middle = (extent.min + extent.max) * 0.5f;
  model.transform().SetLocalScale(Vec3::one() * scale);
  model.transform().SetPosition(kStage + view * (CellMiddle(shot, count, index) - middle * scale));
}

Camera* SheetCamera(const VehicleIconShot& shot, int count, Transform& stage) {
  const Quat view = Quat::Euler(shot.viewEuler);
  GameObject* eye = GameObject::Create("VehicleIconCamera");
  eye->transform().SetParent(&stage, false);
  eye->transform().SetRotation(view);
  eye->transform().SetPosition(kStage - view * Vec3::forward() * kCameraDistance);
  auto* camera = eye->AddComponent<Camera>();
  camera->SetEnabled(false);  // draws into the sheet only
  camera->orthographic = true;
  camera->orthographicSize = static_cast<float>(Rows(shot, count)) * kCellMetres * 0.5f;
  camera->backgroundColor = Color::clear();
  camera->cullingMask = ~(1u << LayerMask::GUI);
  camera->farClipPlane = kCameraDistance * 2;
  // A picture this close has no haze: the fog starts beyond the far plane.
  camera->fogStart = camera->farClipPlane * 2;
  camera->fogEnd = camera->farClipPlane * 3;
  return camera;
}

}  // namespace

Vec2 VehicleIconSheet::CellCorner(int index) const {
  return {static_cast<float>(index % shot.columns * shot.cellWidthPixels),
          static_cast<float>(index / shot.columns * shot.cellHeightPixels)};
}

void VehicleIconSheet::ShowOn(SpriteRoot& sprite, int index) const {
  sprite.SetTexturePixels(sheet, CellCorner(index),
                          {static_cast<float>(shot.cellWidthPixels), static_cast<float>(shot.cellHeightPixels)});
}

VehicleIconSheet RenderVehicleIcons(const std::vector<TemplateRef>& models, const VehicleIconShot& shot) {
  const int count = static_cast<int>(models.size());
  GameObject* stage = GameObject::Create("VehicleIconStage");
  stage->transform().SetPosition(kStage);
  for (int i = 0; i < count; ++i) {
    GameObject* model = Instantiate(*models[static_cast<std::size_t>(i)], kStage, Quat::identity(), &stage->transform());
    StillLife(*model);
    Pose(*model, shot, count, i);
  }
  VehicleIconSheet icons{std::make_shared<Texture>(shot.cellWidthPixels * shot.columns,
                                                   shot.cellHeightPixels * Rows(shot, count)),
                         shot, count};
  auto* painter = stage->AddComponent<IconStage>();
  painter->camera = SheetCamera(shot, count, stage->transform());
  painter->sheet = icons.sheet;
  return icons;
}
