// The coin exchange panel as <content>/garage/exchange.json lays it out: a modal panel
// over a shade, with a scrolling row of coin packs (pack i is the button "CoinPack" + i,
// showing the coins it gives and the diamonds it costs) and a close button. The packs'
// amounts and prices are content; the panel is the InAppListController's object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math.h"
#include "scenes/RaceHudLayout.h"

struct ExchangeLayout {
  struct Pack {
    int coins = 0;
    int diamonds = 0;
  };

  RaceHudLayout screen;  // text size and the rectangles of the panel, a pack and the close button
  std::string title;
  std::vector<Pack> packs;
  float packSpacing = 14;  // GUI units between packs
  float hudLift = 24;      // GUI units the balances come nearer than the panel while it shows
  platform::Color shade, panel, titleColour, pack;
  float shadeSize = 6000;  // GUI units each way: wider than any screen

  static ContentLoad<ExchangeLayout> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};
