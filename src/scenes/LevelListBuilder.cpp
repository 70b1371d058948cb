// Builds the level list's entries into the garage scene.
#include "scenes/LevelListBuilder.h"

#include <array>
#include <string_view>

#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"
#include "scenes/WorldScene.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// BuildEntry asks for its widgets by these same three keys, so renaming one means changing it
// here, there and in the levels.json layout together.
constexpr std::array<std::string_view, 3> kElements = {"level_entry", "level_icon", "level_title"};
constexpr std::size_t kMaxTitleBytes = 40;

// Runs as the callback inside LoadGuiLayout and writes straight into the content that Load is
// building. The titles list is asked for with kWorldCount as both bounds, because BuildLevelList
// later indexes titles by level without checking the size.
void ReadSections(ContentObject& root, LevelListContent& content) {
  content.itemSpacing = root.Float("item_spacing", 0, 400);
  for (ContentObject& entry : root.List("titles", kWorldCount, kWorldCount)) {
    content.titles.push_back(entry.Text("title", 1, kMaxTitleBytes));
    entry.Finish();
  }
  content.picture = LevelPictureFraming::Read(root.Object("picture"));
}

}  // namespace

// The callback may have filled part of the content before the layout fails, so the error path
// returns an empty LevelListContent beside the message instead of the half-read one.
ContentLoad<LevelListContent> LevelListContent::Load(const fs::path& file) {
  LevelListContent content;
  const auto layout = LoadGuiLayout(file, kElements, [&content](ContentObject& root) { ReadSections(root, content); });
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

fs::path LevelListContent::File(const fs::path& contentDir) { return contentDir / "garage" / "levels.json"; }

namespace {

// The level counts from zero but everything named or shown counts from one: level 0 becomes the
// object "Level1" with a title starting "1  ".
UIListItem* BuildEntry(HudElements& elements, int level, const std::string& title, const TextureRef& picture,
                       UIScrollList& list) {
  const std::string name = "Level" + std::to_string(level + 1);
  auto* entry = elements.Element<UIListItem>(name.c_str(), "level_entry", &list.transform());
  entry->color = Color::clear();  // the picture and the title are the entry's face
  auto* icon = elements.Element<UIButton>("LevelIcon", "level_icon", &entry->transform());
  icon->SetTexture(picture);
  icon->hitBoxEnabled = false;  // taps go to the entry
  elements.Label("LevelTitle", "level_title", &entry->transform(), std::to_string(level + 1) + "  " + title);
  list.AddItem(*entry);
  return entry;
}

}  // namespace

bool BuildLevelList(GarageSceneParts& parts) {
  const auto content = LevelListContent::Load(LevelListContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  GarageManager& manager = parts.manager;
  UIScrollList* list = manager.ListLevels.get();
  if (!list) {
    Debug::LogError("garage scene: no level list to fill");
    return false;
  }
  list->itemSpacing = content.value.itemSpacing;
  // The textures come back before they are drawn. Each entry is given its texture now, and the
  // picture is rendered into that same texture on a later frame. A world that fails to load still
  // yields a plain picture, so the vector has one element per level.
  const std::vector<TextureRef> pictures = RenderLevelPictures(content.value.picture, parts.contentDir);
  HudElements elements(content.value.layout, parts.sounds);
  for (int level = 0; level < kWorldCount; ++level) {
    const auto index = static_cast<std::size_t>(level);
    BuildEntry(elements, level, content.value.titles[index], pictures[index], *list);
  }
  manager.levelTitles = content.value.titles;
  return true;
}
