// Modal layers of the GUI toolkit: what a shown layer blocks behind it, and how the
// keys move its focus and press its buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/gui_test_scene.h"
#include "platform/screen_changes.h"

using namespace platform;

namespace {

using STATE = UIButton::CONTROL_STATE;

// A menu of five buttons behind a dialog of two:
//
//        Top
//   Left  Mid  Right        [ Yes ]  [ No ]   (the dialog, over Mid)
//        Low
class GuiModalLayerTest : public GuiTest {
 protected:
  // Build order matters: without a firstFocus the focus goes to the first usable button, which is
  // Top because it is made first. The dialog starts inactive, so the menu is the layer shown at
  // the start of each test. Behind gets no parent and so belongs to neither layer.
  GuiModalLayerTest() {
    menu = Layer("Menu", {0, 0, 0}, 900, 700);
    for (const auto& [name, at] : std::vector<std::pair<const char*, Vec3>>{
             {"Top", {0, 200, -1}}, {"Left", {-300, 0, -1}}, {"Mid", {0, 0, -1}}, {"Right", {300, 0, -1}},
             {"Low", {0, -200, -1}}}) {
      Counted(name, at, &menu->transform());
    }
    dialog = Layer("Dialog", {0, 0, -2}, 460, 240, &menu->transform());
    Counted("Yes", {-100, -50, -1}, &dialog->transform());
    Counted("No", {100, -50, -1}, &dialog->transform());
    dialog->gameObject().SetActive(false);
    behind = Counted("Behind", {0, 0, 0});
  }

  // Puts the layer component on the background's own object; controls belong to the layer by
  // sitting below that object's transform.
  UIModalLayer* Layer(const std::string& name, Vec3 at, float w, float h, Transform* parent = nullptr) {
    auto* background = Make<PackedSprite>(name, at, w, h, parent);
    return background->gameObject().AddComponent<UIModalLayer>();
  }
  // The delegate captures the name by value, since it runs long after this call has returned. The
  // map lets tests reach a button by that same name.
  UIButton* Counted(const std::string& name, Vec3 at, Transform* parent = nullptr) {
    UIButton* button = Make<UIButton>(name, at, 160, 64, parent);
    button->AddValueChangedDelegate([this, name](UIControl&) { clicks.push_back(name); });
    buttons[name] = button;
    return button;
  }
  // Press and release get a frame each, so the manager sees both changes; with both before one
  // Step, the outcome would depend on how the input merges them.
  void Key(KeyCode key) {
    input.PressKey(key);
    Step();
    input.ReleaseKey(key);
    Step();
  }
  std::string Focused() const {
    const UIControl* focus = manager().focused();
    return focus ? focus->name() : "-";
  }

  UIModalLayer* menu = nullptr;
  UIModalLayer* dialog = nullptr;
  UIButton* behind = nullptr;
  std::map<std::string, UIButton*> buttons;
  std::vector<std::string> clicks;
};

TEST_F(GuiModalLayerTest, TheLayerShownLastBlocksEveryControlOutsideIt) {
  Step();
  Click({0, 0, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Mid"}) << "the menu covers the button behind it";
  dialog->gameObject().SetActive(true);
  Step();
  // The points lie on Top, on Right and on bare menu just above the dialog, so both the menu's
  // buttons and its background are tried.
  for (Vec3 beside : {Vec3{0, 200, 0}, Vec3{300, 0, 0}, Vec3{0, 130, 0}}) Click(beside);
  EXPECT_EQ(clicks, std::vector<std::string>{"Mid"}) << "taps beside the dialog reach nothing";
  // Script taps obey the same block as real pointers, and report it.
  EXPECT_FALSE(manager().TapControl("Right"));
  EXPECT_TRUE(log.Contains("GUI control Right cannot be reached by a pointer"));
  Click({100, -50, 0});
  EXPECT_EQ(clicks.back(), "No");
  // Hiding the dialog alone would bring back the menu, which covers Behind as well, so both layers
  // have to go.
  dialog->gameObject().SetActive(false);
  menu->gameObject().SetActive(false);
  Step();
  Click({0, 0, 0});
  EXPECT_EQ(clicks.back(), "Behind") << "with the layers gone, nothing is blocked";
}

TEST_F(GuiModalLayerTest, TheArrowsMoveTheFocusToTheNearestButtonThatWay) {
  struct Case {
    const char* from;
    KeyCode key;
    const char* to;
  };
  // The target need not be level with the start: Left from Top goes down to a button 300 to the
  // side and 200 lower. Among several that way the nearest wins, so Right from Left stops at Mid
  // and does not jump to Right.
  const Case cases[] = {
      {"Mid", KeyCode::UpArrow, "Top"},     {"Mid", KeyCode::LeftArrow, "Left"}, {"Mid", KeyCode::RightArrow, "Right"},
      {"Mid", KeyCode::DownArrow, "Low"},   {"Top", KeyCode::LeftArrow, "Left"}, {"Left", KeyCode::RightArrow, "Mid"},
      {"Right", KeyCode::UpArrow, "Top"},   {"Low", KeyCode::DownArrow, "Low"},  // nothing further: it stays
  };
  for (const Case& c : cases) {
    menu->firstFocus = buttons[c.from];
    // Showing the menu anew makes it take up firstFocus; without this the focus would stay where
    // the previous case left it.
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
    Step();
    ASSERT_EQ(Focused(), c.from);
    Key(c.key);
    EXPECT_EQ(Focused(), c.to) << "from " << c.from << " key " << static_cast<int>(c.key);
  }
  EXPECT_TRUE(clicks.empty()) << "moving the focus clicks nothing";
}

TEST_F(GuiModalLayerTest, ReturnAndSpacePressTheFocusedButtonAndClickWhenLetGo) {
  Step();
  EXPECT_EQ(Focused(), "Top") << "the first usable button in build order";
  for (KeyCode key : {KeyCode::Return, KeyCode::Space}) {
    input.PressKey(key);
    Step();
    EXPECT_EQ(buttons["Top"]->controlState(), STATE::ACTIVE) << "drawn pressed while the key is held";
    EXPECT_TRUE(clicks.empty());
    input.ReleaseKey(key);
    Step();
    EXPECT_EQ(buttons["Top"]->controlState(), STATE::NORMAL);
    EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
    clicks.clear();
  }
  input.PressKey(KeyCode::Return);
  Step();
  // Return stays down while the arrow moves the focus off Top. Letting go then clicks neither Top
  // nor the newly focused button, and Top must also lose its pressed look.
  Key(KeyCode::DownArrow);
  input.ReleaseKey(KeyCode::Return);
  Step();
  EXPECT_TRUE(clicks.empty()) << "a press whose focus moved away is let go elsewhere";
  EXPECT_EQ(buttons["Top"]->controlState(), STATE::NORMAL);
}

TEST_F(GuiModalLayerTest, TheFocusSkipsButtonsThatCannotBeClickedAndKeepsItsPlaceUnderADialog) {
  buttons["Top"]->SetControlState(STATE::DISABLED);
  buttons["Left"]->Hide(true);
  Step();
  EXPECT_EQ(Focused(), "Mid") << "a disabled and a hidden button take no focus";
  Key(KeyCode::LeftArrow);
  // The only button to the left is hidden, so the arrow finds no target and the focus stays.
  EXPECT_EQ(Focused(), "Mid");
  Key(KeyCode::RightArrow);
  ASSERT_EQ(Focused(), "Right");
  // Yes is built before No, so without firstFocus the dialog would start on Yes.
  dialog->firstFocus = buttons["No"];
  dialog->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(Focused(), "No");
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "Yes");
  Key(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), "Yes") << "the menu's buttons are out of the dialog's reach";
  dialog->gameObject().SetActive(false);
  Step();
  // Each layer remembers its own focus, so closing the dialog returns to Right and not to the
  // menu's first usable button.
  EXPECT_EQ(Focused(), "Right") << "the menu's focus waited under the dialog";
  menu->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(Focused(), "-") << "without a layer the keys are the game's";
  EXPECT_FALSE(manager().KeysNavigate());
}

TEST_F(GuiModalLayerTest, TheFirstFocusTakesOverAsItPopsInUnlessTheKeysMovedOn) {
  menu->firstFocus = buttons["Mid"];
  // At zero scale a button cannot be hit by a pointer, and the focus treats it as unusable in the
  // same way.
  buttons["Mid"]->transform().SetLocalScale({0, 0, 1});  // still to pop in
  menu->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(Focused(), "Top") << "a button that cannot be clicked yet takes no focus";
  buttons["Mid"]->transform().SetLocalScale(Vec3::one());
  Step();
  // firstFocus stays wanted after Top has stood in for it, and takes over in the first frame in
  // which the button can be clicked.
  EXPECT_EQ(Focused(), "Mid");
  buttons["Mid"]->transform().SetLocalScale({0, 0, 1});
  Step();
  // This key press is what settles the matter: from here on, Mid becoming usable again must not
  // pull the focus back.
  Key(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "Low");
  buttons["Mid"]->transform().SetLocalScale(Vec3::one());
  Step();
  EXPECT_EQ(Focused(), "Low") << "the player's choice stays";
}

TEST_F(GuiModalLayerTest, MovingTheFocusAndPressingAButtonEachChangeThePicture) {
  // A few frames let the newly shown menu settle; otherwise its first appearance would count as a
  // change.
  Step(3);
  // The reference stays bound to the engine's own object, so each later call reads the state after
  // the latest Step.
  const ScreenChanges& screen = engine.Get<ScreenChanges>();
  ASSERT_FALSE(screen.StillChanging()) << "a menu nobody touches draws the same";
  input.PressKey(KeyCode::DownArrow);
  Step();
  EXPECT_TRUE(screen.StillChanging()) << "the focus moved";
  // The arrow is never released here, so a focus that moved again on each frame of a held key
  // would fail.
  Step();
  EXPECT_FALSE(screen.StillChanging()) << "the arrow held still changes nothing more";
  input.PressKey(KeyCode::Return);
  Step();
  EXPECT_TRUE(screen.StillChanging()) << "the button went down";
}

}  // namespace
