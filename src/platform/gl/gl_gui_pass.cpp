/*
 * Draws the sprites and icons that one camera sees as blended flat shapes, panels, pictures and
 * text. Build compiles a program per kind of shape and must succeed before Draw. Draw orders the
 * sprites from far to near, groups the icons by sprite, then sets each sprite's clip and draws its
 * face and its icons. The drawing methods share state: SetModel stores a matrix, Use binds a
 * program and sends it that matrix if needed, and vertices_ holds the triangles about to be drawn.
 * view_ and textures_ point at Draw's arguments and are cleared when it ends.
 */
#include "platform/gl/gl_gui_pass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gl/gl_shaders.h"
#include "platform/gui_button.h"
#include "platform/gui_control.h"
#include "platform/gui_manager.h"
#include "platform/gui_progress_bar.h"
#include "platform/gui_slider.h"
#include "platform/gui_toggle.h"
#include "platform/scene.h"

namespace platform::gl {
namespace {

constexpr Color kTrackColour{0.05f, 0.06f, 0.08f, 0.55f};
constexpr Color kOutlineColour{0.05f, 0.06f, 0.08f, 0.6f};
constexpr Color kFocusColour{1, 0.82f, 0.2f, 1};  // the ring of the button the keys work
constexpr float kShadowOffsetPerSize = 0.07f;
constexpr float kShadowAlpha = 0.6f;
constexpr float kPressedIconScale = 0.92f;   // a pressed button's icon shrinks and sinks
constexpr float kPressedIconDrop = 0.03f;    // of the icon's size
constexpr float kDegreesPerArcStep = 10;
constexpr int kDiscSteps = 32;

Color Scaled(Color c, float brightness, float alpha = 1) { return {c.r * brightness, c.g * brightness, c.b * brightness, c.a * alpha}; }

Color Greyed(Color c) {
  // The weights add up to 1, so white stays white before the alpha is halved.
  const float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  return {grey, grey, grey, c.a * 0.5f};
}

float Shorter(const GuiRect& r) { return std::min(r.width(), r.height()); }

// Nearest first among equals keeps creation order: parents before their children.
std::vector<const SpriteRoot*> SpritesSeenBy(const CameraView& view) {
  std::vector<std::pair<float, const SpriteRoot*>> found;
  for (const SpriteRoot* sprite : FindObjectsOfType<SpriteRoot>()) {
    // A sprite left out here also loses its icons, since IconsBySprite drops those whose sprite is
    // not in this list.
    if (!sprite->enabled() || sprite->IsHidden() || sprite->color.a <= 0) continue;
    if (!view.Shows(sprite->gameObject().layer())) continue;
    found.emplace_back(view.DepthOf(sprite->transform().position()), sprite);
  }
  // Draw turns depth testing off, so this order alone decides what covers what.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<const SpriteRoot*> sprites;
  for (const auto& entry : found) sprites.push_back(entry.second);
  return sprites;
}

// The sprite an icon goes with: the nearest one on its object or above it.
const SpriteRoot* SpriteOf(const SpriteIcon& icon) {
  for (const Transform* t = &icon.transform(); t; t = t->parent()) {
    if (const auto* sprite = t->gameObject().GetComponent<SpriteRoot>()) return sprite;
  }
  return nullptr;
}

bool IsPressed(const SpriteRoot& sprite) {
  const auto* button = dynamic_cast<const UIButton*>(&sprite);
  return button && button->controlState() == UIButton::CONTROL_STATE::ACTIVE;
}

const UIControl* ClippingAncestor(const SpriteRoot& sprite) {
  // Starts at the parent, so a control that clips its children does not clip itself. The nearest
  // clipping ancestor decides.
  for (const Transform* t = sprite.transform().parent(); t; t = t->parent()) {
    for (const UIControl* control : t->gameObject().GetComponents<UIControl>()) {
      if (control->ClipsChildren()) return control;
    }
  }
  return nullptr;
}

}  // namespace

std::string GuiPass::Build(const Font& font) {
  font_ = &font;
  for (int kind = 0; kind < shaders::kGuiKinds; ++kind) {
    // One fragment source serves all the kinds; the define put in front selects the variant, and
    // its number is also the index into programs_.
    const std::string fragment = "#define GUI_KIND " + std::to_string(kind) + "\n" + shaders::kGuiFragment;
    Program& program = programs_[kind];
    if (std::string error = program.Build(shaders::kGuiVertex, fragment.c_str()); !error.empty()) return error;
    program.Use();
    // The sampler units are set once and must match the binding in Draw (atlas on 0) and DrawImage
    // (picture on 1).
    glUniform1i(program.Uniform("uAtlas"), 0);
    glUniform1i(program.Uniform("uPicture"), 1);
  }
  stream_ = std::make_unique<StreamBuffer>(std::vector<int>{2, 2});  // local position, uv
  return {};
}

void GuiPass::Draw(const CameraView& view, TextureCache& textures) {
  view_ = &view;
  textures_ = &textures;
  // The camera's matrix holds for the whole pass, so each program gets it up front and Use has
  // only the model matrix to send.
  for (Program& program : programs_) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
  }
  // The loop above bound programs without going through Use, so the remembered one is out of date;
  // keeping it could make Use skip a bind it needs.
  inUse_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_->texture());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  stream_->BeginFrame();
  const std::vector<const SpriteRoot*> sprites = SpritesSeenBy(view);
  const auto icons = IconsBySprite(view, sprites);
  for (const SpriteRoot* sprite : sprites) {
    const std::optional<Clip> clip = ClipOf(*sprite);
    // Skipped before the scissor test is switched on, so it cannot stay on for the next sprite.
    // The sprite's icons are skipped with it.
    if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
    if (clip) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(clip->x, clip->y, clip->width, clip->height);
    }
    // A sprite that draws no face can still carry icons.
    if (sprite->drawsFace) DrawSprite(*sprite);
    if (const auto found = icons.find(sprite); found != icons.end()) {
      for (const SpriteIcon* icon : found->second) DrawIcon(*icon, IsPressed(*sprite), sprite->color.a);
    }
    if (clip) glDisable(GL_SCISSOR_TEST);
  }
  if (const auto found = icons.find(nullptr); found != icons.end()) {
    for (const SpriteIcon* icon : found->second) DrawIcon(*icon, false, 1);
  }
  glDepthMask(GL_TRUE);
  view_ = nullptr;
  textures_ = nullptr;
}

void GuiPass::DrawSprite(const SpriteRoot& sprite) {
  SetModel(sprite.transform());
  // Labels leave before the size check below, as DrawText works out its own block.
  if (const auto* label = dynamic_cast<const SpriteText*>(&sprite)) return DrawText(*label);
  const GuiRect rect = sprite.localRect();
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const float round = Shorter(rect) * 0.5f;
  if (const auto* bar = dynamic_cast<const UIProgressBar*>(&sprite)) {
    DrawPanel({rect, kTrackColour, round});
    GuiRect fill = rect;
    // The fill keeps the left edge: from -2 to 2 with a value of 0.25 it ends at -2 + 4 * 0.25 =
    // -1.
    fill.xMax = rect.xMin + rect.width() * bar->Value();
    if (bar->Value() > 0) DrawPanel({fill, sprite.color, round, 0, Color::clear(), 0.25f});
    return;
  }
  if (const auto* slider = dynamic_cast<const UISlider*>(&sprite)) {
    GuiRect fill = rect;
    fill.xMax = rect.xMin + rect.width() * slider->Value();
    DrawPanel({rect, kTrackColour, round});
    if (slider->Value() > 0) DrawPanel({fill, Scaled(sprite.color, 1, 0.9f), round, 0, Color::clear(), 0.2f});
    return;
  }
  if (const auto* button = dynamic_cast<const UIButton*>(&sprite)) {
    Color fill = sprite.color;
    // The dimming steps multiply: a pressed toggle in a state other than 0 ends at 0.7 * 0.55 =
    // 0.385 of its colour. Greying comes last, so it works on the dimmed colour.
    if (button->controlState() == UIButton::CONTROL_STATE::ACTIVE) fill = Scaled(fill, 0.7f);
    if (const auto* toggle = dynamic_cast<const UIStateToggleBtn*>(button); toggle && toggle->StateNum() != 0) {
      fill = Scaled(fill, 0.55f);
    }
    if (button->controlState() == UIButton::CONTROL_STATE::DISABLED) fill = Greyed(fill);
    const bool focused = UIManager::instance().focused() == button;
    // The outline grows with the button but has a minimum. With focus, a shorter side of 200 gives
    // 18, while one of 30 gives 5 rather than 2.7.
    const float outline = std::max(focused ? 5.0f : 2.0f, Shorter(rect) * (focused ? 0.09f : 0.05f));
    const Color ring = Scaled(focused ? kFocusColour : kOutlineColour, 1, sprite.color.a);
    // A picture takes the place of the whole panel, ring included, so focus shows on it only as
    // the 1.12 brightening.
    if (DrawImage(sprite, focused ? Scaled(fill, 1.12f) : fill)) return;
    DrawPanel({rect, focused ? Scaled(fill, 1.12f) : fill, Shorter(rect) * 0.22f, outline, ring, 0.18f});
    return;
  }
  if (DrawImage(sprite, sprite.color)) return;
  DrawPanel({rect, sprite.color, Shorter(rect) * 0.12f, 0, Color::clear(), 0.08f});
}

// Returns false, with nothing drawn, when the texture cache has no picture to show; DrawSprite
// then falls back to a panel. The sprite's matrix must already be set.
bool GuiPass::DrawImage(const SpriteRoot& sprite, Color tint) {
  // Unit 1 is active during the upload so that the picture lands where uPicture reads it and the
  // font atlas stays bound on unit 0.
  glActiveTexture(GL_TEXTURE1);
  const bool shown = textures_->Upload(sprite.texture) != 0;
  glActiveTexture(GL_TEXTURE0);
  if (!shown) return false;
  const GuiRect r = sprite.localRect();
  const GuiRect& uv = sprite.uvRect;
  Program& program = Use(shaders::kGuiImage);
  glUniform4f(program.Uniform("uColor"), tint.r, tint.g, tint.b, tint.a);
  const float halfU = 0.5f / static_cast<float>(sprite.texture->width());
  const float halfV = 0.5f / static_cast<float>(sprite.texture->height());
  // The bounds lie half a texel inside the picture's part of the texture, on the centres of its
  // edge texels: for a width of 64 and u from 0.25 to 0.5 they are 0.2578125 and 0.4921875. Taking
  // min and max keeps them in order when uvRect is mirrored.
  glUniform4f(program.Uniform("uUvBounds"), std::min(uv.xMin, uv.xMax) + halfU, std::min(uv.yMin, uv.yMax) + halfV,
              std::max(uv.xMin, uv.xMax) - halfU, std::max(uv.yMin, uv.yMax) - halfV);
  vertices_ = {r.xMin, r.yMin, uv.xMin, uv.yMin, r.xMax, r.yMin, uv.xMax, uv.yMin, r.xMax, r.yMax, uv.xMax, uv.yMax,
               r.xMin, r.yMin, uv.xMin, uv.yMin, r.xMax, r.yMax, uv.xMax, uv.yMax, r.xMin, r.yMax, uv.xMin, uv.yMax};
  stream_->Draw(vertices_);
  return true;
}

// Icons drawn right after their sprite, so whatever covers the sprite covers them too;
// icons without a sprite (under the key nullptr) come last. An icon whose sprite is
// not drawn is not either.
std::unordered_map<const SpriteRoot*, std::vector<const SpriteIcon*>> GuiPass::IconsBySprite(
    const CameraView& view, const std::vector<const SpriteRoot*>& drawn) {
  std::unordered_map<const SpriteRoot*, std::vector<const SpriteIcon*>> icons;
  for (const SpriteIcon* icon : FindObjectsOfType<SpriteIcon>()) {
    if (!icon->enabled() || !view.Shows(icon->gameObject().layer())) continue;
    const SpriteRoot* sprite = SpriteOf(*icon);
    if (sprite && std::find(drawn.begin(), drawn.end(), sprite) == drawn.end()) continue;
    icons[sprite].push_back(icon);
  }
  return icons;
}

void GuiPass::DrawIcon(const SpriteIcon& icon, bool pressed, float alpha) {
  SetModel(icon.transform());
  const float size = icon.size * (pressed ? kPressedIconScale : 1);
  // The drop is measured on the unpressed size: a pressed icon of size 100 is drawn at 92 with its
  // centre 3 lower.
  const Vec2 centre{0, pressed ? -icon.size * kPressedIconDrop : 0};
  Program& program = Use(shaders::kGuiFlat);
  for (const SpriteIcon::Shape& shape : icon.shapes) {
    vertices_.clear();
    AddShape(shape, centre, size);
    if (vertices_.empty()) continue;
    const Color& c = shape.colour;
    glUniform4f(program.Uniform("uColor"), c.r, c.g, c.b, c.a * alpha);
    stream_->Draw(vertices_);
  }
}

void GuiPass::AddShape(const SpriteIcon::Shape& shape, Vec2 centre, float size) {
  // Shape points are in units of the icon's size. The uv stays zero but must be there, because the
  // stream's layout has four floats per vertex.
  auto corner = [&](Vec2 unit) {
    vertices_.insert(vertices_.end(), {centre.x + unit.x * size, centre.y + unit.y * size, 0, 0});
  };
  auto onCircle = [&](float radius, float degrees) {
    const float a = degrees * mathf::kDeg2Rad;
    return Vec2{shape.centre.x + radius * std::cos(a), shape.centre.y + radius * std::sin(a)};
  };
  switch (shape.kind) {
    case SpriteIcon::Shape::Kind::Polygon:
      // A fan around the first point: five points give three triangles, and fewer than three give
      // none. It fills the outline correctly only if every point can be seen from the first, as in
      // a convex polygon.
      for (std::size_t i = 1; i + 1 < shape.points.size(); ++i) {
        corner(shape.points[0]), corner(shape.points[i]), corner(shape.points[i + 1]);
      }
      break;
    case SpriteIcon::Shape::Kind::Disc:
      for (int i = 0; i < kDiscSteps; ++i) {
        const float step = 360.0f / kDiscSteps;
        corner(shape.centre), corner(onCircle(shape.radius, step * i)), corner(onCircle(shape.radius, step * (i + 1)));
      }
      break;
    case SpriteIcon::Shape::Kind::Arc: {
      const float sweep = shape.sweepDegrees();
      // Rounding up keeps each step at 10 degrees or less: a sweep of 95 gives 10 steps of 9.5. A
      // tiny sweep still gets one.
      const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kDegreesPerArcStep)));
      // A thickness above the radius makes a full wedge; a negative inner radius would put points
      // on the far side of the centre.
      const float outer = shape.radius, inner = std::max(0.0f, shape.radius - shape.thickness);
      for (int i = 0; i < steps; ++i) {
        const float a = shape.fromDegrees + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float b = shape.fromDegrees + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        corner(onCircle(inner, a)), corner(onCircle(outer, a)), corner(onCircle(outer, b));
        corner(onCircle(inner, a)), corner(onCircle(outer, b)), corner(onCircle(inner, b));
      }
      break;
    }
  }
}

void GuiPass::SetModel(const Transform& t) {
  model_ = TranslateRotateScale(t.position(), t.rotation(), t.lossyScale());
  // Nothing is sent yet: each program gets the new matrix when Use next asks for it, so kinds that
  // this object does not need cost nothing.
  modelSent_.fill(false);
}

Program& GuiPass::Use(int kind) {
  Program& program = programs_[kind];
  // Binding comes before the uniform calls, here and in the callers, because glUniform writes to
  // the program in use. A caller must finish setting its uniforms before asking for another kind.
  if (&program != inUse_) {
    program.Use();
    inUse_ = &program;
  }
  if (!modelSent_[kind]) {
    glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, model_.data());
    modelSent_[kind] = true;
  }
  return program;
}

void GuiPass::DrawPanel(const Panel& panel) {
  const GuiRect& r = panel.rect;
  const Vec2 centre = r.centre();
  const Vec2 half{r.width() * 0.5f, r.height() * 0.5f};
  Program& program = Use(shaders::kGuiPanel);
  glUniform2f(program.Uniform("uCentre"), centre.x, centre.y);
  glUniform2f(program.Uniform("uHalfSize"), half.x, half.y);
  // The radius is held to half the shorter side: a fill 2 wide and 10 high that asks for 5 gets 1,
  // so a nearly empty bar still has a valid shape.
  glUniform1f(program.Uniform("uRadius"), std::min({panel.radius, half.x, half.y}));
  glUniform1f(program.Uniform("uBorder"), panel.border);
  glUniform1f(program.Uniform("uShade"), panel.shade);
  glUniform4f(program.Uniform("uColor"), panel.fill.r, panel.fill.g, panel.fill.b, panel.fill.a);
  const Color& b = panel.borderColour;
  glUniform4f(program.Uniform("uBorderColor"), b.r, b.g, b.b, b.a);
  vertices_ = {r.xMin, r.yMin, 0, 0, r.xMax, r.yMin, 1, 0, r.xMax, r.yMax, 1, 1,
               r.xMin, r.yMin, 0, 0, r.xMax, r.yMax, 1, 1, r.xMin, r.yMax, 0, 1};
  stream_->Draw(vertices_);
}

void GuiPass::DrawText(const SpriteText& label) {
  if (!font_->loaded() || label.text.empty() || label.characterSize <= 0) return;
  const TextLayout layout = label.LayOut();
  const float size = layout.size;
  const float step = size * label.lineSpacing;
  // The anchor counts along rows of three, from the top left: 5 is column 2, row 1, which puts a
  // plain label's left edge a full width left of the transform and its top half a height above it.
  const int column = static_cast<int>(label.anchor) % 3, row = static_cast<int>(label.anchor) / 3;
  // A plain label's block has its anchor point on the transform; a boxed one sits in
  // its rectangle.
  float left = -layout.width * 0.5f * static_cast<float>(column), blockWidth = layout.width;
  float top = layout.height * 0.5f * static_cast<float>(row);
  if (label.boxed()) {
    const GuiRect box = label.localRect();
    left = box.xMin;
    // Text wider than its box widens the block, so the spare space below is not negative for the
    // widest line.
    blockWidth = std::max(box.width(), layout.width);
    // Only leftover height moves the text down: a box 10 high with 6 of text in row 1 starts 2
    // below the top. Text that is too tall starts at the top edge and runs out below.
    top = box.yMax - std::max(0.0f, box.height() - layout.height) * 0.5f * static_cast<float>(row);
  }
  glyphs_.clear();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const float spare = blockWidth - font_->metrics().LineWidth(layout.lines[i], size);
    // Alignment values 0, 1 and 2 put none, half or all of the spare width on the left: 0, 2 or 4
    // when 4 is spare.
    const float x = left + spare * 0.5f * static_cast<float>(static_cast<int>(label.alignment));
    const float baseline = top - step * static_cast<float>(i) - font_->metrics().Ascent(size);
    font_->LayOutLine(layout.lines[i], size, {x, baseline}, glyphs_);
  }
  const float shadow = size * kShadowOffsetPerSize;
  std::vector<GlyphQuad> shifted = glyphs_;
  for (GlyphQuad& g : shifted) {
    g.min = g.min + Vec2{shadow, -shadow};
    g.max = g.max + Vec2{shadow, -shadow};
  }
  // The shadow goes first so that the glyphs cover it; its alpha follows the label's, and both
  // fade together.
  DrawGlyphs(shifted, {0, 0, 0, label.color.a * kShadowAlpha});
  DrawGlyphs(glyphs_, label.color);
}

void GuiPass::DrawGlyphs(const std::vector<GlyphQuad>& glyphs, Color colour) {
  if (glyphs.empty()) return;
  Program& program = Use(shaders::kGuiText);
  glUniform4f(program.Uniform("uColor"), colour.r, colour.g, colour.b, colour.a);
  vertices_.clear();
  for (const GlyphQuad& g : glyphs) {
    vertices_.insert(vertices_.end(), {g.min.x, g.min.y, g.uvMin.x, g.uvMin.y, g.max.x, g.min.y, g.uvMax.x, g.uvMin.y,
                                       g.max.x, g.max.y, g.uvMax.x, g.uvMax.y, g.min.x, g.min.y, g.uvMin.x, g.uvMin.y,
                                       g.max.x, g.max.y, g.uvMax.x, g.uvMax.y, g.min.x, g.max.y, g.uvMin.x, g.uvMax.y});
  }
  stream_->Draw(vertices_);
}

// No value means that no ancestor clips, and the sprite is drawn without a scissor.
std::optional<GuiPass::Clip> GuiPass::ClipOf(const SpriteRoot& sprite) const {
  const UIControl* list = ClippingAncestor(sprite);
  if (!list) return std::nullopt;
  const GuiRect r = list->localRect();
  const Transform& t = list->transform();
  const Camera& camera = *view_->camera;
  // Two opposite corners describe the clip rectangle only while the control is not turned against
  // the screen, since the scissor box is aligned to the window.
  const Vec3 a = camera.WorldToScreenPoint(t.TransformPoint({r.xMin, r.yMin, 0}));
  const Vec3 b = camera.WorldToScreenPoint(t.TransformPoint({r.xMax, r.yMax, 0}));
  // Rounding goes outwards so that partly covered pixels stay visible: an extent from 10.3 to 20.6
  // becomes 10 to 21, a width of 11.
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
  const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
  return Clip{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform::gl
