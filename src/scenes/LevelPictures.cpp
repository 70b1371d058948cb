#include "scenes/LevelPictures.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/gameobject.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "race/ObjectReference.h"
#include "scenes/Backdrop.h"
#include "scenes/ContentJson.h"
#include "scenes/TrackModuleBuilder.h"
#include "scenes/WorldScene.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Stages lie this far apart across x, and this far from the showroom: beyond any far
// plane, so no camera sees another's stage.
constexpr float kStageSpacing = 5000;
constexpr float kFirstStageX = 20000;
constexpr float kMaxFarPlane = 2000;
static_assert(kStageSpacing > 2 * kMaxFarPlane, "a picture's camera must not reach the next stage");
constexpr Color kMissingWorld{0.35f, 0.38f, 0.42f, 1};
constexpr float kYawTowardsTrack = 270;  // a camera beside the track (+x) looks along -x
// The scene's first frame is drawn before the pictures, which are all drawn in the next
// one: a few milliseconds of drawing and reading back each, one slow frame in all.
constexpr int kFirstShotFrame = 1;

constexpr std::array<NumberField<LevelPictureFraming>, 8> kFramingFields{{
    {"width", 16, 1024, &LevelPictureFraming::width},
    {"height", 16, 1024, &LevelPictureFraming::height},
    {"modules", 1, 4, &LevelPictureFraming::modules},
    {"look_z", 0.0f, 400.0f, &LevelPictureFraming::lookZ},
    {"side", 1.0f, 200.0f, &LevelPictureFraming::side},
    {"above", -20.0f, 100.0f, &LevelPictureFraming::above},
    {"pitch", -30.0f, 60.0f, &LevelPictureFraming::pitch},
    {"field_of_view", 10.0f, 100.0f, &LevelPictureFraming::fieldOfView},
}};

// Draws the picture once its frame comes, then takes the stage down (see the header).
class LevelPictureShot : public Behaviour {
 public:
  Ref<const Camera> camera;
  TextureRef picture;
  int waitFrames = 0;

 protected:
  void Update() override {
    if (waitFrames-- > 0 || !camera) return;
    SetEnabled(false);
    if (RenderToTexture(*camera, picture)) Destroy(&gameObject());
  }
};

TextureRef PlainPicture(const LevelPictureFraming& framing) {
  return std::make_shared<Texture>(framing.width, framing.height, kMissingWorld);
}

// The opening modules laid end to end from the stage's origin, and the height of the
// ground at lookZ; nothing (logged) when a module cannot be read.
std::optional<float> LayOpeningModules(const WorldContent& world, const LevelPictureFraming& framing,
                                       Transform& stage, const fs::path& contentDir) {
  const std::size_t count = std::min(world.modul.size(), static_cast<std::size_t>(framing.modules));
  Vec3 next;  // in the stage's space
  float groundY = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto module = TrackModuleContent::Load(TrackModuleContent::File(world.modul[i], contentDir));
    if (!module.ok()) {
      Debug::LogError(world.name + " picture: " + module.error);
      return std::nullopt;
    }
    const TrackProfile& terrain = module.value.terrain;
    if (framing.lookZ >= next.z && framing.lookZ <= next.z + terrain.endZ()) {
      groundY = next.y + terrain.HeightAt(framing.lookZ - next.z);
    }
    GameObject* laid = MakeModuleTemplate(module.value, ItemLooks::Shared(contentDir))->Build();
    laid->transform().SetParent(&stage, false);
    laid->transform().SetLocalPosition(next);
    const auto* descriptor = laid->GetComponent<ObjectReference>();
    if (descriptor && descriptor->modulEnd) next = next + descriptor->modulEnd->transform().localPosition();
  }
  return groundY;
}

// The camera beside the track, looking at it from the side as in a race.
Camera* PictureCamera(const WorldContent& world, const LevelPictureFraming& framing, Transform& stage, float groundY) {
  GameObject* eye = GameObject::Create("LevelPictureCamera");
  eye->transform().SetParent(&stage, false);
  eye->transform().SetLocalPosition({framing.side, groundY + framing.above, framing.lookZ});
  eye->transform().SetLocalEulerAngles({framing.pitch, kYawTowardsTrack, 0});
  auto* camera = eye->AddComponent<Camera>();
  camera->SetEnabled(false);  // draws only into the picture
  camera->fieldOfView = framing.fieldOfView;
  camera->farClipPlane = framing.farPlane;
  camera->backgroundColor = world.theme.sky;
  camera->horizonColor = world.theme.horizon;
  camera->fogStart = world.theme.fogStart;
  camera->fogEnd = world.theme.fogEnd;
  camera->SetAspect(static_cast<float>(framing.width) / static_cast<float>(framing.height));
  return camera;
}

// The ridges stand where the race's backdrop would put them for this camera.
void RaiseBackdrop(const WorldContent& world, const Camera& camera, Transform& stage) {
  const Vec3 eye = camera.transform().position();
  for (const BackdropLayer& layer : world.theme.backdrop) {
    GameObject* ridge = MakeRidge(layer, stage);
    ridge->transform().SetPosition(
        {eye.x - layer.distance, eye.y - layer.drop, BackdropOriginZ(eye.z, layer.parallax, layer.period)});
  }
}

TextureRef RenderLevelPicture(int level, const LevelPictureFraming& framing, const fs::path& contentDir) {
  const auto world = WorldContent::Load(WorldContent::File(level, contentDir));
  if (!world.ok()) {
    Debug::LogError(WorldSceneName(level) + " picture: " + world.error);
    return PlainPicture(framing);
  }
  GameObject* stage = GameObject::Create("LevelPictureStage" + std::to_string(level + 1));
  stage->transform().SetPosition({kFirstStageX + kStageSpacing * static_cast<float>(level), 0, 0});
  const std::optional<float> groundY = LayOpeningModules(world.value, framing, stage->transform(), contentDir);
  if (!groundY) {
    Destroy(stage);
    return PlainPicture(framing);
  }
  const Camera* camera = PictureCamera(world.value, framing, stage->transform(), *groundY);
  RaiseBackdrop(world.value, *camera, stage->transform());
  TextureRef picture = std::make_shared<Texture>(framing.width, framing.height, world.value.theme.sky);
  auto* shot = stage->AddComponent<LevelPictureShot>();
  shot->camera = camera;
  shot->picture = picture;
  shot->waitFrames = kFirstShotFrame;
  return picture;
}

}  // namespace

LevelPictureFraming LevelPictureFraming::Read(ContentObject picture) {
  LevelPictureFraming framing;
  picture.ReadNumbers<LevelPictureFraming>(framing, kFramingFields);
  framing.farPlane = picture.Float("far_plane", 10, kMaxFarPlane);
  picture.Finish();
  return framing;
}

std::vector<TextureRef> RenderLevelPictures(const LevelPictureFraming& framing, const fs::path& contentDir) {
  std::vector<TextureRef> pictures;
  for (int level = 0; level < kWorldCount; ++level) pictures.push_back(RenderLevelPicture(level, framing, contentDir));
  return pictures;
}
