// Icon shapes (SpriteIcon::Shape: a unit square centred on the origin, y up) drawn on
// the CPU into a square texture, so a picture of an icon can be made without a GL
// context: the desktop's application icons come from the splash emblem this way.
//
// The background stays clear; shapes are laid over each other in order, each with its
// colour's alpha. Every pixel averages kSamplesPerSide² points, so edges stay smooth at
// 16 px as at 512 px. Polygons are filled by the even-odd rule (the GUI's convex ones
// look the same as there); discs and arcs follow the GUI's meaning of their fields.
#pragma once

#include <vector>

#include "platform/render.h"
#include "platform/texture.h"

namespace platform {

inline constexpr int kIconSamplesPerSide = 8;

// Whether the shape covers the point (unit square coordinates).
bool ShapeCovers(const SpriteIcon::Shape& shape, Vec2 point);

// A `size` by `size` texture of the shapes.
Texture DrawIconPicture(const std::vector<SpriteIcon::Shape>& shapes, int size);

}  // namespace platform
