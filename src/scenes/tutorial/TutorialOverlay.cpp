/*
 * Builds the tutorial's labels, button and arrow as objects on the GUI layer below the race HUD,
 * and stores pointers to them in the Tutorial component. Piece makes a bare placed object, and
 * Label and OkButton add their components to it. BuildTutorialOverlay puts the parts under one
 * overlay object, so they share its place in the HUD.
 */
#include "scenes/tutorial/TutorialOverlay.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/layers.h"
#include "platform/texture.h"
#include "tutorial/Tutorial.h"

using namespace platform;

namespace {

constexpr Color kArrowColour{1, 0.82f, 0.1f, 1};
constexpr Color kButtonColour{0.98f, 0.78f, 0.15f, 1};
constexpr Color kCaptionColour{0.12f, 0.16f, 0.28f, 1};
constexpr int kArrowPixels = 64;
// The overlay sits behind the HUD's black screen and panels (nearer the GUI camera is lower z).
constexpr float kOverlayDepth = 1;

GameObject* Piece(const char* name, Transform& parent, const TutorialContent::Box& box) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(LayerMask::GUI);
  object->transform().SetParent(&parent, false);
  // The depth is relative to the parent, so it adds up along a chain of pieces. Nested pieces that
  // should lie level with their parent have their position set back to zero afterwards.
  object->transform().SetLocalPosition({box.x, box.y, kOverlayDepth});
  return object;
}

SpriteText* Label(const char* name, Transform& parent, const TutorialContent::Box& box, float textSize) {
  auto* label = Piece(name, parent, box)->AddComponent<SpriteText>();
  label->SetSize(box.width, box.height);
  label->characterSize = textSize;
  label->alignment = SpriteText::ALIGNMENT::CENTER;
  label->minScale = 0.5f;  // a long key name still fits
  return label;
}

// A fat arrow pointing to +x: a shaft and a triangular head, with a soft edge.
TextureRef ArrowPicture() {
  auto picture = std::make_shared<Texture>(kArrowPixels, kArrowPixels);
  const float half = kArrowPixels / 2.0f;
  const float headStart = kArrowPixels * 0.45f;
  for (int y = 0; y < kArrowPixels; ++y) {
    for (int x = 0; x < kArrowPixels; ++x) {
      const float across = std::abs(static_cast<float>(y) + 0.5f - half);
      const float along = static_cast<float>(x) + 0.5f;
      const bool shaft = along < headStart && across < kArrowPixels * 0.16f;
      // The head's half-height shrinks linearly from the full 32 pixels at headStart (28.8) to 0
      // at the right edge (64). At along 46.5 it is 17.5 * 32 / 35.2, about 15.9 pixels either
      // side of the middle, while the shaft keeps to 10.24.
      const bool head = along >= headStart && across < (kArrowPixels - along) * half / (kArrowPixels - headStart);
      if (shaft || head) picture->SetPixel(x, y, kArrowColour);
    }
  }
  return picture;
}

UIButton* OkButton(Transform& parent, const TutorialContent& content, Tutorial& tutorial) {
  auto* button = Piece("TutorialOkButton", parent, content.okButton)->AddComponent<UIButton>();
  button->SetSize(content.okButton.width, content.okButton.height);
  button->color = kButtonColour;
  // The click is bound by method name and target object, so the name must be one that Tutorial
  // answers to.
  button->methodToInvoke = std::string(Tutorial::kOkay);
  button->scriptWithMethodToInvoke = &tutorial;
  SpriteText* caption = Label("TutorialOkCaption", button->transform(), {0, 0, content.okButton.width, content.okButton.height},
                              content.textSize);
  // Undoes the depth Piece has just given the caption, which would otherwise count on top of the
  // button's own.
  caption->transform().SetLocalPosition(Vec3::zero());
  caption->text = "OK";
  caption->color = kCaptionColour;
  return button;
}

}  // namespace

void BuildTutorialOverlay(const TutorialContent& content, Transform& hud, Tutorial& tutorial) {
  GameObject* overlay = GameObject::Create("TutorialOverlay");
  overlay->SetLayer(LayerMask::GUI);
  overlay->transform().SetParent(&hud, false);
  Transform& o = overlay->transform();
  tutorial.tutsText = Label("TutorialText", o, content.instruction, content.textSize);
  tutorial.inAirText = Label("TutorialInAirText", o, content.inAir, content.textSize);
  tutorial.inAirText->text = content.inAirHint;
  tutorial.inAirText->color = kArrowColour;
  tutorial.buttonOK = OkButton(o, content, tutorial);
  // The root is mirrored to point backward; the arrow inside it sways and breathes.
  GameObject* root = Piece("TutorialArrowRoot", o, content.arrow);
  auto* arrow = Piece("TutorialArrow", root->transform(), {0, 0, content.arrow.width, content.arrow.height})
                    ->AddComponent<PackedSprite>();
  arrow->transform().SetLocalPosition(Vec3::zero());
  arrow->SetSize(content.arrow.width, content.arrow.height);
  arrow->SetTexture(ArrowPicture());
  // Tutorial receives the inner object, not the root, and can reach the root as its parent.
  tutorial.arrow = &arrow->gameObject();
}
