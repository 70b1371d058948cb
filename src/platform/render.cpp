/*
 * Converts points between screen and world, picks the cameras and effects that take part in a
 * frame, and keeps the materials renderers draw with. Cameras enter a shared list on construction
 * and leave it on destruction, and the static lookups filter that list at each call. Renderers
 * start with a material of their own, can be pointed at shared ones, and copy a shared one the
 * first time it is asked for as changeable. Shader names live in a per-engine service.
 */
#include "platform/render.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/application.h"
#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform {

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

namespace {

// Half extents of the view at `distance` in front of the camera.
Vec2 HalfExtents(const Camera& camera, float distance) {
  // A perspective view widens with distance: at 60 degrees and distance 10 the half height is 10 *
  // tan(30°), about 5.77. An orthographic one ignores distance.
  const float halfHeight = camera.orthographic
                               ? camera.orthographicSize
                               : distance * std::tan(camera.fieldOfView * 0.5f * mathf::kDeg2Rad);
  return {halfHeight * camera.aspect(), halfHeight};
}

}  // namespace

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // At least 1, so a screen without a size cannot cause a division by zero.
  const float w = static_cast<float>(std::max(1, Screen::width()));
  const float h = static_cast<float>(std::max(1, Screen::height()));
  const Vec2 half = HalfExtents(*this, screen.z);
  // Maps pixels to -1..1 and then to the view's half extents: at x = 600 of 800 with a half width
  // of 10, local x is (1.5 - 1) * 10 = 5.
  const Vec3 local{(screen.x / w * 2 - 1) * half.x, (screen.y / h * 2 - 1) * half.y, screen.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  // Undoes the camera's position, then its rotation, so local.z is the distance in front. It is
  // negative behind the camera, where a perspective view also mirrors x and y, so callers should
  // check z.
  const Vec3 local = transform().rotation().inverse() * (world - transform().position());
  const Vec2 half = HalfExtents(*this, local.z);
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // A perspective view has no extent at distance 0, and dividing by it would give infinities or
  // NaN.
  if (half.x == 0 || half.y == 0) return {0, 0, local.z};
  return {(local.x / half.x + 1) * 0.5f * w, (local.y / half.y + 1) * 0.5f * h, local.z};
}

namespace {

// Holds disabled and inactive cameras too, in construction order. Being a function-local static,
// it exists before the first camera adds itself.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera() { LiveCameras().push_back(this); }

Camera::~Camera() { std::erase(LiveCameras(), this); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  for (Camera* camera : LiveCameras()) {
    if (camera->enabled() && camera->gameObject().activeInHierarchy()) cameras.push_back(camera);
  }
  return cameras;
}

std::vector<const Material*> Camera::RenderImageEffects() const {
  std::vector<const Material*> passes;
  for (ImageEffect* effect : gameObject().GetComponents<ImageEffect>()) {
    // An effect need not be a Behaviour; one that isn't has no enabled flag and is always asked.
    const auto* behaviour = dynamic_cast<const Behaviour*>(effect);
    if (behaviour && !behaviour->enabled()) continue;
    if (const Material* material = effect->OnRenderImage()) passes.push_back(material);
  }
  return passes;
}

// A tagged camera wins even if it was made later; the first usable one is remembered only as the
// fallback.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : LiveCameras()) {
    if (!camera->enabled() || !camera->gameObject().activeInHierarchy()) continue;
    if (camera->CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

// --- Shader ---

namespace {

class ShaderList final : public EngineService {
 public:
  explicit ShaderList(Engine&) {}
  // The transparent comparator lets names be looked up by string_view without building a string.
  std::set<std::string, std::less<>> names{"Diffuse", "Unlit/Color", "Unlit/Texture", std::string(Shader::kColorFilter)};
};

}  // namespace

std::string Shader::Find(std::string_view name) {
  if (!Engine::HasCurrent()) return {};
  const auto& names = Engine::Current().Get<ShaderList>().names;
  const auto it = names.find(name);
  return it == names.end() ? std::string() : *it;
}

void Shader::Remove(std::string_view name) {
  if (!Engine::HasCurrent()) return;
  auto& names = Engine::Current().Get<ShaderList>().names;
  if (const auto it = names.find(name); it != names.end()) names.erase(it);
}

// --- Material ---

Vec2 Material::GetTextureOffset(std::string_view property) const {
  const auto it = textureOffsets_.find(property);
  return it == textureOffsets_.end() ? Vec2{} : it->second;
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  // Lookups take the string_view as it is, but storing needs a real string key.
  textureOffsets_.insert_or_assign(std::string(property), offset);
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  const auto it = textureScales_.find(property);
  return it == textureScales_.end() ? Vec2{1, 1} : it->second;
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) {
  textureScales_.insert_or_assign(std::string(property), scale);
}

float Material::GetFloat(std::string_view property) const {
  const auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
}

// --- Renderer ---

Renderer::Renderer() : materials_{std::make_shared<Material>()}, owned_{true} {}

// Copies on first use: a slot still marked as shared gets a clone, and later calls return that
// same clone. Setting shared materials clears the mark, so the next request copies again.
Material& Renderer::OwnMaterial(std::size_t index) {
  if (!owned_[index]) {
    materials_[index] = std::make_shared<Material>(*materials_[index]);
    owned_[index] = true;
  }
  return *materials_[index];
}

Material& Renderer::material() { return OwnMaterial(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> own;
  for (std::size_t i = 0; i < materials_.size(); ++i) own.push_back(&OwnMaterial(i));
  return own;
}

void Renderer::SetSharedMaterial(MaterialRef material) {
  if (!material) {
    Debug::LogError("Renderer.SetSharedMaterial: \"" + name() + "\" was given no material");
    return;
  }
  // Replaces the first slot only; further slots keep their materials and ownership marks.
  materials_.front() = std::move(material);
  owned_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialRef> materials) {
  // all_of is true for an empty list, so emptiness is tested separately.
  const bool complete = !materials.empty() && std::all_of(materials.begin(), materials.end(),
                                                           [](const MaterialRef& m) { return m != nullptr; });
  if (!complete) {
    Debug::LogError("Renderer.SetSharedMaterials: \"" + name() + "\" needs at least one material and no empty slot");
    return;
  }
  // Sized before the move below empties the incoming list; both vectors must stay the same length
  // because OwnMaterial indexes them together.
  owned_.assign(materials.size(), false);
  materials_ = std::move(materials);
}

}  // namespace platform
