#include "scenes/SaveNoticeBuilder.h"

#include "progress/SaveProblemNotice.h"

using namespace platform;

namespace {

constexpr Color kNoticeColour{1, 0.78f, 0.3f, 1};  // amber: a warning, not an end of the run
constexpr const char* kFrameKey = "save_notice";  // pinned to the screen
constexpr const char* kTextKey = "save_notice_text";

}  // namespace

void BuildSaveNotice(HudElements& elements, Transform* hud) {
  auto* notice = elements.Frame("SaveNotice", kFrameKey, hud)->AddComponent<SaveProblemNotice>();
  SpriteText* label = elements.Label("SaveNoticeText", kTextKey, &notice->transform());
  label->characterSize = label->height;
  label->color = kNoticeColour;
  label->gameObject().SetActive(false);
  notice->label = label;
}
