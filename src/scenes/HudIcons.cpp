/*
 * Loads icon drawings and their placements from JSON and hangs them on HUD objects found by name.
 * Load reads the icons first, so that each placement can be checked against them, and returns
 * either a complete set or an empty one with an error message. Attach then creates a holder object
 * for each matching target. DecorateRaceHud runs the two in order, so the named HUD objects must
 * exist before it is called.
 */
#include "scenes/HudIcons.h"

#include <algorithm>

#include "platform/gameobject.h"
#include "platform/log.h"
#include "scenes/ContentJson.h"
#include "scenes/ObjectsNamed.h"

namespace fs = std::filesystem;
using namespace platform;
using Shape = SpriteIcon::Shape;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 7;  // root > icons > [i] > shapes > [j] > points > [k] > x
constexpr float kUnit = 1;            // shapes stay within a little of the unit square
constexpr float kMaxGuiUnits = 2000;

Vec2 ReadPoint(ContentObject& point) { return {point.Float("x", -kUnit, kUnit), point.Float("y", -kUnit, kUnit)}; }

// The caller finishes the entry afterwards, so a key that the chosen kind does not read is still
// left over at that point. A polygon keeps the default kind of Shape; disc and arc share the
// centre and radius, and only an arc goes on to thickness and angles.
Shape ReadShape(ContentObject& entry) {
  Shape shape;
  const std::string kind = entry.Identifier("kind");
  shape.colour = entry.Colour("colour");
  if (kind == "polygon") {
    for (ContentObject& point : entry.List("points", 3, HudIcons::kMaxPoints)) {
      shape.points.push_back(ReadPoint(point));
      point.Finish();
    }
    return shape;
  }
  // The failed() test keeps an entry that is already in error from being blamed for its kind as
  // well.
  entry.Require(kind == "disc" || kind == "arc" || entry.failed(), "kind", "must be one of polygon, disc, arc");
  shape.centre = ReadPoint(entry);
  shape.radius = entry.Float("radius", 0.01f, kUnit);
  if (kind == "disc") {
    shape.kind = Shape::Kind::Disc;
    return shape;
  }
  shape.kind = Shape::Kind::Arc;
  shape.thickness = entry.Float("thickness", 0.01f, kUnit);
  shape.fromDegrees = entry.Float("from", -360, 360);
  shape.toDegrees = entry.Float("to", -360, 360);
  return shape;
}

HudIconPlacement ReadPlacement(ContentObject& entry) {
  HudIconPlacement placement;
  placement.object = entry.Name("object");
  placement.icon = entry.Identifier("icon");
  placement.x = entry.Float("x", -kMaxGuiUnits, kMaxGuiUnits);
  placement.y = entry.Float("y", -kMaxGuiUnits, kMaxGuiUnits);
  placement.size = entry.Float("size", 1, kMaxGuiUnits);
  return placement;
}

// The holder takes the target's layer, so the same camera shows both, and each holder gets its own
// copy of the shapes.
void Hang(GameObject& on, const HudIconPlacement& placement, const std::vector<Shape>& shapes) {
  GameObject* holder = GameObject::Create("Icon");
  holder->SetLayer(on.layer());
  holder->transform().SetParent(&on.transform(), false);
  holder->transform().SetLocalPosition({placement.x, placement.y, 0});
  auto* icon = holder->AddComponent<SpriteIcon>();
  icon->shapes = shapes;
  icon->size = placement.size;
}

}  // namespace

ContentLoad<HudIcons> HudIcons::Load(const fs::path& file) {
  ContentErrors errors(file.filename().string());
  ContentLoad<HudIcons> result;
  if (const auto parsed = ReadContentFile(file, kMaxFileBytes, kMaxDepth, errors)) {
    ContentObject root(*parsed, "", errors);
    HudIcons& read = result.value;
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    for (ContentObject& icon : root.List("icons", 1, kMaxIcons)) {
      std::string name = icon.Identifier("name");
      // The check runs before the icon is added, otherwise Find would meet the icon itself. Once
      // any error is recorded the test is passed over, because names read after a failure may not
      // be meaningful.
      icon.Require(errors.failed() || !read.Find(name), "name", "names " + name + " twice");
      std::vector<Shape> shapes;
      for (ContentObject& shape : icon.List("shapes", 1, kMaxShapes)) {
        shapes.push_back(ReadShape(shape));
        shape.Finish();
      }
      icon.Finish();
      read.icons.emplace_back(std::move(name), std::move(shapes));
    }
    for (ContentObject& entry : root.List("placements", 1, kMaxPlacements)) {
      HudIconPlacement placement = ReadPlacement(entry);
      entry.Require(errors.failed() || read.Find(placement.icon), "icon", "no icon is named " + placement.icon);
      entry.Finish();
      read.placements.push_back(std::move(placement));
    }
    root.Finish();
  }
  // Drops whatever was read before the error, so a caller that ignores ok() finds no icons and no
  // placements rather than half a file.
  if (errors.failed()) result = {HudIcons{}, errors.message()};
  return result;
}

fs::path HudIcons::File(const fs::path& contentDir) { return contentDir / "hud" / "race_icons.json"; }

// The pointer leads into the icons vector, so adding or removing icons can leave it dangling. An
// unknown name gives null.
const std::vector<Shape>* HudIcons::Find(std::string_view icon) const {
  const auto it = std::find_if(icons.begin(), icons.end(), [&](const auto& entry) { return entry.first == icon; });
  return it == icons.end() ? nullptr : &it->second;
}

int HudIcons::Attach() const {
  int hung = 0;
  for (const HudIconPlacement& placement : placements) {
    // Find is dereferenced without a test because Load accepts a placement only if its icon
    // exists. Code that fills a HudIcons by hand must keep the same rule.
    hung += ApplyToObjectsNamed(placement.object, NameMatch::Whole,
                                [&](GameObject& object) { Hang(object, placement, *Find(placement.icon)); });
  }
  return hung;
}

void DecorateRaceHud(const fs::path& contentDir) {
  const auto icons = HudIcons::Load(HudIcons::File(contentDir));
  if (!icons.ok()) return Debug::LogError("race HUD: " + icons.error);
  icons.value.Attach();
}
