/*
 * Reads module files into plain items and builds them into templates of game objects. In a file
 * the terrain is read before the items, whose positions are checked against its end, and the first
 * error stops the item list. Building runs inside template factories, where a ModuleAssembler
 * places each item under the module's root and records some of them in the root's ObjectReference.
 * LoadModuleSequence joins both halves for a list of names; BuildLevelParts takes the resulting
 * templates and sets up the pool, the bridge and bark resources and the splash.
 */
#include "scenes/TrackModuleBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/layers.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "race/GameManager.h"
#include "race/ItemSpawnRandomizer.h"
#include "race/ItemTrigger.h"
#include "race/ObjectPool.h"
#include "race/ObjectReference.h"
#include "race/TerrainModifier.h"
#include "race/TrackBlocking.h"
#include "scenes/ContentJson.h"
#include "scenes/ItemLooks.h"
#include "scenes/TerrainStrip.h"

namespace fs = std::filesystem;
using namespace platform;
using Kind = ModuleItem::Kind;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 4;  // root > items > [i] > field
constexpr std::size_t kMaxItems = 200;
constexpr int kMaxCoinsPerPattern = 50;
constexpr float kMaxItemHeight = 50;   // metres above the surface
constexpr float kMaxLevelY = 500;      // metres, absolute heights of water and bridges

// The words a file may use as "tag". A new Kind needs an entry here as well as a case in
// ReadFields and in ModuleAssembler::Add.
constexpr std::array<std::pair<std::string_view, Kind>, 10> kTags = {{
    {"coin", Kind::Coin}, {"diamond", Kind::Diamond}, {"gas", Kind::Gas}, {"drum", Kind::Drum},
    {"stopper", Kind::Stopper}, {"water", Kind::Water}, {"finish", Kind::Finish}, {"bridge", Kind::Bridge},
    {"bark", Kind::Bark}, {"end", Kind::End},
}};

// --- reading ---

std::optional<Kind> KindOf(std::string_view tag) {
  const auto it = std::find_if(kTags.begin(), kTags.end(), [&](const auto& entry) { return entry.first == tag; });
  return it == kTags.end() ? std::nullopt : std::optional<Kind>(it->second);
}

ModuleItem::Pattern ReadPattern(ContentObject& item) {
  const std::string pattern = item.Identifier("pattern");
  if (pattern == "arc") return ModuleItem::Pattern::Arc;
  if (pattern == "block") return ModuleItem::Pattern::Block;
  // A failed read passes this check, so its result is not also judged as a wrong pattern.
  item.Require(pattern == "line" || item.failed(), "pattern", "must be one of line, arc, block");
  return ModuleItem::Pattern::Line;
}

void ReadCoins(ContentObject& item, ModuleItem& coin) {
  // The range alone would let 2 or 7 through, so the next check narrows it to the three coin
  // values.
  coin.value = item.Int("value", 1, 10);
  item.Require(coin.value == 1 || coin.value == 5 || coin.value == 10, "value", "must be 1, 5 or 10");
  coin.pattern = ReadPattern(item);
  coin.count = item.Int("count", 1, kMaxCoinsPerPattern);
  coin.spacing = item.Float("spacing", 0.5f, 10);
  coin.height = item.Float("height", 0, kMaxItemHeight);
  // rise and rows are read only for the pattern that uses them; otherwise they keep 0 and 1, which
  // lets AddCoins use the same loops for all three patterns.
  if (coin.pattern == ModuleItem::Pattern::Arc) coin.rise = item.Float("rise", -kMaxItemHeight, kMaxItemHeight);
  if (coin.pattern == ModuleItem::Pattern::Block) coin.rows = item.Int("rows", 1, 5);
}

// Reads the fields that belong to the item's kind; the others keep the defaults of ModuleItem.
// moduleLength caps a length on its own; ReadItems checks position and length together afterwards.
void ReadFields(ContentObject& item, ModuleItem& out, float moduleLength) {
  switch (out.kind) {
    case Kind::Coin: ReadCoins(item, out); break;
    case Kind::Diamond:
      out.height = item.Float("height", 0, kMaxItemHeight);
      out.chance = item.Int("chance", 0, 100);
      break;
    case Kind::Gas: out.height = item.Float("height", 0, kMaxItemHeight); break;
    case Kind::Bark: out.height = item.Float("height", -kMaxItemHeight, kMaxItemHeight); break;
    case Kind::Stopper:
      out.length = item.Float("length", 0.5f, moduleLength);
      out.factor = item.Float("grip", 0, 1);
      out.tilt = item.Float("tilt", 0, 10000);
      break;
    case Kind::Water:
      out.name = item.Name("name");
      item.Require(item.failed() || out.name == "waterTop" || out.name == "waterMiddle", "name",
                   "a water surface is named waterTop or waterMiddle (is " + out.name + ")");
      out.length = item.Float("length", 0.5f, moduleLength);
      // Goes into height like the other kinds' values, but as an absolute y, so AddWater and
      // AddBridge must not add the ground's height to it.
      out.height = item.Float("y", -kMaxLevelY, kMaxLevelY);
      out.depth = item.Float("depth", 0.1f, 100);
      break;
    case Kind::Bridge:
      out.length = item.Float("length", 0.5f, moduleLength);
      out.height = item.Float("y", -kMaxLevelY, kMaxLevelY);
      break;
    case Kind::Drum:
    case Kind::Finish:
    case Kind::End: break;
  }
}

// Where the item stops along z. Coins count the gaps between them: 5 coins 1.5 m apart from z = 10
// end at 10 + 1.5 * 4 = 16. Kinds that read no length keep 0 and end where they start.
float ItemEndZ(const ModuleItem& item) {
  if (item.kind == Kind::Coin) return item.z + item.spacing * static_cast<float>(item.count - 1);
  return item.z + item.length;
}

// Refuses a second fuel can, bridge or end marker, naming the first.
void CheckSingles(ContentObject& item, const ModuleItem& read, std::size_t index, std::array<int, 3>& firstOf) {
  // The order here fixes the slots of firstOf, and ReadItems looks in slot 2 for the end marker. A
  // slot holds the index of the first such item, or -1 while there is none.
  static constexpr std::array<std::pair<Kind, std::string_view>, 3> kSingles = {{
      {Kind::Gas, "at most one gas can"}, {Kind::Bridge, "at most one bridge"}, {Kind::End, "exactly one end marker"}}};
  for (std::size_t s = 0; s < kSingles.size(); ++s) {
    if (read.kind != kSingles[s].first) continue;
    item.Require(firstOf[s] < 0, "tag",
                 "a module holds " + std::string(kSingles[s].second) + " (items[" + std::to_string(firstOf[s]) +
                     "] is the first)");
    if (firstOf[s] < 0) firstOf[s] = static_cast<int>(index);
  }
}

// Reads the list in file order and stops at the first error, so the result is complete only if
// `errors` has not failed.
std::vector<ModuleItem> ReadItems(ContentObject& root, const TrackProfile& terrain, ContentErrors& errors) {
  std::vector<ModuleItem> items;
  std::array<int, 3> firstOf{-1, -1, -1};
  std::vector<ContentObject> list = root.List("items", 1, kMaxItems);
  for (std::size_t i = 0; i < list.size() && !errors.failed(); ++i) {
    ContentObject& item = list[i];
    const std::string tag = item.Identifier("tag");
    const std::optional<Kind> kind = KindOf(tag);
    item.Require(kind.has_value() || errors.failed(), "tag", "unknown item tag \"" + tag + "\"");
    // kind is empty for an unknown tag, so this exit must come before it is dereferenced.
    if (errors.failed()) break;
    ModuleItem read;
    read.kind = *kind;
    read.z = item.Float("z", 0, terrain.endZ());
    ReadFields(item, read, terrain.endZ());
    // In a module of 100 m, z = 90 and a length of 20 each pass their own range, but the item
    // would end at 110 and is refused.
    item.Require(errors.failed() || ItemEndZ(read) <= terrain.endZ(), "z", "the item reaches beyond the module's end");
    CheckSingles(item, read, i, firstOf);
    item.Finish();
    items.push_back(read);
  }
  root.Require(errors.failed() || firstOf[2] >= 0, "items", "no end marker (an item with tag \"end\")");
  return items;
}

}  // namespace

ContentLoad<TrackModuleContent> TrackModuleContent::Load(const fs::path& file) {
  const auto read = [&file](ContentObject& root, TrackModuleContent& module, ContentErrors& errors) {
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    module.name = root.Identifier("name");
    // The pool knows a module by this name: two files must never share one.
    root.Require(errors.failed() || module.name == file.stem().string(), "name", "must be the file's name");
    module.terrain.name = module.name;
    ContentObject terrainSection = root.Object("terrain");
    TrackProfile::ReadTerrain(terrainSection, module.terrain, errors);
    // ReadTerrain also accepts a start below 0, but items count z from 0 and use endZ() as the
    // module's length, so a module must start exactly there.
    terrainSection.Require(errors.failed() || module.terrain.points.front().x == 0, "startZ", "a module starts at z = 0");
    terrainSection.Finish();
    if (!errors.failed()) module.items = ReadItems(root, module.terrain, errors);
  };
  return LoadContentFile<TrackModuleContent>(file, kMaxFileBytes, kMaxDepth, read);
}

fs::path TrackModuleContent::File(std::string_view name, const fs::path& contentDir) {
  return contentDir / "modules" / (std::string(name) + ".json");
}

// --- building ---

namespace {

constexpr Vec3 kPickupBox{0.8f, 0.8f, 0.8f};  // trigger size of coins, diamonds and cans, metres
constexpr float kFinishHeight = 12;           // metres of the finish line's trigger
constexpr float kStopperHeight = 3;

// `at` is in the parent's space, so what is placed here moves along with its module.
GameObject* Child(Transform& parent, std::string name, Vec3 at) {
  GameObject* object = GameObject::Create(std::move(name));
  object->transform().SetParent(&parent, false);
  object->transform().SetLocalPosition(at);
  return object;
}

BoxCollider* Box(GameObject& object, Vec3 size, bool trigger) {
  auto* box = object.AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

GameObject* Pickup(Transform& parent, std::string name, const char* tag, Vec3 at) {
  GameObject* item = Child(parent, std::move(name), at);
  item->SetTag(tag);
  Box(*item, kPickupBox, true);
  return item;
}

class ModuleAssembler {
 public:
  // Keeps references only, so all four arguments must outlive the assembler; MakeModuleTemplate
  // uses one within a single factory call.
  ModuleAssembler(const TrackModuleContent& content, GameObject& root, ObjectReference& descriptor,
                  const ItemLooks& looks)
      : content_(content), root_(root.transform()), ref_(descriptor), looks_(looks) {}

  // Drums, stoppers and the finish line exist only as children of the root; the other kinds are
  // also entered in the ObjectReference.
  void Add(const ModuleItem& item) {
    switch (item.kind) {
      case Kind::Coin: AddCoins(item); break;
      case Kind::Diamond: AddDiamond(item); break;
      case Kind::Gas: AddGas(item); break;
      case Kind::Drum: AddDrum(item); break;
      case Kind::Stopper: AddStopper(item); break;
      case Kind::Water: AddWater(item); break;
      case Kind::Finish: AddFinish(item); break;
      case Kind::Bridge: AddBridge(item); break;
      case Kind::Bark: ref_.barks.emplace_back(Child(root_, "bark", Surface(item.z, item.height))); break;
      case Kind::End: ref_.modulEnd = Child(root_, std::string(GameManager::kModuleEndName), Surface(item.z, 0)); break;
    }
  }

 private:
  // A point in the middle of the track, `above` metres over the ground at z. Where a wall stands
  // at z, HeightAt gives its upper edge, so the item sits on the higher side.
  Vec3 Surface(float z, float above) const { return {0, content_.terrain.HeightAt(z) + above, z}; }

  // Each coin takes the ground's height at its own z, so a row follows the hills. Rows of a block
  // are stacked by the same spacing: height 1 and spacing 1.5 give rows at 1, 2.5 and 4.
  void AddCoins(const ModuleItem& item) {
    const std::string name = "item_coin_" + std::to_string(item.value) + "pts";
    for (int row = 0; row < item.rows; ++row) {
      for (int i = 0; i < item.count; ++i) {
        const float z = item.z + item.spacing * static_cast<float>(i);
        float above = item.height + item.spacing * static_cast<float>(row);
        // Half a sine wave over the row: 5 coins with a rise of 2 are lifted by 0, 1.41, 2, 1.41
        // and 0. A single coin is left out, since count - 1 would divide by zero.
        if (item.pattern == ModuleItem::Pattern::Arc && item.count > 1) {
          above += item.rise * std::sin(mathf::kPi * static_cast<float>(i) / static_cast<float>(item.count - 1));
        }
        GameObject* coin = Pickup(root_, name, "Coin", Surface(z, above));
        coin->transform().SetLocalEulerAngles({90, 90, 0});  // the face turns to the side camera as it spins
        DressCoin(*coin, item.value, looks_);
        ref_.coins.emplace_back(coin);
      }
    }
  }

  void AddDiamond(const ModuleItem& item) {
    GameObject* diamond = Pickup(root_, "diamond", "Diamond", Surface(item.z, item.height));
    DressDiamond(*diamond, looks_);
    // The diamond is part of each copy built; its chance is handed to the component and not rolled
    // here.
    diamond->AddComponent<ItemSpawnRandomizer>()->spawnPercentage = item.chance;
    ref_.diamonds.emplace_back(diamond);
  }

  void AddGas(const ModuleItem& item) {
    GameObject* can = Pickup(root_, "gas_can", "Gas", Surface(item.z, item.height));
    DressGasCan(*can, looks_);
    ref_.gas = can;
  }

  void AddDrum(const ModuleItem& item) {
    // Half the box's height of 1 m, so the drum stands on the surface. Unlike the pickups'
    // triggers, its box is solid.
    GameObject* drum = Child(root_, "drum", Surface(item.z, 0.5f));
    drum->SetTag("Drum");
    constexpr Vec3 kDrumSize{0.8f, 1, 0.8f};
    Box(*drum, kDrumSize, false);
    DressDrum(*drum, kDrumSize, looks_);
  }

  void AddStopper(const ModuleItem& item) {
    // The zone is placed by its middle, at the ground height found there. Its box does not follow
    // a slope, only the ground points for the look do.
    const float mid = item.z + item.length / 2;
    GameObject* zone = Child(root_, "stopper", Surface(mid, kStopperHeight / 2));
    zone->SetTag("Stopper");
    Box(*zone, {content_.terrain.width, kStopperHeight, item.length}, true);
    auto* modifier = zone->AddComponent<TerrainModifier>();
    modifier->tractionReduceFactor = item.factor;
    modifier->forcedTiltPower = item.tilt;
    std::vector<Vec3> ground;
    const Vec3 centre = zone->transform().localPosition();
    // Samples the ground each metre and once more at the exact end: z = 10 with a length of 2.5
    // gives 10, 11, 12 and 12.5. The points are relative to the zone's centre, so on flat ground
    // their y is -1.5.
    for (float z = item.z;; z = std::min(z + 1, item.z + item.length)) {
      ground.push_back(Surface(z, 0) - centre);
      if (z >= item.z + item.length) break;
    }
    DressStopper(*zone, ground, content_.terrain.width, looks_);
  }

  void AddWater(const ModuleItem& item) {
    // height is the water's top while the box is centred, so it sinks by half the depth: y = -2
    // and a depth of 3 give a centre at -3.5 and a bottom at -5.
    const Vec3 at{0, item.height - item.depth / 2, item.z + item.length / 2};
    GameObject* water = Child(root_, item.name, at);
    water->SetLayer(LayerMask::Water);
    // The trigger reaches 1 m beyond the terrain on each side, unlike the drawn water.
    const Vec3 size{content_.terrain.width + 2, item.depth, item.length};
    ref_.waterColliders.emplace_back(Box(*water, size, true));
    // Drawn well inside the ground's side faces, which hide it wherever the ground is
    // higher; the inset outweighs the pull towards the camera translucent faces get.
    constexpr float kInsetEachSide = 0.25f;
    DressWater(*water, {content_.terrain.width - 2 * kInsetEachSide, size.y, size.z}, looks_);
  }

  void AddFinish(const ModuleItem& item) {
    // Centred 6 m up so that the trigger stands on the ground; the look is moved down by the same
    // 6 m to start at the surface.
    GameObject* line = Child(root_, "FinishLine", Surface(item.z, kFinishHeight / 2));
    Box(*line, {content_.terrain.width, kFinishHeight, 0.5f}, true);
    DressFinish(*Child(line->transform(), "FinishLook", {0, -kFinishHeight / 2, 0}), content_.terrain.width, looks_);
  }

  void AddBridge(const ModuleItem& item) {
    GameObject* placeholder = Child(root_, "bridge", {0, item.height, item.z + item.length / 2});
    // The deck is 1 m long, so this scale stretches it to the full length: z = 20 and a length of
    // 8 centre it at 24 and cover 20 to 28.
    placeholder->transform().SetLocalScale({1, 1, item.length});
    ref_.bridge = placeholder;
  }

  const TrackModuleContent& content_;
  Transform& root_;
  ObjectReference& ref_;
  const ItemLooks& looks_;
};

// A deck one metre long (scaled by its placeholder), its top at the placeholder.
TemplateRef MakeBridgeResource(float width, const ItemLooks& looks) {
  // width is copied, but looks is kept by reference, here and in the bark factory, so it must
  // outlive both templates.
  return MakeTemplate("bridge", [width, &looks] {
    GameObject* deck = GameObject::Create("bridge");
    const Vec3 size{width, 0.3f, 1};
    Box(*deck, size, false)->SetCenter({0, -size.y / 2, 0});
    DressBridgeDeck(*deck, size, looks);
    return deck;
  });
}

// A fallen log lying across the track, on the layer "Bark" (water does not touch it).
TemplateRef MakeBarkResource(float width, const ItemLooks& looks) {
  return MakeTemplate("05_bark", [width, &looks] {
    GameObject* log = GameObject::Create("05_bark");
    log->SetLayer(LayerMask::Bark);
    constexpr float kThickness = 0.35f;
    Box(*log, {width, kThickness, kThickness}, false);
    DressBark(*log, width, kThickness, looks);
    return log;
  });
}

// An invisible wall just behind the origin of the oldest laid module.
TemplateRef MakeTrackBlockingTemplate() {
  return MakeTemplate(std::string(TrackBlocking::kTemplateName), [] {
    GameObject* root = GameObject::Create(std::string(TrackBlocking::kTemplateName));
    root->AddComponent<TrackBlocking>();
    // Position and size together put the wall from y = -10 to 30 and from z = -1 to 0, so its
    // front face is flush with the origin.
    GameObject* wall = Child(root->transform(), "wall", {0, 10, -0.5f});
    Box(*wall, {10, 40, 1}, false);
    return root;
  });
}

// Its look comes with the race's effect looks (the system is named "spray").
void BuildWaterSplash() {
  GameObject* splash = GameObject::Create(std::string(ItemTrigger::kWaterSplashName));
  GameObject* spray = Child(splash->transform(), "spray", Vec3::zero());
  spray->transform().SetLocalEulerAngles({-90, 0, 0});  // thrown up, not along the track
  auto* particles = spray->AddComponent<ParticleSystem>();
  particles->playOnAwake = false;
  particles->loop = false;
}

}  // namespace

TemplateRef MakeModuleTemplate(const TrackModuleContent& module, const ItemLooks& looks) {
  // The factory shares ownership of this copy, so the caller's module may go away while the
  // template is still in use.
  auto shared = std::make_shared<const TrackModuleContent>(module);
  return MakeTemplate(module.name, [shared, &looks] {
    GameObject* root = GameObject::Create(shared->name);
    MakeTerrainStrip(shared->terrain, &root->transform());
    auto* descriptor = root->AddComponent<ObjectReference>();
    descriptor->isRotated = false;
    ModuleAssembler assembler(*shared, *root, *descriptor, looks);
    for (const ModuleItem& item : shared->items) assembler.Add(item);
    return root;
  });
}

// All or nothing: the first module that fails ends the load, and its error comes back with an
// empty list.
ContentLoad<std::vector<TemplateRef>> LoadModuleSequence(const std::vector<std::string>& names, const fs::path& contentDir) {
  ContentLoad<std::vector<TemplateRef>> result;
  // Repeats share one template: the names a, b, a read two files and return three entries, of
  // which the first and third are the same.
  std::vector<std::pair<std::string, TemplateRef>> loaded;  // by the name asked for
  for (const std::string& name : names) {
    auto known = std::find_if(loaded.begin(), loaded.end(), [&](const auto& entry) { return entry.first == name; });
    if (known == loaded.end()) {
      const auto module = TrackModuleContent::Load(TrackModuleContent::File(name, contentDir));
      if (!module.ok()) return {{}, module.error};
      loaded.emplace_back(name, MakeModuleTemplate(module.value, ItemLooks::Shared(contentDir)));
      // emplace_back may move the vector's storage and so invalidate the old iterator; it has to
      // be taken anew.
      known = loaded.end() - 1;
    }
    result.value.push_back(known->second);
  }
  return result;
}

namespace {

// Copies of `name` alive at once at most: a lay takes the new module before the oldest
// of the three laid ones is parked, so any four neighbours of the sequence may coexist.
// Buffering that many up front means the race never builds a module mid-run.
int CopiesNeeded(const std::vector<TemplateRef>& modul, const std::string& name) {
  constexpr std::size_t kAliveAtOnce = 4;
  int most = 0;
  // Looks at each run of up to four neighbours ending at `last` and keeps the highest count. In A
  // B A A C the run A B A A holds three A, so A needs 3 copies.
  for (std::size_t last = 0; last < modul.size(); ++last) {
    // The indices are unsigned, so the test keeps the subtraction from wrapping below 0. For last
    // = 1 the run starts at 0, for last = 5 at 2.
    const std::size_t first = last + 1 >= kAliveAtOnce ? last + 1 - kAliveAtOnce : 0;
    const auto count = std::count_if(modul.begin() + static_cast<std::ptrdiff_t>(first),
                                     modul.begin() + static_cast<std::ptrdiff_t>(last + 1),
                                     [&](const TemplateRef& t) { return t && t->name() == name; });
    most = std::max(most, static_cast<int>(count));
  }
  return most;
}

}  // namespace

void BuildLevelParts(const std::vector<TemplateRef>& modul, const fs::path& contentDir) {
  constexpr float kTrackWidth = 4;  // metres across x of bridges and bark pieces
  const ItemLooks& looks = ItemLooks::Shared(contentDir);
  Resources::Register(std::string(ObjectReference::kBridgeResource), MakeBridgeResource(kTrackWidth, looks));
  Resources::Register(std::string(ObjectReference::kBarkResource), MakeBarkResource(kTrackWidth, looks));
  // The pool's two lists are parallel: an amount belongs to the template at the same index, so
  // both must be pushed together.
  auto* pool = GameObject::Create("LevelPool")->AddComponent<ObjectPool>();
  for (const TemplateRef& module : modul) {
    // A repeated module enters the pool once, at its first place; CopiesNeeded accounts for its
    // repeats.
    const bool known = std::any_of(pool->objectTemplates.begin(), pool->objectTemplates.end(),
                                   [&](const TemplateRef& t) { return t->name() == module->name(); });
    if (module && !known) {
      pool->objectTemplates.push_back(module);
      pool->amountToBuffer.push_back(CopiesNeeded(modul, module->name()));
    }
  }
  pool->objectTemplates.push_back(MakeTrackBlockingTemplate());
  pool->amountToBuffer.push_back(1);
  BuildWaterSplash();
}
