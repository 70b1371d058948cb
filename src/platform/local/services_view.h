// The frame both desktop services views share, and the rows that fill it.
//
// A `ServicesView` is an overlay (platform/gui_overlay.h): a shade over the screen, a
// titled panel with a line under the title, a scrolling list of row cards and a Close
// button, which the keys focus first. Rows show and do nothing: pointers pass through
// them to the list, so a drag anywhere on it or the mouse wheel over it scrolls it, and
// the up and down arrows (a game controller's d-pad) scroll it a row at a time, while
// Return presses Close. Close or the back key (Escape) closes the view once: its object goes at the end of the frame and
// `closed` runs. A view taken down with its scene closes without calling `closed`, as
// whoever asked for it has gone too. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gui_button.h"
#include "platform/gui_scroll_list.h"
#include "platform/handle.h"
#include "platform/local/services_views.h"
#include "platform/math.h"
#include "platform/render.h"

namespace platform::local {

// How the desktop draws the services views, in GUI units (the GUI view is 768 high).
struct ServicesViewLook {
  Color shade{0.02f, 0.03f, 0.05f, 0.72f};  // over the whole screen behind the panel
  Color panel{0.11f, 0.13f, 0.2f, 0.98f};
  Color titleColour{1, 1, 1, 1};
  Color subtitleColour{1, 0.82f, 0.3f, 1};    // the count or scope under the title
  Color rowColour{0.2f, 0.23f, 0.32f, 1};     // a board, an achievement still locked
  Color doneRowColour{0.14f, 0.31f, 0.26f, 1};  // an unlocked achievement
  Color textColour{0.97f, 0.98f, 1, 1};
  Color dimColour{0.7f, 0.74f, 0.84f, 1};     // descriptions, "No score yet"
  Color doneColour{0.42f, 0.9f, 0.55f, 1};    // "UNLOCKED", full bars, the tick badge
  Color partColour{1, 0.7f, 0.22f, 1};        // bars on the way
  Color lockColour{0.58f, 0.62f, 0.72f, 1};   // "LOCKED", the padlock, a trophy not won
  Color goldColour{1, 0.8f, 0.26f, 1};        // ranks, the trophy of a board with a score
  Color scrollColour{0.62f, 0.68f, 0.82f, 0.8f};
  Color buttonColour{0.85f, 0.9f, 0.98f, 1};
  Color captionColour{0.08f, 0.12f, 0.24f, 1};
  float width = 1080, height = 700;
  float titleSize = 46, subtitleSize = 28;
  float listWidth = 1000, listHeight = 470;
  float rowGap = 10;
  float scrollBarWidth = 8;  // the thumb at the list's right edge, when the rows overflow
  float achievementRowHeight = 108, boardRowHeight = 68;
  float rowTitleSize = 30, rowTextSize = 22;
  float barHeight = 14;
  float achievementIconSize = 66, boardIconSize = 50;
  float buttonWidth = 280, buttonHeight = 70, captionSize = 30;
  float distance = 32;  // in front of the GUI camera: behind an alert, before any scene's GUI
};

class ServicesView : public Behaviour {
 public:
  // Null (logged) when there is no GUI camera.
  static ServicesView* Open(const std::string& title, const std::string& subtitle, std::function<void()> closed,
                            const ServicesViewLook& look = {});
  // A view is up and has not been closed yet.
  static bool Showing() { return open_ > 0; }

  const ServicesViewLook& look() const { return look_; }
  const std::string& title() const { return title_; }
  // A row card `height` high at the end of the list; its parts are laid out around its
  // centre, `rowWidth()` wide. `height` plus the look's `rowGap` is what an arrow scrolls.
  UIListItem& AddRow(float height, Color colour);
  float rowWidth() const;
  float rowStep() const { return rowStep_; }
  // Shown in the middle of the list while it has no rows.
  void SetEmptyText(std::string text);
  UIScrollList& list() { return *list_; }

  void Close();

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build(const Camera& camera);
  void BuildScrollBar(Transform* box);
  void ScrollByKeys();
  void PlaceScrollThumb();
  void MarkClosed();

  ServicesViewLook look_;
  std::string title_, subtitle_;
  std::function<void()> closed_;
  Ref<UIScrollList> list_;
  Ref<SpriteRoot> scrollThumb_;
  float rowStep_ = 0;  // GUI units: the last row's height and the gap after it
  bool closedOnce_ = false;
  static inline int open_ = 0;  // views shown and not closed
};

// The views' contents.
void AddAchievementRows(ServicesView& view, const std::vector<AchievementRow>& rows);
void AddLeaderboardRows(ServicesView& view, const std::vector<LeaderboardRow>& rows);
// "3 of 10 unlocked".
std::string UnlockedCount(const std::vector<AchievementRow>& rows);
// What a row's bar says: "4 / 10" for steps, "40%" otherwise (0..100 shown whole).
std::string ProgressText(const AchievementRow& row);
// The bar's fill, 0..1.
float ProgressFraction(const AchievementRow& row);
// "12,345 m"; "12,345" without a unit.
std::string ScoreText(std::int64_t score, const std::string& unit);
// "Rank 2 of 5", or "No score yet" for a board without the player's score.
std::string RankText(const LeaderboardRow& row);

// The pictures on the rows, drawn with the GUI (no image files), `size` GUI units square.
void AddTickBadge(Transform* parent, Vec3 at, float size, Color badge, Color tick);
void AddPadlock(Transform* parent, Vec3 at, float size, Color metal, Color keyhole);
void AddTrophy(Transform* parent, Vec3 at, float size, Color colour);

}  // namespace platform::local
