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

constexpr std::array<std::string_view, 4> kElements = {"loading_screen", "loading_picture", "loading_title",
                                                       "loading_text"};

}  // namespace

bool BuildLoadingScreen(GarageSceneParts& parts) {
  Color shade;
  const auto layout = LoadGuiLayout(parts.contentDir / "garage" / "loading_screen.json", kElements,
                                    [&shade](ContentObject& root) {
                                      ContentObject looks = root.Object("looks");
                                      shade = looks.Colour("shade");
                                      looks.Finish();
                                    });
  if (!layout.ok()) {
    Debug::LogError("garage scene: " + layout.error);
    return false;
  }
  HudElements elements(layout.value, parts.sounds);
  GarageManager& manager = parts.manager;
  auto* screen = elements.Element<PackedSprite>("LoadingScreen", "loading_screen", parts.overlays);
  screen->color = shade;
  screen->gameObject().AddComponent<UIModalLayer>();
  Transform* s = &screen->transform();
  auto* picture = elements.Element<PackedSprite>("LoadingPicture", "loading_picture", s);
  manager.loadingPicture = picture;
  manager.loadingTitle = elements.Label("LoadingTitle", "loading_title", s);
  elements.Label("LoadingText", "loading_text", s, "Loading...");
  screen->gameObject().SetActive(false);
  manager.loadingScreen = &screen->gameObject();
  return true;
}
