// The pieces the local network's ad views are built of: GUI-layer objects placed in
// their parent, plain panels and centred or left-aligned labels.
#pragma once

#include <string>

#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/math.h"

namespace platform {
class Camera;
}

namespace platform::local {

// The camera an ad view hangs from; null once it is not on one.
const Camera* ParentCamera(const Transform& view);

GameObject* AdPart(const char* name, Transform* parent, Vec3 at);
PackedSprite* AdPanel(const char* name, Transform* parent, Vec3 at, Vec2 size, Color colour);
// A label that shrinks rather than spills out of its box.
SpriteText* AdLabel(const char* name, Transform* parent, Vec3 at, Vec2 size, float characterSize, Color colour,
                    std::string text, SpriteText::ALIGNMENT alignment = SpriteText::ALIGNMENT::CENTER);

}  // namespace platform::local
