// The gift box, as <content>/garage/gift.json describes it: the coins it pays, how it
// sinks away after opening, the spawn points around the turntable (the box's centre, in
// metres from the turntable's top centre), the wrapping's sizes and colours, its clips
// (the bob and turn while it waits, the lid popping off) and the sparkles. Built by
// BuildGiftBox (GarageScene.h) into the tree GiftManager.h describes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math.h"
#include "scenes/ContentLoad.h"
#include "scenes/EffectLooks.h"

struct GiftContent {
  std::string sound;  // the sound bank's clip played on opening
  int coins = 400;
  float sinkMetres = 2, sinkDelay = 0.8f, sinkSeconds = 0.8f, destroyAfter = 2.8f;  // metres, seconds
  std::vector<platform::Vec3> spawnPoints;
  float size = 0.7f, ribbonWidth = 0.12f, lidHeight = 0.16f, lidOverhang = 0.05f, bowSize = 0.2f;  // metres
  platform::Color body, ribbon, lid, bow;
  float bobMetres = 0.08f, bobSeconds = 1.6f, turnSeconds = 8;
  float lidLift = 0.7f, openSeconds = 0.5f;  // metres, seconds
  platform::Vec3 lidTilt;                    // Euler degrees at the end of the pop
  std::vector<platform::Color> sparkleColours;  // one emitter each, otherwise alike:
  EffectLook sparkle;                           // the burst of each (its colour aside)

  static ContentLoad<GiftContent> Load(const std::filesystem::path& file);
  // <content>/garage/gift.json
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
