// Text labels of the sprite GUI toolkit.
//
// A `SpriteText` holds what a label shows and how: the text (lines split at '\n'),
// the height of a line in GUI units, the line spacing, how lines align, and the
// inherited colour, anchor and hidden flag. Its rectangle (`width` by `height`, 0 by
// default) is a layout box that screen layout may measure; the renderer sets the
// glyphs from the anchor point.
#pragma once

#include <string>

#include "platform/gui_sprite.h"

namespace platform {

class SpriteText : public SpriteRoot {
 public:
  enum class ALIGNMENT { LEFT, CENTER, RIGHT };

  std::string text;
  float characterSize = 24;  // GUI units from the top of one line to the next, before spacing
  float lineSpacing = 1;     // multiple of characterSize between line tops
  ALIGNMENT alignment = ALIGNMENT::LEFT;
};

}  // namespace platform
