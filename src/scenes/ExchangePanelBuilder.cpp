// Builds the coin exchange panel into the garage scene.
#include "scenes/ExchangePanelBuilder.h"

#include <array>

#include "garage/GarageManager.h"
#include "garage/InAppListController.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "scenes/GarageScene.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"
#include "scenes/HudIcons.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A list with no packs or more than 12 does not pass Load. The lower bound of one is given where
// the list is read.
constexpr std::size_t kMaxPacks = 12;
// Upper bound for both the coins and the price of a pack. At 100,000,000 it fits a 32-bit int
// about twenty times over.
constexpr int kMaxAmount = 100'000'000;
// The element names handed to LoadGuiLayout. Each key used for placing something in this file has
// to appear here too. The size is spelled out, so an eleventh name does not compile until the 10
// is raised, and raising it without adding a name leaves an empty key in the list.
constexpr std::array<std::string_view, 10> kElements = {
    "exchange_panel", "exchange_title", "coin_list",         "pack", "pack_icon", "pack_coins", "pack_price",
    "pack_price_icon", "exchange_close_bt", "button_caption"};

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Shade and panel each come as a colour and a separate alpha, joined here into one Color. The
// title and pack colours are taken as read.
void ReadLooks(ContentObject looks, ExchangeLayout& layout) {
  layout.shade = WithAlpha(looks.Colour("shade"), looks.Float("shade_alpha", 0, 1));
  layout.shadeSize = looks.Float("shade_size", 100, 20000);
  layout.panel = WithAlpha(looks.Colour("panel"), looks.Float("panel_alpha", 0, 1));
  layout.titleColour = looks.Colour("title");
  layout.pack = looks.Colour("pack");
  looks.Finish();
}

// Keeps references to the layout, the parts and the icons, so all three must outlive it. One Build
// call makes one panel.
class ExchangePanelBuilder {
 public:
  ExchangePanelBuilder(const ExchangeLayout& layout, GarageSceneParts& parts, const HudIcons& icons)
      : layout_(layout), parts_(parts), icons_(icons), elements_(layout.screen, parts.sounds) {}

  InAppListController* Build();

 private:
  void BuildPacks(InAppListController& exchange, Transform* panel);
  UIButton* Pack(int index, UIScrollList& list);
  void Icon(const char* name, std::string_view icon, std::string_view key, Transform* on);

  const ExchangeLayout& layout_;
  GarageSceneParts& parts_;
  const HudIcons& icons_;
  HudElements elements_;
};

// Creates the controller before the packs, because BuildPacks fills its lists and the pack
// handlers refer to it. The shade sprite and the modal layer sit on the same root, so switching
// that one object on or off takes the whole panel with it.
InAppListController* ExchangePanelBuilder::Build() {
  GameObject* root = elements_.Group("BuyCashBox", parts_.overlays);
  auto* shade = root->AddComponent<PackedSprite>();
  shade->SetSize(layout_.shadeSize, layout_.shadeSize);
  shade->color = layout_.shade;
  auto* panel = elements_.Element<PackedSprite>("ExchangePanel", "exchange_panel", &root->transform());
  panel->color = layout_.panel;
  Transform* p = &panel->transform();
  elements_.Label("ExchangeTitle", "exchange_title", p, layout_.title)->color = layout_.titleColour;
  auto* exchange = root->AddComponent<InAppListController>();
  BuildPacks(*exchange, p);
  auto* close = elements_.Element<UIButton>("ExchangeCloseButton", "exchange_close_bt", p);
  close->color = layout_.pack;
  elements_.Caption(*close, "Close", "button_caption");
  GarageManager& garage = parts_.manager;
  // The handler captures the manager itself through the local reference, so it stays valid after
  // Build has returned.
  close->AddValueChangedDelegate(garage, [&garage](UIControl&) { garage.CloseBuyCash(); });
  exchange->hudLift = layout_.hudLift;
  // The parent of the coin text is the frame that also holds the diamond text, so one object
  // stands for both balances. The garage screen must therefore be built first; without a coin text
  // resourcesHud is left unset.
  if (garage.cashText) exchange->resourcesHud = &garage.cashText->transform().parent()->gameObject();
  // Everything behind the panel waits; the keys start on the first pack.
  auto* layer = root->AddComponent<UIModalLayer>();
  if (!exchange->buyCoinBtns.empty()) layer->firstFocus = exchange->buyCoinBtns.front().get();
  root->SetActive(false);
  return exchange;
}

// Fills three parallel lists: entry i of buttons, amounts and prices describes the same pack.
// Adding to one without the others would pair a button with another pack's price.
void ExchangePanelBuilder::BuildPacks(InAppListController& exchange, Transform* panel) {
  auto* list = elements_.Element<UIScrollList>("CoinList", "coin_list", panel);
  list->orientation = UIScrollList::ORIENTATION::HORIZONTAL;
  list->itemSpacing = layout_.packSpacing;
  list->color = Color::clear();
  exchange.coinList = &list->gameObject();
  for (std::size_t i = 0; i < layout_.packs.size(); ++i) {
    UIButton* button = Pack(static_cast<int>(i), *list);
    exchange.buyCoinBtns.emplace_back(button);
    exchange.buyCoinAmounts.push_back(layout_.packs[i].coins);
    exchange.buyCoinPrices.push_back(layout_.packs[i].diamonds);
    button->AddValueChangedDelegate(exchange, [&exchange](UIControl& tapped) { exchange.BuyCoins(tapped); });
  }
}

UIButton* ExchangePanelBuilder::Pack(int index, UIScrollList& list) {
  auto* pack = elements_.Element<UIListItem>(("CoinPack" + std::to_string(index)).c_str(), "pack", &list.transform());
  pack->color = layout_.pack;
  list.AddItem(*pack);
  Transform* t = &pack->transform();
  Icon("PackCoin", "coin", "pack_icon", t);
  const ExchangeLayout::Pack& amounts = layout_.packs[static_cast<std::size_t>(index)];
  elements_.Caption(*pack, std::to_string(amounts.coins), "pack_coins");
  elements_.Caption(*pack, std::to_string(amounts.diamonds), "pack_price");
  Icon("PackDiamond", "diamond", "pack_price_icon", t);
  return pack;
}

// Places the icon at the rectangle's x and y and sizes it by the height alone; the width is not
// used. When the icon set has no such icon, the object is still made and keeps its default shapes.
void ExchangePanelBuilder::Icon(const char* name, std::string_view icon, std::string_view key, Transform* on) {
  const RaceHudLayout::Rect& r = layout_.screen.Element(key);
  GameObject* holder = elements_.Group(name, on, {r.x, r.y, 0});
  auto* picture = holder->AddComponent<SpriteIcon>();
  picture->size = r.height;
  if (const auto* shapes = icons_.Find(icon)) picture->shapes = *shapes;
}

}  // namespace

// The lambda fills the layout's own sections while LoadGuiLayout reads the file; the rectangles
// arrive as its result and are moved in afterwards. On an error the half-filled layout is dropped
// and a default one returned with the message.
ContentLoad<ExchangeLayout> ExchangeLayout::Load(const fs::path& file) {
  ExchangeLayout layout;
  const auto readSections = [&layout](ContentObject& root) {
    layout.title = root.Text("title", 1, 80);
    for (ContentObject& entry : root.List("packs", 1, kMaxPacks)) {
      layout.packs.push_back({entry.Int("coins", 1, kMaxAmount), entry.Int("diamonds", 1, kMaxAmount)});
      entry.Finish();
    }
    layout.packSpacing = root.Float("pack_spacing", 0, 200);
    layout.hudLift = root.Float("hud_lift", 0, 90);
    ReadLooks(root.Object("looks"), layout);
  };
  auto screen = LoadGuiLayout(file, kElements, readSections);
  if (!screen.ok()) return {ExchangeLayout{}, screen.error};
  layout.screen = std::move(screen.value);
  return {std::move(layout), {}};
}

fs::path ExchangeLayout::File(const fs::path& contentDir) { return contentDir / "garage" / "exchange.json"; }

bool BuildExchangePanel(GarageSceneParts& parts) {
  const auto layout = ExchangeLayout::Load(ExchangeLayout::File(parts.contentDir));
  const auto icons = HudIcons::Load(HudIcons::File(parts.contentDir));
  for (const std::string* error : {&layout.error, &icons.error}) {
    if (!error->empty()) {
      Debug::LogError("coin exchange: " + *error);
      return false;
    }
  }
  // The builder is gone at the end of this statement. That is fine for the button handlers, which
  // capture the controller or the manager and not the builder.
  InAppListController* exchange = ExchangePanelBuilder(layout.value, parts, icons.value).Build();
  parts.manager.inAppController = exchange;
  parts.manager.buyCashBox = &exchange->gameObject();
  return true;
}
