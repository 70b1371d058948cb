/*
 * Translates layer names to numbers and back through one fixed table, and folds lists of names
 * into bit masks.
 */
#include "platform/layers.h"

#include <array>

namespace platform {
namespace {

// A name's index is its layer number, so the order must match LayerMask's constants; slots 16 to
// 31 start empty.
constexpr std::array<std::string_view, LayerMask::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Rider", "Vehicle", "RiderCollider", "Wheel", "Coin", "Gas", "GUI", "Bark",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty text, so an empty name would match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? std::string(kNames[static_cast<std::size_t>(layer)]) : std::string();
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace platform
