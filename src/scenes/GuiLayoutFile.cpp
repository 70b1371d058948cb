/*
 * Turns a strict JSON layout file into a RaceHudLayout by handing LoadContentFile a reader that
 * takes the version, text size and named rectangles, then lets the caller read its own sections.
 */
#include "scenes/GuiLayoutFile.h"

#include <string>

namespace {

constexpr int kFormatVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxDepth = 6;

}  // namespace

ContentLoad<RaceHudLayout> LoadGuiLayout(const std::filesystem::path& file, std::span<const std::string_view> elements,
                                         const GuiLayoutSections& readSections) {
  const auto read = [&](ContentObject& root, RaceHudLayout& layout, ContentErrors&) {
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    layout.textSize = root.Float("text_size", 4, 200);
    ContentObject rects = root.Object("elements");
    for (std::string_view name : elements) {
      layout.elements.emplace_back(std::string(name), RaceHudLayout::ReadRect(rects.Object(name)));
    }
    rects.Finish();
    // Screens without further sections pass an empty function, and calling an empty std::function
    // would throw.
    if (readSections) readSections(root);
  };
  return LoadContentFile<RaceHudLayout>(file, kMaxFileBytes, kMaxDepth, read);
}
