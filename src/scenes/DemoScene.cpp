/*
 * Builds the "Demo" scene entirely in code: cameras, two shapes, a button with its label, and a
 * corner of generated pictures. One DemoController directs it; the builder fills in its references
 * and points the button back at it by method name. The car icon takes two steps: its shapes and
 * camera are set up during the build, and a small component draws them into a texture when it
 * starts. Nothing is created at registration, which only hands the builder function to the scene
 * manager.
 */
#include "scenes/DemoScene.h"

#include "platform/gui_button.h"
#include "platform/gui_packed_sprite.h"
#include "platform/gui_text.h"
#include "platform/layers.h"
#include "platform/render.h"
#include "platform/render_target.h"
#include "platform/texture.h"
#include "platform/scene.h"
#include "scenes/DemoController.h"
#include "scenes/GuiCamera.h"

namespace {

using namespace platform;

GameObject* MakeShape(const char* name, MeshRenderer::MeshKind kind, Vec3 position, Color color) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->meshKind = kind;
  renderer->material().color = color;
  return object;
}

// Works for any component with a SetSize. The object is put on the GUI layer before the component
// is added, and the component is returned so the caller can go on setting it up.
template <class T>
T* MakeGuiElement(const char* name, Vec3 position, float width, float height) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(LayerMask::GUI);
  object->transform().SetPosition(position);
  T* element = object->AddComponent<T>();
  element->SetSize(width, height);
  return element;
}

// The showcase's corner of pictures made in code: a little car built from shapes far
// off stage, drawn into a texture by a camera of its own, and shown on a sprite beside
// a chequered texture.
constexpr int kIconStageLayer = 31;
// The other shapes stand within a few units of the origin and the main camera is given no culling
// mask here, so distance is what keeps the stage out of its view.
constexpr Vec3 kIconStage{5000, 0, 0};
constexpr int kIconPixels = 128;

// Draws the icon once, in Start rather than during the build. Both pointers are dereferenced there
// without a check, so whoever adds the component must set them before Start runs.
class IconPainter : public Behaviour {
 public:
  Camera* iconCamera = nullptr;
  SpriteRoot* target = nullptr;

  void Start() override {
    auto icon = std::make_shared<Texture>(kIconPixels, kIconPixels);
    RenderToTexture(*iconCamera, icon);
    target->SetTexture(std::move(icon));
  }
};

GameObject* StageShape(const char* name, MeshRenderer::MeshKind kind, Vec3 offset, Vec3 size, Color color) {
  GameObject* object = MakeShape(name, kind, kIconStage + offset, color);
  object->SetLayer(kIconStageLayer);
  object->GetComponent<MeshRenderer>()->meshSize = size;
  return object;
}

Camera* BuildIconStage() {
  StageShape("IconBody", MeshRenderer::MeshKind::Box, {0, 0.2f, 0}, {2.4f, 0.6f, 1}, {0.85f, 0.1f, 0.1f});
  StageShape("IconCab", MeshRenderer::MeshKind::Box, {-0.2f, 0.7f, 0}, {1.1f, 0.5f, 0.9f}, {0.2f, 0.5f, 0.9f});
  for (float x : {-0.8f, 0.8f}) {
    GameObject* wheel = StageShape("IconWheel", MeshRenderer::MeshKind::Cylinder, {x, -0.2f, -0.55f}, {0.7f, 0.2f, 0.7f},
                                   {0.1f, 0.1f, 0.1f});
    // The cylinder is thin along y (0.2 against 0.7), so a quarter turn about x points its axis
    // along z and shows the icon camera a round wheel.
    wheel->transform().SetRotation(Quat::Euler({90, 0, 0}));
  }
  GameObject* eye = GameObject::Create("IconCamera");
  eye->transform().SetPosition(kIconStage + Vec3{0, 0.2f, -10});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 1.5f;
  // The mask has just the stage layer's bit set, so the camera draws nothing but the car. The
  // shift is unsigned because layer 31 is the top bit of a 32-bit value.
  camera->cullingMask = 1u << kIconStageLayer;
  camera->backgroundColor = Color::clear();
  // IconPainter renders with this camera by an explicit call, so it stays disabled as a scene
  // camera.
  camera->SetEnabled(false);
  return camera;
}

TextureRef Chequer() {
  auto texture = std::make_shared<Texture>(8, 8);
  // Point filtering keeps the squares hard-edged when 8 texels are stretched over a 120-unit
  // sprite, 15 units to a square.
  texture->filterMode = Texture::FilterMode::Point;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, (x + y) % 2 ? Color{1, 0.8f, 0.1f} : Color{0.1f, 0.2f, 0.5f});
  }
  return texture;
}

// The painter sits on the director's object, not on the icon it fills. The icon stays without a
// picture until the painter's Start has run.
void BuildPictureCorner(DemoController& director) {
  auto* icon = MakeGuiElement<UIButton>("CarIcon", {-440, 250, 0}, 160, 160);
  icon->color = Color{1, 1, 1, 1};
  auto* painter = director.gameObject().AddComponent<IconPainter>();
  painter->iconCamera = BuildIconStage();
  painter->target = icon;
  MakeGuiElement<PackedSprite>("Chequer", {-270, 250, 0}, 120, 120)->SetTexture(Chequer());
  auto* note = MakeGuiElement<SpriteText>("WrappedNote", {-360, 110, 0}, 300, 90);
  note->text = "This car icon was drawn from shapes into a texture; this note wraps and shrinks to fit its box.";
  note->characterSize = 26;
  note->wrap = true;
  note->minScale = 0.5f;
  note->alignment = SpriteText::ALIGNMENT::CENTER;
}

void BuildDemo() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform().SetPosition({0, 1, -10});
  BuildGuiCamera();

  auto* director = GameObject::Create("Demo")->AddComponent<DemoController>();
  director->spinner = MakeShape("Spinner", MeshRenderer::MeshKind::Box, {-2, 1, 0}, {0.9f, 0.4f, 0.1f});
  director->ball = MakeShape("Ball", MeshRenderer::MeshKind::Sphere, {0, 1, 0}, {1.0f, 0.8f, 0.1f});

  auto* button = MakeGuiElement<UIButton>("PressMe", {0, -250, 0}, 240, 80);
  // The name must match one that DemoController exposed in its constructor; using its constant
  // keeps the two in step.
  button->methodToInvoke = DemoController::kOnPressed;
  button->scriptWithMethodToInvoke = director;
  director->label = MakeGuiElement<SpriteText>("PressCount", {0, -150, 0}, 400, 50);
  director->label->text = "Press the button";
  BuildPictureCorner(*director);
}

}  // namespace

void RegisterDemoScene() { SceneManager::Register("Demo", BuildDemo); }
