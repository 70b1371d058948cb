// Builds the loading screen into the garage scene.
#include "scenes/LoadingScreenBuilder.h"

#include <array>
#include <string_view>

#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"

using namespace platform;

namespace {

// BuildLoadingScreen places its four widgets by these keys, so both places and the content must
// agree on them.
constexpr std::array<std::string_view, 4> kElements = {"loading_screen", "loading_picture", "loading_title",
                                                       "loading_text"};

}  // namespace

// The shade is read in the callback and the layout is stored afterwards; if either step reports an
// error through LoadGuiLayout, the caller gets empty content and the message.
ContentLoad<LoadingScreenContent> LoadingScreenContent::Load(const std::filesystem::path& file) {
  LoadingScreenContent content;
  const auto layout = LoadGuiLayout(file, kElements, [&content](ContentObject& root) {
    ContentObject looks = root.Object("looks");
    content.shade = looks.Colour("shade");
    looks.Finish();
  });
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

std::filesystem::path LoadingScreenContent::File(const std::filesystem::path& contentDir) {
  return contentDir / "garage" / "loading_screen.json";
}

// Returns false before creating any object when the content cannot be loaded, leaving the
// manager's loading fields as they were.
bool BuildLoadingScreen(GarageSceneParts& parts) {
  const auto content = LoadingScreenContent::Load(LoadingScreenContent::File(parts.contentDir));
  if (!content.ok()) {
    Debug::LogError("garage scene: " + content.error);
    return false;
  }
  HudElements elements(content.value.layout, parts.sounds);
  GarageManager& manager = parts.manager;
  // The picture, title and text line all hang under this shade, so switching this one object on or
  // off covers the whole screen.
  auto* screen = elements.Element<PackedSprite>("LoadingScreen", "loading_screen", parts.overlays);
  screen->color = content.value.shade;
  screen->gameObject().AddComponent<UIModalLayer>();
  Transform* s = &screen->transform();
  auto* picture = elements.Element<PackedSprite>("LoadingPicture", "loading_picture", s);
  manager.loadingPicture = picture;
  // The title is created without text and the picture without a texture; both are handed to the
  // manager because they depend on the level being loaded, while the "Loading..." line is fixed.
  manager.loadingTitle = elements.Label("LoadingTitle", "loading_title", s);
  elements.Label("LoadingText", "loading_text", s, "Loading...");
  // The screen starts hidden, and the manager keeps the object so that it can be shown later.
  screen->gameObject().SetActive(false);
  manager.loadingScreen = &screen->gameObject();
  return true;
}
