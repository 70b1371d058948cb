// GUI sprites: the rectangles that the sprite GUI toolkit is made of.
//
// A sprite is a behaviour on an object of the GUI layer, seen by an orthographic GUI
// camera (`UIManager::AddCamera`). Its rectangle is `width` by `height` GUI units in
// the object's local x/y plane, placed on the transform by its anchor (the middle by
// default, so the rectangle is centred on the transform); the object's scale scales it.
// The sprite owns its colour (a fade tween drives its alpha through `ColorTinted`) and
// whether it is hidden. A sprite given a texture shows it (or the part of it that
// `uvRect` picks, in texture coordinates) stretched over its rectangle, tinted by its
// colour, in place of its painted face. Hiding is visual only: a hidden control still takes pointers
// unless its hit box is off too. The renderer backend reads this state and never
// writes it.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/texture.h"

namespace platform {

// An axis-aligned rectangle in a sprite's local units.
struct GuiRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  Vec2 centre() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  bool Contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

class SpriteRoot : public Behaviour, public ColorTinted {
 public:
  // Which point of the rectangle sits on the transform.
  enum class ANCHOR_METHOD {
    UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
    MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
    BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT,
  };

  float width = 0;   // GUI units, before the object's scale
  float height = 0;  // GUI units, before the object's scale
  ANCHOR_METHOD anchor = ANCHOR_METHOD::MIDDLE_CENTER;
  Color color = Color::white();
  // False: only the sprite's icons are drawn, faded with its alpha (a heart that is all
  // icon still shows, hides and fades as a sprite).
  bool drawsFace = true;
  TextureRef texture;                  // none: the painted face
  GuiRect uvRect{0, 0, 1, 1};          // the part of the texture shown, (0, 0) bottom left

  // Shows the whole texture, or the part from `fromTopLeft` that is `size` pixels big
  // (pixels counted from the top left, as the texture stores them).
  void SetTexture(TextureRef picture);
  void SetTexturePixels(TextureRef picture, Vec2 fromTopLeft, Vec2 size);

  void SetSize(float w, float h) {
    width = w;
    height = h;
  }
  // The rectangle in local units, placed by the anchor.
  GuiRect localRect() const;
  // The rectangle's centre in world space.
  Vec3 worldCentre() const;

  void Hide(bool hide);
  bool IsHidden() const { return hidden_; }

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }

 protected:
  SpriteRoot() = default;

 private:
  bool hidden_ = false;
};

}  // namespace platform
