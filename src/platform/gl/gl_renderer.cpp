// The GL renderer service behind platform/graphics.h.
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

#include "platform/gl/gl_font.h"
#include "platform/gl/gl_gui_pass.h"
#include "platform/gl/gl_mesh.h"
#include "platform/gl/gl_post_pass.h"
#include "platform/gl/gl_target.h"
#include "platform/gl/gl_texture_cache.h"
#include "platform/gl/gl_world_pass.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/render_target.h"

namespace platform {
namespace {

// epoxy_gl_version() gives ten times the major version plus the minor, so 3.1 reads as 31 and is
// refused.
constexpr int kGlVersion = 33;  // 3.3 core

// Mesa's software rasterisers: multisampling there costs more than a frame's budget.
bool DrawsInSoftware() {
  // Without a name from the driver, the renderer counts as hardware.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

// Draws each frame camera by camera into target_, and single pictures for textures into
// offscreen_. Start must succeed first: until then OnRender does nothing, DrawInto returns false
// and Save reports an error.
class GlRenderer final : public EngineService {
 public:
  explicit GlRenderer(Engine& engine) : engine_(engine) {}

  bool Start(const GraphicsOptions& options, std::string& error) {
    if (epoxy_gl_version() < kGlVersion) {
      error = "renderer: OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10);
      return false;
    }
    options_ = options;
    // A missing font is only logged, since the GUI pass can run without text; a world or GUI
    // shader that fails stops the start.
    if (std::string fontError; !font_.Load(fontError)) Debug::LogError(fontError);
    for (const std::string& problem : {world_.Build(), gui_.Build(font_)}) {
      if (!problem.empty()) {
        error = "renderer: shader: " + problem;
        return false;
      }
    }
    if (const std::string problem = post_.Build(); !problem.empty()) {
      // The game runs on with unfiltered pictures; effects see the filter is missing.
      Debug::LogError("renderer: colour filter: " + problem);
      Shader::Remove(Shader::kColorFilter);
    }
    // These are made here and not with the service because the mesh cache uploads its shapes at
    // once, which needs a working context.
    meshes_ = std::make_unique<gl::MeshCache>();
    textures_ = std::make_unique<gl::TextureCache>();
    offscreen_ = std::make_unique<gl::RenderTarget>(options.samples, false);
    engine_.Get<TextureRenderer>().SetBackend([this](const Camera& camera, Texture& texture) {
      return DrawInto(camera, texture);
    });
    // Software drawing drops multisampling only for a window: with 4 samples asked for, llvmpipe
    // gets 0 there but still 4 when offscreen.
    const bool multisample = options.offscreen || !DrawsInSoftware();
    const int samples = multisample ? options.samples : 0;
    target_ = std::make_unique<gl::RenderTarget>(samples, !options.offscreen && samples <= 1);
    started_ = true;
    return true;
  }

  void SetDrawing(bool on) { drawing_ = on; }

  void OnRender() override {
    if (!started_ || !drawing_) return;
    // Waiting textures come before the frame's target is begun, because DrawInto binds a buffer of
    // its own.
    engine_.Get<TextureRenderer>().DrawWaiting();
    target_->Begin(engine_.screenWidth(), engine_.screenHeight());
    const std::vector<const Camera*> cameras = CamerasInDepthOrder();
    // The first camera usually covers the picture with its sky; clearing it first
    // would be one more full-screen pass for nothing.
    if (cameras.empty() || !cameras.front()->clearColor) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) DrawCamera(*camera);
    // The samples must be resolved before the picture can be shown.
    target_->Resolve();
    if (!options_.offscreen) target_->Show();
    // Unused uploads go once all cameras have drawn, when no pointer from ShapeOf is still in use.
    meshes_->DropUnused();
    textures_->DropUnused();
  }

  // Draws now, whatever the frame is doing; the next frame binds its own buffers again.
  bool DrawInto(const Camera& camera, Texture& texture) {
    if (!started_) return false;
    offscreen_->Begin(texture.width(), texture.height());
    const gl::CameraView view =
        gl::MakeCameraView(camera, static_cast<float>(texture.width()) / static_cast<float>(texture.height()));
    // glClear skips the depth buffer while depth writes are off, and an earlier pass may have left
    // them so.
    glDepthMask(GL_TRUE);
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A perspective camera gets the sky whatever its clearColor says; an orthographic one keeps
    // the background colour. Neither image effects nor the GUI are drawn into textures.
    world_.DrawRenderers(view, *meshes_, *textures_, !camera.orthographic);
    world_.DrawParticles(view);
    offscreen_->Resolve();
    return texture.SetPixels(offscreen_->ReadPixels());
  }

  bool Save(const std::string& path, std::string& error) const {
    std::vector<std::uint8_t> pixels = started_ ? target_->ReadPixels() : std::vector<std::uint8_t>{};
    if (pixels.empty()) {
      error = "screenshot: nothing was drawn yet";
      return false;
    }
    // Pixels are four bytes each with alpha last, so the loop visits bytes 3, 7, 11 and so on.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the picture as the screen shows it
    const int width = target_->width(), height = target_->height();
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
      error = "screenshot: cannot write " + path;
      return false;
    }
    return true;
  }

 private:
  static std::vector<const Camera*> CamerasInDepthOrder() {
    std::vector<const Camera*> cameras;
    for (const Camera* camera : Camera::allCameras()) cameras.push_back(camera);
    // Lower depths draw first and later cameras draw over them. The stable sort keeps cameras of
    // equal depth in the order of allCameras(), so their layering does not flicker between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
  }

  void DrawCamera(const Camera& camera) {
    const gl::CameraView view = gl::MakeCameraView(camera);
    // This must precede the clears and the world, so that they reach the filter's buffer when an
    // effect is active.
    post_.Begin(camera, target_->width(), target_->height());
    glDepthMask(GL_TRUE);  // the last pass may have left depth writes off
    // Each camera starts with fresh depth, so what it draws is not hidden behind an earlier
    // camera's world.
    glClear(GL_DEPTH_BUFFER_BIT);
    // A perspective camera needs no colour clear, as the sky fills the pixels its world leaves
    // open.
    if (camera.clearColor && camera.orthographic) {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    world_.DrawRenderers(view, *meshes_, *textures_, camera.clearColor && !camera.orthographic);
    world_.DrawParticles(view);
    // Ending the filter before the GUI is drawn puts this camera's sprites straight into the
    // target, in their own colours.
    post_.End();
    gui_.Draw(view, *textures_);
  }

  Engine& engine_;
  GraphicsOptions options_;
  bool started_ = false;
  bool drawing_ = true;
  gl::Font font_{FontMetrics::Default()};
  gl::WorldPass world_;
  gl::GuiPass gui_;
  gl::PostPass post_;
  // Empty until Start; started_ guards every use of them.
  std::unique_ptr<gl::MeshCache> meshes_;
  std::unique_ptr<gl::TextureCache> textures_;
  std::unique_ptr<gl::RenderTarget> target_;
  std::unique_ptr<gl::RenderTarget> offscreen_;  // pictures drawn into textures
};

}  // namespace

bool StartGraphics(Engine& engine, const GraphicsOptions& options, std::string& error) {
  return engine.Get<GlRenderer>().Start(options, error);
}

bool SaveScreenshot(Engine& engine, const std::string& path, std::string& error) {
  // Find may give null, and a screenshot should report that instead of bringing up a renderer.
  const GlRenderer* renderer = engine.Find<GlRenderer>();
  if (!renderer) {
    error = "screenshot: the renderer was not started";
    return false;
  }
  return renderer->Save(path, error);
}

void SetDrawing(Engine& engine, bool on) {
  // Without a renderer the call has no effect, and the setting is not kept for one started later.
  if (GlRenderer* renderer = engine.Find<GlRenderer>()) renderer->SetDrawing(on);
}

}  // namespace platform
