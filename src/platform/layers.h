// Tags are free texts; physics layers are numbered 0..31 and named. The names the
// game's scene content relies on are fixed here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
 public:
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  static constexpr int Rider = 8;
  static constexpr int Vehicle = 9;
  static constexpr int RiderCollider = 10;
  static constexpr int Wheel = 11;
  static constexpr int Coin = 12;
  static constexpr int Gas = 13;
  static constexpr int GUI = 14;
  static constexpr int Bark = 15;
  static constexpr int kCount = 32;

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer.
  static std::string LayerToName(int layer);
  // Bit mask of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
