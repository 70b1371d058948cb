// The mode panel of the real "Garage" scene and the race start: what each mode button
// leaves in the shared state, the order of the writes, the race scene that is loaded,
// the info buttons, the tutorial seam and the custom lobby's typed room name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "support/garage_test_scene.h"

using namespace platform;
using RaceMode = GarageManager::RaceMode;

namespace {

// Opens the garage in its mode phase, starts races from it, and checks what reaches Database,
// PlayerPrefs and the cloud hook and which scene becomes active. OpenOnModes stores the level and
// car before opening the scene; Press taps a button and stops while the loading screen is up, so
// the shared state can be read before Advance lets the next scene load. Database's fields and the
// hook are static and outlive a garage, so tests that need a known starting value set it
// themselves. The region mapping at the end needs no scene.
class ModePanelTest : public GarageTest {
 protected:
  // The hook set by one of the tests captures that test's local vector by reference. Clearing it
  // here, which also happens after a failed ASSERT, keeps later balance writes from reaching a
  // vector that is gone.
  ~ModePanelTest() override { PlayerData::services.setCloudFloat = nullptr; }

  void OpenOnModes(int level = 0, int car = 0) {
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Car", car);
    Open();
    garage->SetPhase(GarageManager::Phase::SelectMode);
    Settle();
  }
  // Taps the button and runs the frames until the click: the race start is under way
  // but its scene not yet loaded (that follows 0.05 s later).
  void Press(const std::string& button) {
    // A failed ASSERT returns from Press only, and the calling test carries on with its next line.
    ASSERT_TRUE(gui().TapControl(button)) << button;
    Step(2);
  }
  static std::string ActiveScene() { return SceneManager::GetActiveSceneName(); }
};

TEST_F(ModePanelTest, EachModeButtonStartsItsRaceAndSetsOnlyItsFlags) {
  struct Case {
    const char* button;
    RaceMode mode;
    bool battle, ghost;  // expected after starting from isBattle false, againstGhost false
  };
  const Case cases[] = {
      {"ModeSingle", RaceMode::Single, false, false},
      {"ModeGhost", RaceMode::Ghost, true, true},
      {"ModeBattle", RaceMode::Battle, true, false},
      {"ModeMultiplayer", RaceMode::Multiplayer, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    OpenOnModes(2);
    // The flags are reset in each round because a start does not clear them: the true that Battle
    // leaves in isBattle would otherwise still be there in the Multiplayer round, which expects
    // false.
    Database::isBattle = false;
    Database::againstGhost = false;
    Database::racemode = RaceMode::Single;
    Press(c.button);
    EXPECT_EQ(Database::racemode, c.mode);
    EXPECT_EQ(Database::isBattle, c.battle);
    EXPECT_EQ(Database::againstGhost, c.ghost);
    EXPECT_TRUE(Shown(garage->loadingScreen));
    Advance(0.1);
    // Level index 2 loads "World3": scene names count from one.
    EXPECT_EQ(ActiveScene(), "World3");
  }
}

TEST_F(ModePanelTest, KeysWalkTheModeButtonsAndReturnStartsTheFocusedOne) {
  OpenOnModes();
  Key(KeyCode::RightArrow);  // from Single, the first, to Ghost beside it (not to an info button)
  EXPECT_EQ(gui().focused(), Control("ModeGhost"));
  // The press and the release each get a frame of their own, so the focused button sees a whole
  // keystroke.
  input.PressKey(KeyCode::Return);
  Step();
  input.ReleaseKey(KeyCode::Return);
  Step();
  EXPECT_EQ(Database::racemode, RaceMode::Ghost);
  EXPECT_TRUE(Shown(garage->loadingScreen));
}

TEST_F(ModePanelTest, GhostFlagsStayForALaterSingleStart) {
  OpenOnModes();
  Press("ModeGhost");
  EXPECT_TRUE(Database::isBattle);
  EXPECT_TRUE(Database::againstGhost);
  OpenOnModes();  // a fresh garage, the flags as the Ghost start left them
  // Of the three fields only racemode changes here, from Ghost to Single; both flags keep the true
  // that Ghost wrote.
  Press("ModeSingle");
  EXPECT_EQ(Database::racemode, RaceMode::Single);
  EXPECT_TRUE(Database::isBattle) << "a Single start clears no flag";
  EXPECT_TRUE(Database::againstGhost);
}

TEST_F(ModePanelTest, TheLastLevelInBattleLoadsWorld5) {
  OpenOnModes(4);
  Press("ModeBattle");
  ASSERT_TRUE(Shown(garage->loadingScreen));
  EXPECT_EQ(garage->loadingTitle->text, "Sun Dunes") << "the loading screen names the level";
  // The garage's widgets are read before Advance, while the garage is still the active scene.
  const Transform* icon = garage->levelButton[4]->transform().Find("LevelIcon");
  EXPECT_EQ(garage->loadingPicture->texture, icon->gameObject().GetComponent<SpriteRoot>()->texture);
  Advance(0.1);
  EXPECT_EQ(ActiveScene(), "World5");
  EXPECT_EQ(Database::racemode, RaceMode::Battle);
}

TEST_F(ModePanelTest, StartingWritesChoicesThenBalancesThenCloudThenTheMode) {
  // 700 and 9 differ from the 650 and 8 set on the garage below, so finding 650 or 8 in the store
  // proves that the race start wrote it.
  PlayerPrefs::SetInt("Cash", 700);
  PlayerPrefs::SetInt("Diamonds", 9);
  OpenOnModes(3, 0);
  garage->selectedLevel = 3;
  garage->cash = 650;  // as the garage shows it, not yet stored
  garage->diamond = 8;
  Database::racemode = RaceMode::Single;
  // What was already stored each time the cloud hears of a balance.
  struct CloudWrite {
    std::string key;
    float value;
    int level, storedCash, storedDiamonds;
    RaceMode mode;
  };
  std::vector<CloudWrite> writes;
  // The hook runs in the middle of the start, so each record is a snapshot of what is stored at
  // that moment. The -1 default would reveal a key not written yet.
  PlayerData::services.setCloudFloat = [&writes](std::string_view key, float value) {
    writes.push_back({std::string(key), value, PlayerPrefs::GetInt("Level", -1), PlayerPrefs::GetInt("Cash", -1),
                      PlayerPrefs::GetInt("Diamonds", -1), Database::racemode});
  };
  Press("ModeBattle");
  // This must be an ASSERT: front() and back() below need at least one record.
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.front().key, "coins") << "the coins are stored before the cloud hears of them";
  EXPECT_EQ(writes.front().storedCash, 650);
  for (const CloudWrite& w : writes) {
    EXPECT_EQ(w.level, 3) << w.key << ": Car and Level come first";
    EXPECT_EQ(w.mode, RaceMode::Single) << w.key << ": the race mode is written last";
  }
  const CloudWrite& last = writes.back();
  EXPECT_EQ(last.key, "diamonds");
  EXPECT_FLOAT_EQ(last.value, 8.0f);
  EXPECT_EQ(last.storedDiamonds, 8);
  EXPECT_EQ(PlayerPrefs::GetInt("Car", -1), 0);
  EXPECT_EQ(Database::racemode, RaceMode::Battle);
}

TEST_F(ModePanelTest, WithGoTutsAnyModeLoadsTheTutorialInSingleButSavesTheChoices) {
  // The name needs a registered scene before the button is pressed; one object is enough to make
  // it loadable.
  SceneManager::Register("Tutorial", [] { GameObject::Create("TutorialStand-in"); });
  OpenOnModes(2, 0);
  // goTuts overrides both the level and the mode: level 2 with Battle would load "World3" as
  // Battle, but here it gives "Tutorial" as Single.
  garage->goTuts = true;
  Press("ModeBattle");
  Advance(0.1);
  EXPECT_EQ(ActiveScene(), "Tutorial");
  EXPECT_EQ(Database::racemode, RaceMode::Single);
  EXPECT_EQ(PlayerPrefs::GetInt("Level", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Car", -1), 0);
}

TEST_F(ModePanelTest, InfoButtonsShowTheirModesDescription) {
  const std::string descriptions[] = {
      "Play Offline with no distractions, and beat the distance record!",
      "Play against your best race, will you become the shadow or will your shadow chase you?",
      "Play against a challenging set of rivals one harder than the next throughout each level.",
      "Play live against a random player across the world. Supports cross-platform play between iOS & Android.",
      "Create a custom lobby to play with a friend. (Case Sensitive)"};
  // Runs parallel to the descriptions: the same index must name the button and its text, so a new
  // mode goes into both arrays and into the loop's count.
  const char* buttons[] = {"InfoSingle", "InfoGhost", "InfoBattle", "InfoMultiplayer", "InfoPvp"};
  OpenOnModes();
  ASSERT_TRUE(garage->dialogBox);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(buttons[i]);
    Tap(buttons[i]);
    EXPECT_TRUE(garage->onDialog);
    ASSERT_TRUE(Shown(garage->dialogBox));
    bool found = false;
    // The dialog holds several texts, so any one that matches the description exactly will do.
    for (const SpriteText* text : garage->dialogBox->GetComponentsInChildren<SpriteText>()) {
      found = found || text->text == descriptions[i];
    }
    EXPECT_TRUE(found) << "the dialog shows description " << i;
    // The dialog is closed in each round so that the next info button is tapped with none open.
    Key(KeyCode::Escape);
    EXPECT_FALSE(garage->onDialog);
  }
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectMode) << "an info button starts nothing";
}

TEST_F(ModePanelTest, TheCustomLobbyTakesATypedRoomNameAndRacesTheRivalBot) {
  Database::roomTemp = "Old";
  OpenOnModes(1);
  Tap("ModePvp");
  ASSERT_TRUE(garage->isCustomizeRoom);
  EXPECT_FALSE(Tappable("ModeSingle")) << "the mode buttons make way for the lobby";
  EXPECT_FALSE(Shown(garage->backBt));
  // The keyboard sends a key and its text: Space is both, and must not press a button.
  struct Typing {
    const char* typed;
    KeyCode key;
    const char* roomName;
  };
  // The rows build on each other, each starting from the name the row before left, so their order
  // matters. Three backspaces clear "Old"; "Room 7" has 6 characters, so only the first 10 of the
  // 26 letters fit within 16.
  const Typing typing[] = {
      {"", KeyCode::None, "Old"},                                        // the last room's name to start from
      {"\b\b\b", KeyCode::None, ""},                                     // Backspace empties it
      {"Room", KeyCode::None, "Room"},                                   // case kept
      {" ", KeyCode::Space, "Room "},
      {"7b", KeyCode::None, "Room 7b"},
      {"\b", KeyCode::None, "Room 7"},
      {"abcdefghijklmnopqrstuvwxyz", KeyCode::None, "Room 7abcdefghij"},  // stops at 16 characters
  };
  for (const Typing& t : typing) {
    // The text and its key arrive in the same frame and the key is let go in the next, so a Space
    // that also pressed a button would show up as a started race.
    input.TypeText(t.typed);
    if (t.key != KeyCode::None) input.PressKey(t.key);
    Step();
    if (t.key != KeyCode::None) input.ReleaseKey(t.key);
    Step();
    EXPECT_EQ(garage->roomName, t.roomName) << "after typing \"" << t.typed << "\"";
  }
  EXPECT_FALSE(Shown(garage->loadingScreen)) << "typing started nothing";
  Press("StartRoom");
  EXPECT_EQ(Database::racemode, RaceMode::Multiplayer);
  // The typed name ends up both in Database, for the race, and in the preferences.
  EXPECT_EQ(Database::roomTemp, "Room 7abcdefghij");
  EXPECT_EQ(PlayerPrefs::GetString("RoomTemp", ""), "Room 7abcdefghij");
  Advance(0.1);
  EXPECT_EQ(ActiveScene(), "World2");
}

TEST_F(ModePanelTest, ReturnInTheCustomLobbyStartsTheRoomsRace) {
  OpenOnModes();
  Tap("ModePvp");
  input.TypeText("Friends");
  Step();
  // The checks follow one frame after the press, with no release: the key going down is enough to
  // start the room.
  input.PressKey(KeyCode::Return);
  Step();
  EXPECT_EQ(Database::roomTemp, "Friends");
  EXPECT_EQ(Database::racemode, RaceMode::Multiplayer);
  EXPECT_TRUE(Shown(garage->loadingScreen));
}

TEST_F(ModePanelTest, TheBackKeyOrCancelLeavesTheCustomLobbyForTheModeButtons) {
  for (const bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "Cancel");
    OpenOnModes();
    Tap("ModePvp");
    if (backKey) Key(KeyCode::Escape);
    else Tap("CancelRoom");
    EXPECT_FALSE(garage->isCustomizeRoom);
    EXPECT_EQ(garage->phase, GarageManager::Phase::SelectMode);
    EXPECT_TRUE(Tappable("ModeSingle"));
    EXPECT_TRUE(Tappable("InfoSingle"));
    EXPECT_FALSE(Shown(garage->customRoomUI));
    // Back works one layer at a time: leaving the lobby kept the phase at SelectMode, and only
    // this further Escape reaches the levels.
    Key(KeyCode::Escape);
    EXPECT_EQ(garage->phase, GarageManager::Phase::SelectLevel) << "out of the lobby, back goes to the levels";
  }
}

TEST(ModeRegions, RegionAndToggleStateMapBothWays) {
  // One table serves both directions because 0 to 3 map to themselves and 4 and 5 swap. Values
  // outside 0 to 5 fall back to 4 and do not survive a round trip: 6 gives 4, which gives 5.
  const int table[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 4}, {6, 4}, {-1, 4}};
  for (const auto& [from, to] : table) {
    EXPECT_EQ(GarageManager::RegionToToggle(from), to) << from;
    EXPECT_EQ(GarageManager::ToggleToRegion(from), to) << from;
  }
}

}  // namespace
