/*
 * Creates the GUI-layer objects that ad views are assembled from: AdPart makes and places a bare
 * object, and AdPanel and AdLabel add one drawn component to it and set it up.
 */
#include "platform/local/ad_parts.h"

#include <utility>

#include "platform/layers.h"
#include "platform/render.h"

namespace platform::local {

// Looks at the direct parent alone; a view nested deeper under a camera gets null.
const Camera* ParentCamera(const Transform& view) {
  const Transform* parent = view.parent();
  return parent ? parent->gameObject().GetComponent<Camera>() : nullptr;
}

GameObject* AdPart(const char* name, Transform* parent, Vec3 at) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(LayerMask::GUI);
  // The parent is set before the position, so `at` counts in the parent's space.
  object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition(at);
  return object;
}

PackedSprite* AdPanel(const char* name, Transform* parent, Vec3 at, Vec2 size, Color colour) {
  auto* panel = AdPart(name, parent, at)->AddComponent<PackedSprite>();
  panel->SetSize(size.x, size.y);
  panel->color = colour;
  return panel;
}

SpriteText* AdLabel(const char* name, Transform* parent, Vec3 at, Vec2 size, float characterSize, Color colour,
                    std::string text, SpriteText::ALIGNMENT alignment) {
  auto* label = AdPart(name, parent, at)->AddComponent<SpriteText>();
  label->SetSize(size.x, size.y);
  label->characterSize = characterSize;
  label->alignment = alignment;
  label->color = colour;
  label->minScale = 0.5f;
  label->text = std::move(text);
  return label;
}

}  // namespace platform::local
