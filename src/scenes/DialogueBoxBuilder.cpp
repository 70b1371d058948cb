/*
 * Turns a JSON description into hidden message boxes. Loading reads the rectangles, sizes and
 * colours into a DialogueBoxContent; building then creates a full-screen shade with the panel on
 * it, and the title, body and three buttons on the panel. The DialogueBox component sits on the
 * shade and holds pointers to the texts and buttons, so activating that one object shows the whole
 * box. Buttons call operations by name on a target that the caller supplies. The garage loads the
 * content once and builds two boxes from it, both aimed at its manager.
 */
#include "scenes/DialogueBoxBuilder.h"

#include <utility>

#include "garage/GarageManager.h"
#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/ContentJson.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr std::string_view kElements[] = {"shade", "panel", "title", "body", "single_ok_bt", "ok_bt", "no_bt",
                                          "button_caption"};
constexpr float kFrontDepth = -0.2f;  // GUI units nearer the camera: the panel over its shade

// The file keeps a colour and its opacity in separate fields. The alpha is set second, replacing
// whatever the colour came with.
Color ColourWithAlpha(ContentObject& object, std::string_view colour, std::string_view alpha) {
  Color c = object.Colour(colour);
  c.a = object.Float(alpha, 0, 1);
  return c;
}

void ReadColours(ContentObject colours, DialogueBoxContent& content) {
  content.shade = ColourWithAlpha(colours, "shade", "shade_alpha");
  content.face = ColourWithAlpha(colours, "face", "face_alpha");
  content.titleColour = colours.Colour("title");
  content.bodyColour = colours.Colour("body");
  content.buttonFace = colours.Colour("button");
  colours.Finish();
}

// Builds one box. The content and target are held by reference and must outlive the builder, while
// the name prefix is copied.
class DialogueBoxParts {
 public:
  DialogueBoxParts(const DialogueBoxContent& content, const SoundBank& sounds, std::string_view name,
                   Behaviour& target)
      : content_(content), elements_(content.layout, sounds), name_(name), target_(target) {}

  DialogueBox* Build(std::string sceneTitle, Transform* parent) {
    // The shade is the box's root: it covers the screen, so a tap anywhere beside the
    // panel lands on it and goes no further.
    auto* shade = elements_.Element<UIButton>(Named("").c_str(), "shade", parent);
    shade->inputEnabled = false;
    shade->color = content_.shade;
    auto* face = elements_.Element<PackedSprite>(Named("Panel").c_str(), "panel", &shade->transform());
    face->color = content_.face;
    // The offset is added to the layout's position rather than replacing it, so the panel keeps
    // its x and y and moves just in front of the shade that is its parent.
    face->transform().SetLocalPosition(face->transform().localPosition() + Vec3{0, 0, kFrontDepth});
    Transform* p = &face->transform();
    auto* box = shade->gameObject().AddComponent<DialogueBox>();
    box->xPos = content_.xPos;
    box->title = Text("Title", "title", p, content_.titleSize, content_.titleColour, std::move(sceneTitle));
    // The body takes the layout's general text size, whereas the title has a size of its own. Its
    // text starts empty.
    SpriteText* body = Text("Body", "body", p, content_.layout.textSize, content_.bodyColour, {});
    body->wrap = true;
    // This has to follow the Text call, which gives every label a minimum scale of 0.5; the body's
    // own limit from the content replaces it.
    body->minScale = content_.bodyMinScale;
    box->body = body;
    // The two OK buttons start with an empty operation and only No is given one, the close action.
    // The target is set on all three, so an OK button needs nothing but a method name to become
    // active.
    box->singleOkButton = Button("SingleOkButton", "single_ok_bt", p, "OK", {});
    box->okButton = Button("OkButton", "ok_bt", p, "OK", {});
    box->noButton = Button("NoButton", "no_bt", p, "No", DialogueBox::kCloseAction);
    shade->gameObject().AddComponent<UIModalLayer>();
    // Switched off as the last step, so the box is complete but hidden when it is returned.
    shade->gameObject().SetActive(false);
    return box;
  }

 private:
  // An empty part gives the bare prefix, which names the root. With the prefix "DialogBox", the
  // part "OkButton" gives "DialogBoxOkButton".
  std::string Named(std::string_view part) const { return name_ + std::string(part); }

  SpriteText* Text(std::string_view part, std::string_view key, Transform* parent, float size, Color colour,
                   std::string text) {
    SpriteText* label = elements_.Label(Named(part).c_str(), key, parent, std::move(text));
    label->characterSize = size;
    label->color = colour;
    label->minScale = 0.5f;  // a long text shrinks rather than spill over the panel
    return label;
  }

  UIButton* Button(std::string_view part, std::string_view key, Transform* parent, std::string caption,
                   std::string_view operation) {
    auto* button = elements_.Element<UIButton>(Named(part).c_str(), key, parent);
    elements_.Caption(*button, std::move(caption), "button_caption");
    button->color = content_.buttonFace;
    button->methodToInvoke = std::string(operation);
    button->scriptWithMethodToInvoke = &target_;
    return button;
  }

  const DialogueBoxContent& content_;
  HudElements elements_;
  std::string name_;
  Behaviour& target_;
};

}  // namespace

// The lambda reads the sections beyond the rectangles into the local content while LoadGuiLayout
// has the file open as a parsed root. The layout is moved in only after the error check, so a
// failed load returns default content with the message.
ContentLoad<DialogueBoxContent> DialogueBoxContent::Load(const fs::path& file) {
  DialogueBoxContent content;
  const auto sections = [&](ContentObject& root) {
    content.xPos = root.Float("x_pos", -2000, 2000);
    content.titleSize = root.Float("title_size", 4, 200);
    content.bodyMinScale = root.Float("body_min_scale", 0.1f, 1);
    ReadColours(root.Object("colours"), content);
  };
  ContentLoad<RaceHudLayout> layout = LoadGuiLayout(file, kElements, sections);
  if (!layout.ok()) return {DialogueBoxContent{}, layout.error};
  content.layout = std::move(layout.value);
  return {std::move(content), {}};
}

fs::path DialogueBoxContent::File(const fs::path& contentDir) { return contentDir / "garage" / "dialogue_box.json"; }

DialogueBox* BuildDialogueBox(const DialogueBoxContent& content, const SoundBank& sounds, std::string_view name,
                              std::string sceneTitle, Transform* parent, Behaviour& target) {
  return DialogueBoxParts(content, sounds, name, target).Build(std::move(sceneTitle), parent);
}

// Returns false with a logged reason if the content cannot be loaded, before either manager field
// is touched. Both fields receive the box's root object, not its DialogueBox component, since the
// root is what gets shown and hidden.
bool BuildDialogueBoxes(GarageSceneParts& parts) {
  const ContentLoad<DialogueBoxContent> content = DialogueBoxContent::Load(DialogueBoxContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  GarageManager& manager = parts.manager;
  manager.dialogBox = &BuildDialogueBox(content.value, parts.sounds, "DialogBox", "Info", parts.overlays, manager)->gameObject();
  manager.insufficientFund =
      &BuildDialogueBox(content.value, parts.sounds, "InsufficientFund", "Oops!", parts.overlays, manager)->gameObject();
  return true;
}
