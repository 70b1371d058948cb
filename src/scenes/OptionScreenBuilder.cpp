/*
 * Reads the option screen's JSON into an OptionsContent and builds the options panel and the
 * credits panel from it. Load gives LoadGuiLayout the element keys and a callback, ReadSections,
 * for the colours, captions and texts that are not rectangles. Only when that succeeds does
 * OptionScreenParts create the widgets. It hands the panels, toggles and texts to the
 * GarageManager, which is also the target of the buttons, each naming its operation as a string.
 */
#include "scenes/OptionScreenBuilder.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/url_opener.h"
#include "scenes/ContentJson.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr std::string_view kButtonCaption = "button_caption";  // the layout key of every caption

// A key used by the parts below belongs in this list too, because RaceHudLayout::Element expects
// to find the name it is asked for.
constexpr std::string_view kElements[] = {
    "option_screen", "option_title", "toggle_bgm", "toggle_sfx",  "cloud_bt",    "social_bt",        "tutorial_bt",
    "reset_bt",      "credits_bt",   "option_close_bt",           "credits",     "credits_title",    "credits_text",
    "build_version", "credits_close_bt",                          "button_caption"};
// These serve as the JSON keys of the captions and must stay equal to the state names that
// BuildOptionScreen gives its two toggles.
constexpr std::string_view kToggleStates[] = {"BGM_On", "BGM_Off", "SFX_On", "SFX_Off"};
constexpr std::size_t kLongestText = 200;
constexpr std::size_t kMostCreditLines = 20;

// Fills everything but the layout. Each nested object is finished after its last key; the root is
// left unfinished, since it belongs to the caller.
void ReadSections(ContentObject& root, OptionsContent& content) {
  ContentObject colours = root.Object("colours");
  content.panel = colours.Colour("panel");
  content.button = colours.Colour("button");
  content.creditsText = colours.Colour("credits_text");
  colours.Finish();
  ContentObject captions = root.Object("toggle_captions");
  for (std::string_view state : kToggleStates) {
    content.toggleCaptions.emplace_back(state, captions.Text(state, 1, kLongestText));
  }
  captions.Finish();
  content.socialPage = root.Text("social_page", 1, kLongestText);
  // The address is checked while the file loads, so a bad one is reported against its key before a
  // button can lead to it.
  root.Require(IsOpenableUrl(content.socialPage), "social_page", "must be a plain http or https address");
  content.resetting = root.Text("resetting_text", 1, kLongestText);
  for (ContentObject& line : root.List("credits", 1, kMostCreditLines)) {
    // The break goes before each entry but the first: two entries give "Art: A", a line break and
    // "Code: B", with nothing after it.
    if (!content.credits.empty()) content.credits += '\n';
    content.credits += line.Text("role", 1, kLongestText) + ": " + line.Text("name", 1, kLongestText);
    line.Finish();
  }
}

// Keeps references to the content and the manager, so both must outlive it.
class OptionScreenParts {
 public:
  OptionScreenParts(const OptionsContent& content, const SoundBank& sounds, GarageManager& manager)
      : content_(content), elements_(content.layout, sounds), manager_(manager) {}

  void BuildOptionScreen(Transform* overlays) {
    auto* panel = elements_.Element<PackedSprite>("OptionScreen", "option_screen", overlays);
    panel->color = content_.panel;
    Transform* p = &panel->transform();
    elements_.Label("OptionTitle", "option_title", p, "Options");
    manager_.toggleBGM = Toggle("ToggleBGM", "toggle_bgm", "BGM_On", "BGM_Off", p);
    manager_.toggleSFX = Toggle("ToggleSFX", "toggle_sfx", "SFX_On", "SFX_Off", p);
    Button("CloudButton", "cloud_bt", p, "Cloud Save", GarageManager::kShowSavedGamesUI);
    Button("SocialPageButton", "social_bt", p, "Our Page", GarageManager::kGoToFacebook);
    Button("PlayTutorialButton", "tutorial_bt", p, "Play the tutorial again", GarageManager::kPlayTutorial);
    Button("ResetButton", "reset_bt", p, "Reset progress", GarageManager::kConfirmReset);
    Button("CreditsButton", "credits_bt", p, "Credits", GarageManager::kShowCredits);
    UIButton* close = Button("OptionCloseButton", "option_close_bt", p, "Close", GarageManager::kCloseOption);
    // The focus starts on Close, although Cloud Save is the first button made.
    panel->gameObject().AddComponent<UIModalLayer>()->firstFocus = close;
    manager_.optionScreen = &panel->gameObject();
    manager_.toggleCaptions = content_.toggleCaptions;
    manager_.socialPageUrl = content_.socialPage;
    manager_.resettingTitle = content_.resetting;
  }

  // The credits hang beside the option screen under `overlays`, not inside it, so either panel can
  // be shown without the other.
  void BuildCredits(Transform* overlays) {
    auto* panel = elements_.Element<PackedSprite>("Credits", "credits", overlays);
    panel->color = content_.panel;
    Transform* p = &panel->transform();
    elements_.Label("CreditsTitle", "credits_title", p, "Torvique");
    SpriteText* text = elements_.Label("CreditsText", "credits_text", p, content_.credits);
    text->color = content_.creditsText;
    // Up to 20 entries end up in this one label, hence the wrapping and the lower minimum scale.
    text->wrap = true;
    text->minScale = 0.5f;
    // Made without text, because the content file holds no version; the manager gets the label to
    // fill.
    manager_.buildVersion = elements_.Label("BuildVersion", "build_version", p);
    UIButton* close = Button("CreditsCloseButton", "credits_close_bt", p, "Close", GarageManager::kCloseCredits);
    panel->gameObject().AddComponent<UIModalLayer>()->firstFocus = close;
    manager_.credits = &panel->gameObject();
  }

 private:
  // The operation is matched by name, so the compiler does not notice a name that the manager does
  // not know.
  UIButton* Button(const char* name, std::string_view key, Transform* parent, std::string caption,
                   std::string_view operation) {
    auto* button = elements_.ColouredButton(name, key, *parent, std::move(caption), kButtonCaption, content_.button);
    button->methodToInvoke = std::string(operation);
    button->scriptWithMethodToInvoke = &manager_;
    return button;
  }

  UIStateToggleBtn* Toggle(const char* name, std::string_view key, const char* on, const char* off, Transform* parent) {
    auto* toggle = elements_.Element<UIStateToggleBtn>(name, key, parent);
    toggle->stateNames = {on, off};
    toggle->color = content_.button;
    // The caption starts empty because its text depends on the state; the manager receives the
    // texts by state name.
    elements_.Caption(*toggle, {}, kButtonCaption);
    return toggle;
  }

  const OptionsContent& content_;
  HudElements elements_;
  GarageManager& manager_;
};

}  // namespace

ContentLoad<OptionsContent> OptionsContent::Load(const fs::path& file) {
  OptionsContent content;
  // The callback writes into `content` while the layout is being read. On an error a fresh
  // OptionsContent is returned, so half-read values do not get out.
  ContentLoad<RaceHudLayout> layout =
      LoadGuiLayout(file, kElements, [&](ContentObject& root) { ReadSections(root, content); });
  if (!layout.ok()) return {OptionsContent{}, layout.error};
  content.layout = std::move(layout.value);
  return {std::move(content), {}};
}

fs::path OptionsContent::File(const fs::path& contentDir) { return contentDir / "garage" / "options.json"; }

// The screen's left half holds the sound switches, the cloud, social page, tutorial,
// reset and credits buttons and the close button; the desktop options fill the right.
bool BuildOptionScreen(GarageSceneParts& parts) {
  const ContentLoad<OptionsContent> content = OptionsContent::Load(OptionsContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  OptionScreenParts screen(content.value, parts.sounds, parts.manager);
  screen.BuildOptionScreen(parts.overlays);
  screen.BuildCredits(parts.overlays);
  return true;
}
