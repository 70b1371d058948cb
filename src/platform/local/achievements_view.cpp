// The achievements view's rows: a badge, the title and what earns it, whether it is
// unlocked, and a bar of the progress with its figure.

#include <algorithm>
#include <cmath>

#include "platform/gui_overlay.h"
#include "platform/gui_progress_bar.h"
#include "platform/local/services_view.h"

namespace platform::local {
namespace {

using overlay::kFrontStep;
using ALIGN = SpriteText::ALIGNMENT;

constexpr float kIconLane = 104;      // GUI units from a row's left edge to its texts
constexpr float kSideGap = 24;        // between a row's edge and what is nearest it
constexpr float kFigureWidth = 130;   // the progress figure at the bar's right
constexpr float kStatusWidth = 200;
constexpr double kPercentSlack = 1e-6;  // 29.9999999 from 0.3 * 100 still reads 30%

double ShownPercent(const AchievementRow& row) {
  if (row.unlocked) return 100;
  return std::isnan(row.percent) ? 0 : std::clamp(row.percent, 0.0, 100.0);
}

void AddAchievementRow(ServicesView& view, const AchievementRow& row) {
  const ServicesViewLook& l = view.look();
  UIListItem& card = view.AddRow(l.achievementRowHeight, row.unlocked ? l.doneRowColour : l.rowColour);
  Transform* on = &card.transform();
  const float left = -view.rowWidth() / 2, right = view.rowWidth() / 2 - kSideGap;
  const float textLeft = left + kIconLane, textWidth = right - textLeft;
  const float iconX = left + kIconLane / 2;
  if (row.unlocked) AddTickBadge(on, {iconX, 0, kFrontStep}, l.achievementIconSize, l.doneColour, l.doneRowColour);
  else AddPadlock(on, {iconX, 0, kFrontStep}, l.achievementIconSize, l.lockColour, l.rowColour);
  const float lineStep = l.achievementRowHeight * 0.3f;
  overlay::Label("Title", on, {textLeft, lineStep, kFrontStep}, {textWidth - kStatusWidth, l.rowTitleSize * 1.2f},
                 {l.rowTitleSize, l.textColour, ALIGN::LEFT}, row.title);
  overlay::Label("Status", on, {right, lineStep, kFrontStep}, {kStatusWidth, l.rowTextSize * 1.2f},
                 {l.rowTextSize, row.unlocked ? l.doneColour : l.lockColour, ALIGN::RIGHT},
                 row.unlocked ? "UNLOCKED" : "LOCKED");
  overlay::Label("Description", on, {textLeft, 0, kFrontStep}, {textWidth, l.rowTextSize * 1.2f},
                 {l.rowTextSize, l.dimColour, ALIGN::LEFT}, row.description);
  auto* bar = overlay::Part("Progress", on, {textLeft, -lineStep, kFrontStep})->AddComponent<UIProgressBar>();
  bar->anchor = SpriteRoot::ANCHOR_METHOD::MIDDLE_LEFT;
  bar->SetSize(textWidth - kFigureWidth, l.barHeight);
  bar->SetValue(ProgressFraction(row));
  bar->color = bar->Value() >= 1 ? l.doneColour : l.partColour;
  overlay::Label("Figure", on, {right, -lineStep, kFrontStep}, {kFigureWidth, l.rowTextSize * 1.2f},
                 {l.rowTextSize, l.textColour, ALIGN::RIGHT}, ProgressText(row));
}

}  // namespace

float ProgressFraction(const AchievementRow& row) { return static_cast<float>(ShownPercent(row) / 100); }

std::string ProgressText(const AchievementRow& row) {
  const double percent = ShownPercent(row);
  if (row.stepsRequired <= 1) return std::to_string(static_cast<int>(std::floor(percent + kPercentSlack))) + "%";
  // Counted as the game's manager counts them: to the nearest step, halves to even.
  const auto done = static_cast<int>(std::nearbyint(percent / 100 * row.stepsRequired));
  return std::to_string(done) + " / " + std::to_string(row.stepsRequired);
}

std::string UnlockedCount(const std::vector<AchievementRow>& rows) {
  const auto unlocked = std::count_if(rows.begin(), rows.end(), [](const AchievementRow& r) { return r.unlocked; });
  return std::to_string(unlocked) + " of " + std::to_string(rows.size()) + " unlocked";
}

void AddAchievementRows(ServicesView& view, const std::vector<AchievementRow>& rows) {
  for (const AchievementRow& row : rows) AddAchievementRow(view, row);
  view.SetEmptyText("No achievements yet");
}

}  // namespace platform::local
