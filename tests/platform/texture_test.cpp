// Textures made in code: their pixels, sprites showing them or a part of them, world
// surfaces sampling them with their offset and scale, and cameras drawing into them.
// The drawing halves need a display, so they run again under a virtual X server.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/gui.h"
#include "platform/gui_manager.h"
#include "platform/layers.h"
#include "platform/render.h"
#include "platform/render_target.h"
#include "platform/texture.h"
#include "support/DrawingFixture.h"
#include "support/EngineFixture.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

using Rgb = std::array<int, 3>;
using Rgba = Texture::Rgba;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
// A layer of its own lets a camera mask of this one bit leave out everything else in the scene.
constexpr int kIconLayer = 20;  // a layer no game object uses

// Two by two: red and green on top, blue and white below.
TextureRef Quarters() {
  auto texture = std::make_shared<Texture>(2, 2);
  texture->SetPixel(0, 0, kRed);
  texture->SetPixel(1, 0, kGreen);
  texture->SetPixel(0, 1, kBlue);
  texture->SetPixel(1, 1, kWhite);
  return texture;
}

// Compares channel by channel. A tolerance of 40 allows for small drawing differences yet still
// tells a full channel from an empty one.
bool Near(Rgb got, Rgb want, int tolerance = 40) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tolerance) return false;
  }
  return true;
}

std::string Show(Rgb c) { return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]); }

TEST(Texture, KeepsItsPixelsFromTheTopLeftAndCountsItsChanges) {
  const TextureRef texture = Quarters();
  EXPECT_EQ(texture->GetPixel(1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(texture->GetPixel(0, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(texture->GetPixel(2, 0), (Rgba{0, 0, 0, 0})) << "outside reads clear";
  // The version tells whether the pixels changed, so refused writes must leave it alone and
  // accepted ones must raise it.
  const auto version = texture->version();
  texture->SetPixel(-1, 5, kRed);
  EXPECT_EQ(texture->version(), version) << "a pixel outside changes nothing";
  // Two by two pixels of four bytes need exactly 16 bytes; 15 are refused as a whole.
  EXPECT_FALSE(texture->SetPixels(std::vector<std::uint8_t>(15)));
  EXPECT_EQ(texture->version(), version);
  EXPECT_TRUE(texture->SetPixels(std::vector<std::uint8_t>(16, 255)));
  EXPECT_GT(texture->version(), version);

  // A zero or negative side, either one, makes an empty texture.
  for (auto [w, h] : {std::pair{0, 8}, std::pair{-3, 4}, std::pair{8, 0}}) {
    EXPECT_TRUE(Texture(w, h).empty()) << w << " x " << h;
  }
  // An oversized side is cut to the maximum; the texture is not refused.
  EXPECT_EQ(Texture(100000, 2).width(), Texture::kMaxSize);
}

class TextureHeadless : public EngineTest {};

TEST_F(TextureHeadless, ASpriteShowsThePartOfATextureNamedInPixels) {
  GameObject* object = GameObject::Create("Icon");
  auto* sprite = object->AddComponent<UIButton>();
  // Offset and size are pixels from the top left, while uvRect counts from the bottom. Across,
  // 50/200 = 0.25 to 150/200 = 0.75; upwards, 1 - 25/100 = 0.75 to 1.
  sprite->SetTexturePixels(std::make_shared<Texture>(200, 100), {50, 0}, {100, 25});
  EXPECT_FLOAT_EQ(sprite->uvRect.xMin, 0.25f);
  EXPECT_FLOAT_EQ(sprite->uvRect.xMax, 0.75f);
  EXPECT_FLOAT_EQ(sprite->uvRect.yMin, 0.75f) << "the top quarter, counted from the bottom";
  EXPECT_FLOAT_EQ(sprite->uvRect.yMax, 1);
  // Setting a whole texture must also drop the part chosen before, or the new one would show only
  // its middle half.
  sprite->SetTexture(Quarters());
  EXPECT_EQ(sprite->uvRect.width(), 1);
}

TEST_F(TextureHeadless, WithoutARendererTheTextureStaysAsItWasButTheRequestIsKept) {
  GameObject* object = GameObject::Create("IconCamera");
  auto* camera = object->AddComponent<Camera>();
  camera->cullingMask = 1u << kIconLayer;
  auto icon = std::make_shared<Texture>(64, 32, kBlue);
  // No backend is set here, so the call returns false and the pixels stay blue; the request is
  // recorded all the same, which lets tests without a display check what was asked for.
  EXPECT_FALSE(RenderToTexture(*camera, icon));
  EXPECT_EQ(icon->GetPixel(10, 10), ToRgba(kBlue));
  const TextureRenderer& renderer = engine.Get<TextureRenderer>();
  EXPECT_EQ(renderer.requestCount(), 1);
  EXPECT_EQ(renderer.lastRequest().camera, "IconCamera");
  EXPECT_EQ(renderer.lastRequest().width, 64);
  EXPECT_EQ(renderer.lastRequest().height, 32);
  EXPECT_EQ(renderer.lastRequest().cullingMask, 1u << kIconLayer);
  EXPECT_FALSE(renderer.lastRequest().drawn);
}

// Three requests wait here, and only the first may be drawn: the second loses its camera and the
// third its texture.
TEST_F(TextureHeadless, ARequestMadeBeforeTheRendererIsDrawnWhenItComesIfItsCameraStillExists) {
  auto camera = [](const char* name) { return GameObject::Create(name)->AddComponent<Camera>(); };
  Camera* kept = camera("KeptCamera");
  Camera* gone = camera("GoneCamera");
  auto keptIcon = std::make_shared<Texture>(4, 4), goneIcon = std::make_shared<Texture>(4, 4);
  auto unheldIcon = std::make_shared<Texture>(4, 4);
  RenderToTexture(*kept, keptIcon);
  RenderToTexture(*gone, goneIcon);
  RenderToTexture(*kept, unheldIcon);
  // Drops the last reference the test holds. The waiting request must not draw for a texture
  // nobody uses, even though its camera is alive.
  unheldIcon.reset();
  Destroy(&gone->gameObject());
  // Lets the destruction take effect before a backend is set.
  Step();

  TextureRenderer& renderer = engine.Get<TextureRenderer>();
  std::vector<std::string> drawnBy;
  // Stands in for the real renderer: it notes which camera drew and fills the texture, and
  // returning true reports the request as drawn.
  renderer.SetBackend([&](const Camera& c, Texture& t) {
    drawnBy.push_back(c.gameObject().name());
    t.Fill(kRed);
    return true;
  });
  renderer.DrawWaiting();
  EXPECT_EQ(drawnBy, std::vector<std::string>{"KeptCamera"});
  EXPECT_EQ(keptIcon->GetPixel(0, 0), ToRgba(kRed));
  // Alpha 0 is how a new texture starts, so nothing was drawn into it.
  EXPECT_EQ(goneIcon->GetPixel(0, 0)[3], 0);
  renderer.DrawWaiting();
  EXPECT_EQ(drawnBy.size(), 1u) << "each waiting request is drawn once";
  EXPECT_TRUE(RenderToTexture(*kept, goneIcon)) << "with a renderer, a request is drawn at once";
}

using TextureDrawing = DrawingTest;

// The view is twice halfHeight tall, so a half height of kHeight / 2 makes one world unit one
// screen pixel. The camera stands at z = -10 to see objects placed at z = 0.
Camera& OrthographicCamera(const char* name, float halfHeight, std::uint32_t mask) {
  GameObject* eye = GameObject::Create(name);
  eye->transform().SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = halfHeight;
  camera->cullingMask = mask;
  return *camera;
}

// Run only as the child of the test below, with a display.
TEST_F(TextureDrawing, DISABLED_ACameraDrawsItsLayerIntoATexture) {
  // A fatal failure inside StartEngine only leaves that function; this check ends the test too,
  // before anything uses the engine.
  ASSERT_NO_FATAL_FAILURE(StartEngine(4));
  Camera& iconCamera = OrthographicCamera("IconCamera", 1, 1u << kIconLayer);
  iconCamera.backgroundColor = Color::clear();
  // A request to draw into a texture still works on a disabled camera.
  iconCamera.SetEnabled(false);
  Block("Car", {-1, 0, 0}, {1, 1, 1}, kRed, kIconLayer);   // the left half of a 2:1 icon
  Block("Scenery", {1, 0, 0}, {1, 1, 1}, kBlue);          // not on the icon's layer

  auto icon = std::make_shared<Texture>(64, 32, kWhite);
  ASSERT_TRUE(RenderToTexture(iconCamera, icon));
  // The view is 2 units high on 32 rows, so 16 pixels a unit. The red box at x = -1 is centred on
  // column 32 - 16 = 16, and the blue one at x = 1 on column 48.
  EXPECT_EQ(icon->GetPixel(16, 16), ToRgba(kRed)) << "the box, left of the middle";
  EXPECT_EQ(icon->GetPixel(48, 16)[3], 0) << "the other layer's box is not drawn; the background stays clear";
  EXPECT_EQ(icon->GetPixel(16, 1)[3], 0) << "above the box";
  EXPECT_TRUE(engine->Get<TextureRenderer>().lastRequest().drawn);

  // The icon shows on a sprite; the disabled icon camera never draws into the frame.
  Camera& gui = OrthographicCamera("GUICamera", kHeight / 2.0f, 1u << LayerMask::GUI);
  gui.backgroundColor = Color::black();
  UIManager::instance().AddCamera(gui);
  GameObject* holder = GameObject::Create("IconSprite");
  holder->SetLayer(LayerMask::GUI);
  auto* sprite = holder->AddComponent<UIButton>();
  // Twice the icon's size, so icon column 16 lands (16 - 32) * 2 = -32 pixels from the middle and
  // column 48 at +32, which are the two places read below.
  sprite->SetSize(128, 64);
  sprite->SetTexture(icon);
  const Picture picture = DrawFrame("icon");
  ASSERT_TRUE(picture.pixels);
  const Rgb left = picture.At(kWidth / 2 - 32, kHeight / 2), right = picture.At(kWidth / 2 + 32, kHeight / 2);
  EXPECT_TRUE(Near(left, {255, 0, 0})) << Show(left);
  EXPECT_TRUE(Near(right, {0, 0, 0})) << "the cut-out background shows what lies under it: " << Show(right);
}

TEST_F(TextureDrawing, DISABLED_SpritesAndSurfacesShowTheirTexturesPixels) {
  ASSERT_NO_FATAL_FAILURE(StartEngine(4));
  Camera& gui = OrthographicCamera("GUICamera", kHeight / 2.0f, 1u << LayerMask::GUI);
  // Without clearing, the board drawn by the world camera stays visible around the sprites.
  gui.clearColor = false;  // over the world camera's picture
  UIManager::instance().AddCamera(gui);
  const TextureRef quarters = Quarters();
  auto sprite = [&](const char* name, Vec3 at, float size = 80) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(LayerMask::GUI);
    object->transform().SetPosition(at);
    auto* s = object->AddComponent<UIButton>();
    s->SetSize(size, size);
    s->inputEnabled = false;
    return s;
  };
  sprite("Whole", {-100, 0, 0})->SetTexture(quarters);
  // Names the top right pixel alone. The probes sit a quarter of a texel inside its edges, where a
  // linear filter reaching the neighbouring pixels would show a blend instead of green.
  sprite("GreenPart", {0, 0, 0})->SetTexturePixels(quarters, {1, 0}, {1, 1});
  const TextureRef crisp = Quarters();
  crisp->filterMode = Texture::FilterMode::Point;
  // Its middle is at cx + 80, and the probes at 77 and 83 are 3 pixels to each side of it. Linear
  // filtering would mix red and green there; point filtering must not.
  sprite("Crisp", {80, 0, 0}, 60)->SetTexture(crisp);
  // A world quad, seen by a camera under the GUI, its texture shifted by half a width.
  Camera& world = OrthographicCamera("Main Camera", 2, 1u << LayerMask::Default);
  world.depth = -1;
  world.backgroundColor = Color::black();
  MeshRenderer& quad = Block("Board", {3, 0, 0}, {1, 1, 1}, kWhite);
  quad.meshKind = MeshRenderer::MeshKind::Quad;
  quad.material().mainTexture = quarters;
  // Half a width is added to the sampled position: the left quarter reads 0.25 + 0.5 = 0.75, which
  // is green, and the right one 1.25, which wraps round to 0.25 and red.
  quad.material().SetMainTextureOffset({0.5f, 0});

  const Picture picture = DrawFrame("textured");
  ASSERT_TRUE(picture.pixels);
  const int cx = kWidth / 2, cy = kHeight / 2;
  struct Probe {
    const char* what;
    int x, y;  // pixels, rows from the top
    Rgb expected;
  };
  // The world camera's half height is 2, so the picture is 4 metres high.
  const float worldPixels = kHeight / 4.0f;  // per metre of the world camera
  // The board is one metre wide, so a quarter of a metre from its centre is the middle of a texel,
  // where filtering adds least of the neighbours.
  const int boardX = cx + static_cast<int>(3 * worldPixels), q = static_cast<int>(0.25f * worldPixels);
  const Probe probes[] = {
      {"sprite, top left", cx - 120, cy - 20, {255, 0, 0}},
      {"sprite, top right", cx - 80, cy - 20, {0, 255, 0}},
      {"sprite, bottom left", cx - 120, cy + 20, {0, 0, 255}},
      {"sprite, bottom right", cx - 80, cy + 20, {255, 255, 255}},
      {"part, all green", cx - 20, cy + 20, {0, 255, 0}},
      {"part, all green", cx + 20, cy - 20, {0, 255, 0}},
      {"point-filtered, just left of the middle", cx + 77, cy - 15, {255, 0, 0}},
      {"point-filtered, just right of the middle", cx + 83, cy - 15, {0, 255, 0}},
      {"board, shifted: green on the top left", boardX - q, cy - q, {0, 255, 0}},
      {"board, shifted: red on the top right", boardX + q, cy - q, {255, 0, 0}},
      {"board, shifted: white on the bottom left", boardX - q, cy + q, {255, 255, 255}},
  };
  for (const Probe& p : probes) {
    const Rgb got = picture.At(p.x, p.y);
    EXPECT_TRUE(Near(got, p.expected)) << p.what << ": " << Show(got);
  }
}

TEST(TextureDrawn, ACameraDrawsItsLayerIntoATexture) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  // The DISABLED_ prefix keeps the drawing test out of an ordinary run, so it is started by name;
  // renaming it means changing this string too.
  ExpectPassesUnderVirtualDisplay("TextureDrawing.DISABLED_ACameraDrawsItsLayerIntoATexture");
}

TEST(TextureDrawn, SpritesAndSurfacesShowTheirTexturesPixels) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("TextureDrawing.DISABLED_SpritesAndSurfacesShowTheirTexturesPixels");
}

}  // namespace
