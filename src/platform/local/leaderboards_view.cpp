// The leaderboards view's rows: a trophy, the board's title, the player's best and
// where it stands among the accounts that share the cloud folder.

#include <string>

#include "platform/gui_overlay.h"
#include "platform/local/services_view.h"

namespace platform::local {
namespace {

using overlay::kFrontStep;
using ALIGN = SpriteText::ALIGNMENT;

constexpr float kIconLane = 104;   // GUI units from a row's left edge to its title
constexpr float kSideGap = 24;     // between a row's edge and the rank
constexpr float kRankWidth = 240;
constexpr float kBestWidth = 260;  // the best's right edge sits this far left of the rank's

void AddLeaderboardRow(ServicesView& view, const LeaderboardRow& row) {
  const ServicesViewLook& l = view.look();
  Transform* on = &view.AddRow(l.boardRowHeight, l.rowColour).transform();
  const float left = -view.rowWidth() / 2, right = view.rowWidth() / 2 - kSideGap;
  const float titleLeft = left + kIconLane, bestRight = right - kRankWidth - kSideGap;
  AddTrophy(on, {left + kIconLane / 2, 0, kFrontStep}, l.boardIconSize, row.best ? l.goldColour : l.lockColour);
  overlay::Label("Title", on, {titleLeft, 0, kFrontStep}, {bestRight - kBestWidth - titleLeft, l.rowTitleSize * 1.2f},
                 {l.rowTitleSize, l.textColour, ALIGN::LEFT}, row.title);
  if (row.best) {
    overlay::Label("Best", on, {bestRight, 0, kFrontStep}, {kBestWidth, l.rowTitleSize * 1.2f},
                   {l.rowTitleSize, l.textColour, ALIGN::RIGHT}, ScoreText(*row.best, row.unit));
  }
  overlay::Label("Rank", on, {right, 0, kFrontStep}, {kRankWidth, l.rowTextSize * 1.2f},
                 {l.rowTextSize + 2, row.best ? l.goldColour : l.dimColour, ALIGN::RIGHT}, RankText(row));
}

// Digits in threes from the right: 1234567 reads "1,234,567".
std::string GroupedDigits(std::int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(value).substr(negative ? 1 : 0);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string ScoreText(std::int64_t score, const std::string& unit) {
  return unit.empty() ? GroupedDigits(score) : GroupedDigits(score) + " " + unit;
}

std::string RankText(const LeaderboardRow& row) {
  if (!row.best) return "No score yet";
  if (row.rank < 1 || row.players < row.rank) return "Not ranked yet";
  return "Rank " + std::to_string(row.rank) + " of " + std::to_string(row.players);
}

void AddLeaderboardRows(ServicesView& view, const std::vector<LeaderboardRow>& rows) {
  for (const LeaderboardRow& row : rows) AddLeaderboardRow(view, row);
  view.SetEmptyText("No leaderboards yet");
}

}  // namespace platform::local
