/*
 * Turns the race HUD's JSON file into a RaceHudLayout, giving each number a permitted range as it
 * is read. Load walks through the sections inside one reader function and passes that to
 * LoadContentFile, which returns either the layout or an error. Rectangles go through ReadRect,
 * which other layouts share, and nested objects are finished after their last key so that leftover
 * keys can be noticed. Later the builders fetch their rectangles by name through Element.
 */
#include "scenes/RaceHudLayout.h"

#include <algorithm>
#include <array>
#include <string>

#include "scenes/ContentJson.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The deepest path read below has three objects: the root, "camera" and "camera_rotation".
constexpr std::size_t kMaxDepth = 6;
// Bounds positions to -5000..5000 and sizes to 0..5000, and also limits how far the banner and
// "GO!" travel.
constexpr float kMaxGuiUnits = 5000;

// Every HUD rectangle the builder places; the layout file gives each exactly once.
constexpr std::array<std::string_view, 69> kHudElements = {
    "gas_bar", "gas_bar_red", "fuel_low", "coin_text", "diamond_text", "distance_text", "max_distance_text",
    "best_distance_text", "next_fuel_text", "distance_bar_player", "distance_bar_enemy", "life", "pause_frame", "pause_bt",
    "stuck_count", "hud_bonus", "level_completed", "next_level", "beat_challenge", "level_status", "intro_go", "accelero_bar", "unstuck_bt", "trophy",
    "pause_parent", "toggle_sound", "toggle_sfx", "toggle_vibrate", "result_panel", "finish_bg", "end_status", "end_visual",
    "distance_fin", "coin_fin", "diamond_fin", "reward_fin", "retry_bt", "replay_bt", "watch_ads",
    "touch_continue", "black_screen", "loading_screen", "dialog_box", "dialog_disconnected",
    "dialog_you_disconnected", "move_frame", "move_forward", "move_reverse", "tilt_frame", "tilt_front", "tilt_back",
    "pause_panel", "pause_title", "resume_bt", "pause_retry_bt", "quit_bt", "pause_unstuck_bt", "respawn_bt",
    "toggle_caption", "quit_dialog", "quit_dialog_text", "quit_yes_bt", "quit_no_bt", "pause_caption", "picture_caption",
    "save_notice", "save_notice_text", "searching_banner", "race_ghost_bt"};

// Names of eRelativePoint and eHideDirection in the order of their values.
constexpr std::string_view kAnchorNames[] = {"CENTER",       "TOP_LEFT",      "TOP_MIDDLE",  "TOP_RIGHT", "MIDDLE_RIGHT",
                                             "BOTTOM_RIGHT", "BOTTOM_MIDDLE", "BOTTOM_LEFT", "MIDDLE_LEFT"};
// The position in the list is the enum value: "TOP" at index 5 becomes value 5. A name inserted in
// the middle shifts all names after it.
constexpr std::string_view kHideNames[] = {"NONE", "CLOSEST_RECTSIDE", "CLOSEST_CORNER", "LEFT",   "TOP_LEFT", "TOP",
                                           "TOP_RIGHT", "RIGHT", "BOTTOM_RIGHT", "BOTTOM", "BOTTOM_LEFT"};
// The value whose name the optional key holds; a name not in the list fails the file.
template <class Enum, std::size_t N>
std::optional<Enum> ReadEnumName(ContentObject& object, std::string_view key, const std::string_view (&names)[N]) {
  // A missing key is no error and leaves the option empty.
  const std::optional<std::string> name = object.OptionalName(key);
  if (!name) return std::nullopt;
  const auto found = std::find(std::begin(names), std::end(names), *name);
  object.Require(found != std::end(names), key, "is not a known screen point or direction");
  // "TOP_RIGHT" as an anchor is found at index 3 and becomes value 3. An unknown name has already
  // been reported above; the 0 merely keeps the cast within the enum.
  return static_cast<Enum>(found == std::end(names) ? 0 : found - std::begin(names));
}

}  // namespace

// Finishes the object itself, so callers pass it in and do nothing more with it.
RaceHudLayout::Rect RaceHudLayout::ReadRect(ContentObject rect) {
  RaceHudLayout::Rect r;
  r.x = rect.Float("x", -kMaxGuiUnits, kMaxGuiUnits);
  r.y = rect.Float("y", -kMaxGuiUnits, kMaxGuiUnits);
  r.width = rect.Float("width", 0, kMaxGuiUnits);
  r.height = rect.Float("height", 0, kMaxGuiUnits);
  r.anchor = ReadEnumName<GuiScreenReposition::eRelativePoint>(rect, "anchor", kAnchorNames);
  r.hide = ReadEnumName<GuiScreenReposition::eHideDirection>(rect, "hide", kHideNames);
  // A plain rectangle, an anchor alone, or both keys together are accepted. "NONE" counts as a
  // given direction too, so it also needs an anchor.
  rect.Require(!r.hide || r.anchor, "hide", "needs an anchor");
  rect.Finish();
  return r;
}

namespace {

// Each component must lie within -limit..limit; the camera rotation passes 360.
Vec3 ReadVec3(ContentObject vector, float limit) {
  const Vec3 v{vector.Float("x", -limit, limit), vector.Float("y", -limit, limit), vector.Float("z", -limit, limit)};
  vector.Finish();
  return v;
}

RaceHudLayout::CameraRig ReadCameraRig(ContentObject rig) {
  RaceHudLayout::CameraRig c;
  // The minimum is above zero, so the rig keeps some distance from the chassis.
  c.distance = rig.Float("distance", 0.01f, 100);
  c.height = rig.Float("height", -100, 100);
  c.targetHeight = rig.Float("target_height", -100, 100);
  c.heightDamping = rig.Float("height_damping", 0, 100);
  c.rotationDamping = rig.Float("rotation_damping", 0, 100);
  c.cameraRotation = ReadVec3(rig.Object("camera_rotation"), 360);
  c.fieldOfView = rig.Float("field_of_view", 10, 120);
  rig.Finish();
  return c;
}

}  // namespace

ContentLoad<RaceHudLayout> RaceHudLayout::Load(const fs::path& file) {
  // Problems are reported through the ContentObjects, so the error list goes unused here.
  const auto read = [](ContentObject& root, RaceHudLayout& layout, ContentErrors&) {
    layout.textSize = root.Float("text_size", 4, 200);
    // The file writes this switch as 0 or 1.
    layout.pauseAsRespawn = root.Int("pause_as_respawn", 0, 1) == 1;
    ContentObject elementRects = root.Object("elements");
    // Stores the rectangles in the order of kHudElements, whatever their order in the file. The
    // array's size is written out, so it must change with the list: a size too large would add
    // empty names that are then looked up here.
    for (std::string_view name : kHudElements) {
      layout.elements.emplace_back(std::string(name), RaceHudLayout::ReadRect(elementRects.Object(name)));
    }
    elementRects.Finish();
    ContentObject lives = root.Object("lives");
    layout.hearts = lives.Int("hearts", 1, 10);
    layout.heartSpacing = lives.Float("spacing", 0, 500);
    lives.Finish();
    ContentObject effects = root.Object("effects");
    layout.pickupCopies = effects.Int("pickup_copies", 1, 10);
    layout.explosionSystems = effects.Int("explosion_systems", 1, 10);
    effects.Finish();
    ContentObject banner = root.Object("banner");
    // The minimum keeps the first two keys of the banner's curve apart in time. The hold may be 0,
    // as the two keys around it share one position.
    layout.bannerSlideSeconds = banner.Float("slide_seconds", 0.05f, 5);
    layout.bannerHoldSeconds = banner.Float("hold_seconds", 0, 10);
    layout.bannerOffscreenX = banner.Float("offscreen_x", 0, kMaxGuiUnits);
    banner.Finish();
    ContentObject intro = root.Object("intro");
    layout.introHoldSeconds = intro.Float("hold_seconds", 0, 5);
    layout.introExitSeconds = intro.Float("exit_seconds", 0.05f, 5);
    layout.introExitY = intro.Float("exit_y", -kMaxGuiUnits, kMaxGuiUnits);
    intro.Finish();
    ContentObject stuck = root.Object("stuck");
    layout.stuckAfterSeconds = stuck.Float("after_seconds", 0.5f, 60);
    layout.stuckMoveMetres = stuck.Float("move_metres", 0.01f, 20);
    layout.stuckTiltDegrees = stuck.Float("tilt_degrees", 10, 180);
    stuck.Finish();
    ContentObject live = root.Object("live_race");
    layout.waitingSeconds = live.Float("waiting_seconds", 0.01f, 10);
    live.Finish();
    layout.camera = ReadCameraRig(root.Object("camera"));
  };
  return LoadContentFile<RaceHudLayout>(file, kMaxFileBytes, kMaxDepth, read);
}

// Searches from the front and relies on the name being loaded, so a new key must join the list its
// layout is read with. The reference points into `elements` and lasts only while that vector is
// unchanged.
const RaceHudLayout::Rect& RaceHudLayout::Element(std::string_view name) const {
  const auto it = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.first == name; });
  return it->second;
}
