// The sprite GUI as an orthographic GUI camera sees it, drawn over the world.
//
// Sprites are drawn from the farthest to the nearest (in creation order where they
// lie level), each by its kind: a label as text with a drop shadow, a progress bar
// as a track with its fill, a slider as a track, a button as a raised rounded panel
// that darkens while pressed and greys out when disabled, any other sprite as a
// rounded panel in its colour. A sprite or button with a texture shows the texture,
// tinted as its panel would be, in place of the panel. An icon is drawn right after the nearest sprite on its
// object or above it, and only when that sprite is. Children of a clipping list show
// only inside it.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_camera.h"
#include "platform/gl/gl_font.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_shaders.h"
#include "platform/gl/gl_stream_buffer.h"
#include "platform/gl/gl_texture_cache.h"
#include "platform/gui_sprite.h"
#include "platform/gui_text.h"
#include "platform/render.h"

namespace platform::gl {

class GuiPass {
 public:
  GuiPass() = default;
  GuiPass(const GuiPass&) = delete;
  GuiPass& operator=(const GuiPass&) = delete;

  // Empty on success, else why the shaders failed. Without a font, text is skipped.
  std::string Build(const Font& font);
  void Draw(const CameraView& view, TextureCache& textures);

 private:
  struct Panel {
    GuiRect rect;
    Color fill;
    float radius = 0;  // local units
    float border = 0;  // local units; 0: no outline
    Color borderColour = Color::clear();
    float shade = 0;   // brightness change from the centre to the top and bottom edge
  };
  struct Clip {
    int x, y, width, height;  // pixels
  };

  void DrawSprite(const SpriteRoot& sprite);
  static std::unordered_map<const SpriteRoot*, std::vector<const SpriteIcon*>> IconsBySprite(
      const CameraView& view, const std::vector<const SpriteRoot*>& drawn);
  // `alpha`: the sprite's, so an icon fades with the sprite it sits on.
  void DrawIcon(const SpriteIcon& icon, bool pressed, float alpha);
  void AddShape(const SpriteIcon::Shape& shape, Vec2 centre, float size);
  void DrawPanel(const Panel& panel);
  // False when the sprite has no texture to show.
  bool DrawImage(const SpriteRoot& sprite, Color tint);
  void DrawText(const SpriteText& label);
  void DrawGlyphs(const std::vector<GlyphQuad>& glyphs, Color colour);
  // The transform the next draws place their vertices with, in whichever program they use.
  void SetModel(const Transform& transform);
  // Binds the program of a kind of drawing (shaders::kGui*), with the current transform.
  Program& Use(int kind);
  std::optional<Clip> ClipOf(const SpriteRoot& sprite) const;

  const Font* font_ = nullptr;
  std::array<Program, shaders::kGuiKinds> programs_;
  Program* inUse_ = nullptr;
  Mat4 model_;
  std::array<bool, shaders::kGuiKinds> modelSent_{};
  std::unique_ptr<StreamBuffer> stream_;
  std::vector<float> vertices_;
  std::vector<GlyphQuad> glyphs_;
  const CameraView* view_ = nullptr;
  TextureCache* textures_ = nullptr;  // while drawing
};

}  // namespace platform::gl
