// Builds the mode panel's buttons into the garage scene.
#include "scenes/ModePanelBuilder.h"

#include <array>
#include <string_view>

#include "garage/GarageManager.h"
#include "garage/RoomNameField.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Every key used below, in kModeButtons and in the builder's calls, comes from this list. The
// count is written by hand: with fewer strings than 25 the array would still compile and end in
// empty keys, while more would not compile.
constexpr std::array<std::string_view, 25> kElements = {
    "mode_title",     "mode_single",   "mode_ghost",     "mode_battle",      "mode_multiplayer", "mode_pvp",
    "info_single",    "info_ghost",    "info_battle",    "info_multiplayer", "info_pvp",         "mode_caption",
    "mode_subtitle",
    "info_caption",   "toggle_region", "region_caption", "custom_room",      "room_title",       "room_hint",
    "room_field",     "room_text",     "room_note",      "room_start",       "room_cancel",
    "room_button_caption"};
constexpr std::size_t kRegionCount = 6;  // the states RegionToToggle knows
constexpr std::size_t kMaxTextBytes = 40;

// The names are the garage's contract (PlayDelegate, InfoDelegate); the texts are content.
struct ModeButton {
  // The scene object's name, which is separate from the key that finds its rectangle in the
  // layout.
  const char* name;
  std::string_view key;
  const char* info;
  std::string_view infoKey;
};
// The order matters: entry i takes its texts from element i of the content's "modes" list and is
// the i-th button added to playButtons. The third element of "modes", for instance, captions
// "ModeBattle". Moving a row here without moving the content swaps the texts.
constexpr std::array<ModeButton, 5> kModeButtons{{
    {"ModeSingle", "mode_single", "InfoSingle", "info_single"},
    {"ModeGhost", "mode_ghost", "InfoGhost", "info_ghost"},
    {"ModeBattle", "mode_battle", "InfoBattle", "info_battle"},
    {"ModeMultiplayer", "mode_multiplayer", "InfoMultiplayer", "info_multiplayer"},
    {"ModePvp", "mode_pvp", "InfoPvp", "info_pvp"},
}};

// Both lists are asked for with equal lower and upper bounds. Build indexes modes by the position
// in kModeButtons, and BuildRegionToggle takes the first region without testing for an empty list,
// so both depend on these counts.
void ReadSections(ContentObject& root, ModePanelContent& content) {
  ContentObject looks = root.Object("looks");
  content.modeButton = looks.Colour("mode_button");
  content.infoButton = looks.Colour("info_button");
  content.panel = looks.Colour("panel");
  content.field = looks.Colour("field");
  content.placeholder = looks.Colour("placeholder");
  content.subtitle = looks.Colour("subtitle");
  content.typed = looks.Colour("typed");
  looks.Finish();
  for (ContentObject& mode : root.List("modes", kModeButtons.size(), kModeButtons.size())) {
    content.modes.push_back({mode.Text("caption", 1, kMaxTextBytes), mode.Text("subtitle", 1, kMaxTextBytes)});
    mode.Finish();
  }
  for (ContentObject& region : root.List("regions", kRegionCount, kRegionCount)) {
    content.regions.push_back(region.Text("name", 1, kMaxTextBytes));
    region.Finish();
  }
  content.roomPlaceholder = root.Text("room_placeholder", 1, kMaxTextBytes);
}

// Holds references to the content and the manager, so it must not outlive either. BuildModePanel
// uses it as a temporary for a single Build call, which means that no delegate created here may
// keep a pointer to the builder itself.
class ModePanelBuilder {
 public:
  ModePanelBuilder(const ModePanelContent& content, GarageSceneParts& parts)
      : content_(content), elements_(content.layout, parts.sounds), manager_(parts.manager) {}

  void Build(Transform& mode) {
    elements_.Label("ModeTitle", "mode_title", &mode, "Choose a race mode");
    // The info buttons get a group of their own under the panel instead of being children of the
    // mode buttons, so they follow the panel's visibility but not that of a single button.
    Transform* info = &elements_.Group("ModeInfoButtons", &mode)->transform();
    for (std::size_t i = 0; i < kModeButtons.size(); ++i) BuildModeButton(kModeButtons[i], content_.modes[i], mode, *info);
    BuildRegionToggle(mode);
    BuildCustomRoom(mode);
  }

 private:
  void BuildModeButton(const ModeButton& mode, const ModePanelContent::Mode& texts, Transform& modeParent,
                       Transform& infoParent) {
    UIButton* button = elements_.ColouredButton(mode.name, mode.key, modeParent, texts.caption, "mode_caption",
                                                content_.modeButton);
    SpriteText* subtitle = elements_.Label("ModeSubtitle", "mode_subtitle", &button->transform(), texts.subtitle);
    // The character size is taken from the height of the subtitle's own rectangle, so a height of
    // 20 in the layout gives a size of 20. The room hint and the room note are sized the same way.
    subtitle->characterSize = content_.layout.Element("mode_subtitle").height;
    subtitle->color = content_.subtitle;
    subtitle->wrap = true;
    manager_.playButtons.emplace_back(button);
    // The info buttons are the scene's to wire: start-up wires only the mode buttons.
    UIButton* info =
        elements_.ColouredButton(mode.info, mode.infoKey, infoParent, "i", "info_caption", content_.infoButton);
    // Capturing this local reference binds the delegate to the manager. Using manager_ inside the
    // lambda would capture the builder, which is gone once BuildModePanel's statement ends, long
    // before a tap arrives.
    GarageManager& manager = manager_;
    // One handler serves all five info buttons; the control is passed on so that InfoDelegate can
    // tell which one was tapped.
    info->AddValueChangedDelegate(manager, [&manager](UIControl& control) { manager.InfoDelegate(control); });
    manager_.infoButtons.emplace_back(info);
  }

  void BuildRegionToggle(Transform& mode) {
    auto* toggle = elements_.Element<UIStateToggleBtn>("ToggleRegion", "toggle_region", &mode);
    toggle->stateNames = content_.regions;
    toggle->color = content_.modeButton;
    // The caption starts with the first region's name and is rewritten by the delegate below from
    // the toggle's current state.
    SpriteText* caption = elements_.Caption(*toggle, content_.regions.front(), "region_caption");
    // The caption pointer is captured by value because the local variable ends with this function.
    // The cast holds because this delegate is added to the region toggle alone.
    toggle->AddValueChangedDelegate(*toggle, [caption](UIControl& control) {
      caption->text = static_cast<UIStateToggleBtn&>(control).StateName();
    });
    manager_.toggleRegion = toggle;
  }

  // Builds the lobby whole and then hides it, handing the manager the panel object to show it
  // with. The start and cancel buttons call the manager directly and ignore which control was
  // tapped.
  void BuildCustomRoom(Transform& mode) {
    auto* panel = elements_.Element<PackedSprite>("CustomRoom", "custom_room", &mode);
    panel->color = content_.panel;
    Transform& p = panel->transform();
    elements_.Label("RoomTitle", "room_title", &p, "Custom Lobby");
    SpriteText* hint = elements_.Label("RoomHint", "room_hint", &p, "Type a room name (case sensitive)");
    hint->characterSize = content_.layout.Element("room_hint").height;
    auto* field = elements_.Element<PackedSprite>("RoomNameField", "room_field", &p);
    field->color = content_.field;
    // The component gets everything it works with here: the manager, the label it writes to, the
    // placeholder text and a colour for each of the two kinds of text. The label itself is created
    // empty.
    auto* name = field->gameObject().AddComponent<RoomNameField>();
    name->garage = &manager_;
    name->label = elements_.Label("RoomName", "room_text", &field->transform());
    name->placeholder = content_.roomPlaceholder;
    name->typedColour = content_.typed;
    name->placeholderColour = content_.placeholder;
    SpriteText* note =
        elements_.Label("RoomNote", "room_note", &p, "No live service here: you race the rival bot");
    note->characterSize = content_.layout.Element("room_note").height;
    // Taken as a local for the same reason as in BuildModeButton: the two delegates below outlast
    // the builder.
    GarageManager& manager = manager_;
    UIButton* start =
        elements_.ColouredButton("StartRoom", "room_start", p, "Start", "room_button_caption", content_.modeButton);
    start->AddValueChangedDelegate(manager, [&manager](UIControl&) { manager.StartRoom(); });
    // The back key leaves the lobby too; this is the way out for a finger or a mouse.
    UIButton* cancel =
        elements_.ColouredButton("CancelRoom", "room_cancel", p, "Cancel", "room_button_caption", content_.modeButton);
    cancel->AddValueChangedDelegate(manager, [&manager](UIControl&) { manager.CancelCustomize(); });
    panel->gameObject().SetActive(false);
    manager_.customRoomUI = &panel->gameObject();
  }

  const ModePanelContent& content_;
  HudElements elements_;
  GarageManager& manager_;
};

}  // namespace

// The sections are read by the callback and the layout is added only on success, so a failure
// never hands out partly filled content.
ContentLoad<ModePanelContent> ModePanelContent::Load(const fs::path& file) {
  ModePanelContent content;
  const auto layout = LoadGuiLayout(file, kElements, [&content](ContentObject& root) { ReadSections(root, content); });
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

fs::path ModePanelContent::File(const fs::path& contentDir) { return contentDir / "garage" / "mode_panel.json"; }

// Both the content and the panel are checked before anything is built, so a false result leaves
// the panel without new children and the manager's button lists unchanged.
bool BuildModePanel(GarageSceneParts& parts) {
  const auto content = ModePanelContent::Load(ModePanelContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  GarageManager& manager = parts.manager;
  if (!manager.ModeUI) {
    Debug::LogError("garage scene: no mode panel to fill");
    return false;
  }
  // The content is a local that lives past this statement, which is as long as the builder's
  // reference to it is needed.
  ModePanelBuilder(content.value, parts).Build(manager.ModeUI->transform());
  return true;
}
