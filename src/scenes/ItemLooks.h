// What the items on a track look like, made of the built-in shapes and a few meshes
// made in code. The colours and sizes come from content/race/item_looks.json. Each
// Dress function dresses an object the module builder has already placed and sized for
// play (its colliders and tags are left alone); the looks hang on it as renderers and
// children, so they move, spin and vanish with the item.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/gameobject.h"
#include "platform/math.h"
#include "platform/render.h"
#include "scenes/ContentLoad.h"
#include "platform/content_folder.h"

struct ItemLooks {
  static constexpr std::uintmax_t kMaxFileBytes = 8 * 1024;

  struct Coin {
    int value = 1;
    float diameter = 0;  // metres
    platform::Color rim, face;
  };
  std::array<Coin, 3> coins;  // values 1, 5 and 10
  float coinThickness = 0;
  float coinFaceShare = 0;  // of the diameter, raised inside the rim

  platform::Color diamond;
  std::shared_ptr<const platform::Mesh> gem;  // made from the diamond's width and height

  platform::Color can, canDark, canRib;
  platform::Vec3 canSize;  // across, up, along

  platform::Color drum, drumHoop, drumBand;

  platform::Color sticky;
  float stickyThickness = 0, stickyLift = 0;

  platform::Color water, waterSurface;  // with their alpha
  float waterSurfaceThickness = 0;

  platform::Color flagLight, flagDark, post;
  float postHeight = 0, postThickness = 0, postOutside = 0;
  platform::Vec3 flag;  // across, up, along
  float chequer = 0;    // metres per square

  platform::Color plank;
  float plankWidth = 0;
  platform::Color bark, cutWood, treeRing;

  static ContentLoad<ItemLooks> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
  // Loaded once per content folder; a file that cannot be read is logged and its items
  // are left undressed.
  static const ItemLooks& Shared(const std::filesystem::path& contentDir = platform::ContentFolder());
};

// A coin of value 1, 5 or 10: bronze, silver or gold, bigger with its value, with a
// raised face inside its rim. The object spins it about its own y axis.
void DressCoin(platform::GameObject& coin, int value, const ItemLooks& looks);
// A faceted gem.
void DressDiamond(platform::GameObject& diamond, const ItemLooks& looks);
// A red jerrycan with a handle, a spout and the embossed cross on its side.
void DressGasCan(platform::GameObject& can, const ItemLooks& looks);
// An explosive drum, `size` across x and z and tall in y, with hoops and a warning band.
void DressDrum(platform::GameObject& drum, platform::Vec3 size, const ItemLooks& looks);
// A dark, glossy sticky patch lying on the ground along `surface` (local positions of
// the ground, one per metre, in the zone's own space).
void DressStopper(platform::GameObject& zone, const std::vector<platform::Vec3>& surface, float width,
                  const ItemLooks& looks);
// A translucent water body `size` big with a lighter surface layer on top.
void DressWater(platform::GameObject& water, platform::Vec3 size, const ItemLooks& looks);
// Chequered flags on posts at both edges of the track and a chequered line across it;
// the object stands on the ground at the line.
void DressFinish(platform::GameObject& line, float trackWidth, const ItemLooks& looks);
// A deck of planks `size` big, its top at the object's origin.
void DressBridgeDeck(platform::GameObject& deck, platform::Vec3 size, const ItemLooks& looks);
// A log lying across the track, `width` long and `thickness` round.
void DressBark(platform::GameObject& log, float width, float thickness, const ItemLooks& looks);
