/*
 * Turns the upgrade panel's JSON into the garage's widgets and its purchase sparkle. Load reads
 * layout, row captions, colours and sparkle numbers from one file; BuildUpgradePanel then creates
 * the panel, lets RowBuilder hang the rows under it, and adds the particle system to the showroom.
 * The results reach the rest of the garage through GarageManager: its lists are filled by
 * appending, one entry per row, so rows have to be built in upgrade order for the index in a list
 * to be the upgrade's index. The file is read in full before the first object is created.
 */
#include "scenes/UpgradePanelBuilder.h"

#include <string_view>

#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "progress/PlayerData.h"
#include "scenes/ContentJson.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The layout entries this builder looks up by name. A name used in a call to Element, Label or
// Caption below has to be listed here too.
constexpr std::string_view kElements[] = {"upgrade_panel", "row_name",     "row_bar",       "row_price",
                                          "row_button",    "row_max",      "row_mask",      "button_caption",
                                          "max_caption",   "mask_caption"};
constexpr float kFrontDepth = -0.3f;  // GUI units nearer the camera: what lies over a row's parts
constexpr int kSteps = PlayerData::MAX_UPGRADE_LEVEL;
constexpr Vec3 kSparkleUp{-90, 0, 0};  // turns the emitter's +z, where it sprays, to the sky

using Sparkle = UpgradePanelContent::Sparkle;
constexpr NumberField<Sparkle> kSparkleFields[] = {
    {"size", 0.01f, 5, &Sparkle::size},         {"speed", 0, 50, &Sparkle::speed},
    {"lifetime", 0.05f, 10, &Sparkle::lifetime}, {"cone", 0, 180, &Sparkle::cone},
    {"gravity", -2, 2, &Sparkle::gravity},       {"rate", 0, 1000, &Sparkle::rate},
    {"duration", 0.05f, 10, &Sparkle::duration}};

void ReadRows(ContentObject rows, UpgradePanelContent& content) {
  content.rowPitch = rows.Float("pitch", 10, 400);
  content.tickWidth = rows.Float("tick_width", 0, 20);
  // The array's size is passed as both the least and the greatest count: the file has to name one
  // caption per upgrade, and the loop's index stays inside the fixed array.
  std::vector<ContentObject> names = rows.List("names", content.names.size(), content.names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    content.names[i] = names[i].Text("name", 1, 24);
    names[i].Finish();
  }
  rows.Finish();
}

// The panel and the mask are see-through, so their alpha comes from a field of its own. It is read
// after the colour, since assigning the whole colour would overwrite it.
void ReadColours(ContentObject colours, UpgradePanelContent& content) {
  content.panel = colours.Colour("panel");
  content.panel.a = colours.Float("panel_alpha", 0, 1);
  content.barFill = colours.Colour("bar_fill");
  content.tick = colours.Colour("tick");
  content.price = colours.Colour("price");
  content.maxBadge = colours.Colour("max_badge");
  content.mask = colours.Colour("mask");
  content.mask.a = colours.Float("mask_alpha", 0, 1);
  content.text = colours.Colour("text");
  content.sparkleColour = colours.Colour("sparkle");
  colours.Finish();
}

// Creates one row at a time and appends its widgets to the manager's lists. It holds references,
// so the content, the elements and the manager must outlive it.
class RowBuilder {
 public:
  RowBuilder(const UpgradePanelContent& content, HudElements& elements, GarageManager& manager)
      : content_(content), elements_(elements), manager_(manager) {}

  void Build(int k, Transform* panel) {
    const std::string n = std::to_string(k);
    // Rows run downwards from the panel's origin: at a pitch of 58, row 0 sits at y 0 and row 2 at
    // y -116. The depth lifts the row off the panel's background.
    Transform* row = &elements_.Group(("UpgradeRow" + n).c_str(), panel, {0, -content_.rowPitch * static_cast<float>(k), kFrontDepth})->transform();
    SpriteText* name = elements_.Label(("UpgradeName" + n).c_str(), "row_name", row, content_.names[k]);
    name->color = content_.text;
    name->minScale = 0.6f;  // a long name shrinks to its box
    manager_.upgradeBars.emplace_back(Bar(("UpgradeBar" + n).c_str(), row));
    SpriteText* price = elements_.Label(("UpgradePrice" + n).c_str(), "row_price", row);
    price->color = content_.price;
    manager_.upgradePrice.emplace_back(price);
    auto* button = elements_.Element<UIButton>(("UpgradeButton" + n).c_str(), "row_button", row);
    elements_.Caption(*button, "+", "button_caption");
    manager_.upgradeButtons.emplace_back(button);
    manager_.maxIndicator.emplace_back(Badge(("UpgradeMax" + n).c_str(), row));
    manager_.availabilityMask.emplace_back(Mask(("UpgradeMask" + n).c_str(), row));
  }

 private:
  // The bar is cut into one step per level, so the player counts what is left to buy.
  UIProgressBar* Bar(const char* name, Transform* row) {
    auto* bar = elements_.Element<UIProgressBar>(name, "row_bar", row);
    bar->color = content_.barFill;
    // Ticks mark the inner borders, so the loop starts at 1 and stops short of kSteps; the bar's
    // ends get none. Positions count from the bar's centre: a bar 200 wide with 5 steps would have
    // ticks at -60, -20, 20 and 60.
    const float stepWidth = bar->width / kSteps;
    for (int step = 1; step < kSteps; ++step) {
      GameObject* tick = elements_.Group((std::string(name) + "Tick" + std::to_string(step)).c_str(), &bar->transform(),
                                         {-bar->width / 2 + stepWidth * step, 0, kFrontDepth});
      auto* mark = tick->AddComponent<PackedSprite>();
      mark->SetSize(content_.tickWidth, bar->height);
      mark->color = content_.tick;
    }
    return bar;
  }

  GameObject* Badge(const char* name, Transform* row) {
    auto* badge = elements_.Element<PackedSprite>(name, "row_max", row);
    badge->color = content_.maxBadge;
    // Adds to the position the layout gave instead of replacing it, so x and y survive and the
    // badge just moves nearer the camera.
    badge->transform().SetLocalPosition(badge->transform().localPosition() + Vec3{0, 0, kFrontDepth});
    elements_.Caption(*badge, "MAX", "max_caption");
    return &badge->gameObject();
  }

  // A control over the whole row: a finger on a row the vehicle lacks lands on the
  // mask, never on the buy button beneath.
  GameObject* Mask(const char* name, Transform* row) {
    auto* mask = elements_.Element<UIButton>(name, "row_mask", row);
    mask->inputEnabled = false;
    mask->color = content_.mask;
    // Two depth steps against the badge's one, so the mask covers the badge as well as the button.
    mask->transform().SetLocalPosition(mask->transform().localPosition() + Vec3{0, 0, 2 * kFrontDepth});
    SpriteText* text = elements_.Caption(*mask, "Not on this vehicle", "mask_caption");
    text->color = content_.text;
    // Starts hidden; the object returned here goes into availabilityMask, through which a row can
    // be masked later.
    mask->gameObject().SetActive(false);
    return &mask->gameObject();
  }

  const UpgradePanelContent& content_;
  HudElements& elements_;
  GarageManager& manager_;
};

// The sparkle hangs under the showroom, not the panel. It neither starts by itself nor loops, so a
// burst has to be asked for through upgradePS; with the default numbers one burst is 80 * 0.3 = 24
// particles.
void BuildSparkle(const UpgradePanelContent& content, GarageSceneParts& parts) {
  GameObject* object = GameObject::Create("UpgradePS");
  object->transform().SetParent(parts.showroom, false);
  object->transform().SetLocalEulerAngles(kSparkleUp);
  auto* sparkle = object->AddComponent<ParticleSystem>();
  const Sparkle& look = content.sparkle;
  sparkle->playOnAwake = false;
  sparkle->loop = false;
  sparkle->startColor = content.sparkleColour;
  sparkle->startSize = look.size;
  sparkle->startSpeed = look.speed;
  sparkle->startLifetime = look.lifetime;
  sparkle->coneAngle = look.cone;
  sparkle->gravityModifier = look.gravity;
  sparkle->emissionRate = look.rate;
  sparkle->duration = look.duration;
  parts.manager.upgradePS = sparkle;
}

}  // namespace

ContentLoad<UpgradePanelContent> UpgradePanelContent::Load(const fs::path& file) {
  UpgradePanelContent content;
  // Handed to the layout loader so that the extra sections are read from the same root object as
  // the rectangles. It fills the local content by reference.
  const auto sections = [&](ContentObject& root) {
    ReadRows(root.Object("rows"), content);
    ReadColours(root.Object("colours"), content);
    ReadNumberSection<Sparkle>(root.Object("sparkle"), content.sparkle, kSparkleFields);
  };
  ContentLoad<RaceHudLayout> layout = LoadGuiLayout(file, kElements, sections);
  // A failure drops whatever was already read and returns a default content with the message, so a
  // caller never receives a half-filled one.
  if (!layout.ok()) return {UpgradePanelContent{}, layout.error};
  content.layout = std::move(layout.value);
  return {std::move(content), {}};
}

fs::path UpgradePanelContent::File(const fs::path& contentDir) { return contentDir / "garage" / "upgrade_panel.json"; }

// A bad file is logged and ends the build before any widget exists. The manager's UpgradeUI must
// be set beforehand, because the panel is parented to it.
bool BuildUpgradePanel(GarageSceneParts& parts) {
  const ContentLoad<UpgradePanelContent> content = UpgradePanelContent::Load(UpgradePanelContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  HudElements elements(content.value.layout, parts.sounds);
  GarageManager& manager = parts.manager;
  auto* panel = elements.Element<PackedSprite>("UpgradePanel", "upgrade_panel", &manager.UpgradeUI->transform());
  panel->color = content.value.panel;
  RowBuilder rows(content.value, elements, manager);
  for (int k = 0; k < GarageManager::kUpgradeCount; ++k) rows.Build(k, &panel->transform());
  BuildSparkle(content.value, parts);
  return true;
}
