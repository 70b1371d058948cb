// Text labels of the sprite GUI toolkit.
//
// A `SpriteText` holds what a label shows and how: the text (lines split at '\n'),
// the height of a line in GUI units, the line spacing, how lines align, and the
// inherited colour, anchor and hidden flag. Its rectangle (`width` by `height`, 0 by
// default) is a layout box that screen layout may measure.
//
// A plain label sets its glyphs from the anchor point: the anchor's point of the text
// block sits on the transform and lines align within the block. A boxed label (one
// that wraps, or may shrink) lays its text in its rectangle instead: with `wrap` and a
// width, lines break at spaces to fit the width (a word wider than the box breaks
// between characters); with `minScale` below 1 the text shrinks, no further than that
// share of its size, until the block fits the box (in each direction the box has a
// size). Lines align within the box's width, and the block sits at the top, middle or
// bottom of the box as the anchor's row says. `LayOut` is what the renderer draws;
// `Measure` says how big a text would be in this label. Both measure with the font
// metrics the renderer draws with, so they work headless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui_sprite.h"

namespace platform {

class FontMetrics;

// Lines of text laid out at one size.
struct TextLayout {
  std::vector<std::string> lines;  // none for an empty text
  float size = 0;                  // the line height used, GUI units
  float width = 0;                 // of the widest line
  float height = 0;                // first line's top to last line's bottom
};

// Breaks at '\n'; with a wrapWidth above 0 also where a line would grow wider than it.
TextLayout LayOutText(const FontMetrics& metrics, std::string_view text, float size, float lineSpacing,
                      float wrapWidth);

class SpriteText : public SpriteRoot {
 public:
  enum class ALIGNMENT { LEFT, CENTER, RIGHT };

  std::string text;
  float characterSize = 24;  // GUI units from the top of one line to the next, before spacing
  float lineSpacing = 1;     // multiple of characterSize between line tops
  ALIGNMENT alignment = ALIGNMENT::LEFT;
  bool wrap = false;   // break lines to fit the rectangle's width (when it has one)
  float minScale = 1;  // below 1: shrink down to this share of characterSize to fit

  bool boxed() const { return wrap || minScale < 1; }
  // How the label's own text is laid out (what is drawn).
  TextLayout LayOut() const { return LayOut(text); }
  TextLayout LayOut(std::string_view shown) const;
  // Width and height of `shown` laid out by this label.
  Vec2 Measure(std::string_view shown) const;
};

}  // namespace platform
