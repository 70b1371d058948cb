// Builds the desktop half of the options screen into the garage scene.
#include "scenes/DesktopOptionsBuilder.h"

#include <array>
#include <string>
#include <string_view>

#include "garage/DesktopOptionsPanel.h"
#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Every key the builder below asks for by name is listed here, so a new element needs an entry
// here as well as a rectangle in the JSON. The array's size is written out and has to grow with
// the list.
constexpr std::array<std::string_view, 17> kElements = {
    "desktop_options", "desktop_title",  "toggle_fullscreen", "toggle_frame_cap", "toggle_show_ads", "toggle_caption",
    "keys_title",      "key_row",        "row_control",       "row_key",          "reset_keys",      "reset_caption",
    "message",         "key_prompt",     "prompt_text",       "prompt_cancel",    "prompt_caption"};
constexpr float kPromptDepth = -2;  // GUI units nearer the camera than the rows it covers
constexpr float kPromptTextMinScale = 0.6f;

}  // namespace

// The callback fills the local content by reference while LoadGuiLayout runs, and the layout
// itself is stored afterwards. On an error the partly filled content is dropped, so the caller
// gets default values together with the message.
ContentLoad<DesktopOptionsContent> DesktopOptionsContent::Load(const fs::path& file) {
  DesktopOptionsContent content;
  const auto layout = LoadGuiLayout(file, kElements, [&content](ContentObject& root) {
    ContentObject rows = root.Object("rows");
    content.rowStep = rows.Float("step", 1, 200);
    rows.Finish();
    ContentObject looks = root.Object("looks");
    content.button = looks.Colour("button");
    content.row = looks.Colour("row");
    content.prompt = looks.Colour("prompt");
    content.message = looks.Colour("message");
    looks.Finish();
  });
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

fs::path DesktopOptionsContent::File(const fs::path& contentDir) {
  return contentDir / "garage" / "desktop_options.json";
}

namespace {

// Keeps references to the content and the manager, so it must not outlive either. It is used as a
// temporary for a single Build call; the objects it makes stay in the scene after it is gone.
class DesktopOptionsBuilder {
 public:
  DesktopOptionsBuilder(const DesktopOptionsContent& content, GarageSceneParts& parts)
      : content_(content), elements_(content.layout, parts.sounds), manager_(parts.manager) {}

  // Everything is parented under one frame, so the whole panel moves and hides with it. Wire comes
  // last because by then each button, caption, row and prompt pointer on the panel has been set.
  void Build(Transform& optionScreen) {
    GameObject* frame = elements_.Frame("DesktopOptions", "desktop_options", &optionScreen);
    auto* panel = frame->AddComponent<DesktopOptionsPanel>();
    panel->garage = &manager_;
    Transform& f = frame->transform();
    elements_.Label("DesktopTitle", "desktop_title", &f, "Desktop");
    BuildToggles(*panel, f);
    elements_.Label("KeysTitle", "keys_title", &f, "Keys: choose a row, then press the new key");
    // The index doubles as the row's place on screen, so the order of kBoundControls is the order
    // from top to bottom.
    for (std::size_t i = 0; i < kBoundControls.size(); ++i) BuildRow(*panel, f, kBoundControls[i], i);
    panel->resetKeysButton =
        elements_.ColouredButton("ResetKeysButton", "reset_keys", f, "Reset keys", "reset_caption", content_.button);
    panel->message = elements_.Label("DesktopOptionsMessage", "message", &f);
    panel->message->color = content_.message;
    BuildPrompt(*panel, f);
    panel->Wire();
  }

 private:
  // A button whose caption the panel rewrites.
  template <class T>
  T* Switch(const char* name, std::string_view key, Transform& parent, Ref<SpriteText>& caption) {
    auto* button = elements_.Element<T>(name, key, &parent);
    button->color = content_.button;
    // The caption goes out through the reference parameter, straight into the panel's own field,
    // while the button is the return value. Its text starts empty.
    caption = elements_.Caption(*button, {}, "toggle_caption");
    return button;
  }

  // Fullscreen and ads are two-state toggles drawn as the sound switches are (on
  // bright); the frame cap a button that steps through the caps, every cap looking alike.
  void BuildToggles(DesktopOptionsPanel& panel, Transform& f) {
    auto* fullscreen = Switch<UIStateToggleBtn>("ToggleFullscreen", "toggle_fullscreen", f, panel.fullscreenCaption);
    // The on state is named first and the off state second, here and for the ads toggle, so both
    // toggles number their states the same way.
    fullscreen->stateNames = {"Fullscreen_On", "Fullscreen_Off"};
    panel.fullscreenToggle = fullscreen;
    panel.frameCapToggle = Switch<UIButton>("ToggleFrameCap", "toggle_frame_cap", f, panel.frameCapCaption);
    auto* showAds = Switch<UIStateToggleBtn>("ToggleShowAds", "toggle_show_ads", f, panel.showAdsCaption);
    showAds->stateNames = {"ShowAds_On", "ShowAds_Off"};
    panel.showAdsToggle = showAds;
  }

  // All rows share the one "key_row" rectangle and are then moved down by their index. With a step
  // of 58, row 0 stays where the layout puts it and row 3 ends 174 units lower.
  void BuildRow(DesktopOptionsPanel& panel, Transform& f, BoundControl control, std::size_t index) {
    const std::string id(KeyBindings::ControlId(control));
    // The id goes into object names, such as "KeyRowThrottle", while the control's display name is
    // used only for the caption.
    const std::string name = "KeyRow" + id;
    auto* row = elements_.Element<UIButton>(name.c_str(), "key_row", &f);
    row->color = content_.row;
    const Vec3 at = row->transform().localPosition();
    row->transform().SetLocalPosition({at.x, at.y - content_.rowStep * static_cast<float>(index), at.z});
    const SpriteText* caption = elements_.Caption(*row, std::string(KeyBindings::ControlName(control)), "row_control");
    // The key label is a child of the row, so it follows the row's shift without one of its own.
    // The joined name is a temporary that lives until the call returns.
    SpriteText* key = elements_.Label((name + "Key").c_str(), "row_key", &row->transform(), KeyBindings::KeyLabel(control));
    // Size and colour are copied from the caption beside it, so the two halves of the row look
    // alike whatever the layout gave the caption.
    key->characterSize = caption->characterSize;
    key->color = caption->color;
    panel.rows.push_back({control, row, key});
  }

  void BuildPrompt(DesktopOptionsPanel& panel, Transform& f) {
    auto* prompt = elements_.Element<PackedSprite>("KeyPrompt", "key_prompt", &f);
    prompt->color = content_.prompt;
    const Vec3 at = prompt->transform().localPosition();
    // Only the depth is replaced; x and y stay as the layout placed them.
    prompt->transform().SetLocalPosition({at.x, at.y, kPromptDepth});
    Transform& p = prompt->transform();
    panel.promptText = elements_.Caption(*prompt, {}, "prompt_text");
    panel.promptText->minScale = kPromptTextMinScale;  // long control and key names shrink to fit
    panel.cancelButton =
        elements_.ColouredButton("KeyPromptCancel", "prompt_cancel", p, "Cancel", "prompt_caption", content_.button);
    prompt->gameObject().AddComponent<UIModalLayer>();
    // Hidden only once its children and modal layer are in place. The panel keeps the object
    // itself, so that it can show the prompt again.
    prompt->gameObject().SetActive(false);
    panel.prompt = &prompt->gameObject();
  }

  const DesktopOptionsContent& content_;
  HudElements elements_;
  GarageManager& manager_;
};

}  // namespace

// Both checks come before anything is created, so a failure logs its reason and leaves no
// half-built panel. The options screen must already exist on the manager, which means it has to be
// built before this is called.
bool BuildDesktopOptions(GarageSceneParts& parts) {
  const auto content = DesktopOptionsContent::Load(DesktopOptionsContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  if (!parts.manager.optionScreen) {
    Debug::LogError("garage scene: no options screen for the desktop options");
    return false;
  }
  DesktopOptionsBuilder(content.value, parts).Build(parts.manager.optionScreen->transform());
  return true;
}
