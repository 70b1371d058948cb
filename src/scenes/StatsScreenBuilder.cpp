// The stats screen, as <content>/garage/stats_screen.json describes it: a "Stats" button
// beside the other top buttons (shown with them), and the screen it opens. A tap anywhere closes the
// screen, because the garage closes it when a tap's ray from the showroom camera hits
// "BackdropStats"; so the screen is that backdrop, a solid hung in front of the camera,
// and the panel with the summary is drawn over it on the GUI, shown and hidden with it.
#include <array>
#include <string>
#include <string_view>

#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/physics_colliders.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageShowroom.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"
#include "scenes/StatsScreenBuilder.h"

using namespace platform;

namespace {

constexpr std::array<std::string_view, 7> kElements = {"stats_bt",    "button_caption", "stats_panel", "stats_shade",
                                                       "stats_title", "stats_text",     "stats_hint"};
constexpr float kShadeBehind = 1;     // GUI units farther than the panel: drawn before it
constexpr float kTextMinScale = 0.55f;  // a long line of vehicles shrinks this far before it overflows

// Keeps another object shown exactly while its own object is.
class ShownWith : public Behaviour {
 public:
  Ref<GameObject> other;

 protected:
  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool shown) {
    if (other) other->SetActive(shown);
  }
};

void BuildStatsButton(HudElements& elements, const StatsScreenContent& content, GarageSceneParts& parts) {
  Transform* topRight = parts.screen->Find("TopRight");
  if (!topRight) topRight = parts.screen;
  auto* button = elements.Element<UIButton>("StatsButton", "stats_bt", topRight);
  button->color = content.button;
  elements.Caption(*button, "Stats", "button_caption");
  button->methodToInvoke = std::string(GarageManager::kShowStats);
  button->scriptWithMethodToInvoke = &parts.manager;
  // One of the top buttons: shown in the phases the options button is.
  if (parts.manager.optionsBt) parts.manager.optionsBt->gameObject().AddComponent<ShownWith>()->other = &button->gameObject();
}

GameObject* BuildPanel(HudElements& elements, const StatsScreenContent& content, GarageSceneParts& parts) {
  auto* panel = elements.Element<PackedSprite>("StatsPanel", "stats_panel", parts.overlays);
  panel->color = content.panel;
  panel->gameObject().AddComponent<UIModalLayer>();  // nothing behind it takes a tap or a key
  Transform* p = &panel->transform();
  auto* shade = elements.Element<PackedSprite>("StatsShade", "stats_shade", p);
  shade->color = content.shade;
  shade->transform().SetLocalPosition({0, 0, kShadeBehind});
  elements.Label("StatsTitle", "stats_title", p, "Your progress")->color = content.title;
  SpriteText* text = elements.Label("StatsText", "stats_text", p);
  text->color = content.text;
  text->wrap = true;
  text->minScale = kTextMinScale;
  parts.manager.statsText = text;
  elements.Label("StatsHint", "stats_hint", p, "Tap anywhere to close")->color = content.hint;
  return &panel->gameObject();
}

}  // namespace

ContentLoad<StatsScreenContent> StatsScreenContent::Load(const std::filesystem::path& file) {
  StatsScreenContent content;
  const auto layout = LoadGuiLayout(file, kElements, [&](ContentObject& root) {
    ContentObject looks = root.Object("looks");
    for (auto [key, colour] : {std::pair{"button", &content.button}, {"panel", &content.panel}, {"title", &content.title},
                               {"text", &content.text}, {"hint", &content.hint}, {"backdrop", &content.backdrop}}) {
      *colour = looks.Colour(key);
    }
    content.shade = looks.Colour("shade");
    content.shade.a = looks.Float("shade_alpha", 0, 1);
    looks.Finish();
    ContentObject backdropSection = root.Object("backdrop");
    content.backdropWidth = backdropSection.Float("width", 0.1f, 100);
    content.backdropHeight = backdropSection.Float("height", 0.1f, 100);
    content.backdropDistance = backdropSection.Float("distance", 0.5f, 50);
    backdropSection.Finish();
  });
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

std::filesystem::path StatsScreenContent::File(const std::filesystem::path& contentDir) {
  return contentDir / "garage" / "stats_screen.json";
}

bool BuildStatsScreen(GarageSceneParts& parts) {
  const auto content = StatsScreenContent::Load(StatsScreenContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  const StatsScreenContent& c = content.value;
  HudElements elements(c.layout, parts.sounds);
  GarageManager& manager = parts.manager;
  BuildStatsButton(elements, c, parts);
  GameObject* panel = BuildPanel(elements, c, parts);
  GameObject* stats = GameObject::Create("StatsScreen");
  stats->transform().SetParent(&manager.showroomCamera->transform(), false);
  GameObject* backdrop = ShowroomSolid("BackdropStats", &stats->transform(), MeshRenderer::MeshKind::Box,
                                       {c.backdropWidth, c.backdropHeight, 0.05f}, {0, 0, c.backdropDistance}, c.backdrop);
  backdrop->AddComponent<BoxCollider>();
  stats->AddComponent<ShownWith>()->other = panel;
  panel->SetActive(false);
  stats->SetActive(false);
  manager.statsScreen = stats;
  elements.PinToScreen();
  return true;
}
