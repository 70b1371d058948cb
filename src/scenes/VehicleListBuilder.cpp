// Builds the vehicle list's entries and the statistics view into the garage scene.
#include "scenes/VehicleListBuilder.h"

#include <array>
#include <string>

#include "garage/GarageManager.h"
#include "garage/VehicleStatsGui.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"
#include "scenes/HudIcons.h"
#include "vehicle/VehicleReference.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Keys handed to LoadGuiLayout when the layout file is read; the builder below asks for its
// rectangles by the same keys, so a new element needs its key here as well as where it is built.
// The array size must match the list: too small a size does not compile, but too large a one
// leaves empty names at the end.
constexpr std::array<std::string_view, 15> kElements = {
    "car_entry",   "car_icon",   "car_name",   "lock_veil", "lock_amount", "lock_currency", "stats_panel", "stats_type",
    "stat_row",    "stat_name",  "stat_level", "stat_track", "stat_low",  "stat_med",    "stat_high"};

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// The lower limits protect the sheet's arithmetic. Rows and cells are worked out by dividing by
// columns, and a cell's aspect by dividing by its height, so neither may be 0. A margin below 1
// would scale a model past the edges of its cell into its neighbours.
VehicleIconShot ReadIconShot(ContentObject icons) {
  VehicleIconShot shot;
  shot.cellWidthPixels = icons.Int("cell_width_pixels", 16, 512);
  shot.cellHeightPixels = icons.Int("cell_height_pixels", 16, 512);
  shot.columns = icons.Int("columns", 1, 16);
  shot.viewEuler = icons.Vector("view_euler", 360);
  shot.margin = icons.Float("margin", 1, 3);
  icons.Finish();
  return shot;
}

// The entry, veil and panel colours take their alpha from a separate number between 0 and 1, which
// replaces whatever alpha the colour itself carried. The track and the three rating colours are
// used as read.
VehicleListLayout::Looks ReadLooks(ContentObject looks) {
  VehicleListLayout::Looks l;
  l.entry = WithAlpha(looks.Colour("entry"), looks.Float("entry_alpha", 0, 1));
  l.veil = WithAlpha(looks.Colour("veil"), looks.Float("veil_alpha", 0, 1));
  l.panel = WithAlpha(looks.Colour("panel"), looks.Float("panel_alpha", 0, 1));
  l.track = looks.Colour("track");
  l.low = looks.Colour("low");
  l.med = looks.Colour("med");
  l.high = looks.Colour("high");
  looks.Finish();
  return l;
}

// A flat rectangle of one colour drawn as an icon, so it keeps its colour when the entry
// it lies on takes the selected or the plain look.
void Flat(GameObject& on, const char* name, const RaceHudLayout::Rect& r, Color colour) {
  GameObject* holder = GameObject::Create(name);
  holder->SetLayer(on.layer());
  holder->transform().SetParent(&on.transform(), false);
  holder->transform().SetLocalPosition({r.x, r.y, 0});
  auto* icon = holder->AddComponent<SpriteIcon>();
  // The shape's points are fractions of the icon's size, so the longer side becomes the size and
  // both half sides are divided by it. A rectangle 200 wide and 100 high gives size 200, hx 0.5
  // and hy 0.25. At least one side must be above zero for the division to hold.
  icon->size = std::max(r.width, r.height);
  const float hx = r.width * 0.5f / icon->size, hy = r.height * 0.5f / icon->size;
  SpriteIcon::Shape shape;
  shape.colour = colour;
  shape.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  icon->shapes = {shape};
}

// Fills the garage scene from a loaded layout. It keeps references to the layout, the scene parts
// and the icons, not copies, so those three must outlive it; BuildVehicleList holds them in the
// same scope. Neither public method uses what the other has built.
class VehicleListBuilder {
 public:
  VehicleListBuilder(const VehicleListLayout& layout, GarageSceneParts& parts, const HudIcons& icons)
      : layout_(layout), parts_(parts), icons_(icons), elements_(layout.screen, parts.sounds) {}

  void BuildEntries(const VehicleReference& registry);
  void BuildStats();

 private:
  void BuildLock(Transform* entry);
  GameObject* Currency(const char* name, std::string_view icon, Transform* lock);
  VehicleStatItemGui* StatRow(const char* name, const char* caption, int row, Transform* panel);
  PackedSprite* Bar(const char* name, std::string_view key, Transform* row, Color colour);

  const VehicleListLayout& layout_;
  GarageSceneParts& parts_;
  const HudIcons& icons_;
  HudElements elements_;
};

void VehicleListBuilder::BuildEntries(const VehicleReference& registry) {
  UIScrollList* list = parts_.manager.ListCar.get();
  // Without a list in the scene no pictures are rendered and no entries are made, yet the
  // statistics panel is still built and BuildVehicleList still reports success.
  if (!list) return;
  list->itemSpacing = layout_.spacing;
  // Cell i is posed from enemyVehicles[i], while entry i takes its name from vehicleSpecs[i]. Both
  // lists must therefore run in the same order, with a model for each spec, or names and pictures
  // drift apart.
  const VehicleIconSheet pictures = RenderVehicleIcons(registry.enemyVehicles, layout_.icons);
  for (std::size_t i = 0; i < registry.vehicleSpecs.size(); ++i) {
    auto* entry = elements_.Element<UIListItem>(("Car" + std::to_string(i)).c_str(), "car_entry", &list->transform());
    // The entry's looks tint its picture and texts; its backing keeps its own colour.
    entry->drawsFace = false;
    list->AddItem(*entry);
    Flat(entry->gameObject(), "Backing", layout_.screen.Element("car_entry"), layout_.looks.entry);
    Transform* e = &entry->transform();
    auto* picture = elements_.Element<PackedSprite>("CarIcon", "car_icon", e);
    // The sheet has not been drawn yet, but its cell rectangles are already fixed, so the sprite
    // can be pointed at its part now and the picture appears later. With 6 columns of 192 by 112
    // pixels, entry 7 lies in column 1 of row 1, and its corner is (192, 112).
    pictures.ShowOn(*picture, static_cast<int>(i));
    SpriteText* name = elements_.Label("CarName", "car_name", e, registry.vehicleSpecs[i].realVehicleName);
    name->minScale = 0.6f;  // long names shrink to fit the entry
    BuildLock(e);
  }
}

// The overlay's own (faceless, opaque) sprite carries its veil and currency icons, so
// they keep their full strength over the entry's see-through face.
void VehicleListBuilder::BuildLock(Transform* entry) {
  GameObject* lock = elements_.Group("Lock", entry);
  lock->AddComponent<PackedSprite>()->drawsFace = false;
  Flat(*lock, "Veil", layout_.screen.Element("lock_veil"), layout_.looks.veil);
  // The amount label is made without a text, because the price is not looked up here. Both
  // currency icons below use the same lock_currency rectangle, so they overlap while both are
  // active.
  elements_.Label("LockAmount", "lock_amount", &lock->transform());
  Currency("CoinIcon", "coin", &lock->transform());
  Currency("DiamondIcon", "diamond", &lock->transform());
}

GameObject* VehicleListBuilder::Currency(const char* name, std::string_view icon, Transform* lock) {
  const RaceHudLayout::Rect& r = layout_.screen.Element("lock_currency");
  GameObject* holder = elements_.Group(name, lock, {r.x, r.y, 0});
  auto* picture = holder->AddComponent<SpriteIcon>();
  // The icon is scaled by the rectangle's height alone; its width plays no part.
  picture->size = r.height;
  // An icon name that is not found leaves the holder in place with no shapes, so the object can
  // still be looked up by its name.
  if (const auto* shapes = icons_.Find(icon)) picture->shapes = *shapes;
  return holder;
}

void VehicleListBuilder::BuildStats() {
  auto* panel = elements_.Element<PackedSprite>("VehicleStatsPanel", "stats_panel", parts_.statsFrame);
  panel->color = layout_.looks.panel;
  Transform* p = &panel->transform();
  // The component sits on the panel itself and is filled with its label and four rows before the
  // garage manager receives it, so the manager never holds a half-filled view.
  auto* stats = panel->gameObject().AddComponent<VehicleStatsGui>();
  stats->vehicleType = elements_.Label("VehicleType", "stats_type", p);
  stats->maxSpeedStat = StatRow("MaxSpeedStat", "Top speed", 0, p);
  stats->accelerationStat = StatRow("AccelerationStat", "Acceleration", 1, p);
  stats->stabilityStat = StatRow("StabilityStat", "Stability", 2, p);
  stats->tiltSpeedStat = StatRow("TiltSpeedStat", "Tilt speed", 3, p);
  parts_.manager.vehicleStatsGui = stats;
}

VehicleStatItemGui* VehicleListBuilder::StatRow(const char* name, const char* caption, int row, Transform* panel) {
  // Rows count downwards from statRowsTop. With a top of 34 and a spacing of 38, rows 0 to 3 lie
  // at 34, -4, -42 and -80.
  const float y = layout_.statRowsTop - layout_.statRowSpacing * static_cast<float>(row);
  GameObject* frame = elements_.Group(name, panel, {0, y, 0});
  Transform* f = &frame->transform();
  SpriteText* label = elements_.Label("StatName", "stat_name", f, caption);
  label->alignment = SpriteText::ALIGNMENT::LEFT;
  label->minScale = 0.7f;  // a boxed label: aligned in its box, and a long name shrinks
  auto* item = frame->AddComponent<VehicleStatItemGui>();
  item->levelText = elements_.Label("LevelText", "stat_level", f);
  // The track hangs on the row, but the low, medium and high bars hang on the track, so moving the
  // track takes them along and their rectangles must be laid out with the track as their parent.
  Transform* track = &Bar("StatTrack", "stat_track", f, layout_.looks.track)->transform();
  item->lowImage = &Bar("LowImage", "stat_low", track, layout_.looks.low)->gameObject();
  item->medImage = &Bar("MedImage", "stat_med", track, layout_.looks.med)->gameObject();
  item->highImage = &Bar("HighImage", "stat_high", track, layout_.looks.high)->gameObject();
  return item;
}

// The bars grow from the track's left end: each is placed by its own rectangle.
PackedSprite* VehicleListBuilder::Bar(const char* name, std::string_view key, Transform* row, Color colour) {
  auto* bar = elements_.Element<PackedSprite>(name, key, row);
  bar->color = colour;
  return bar;
}

}  // namespace

ContentLoad<VehicleListLayout> VehicleListLayout::Load(const fs::path& file) {
  VehicleListLayout layout;
  // The callback writes through a reference into the same layout that receives the screen
  // rectangles further down, so one pass over the file fills both halves.
  const auto readSections = [&layout](ContentObject& root) {
    ContentObject list = root.Object("list");
    layout.spacing = list.Float("spacing", 0, 200);
    layout.statRowSpacing = list.Float("stat_row_spacing", 0, 200);
    layout.statRowsTop = list.Float("stat_rows_top", -500, 500);
    list.Finish();
    layout.icons = ReadIconShot(root.Object("icons"));
    layout.looks = ReadLooks(root.Object("looks"));
  };
  auto screen = LoadGuiLayout(file, kElements, readSections);
  // A failed load hands back a fresh default layout with the error, so sections that were read
  // before the failure do not leak out.
  if (!screen.ok()) return {VehicleListLayout{}, screen.error};
  layout.screen = std::move(screen.value);
  return {std::move(layout), {}};
}

fs::path VehicleListLayout::File(const fs::path& contentDir) { return contentDir / "garage" / "vehicle_list.json"; }

// Checks both files and the registry before it creates anything, so a failure leaves no half-built
// list behind. The vehicle registry must exist before this call.
bool BuildVehicleList(GarageSceneParts& parts) {
  const auto layout = VehicleListLayout::Load(VehicleListLayout::File(parts.contentDir));
  const auto icons = HudIcons::Load(HudIcons::File(parts.contentDir));
  const VehicleReference* registry = VehicleReference::Instance();
  // The layout's error is looked at first and ends the function, so when both files fail just that
  // one is logged.
  for (const std::string* error : {&layout.error, &icons.error}) {
    if (!error->empty()) {
      Debug::LogError("vehicle list: " + *error);
      return false;
    }
  }
  if (!registry) {
    Debug::LogError("vehicle list: no vehicle registry");
    return false;
  }
  VehicleListBuilder builder(layout.value, parts, icons.value);
  builder.BuildEntries(*registry);
  builder.BuildStats();
  return true;
}
