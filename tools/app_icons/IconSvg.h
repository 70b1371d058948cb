// The scalable application icon: the same shapes the PNG sizes are drawn from, written
// as SVG paths in a `viewSize`-unit square (y down, as SVG has it).
#pragma once

#include <string>
#include <vector>

#include "platform/render.h"

std::string IconSvg(const std::vector<platform::SpriteIcon::Shape>& shapes, int viewSize);
