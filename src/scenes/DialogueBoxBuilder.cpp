#include "scenes/DialogueBoxBuilder.h"

#include <array>
#include <utility>

#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/layers.h"
#include "scenes/ContentJson.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr std::size_t kMaxDepth = 3;
constexpr float kMaxGuiUnits = 5000;
constexpr float kMaxTextSize = 200;
constexpr float kCaptionDepth = -0.2f;  // a caption sits in front of its button
constexpr float kPanelDepth = -5;       // the panel sits in front of the panels it covers

using Rect = DialogueBoxLayout::Rect;
constexpr std::array<NumberField<Rect>, 4> kRectFields = {{
    {"x", -kMaxGuiUnits, kMaxGuiUnits, &Rect::x},
    {"y", -kMaxGuiUnits, kMaxGuiUnits, &Rect::y},
    {"width", 0, kMaxGuiUnits, &Rect::width},
    {"height", 0, kMaxGuiUnits, &Rect::height},
}};

Color ColourWithAlpha(ContentObject& object, std::string_view colour, std::string_view alpha) {
  Color c = object.Colour(colour);
  c.a = object.Float(alpha, 0, 1);
  return c;
}

void ReadRects(ContentObject rects, DialogueBoxLayout& layout) {
  const std::pair<std::string_view, Rect*> kRects[] = {{"panel", &layout.panel},   {"title", &layout.title},
                                                       {"body", &layout.body},     {"single_ok", &layout.singleOk},
                                                       {"ok", &layout.ok},         {"no", &layout.no}};
  for (const auto& [key, rect] : kRects) *rect = ReadNumberSection<Rect>(rects.Object(key), kRectFields);
  rects.Finish();
}

void ReadText(ContentObject text, DialogueBoxLayout& layout) {
  layout.titleSize = text.Float("title_size", 4, kMaxTextSize);
  layout.bodySize = text.Float("body_size", 4, kMaxTextSize);
  layout.captionSize = text.Float("caption_size", 4, kMaxTextSize);
  layout.bodyMinScale = text.Float("body_min_scale", 0.1f, 1);
  text.Finish();
}

void ReadColours(ContentObject colours, DialogueBoxLayout& layout) {
  layout.shade = ColourWithAlpha(colours, "shade", "shade_alpha");
  layout.face = ColourWithAlpha(colours, "face", "face_alpha");
  layout.titleColour = colours.Colour("title");
  layout.bodyColour = colours.Colour("body");
  layout.buttonFace = colours.Colour("button");
  layout.captionColour = colours.Colour("caption");
  colours.Finish();
}

GameObject* Child(std::string name, Transform* parent, const Rect& rect, float depth = 0) {
  GameObject* object = GameObject::Create(std::move(name));
  object->SetLayer(LayerMask::GUI);
  object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition({rect.x, rect.y, depth});
  return object;
}

SpriteText* Text(std::string name, Transform* parent, const Rect& rect, float size, Color colour) {
  auto* label = Child(std::move(name), parent, rect)->AddComponent<SpriteText>();
  label->SetSize(rect.width, rect.height);
  label->characterSize = size;
  label->alignment = SpriteText::ALIGNMENT::CENTER;
  label->color = colour;
  label->minScale = 0.5f;  // a long title shrinks rather than spill over the panel
  return label;
}

UIButton* Button(const DialogueBoxLayout& layout, std::string name, Transform* parent, const Rect& rect,
                 std::string caption, Behaviour& target) {
  auto* button = Child(name, parent, rect)->AddComponent<UIButton>();
  button->SetSize(rect.width, rect.height);
  button->color = layout.buttonFace;
  button->scriptWithMethodToInvoke = &target;
  Rect captionRect{0, 0, rect.width, layout.captionSize};
  SpriteText* text = Text(name + "Caption", &button->transform(), captionRect, layout.captionSize, layout.captionColour);
  text->transform().SetLocalPosition({0, 0, kCaptionDepth});
  text->text = std::move(caption);
  return button;
}

}  // namespace

ContentLoad<DialogueBoxLayout> DialogueBoxLayout::Load(const fs::path& file) {
  const auto read = [](ContentObject& root, DialogueBoxLayout& layout, ContentErrors&) {
    ReadRects(root.Object("rects"), layout);
    layout.xPos = root.Float("x_pos", -kMaxGuiUnits, kMaxGuiUnits);
    layout.shadeSize = root.Float("shade_size", 0, 100000);
    ReadText(root.Object("text"), layout);
    ReadColours(root.Object("colours"), layout);
  };
  return LoadContentFile<DialogueBoxLayout>(file, kMaxFileBytes, kMaxDepth, read);
}

fs::path DialogueBoxLayout::File(const fs::path& contentDir) { return contentDir / "garage" / "dialogue_box.json"; }

DialogueBox* BuildDialogueBox(const DialogueBoxLayout& layout, std::string_view name, std::string sceneTitle,
                              Transform* parent, Behaviour& target) {
  // The shade is the panel's root: it covers the screen, so a tap anywhere beside the
  // panel lands on it and goes no further.
  const std::string base(name);
  GameObject* root = Child(base, parent, layout.panel, kPanelDepth);
  auto* shade = root->AddComponent<UIButton>();
  shade->SetSize(layout.shadeSize, layout.shadeSize);
  shade->color = layout.shade;
  shade->inputEnabled = false;
  auto* face = Child(base + "Panel", &root->transform(), {0, 0, 0, 0}, -0.1f)->AddComponent<PackedSprite>();
  face->SetSize(layout.panel.width, layout.panel.height);
  face->color = layout.face;
  Transform* p = &face->transform();

  auto* box = root->AddComponent<DialogueBox>();
  box->xPos = layout.xPos;
  box->title = Text(base + "Title", p, layout.title, layout.titleSize, layout.titleColour);
  box->title->text = std::move(sceneTitle);
  SpriteText* body = Text(base + "Body", p, layout.body, layout.bodySize, layout.bodyColour);
  body->wrap = true;
  body->minScale = layout.bodyMinScale;
  box->body = body;
  box->singleOkButton = Button(layout, base + "SingleOkButton", p, layout.singleOk, "OK", target);
  box->okButton = Button(layout, base + "OkButton", p, layout.ok, "OK", target);
  UIButton* no = Button(layout, base + "NoButton", p, layout.no, "No", target);
  no->methodToInvoke = std::string(DialogueBox::kCloseAction);
  box->noButton = no;
  root->AddComponent<UIModalLayer>();
  root->SetActive(false);
  return box;
}
