/*
 * Locates the content folder by listing candidate places in order and taking the first that has a
 * vehicles subfolder. The search runs once, on the first call to ContentFolder or ContentProblem,
 * and both answer from that stored result, so later changes to the disk or environment go
 * unnoticed.
 */
#include "platform/content_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEnvironmentVariable = "TORVIQUE_CONTENT";

fs::path RunningBinary() {
  std::error_code failure;
  // On failure the path is empty, and ContentPlaces then leaves out both places relative to the
  // binary.
  fs::path binary = fs::read_symlink("/proc/self/exe", failure);
  return failure ? fs::path() : binary;
}

ContentSearch ProcessSearch() {
  const char* environment = std::getenv(kEnvironmentVariable);
  // getenv gives null for an unset variable, which a std::string can't be built from.
  return {RunningBinary(), fs::path(TORVIQUE_INSTALLED_CONTENT_DIR), environment ? environment : ""};
}

bool HoldsContent(const fs::path& folder) {
  std::error_code failure;
  // The error_code overload makes an unreadable folder count as no content instead of throwing.
  return fs::is_directory(folder / "vehicles", failure);
}

struct Lookup {
  std::vector<ContentPlace> places;
  std::optional<ContentPlace> found;
};

const Lookup& ProcessLookup() {
  static const Lookup lookup = [] {
    Lookup result;
    result.places = ContentPlaces(ProcessSearch());
    result.found = FindContent(result.places);
    if (result.found) Debug::Log("content: " + result.found->folder.string() + " (" + result.found->origin + ")");
    return result;
  }();
  return lookup;
}

}  // namespace

std::vector<ContentPlace> ContentPlaces(const ContentSearch& search) {
  std::vector<ContentPlace> places;
  if (!search.binary.empty()) {
    const fs::path binaryFolder = search.binary.parent_path();
    // For /opt/game/bin/app this gives /opt/game/share/torvique, and the next line gives
    // /opt/game/bin/share/torvique.
    places.push_back({(binaryFolder.parent_path() / "share" / "torvique").lexically_normal(), "next to the binary"});
    places.push_back({binaryFolder / "share" / "torvique", "the build folder's link to the source content"});
  }
  places.push_back({search.installed, "the installed location"});
  // Tried last, so the variable doesn't override an earlier place that holds content.
  if (!search.environment.empty()) places.push_back({fs::path(search.environment), kEnvironmentVariable});
  return places;
}

std::optional<ContentPlace> FindContent(const std::vector<ContentPlace>& places) {
  for (const ContentPlace& place : places) {
    if (HoldsContent(place.folder)) return place;
  }
  return std::nullopt;
}

const fs::path& ContentFolder() {
  static const fs::path none;
  const Lookup& lookup = ProcessLookup();
  // Both results are static, so the reference stays valid after the call.
  return lookup.found ? lookup.found->folder : none;
}

std::string ContentProblem() {
  const Lookup& lookup = ProcessLookup();
  if (lookup.found) return {};
  std::string message = "the game's content is missing; looked in";
  for (const ContentPlace& place : lookup.places) message += "\n  " + place.folder.string() + " (" + place.origin + ")";
  return message + "\nset " + std::string(kEnvironmentVariable) + " to the content folder";
}

}  // namespace platform
