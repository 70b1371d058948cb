// The desktop's services kit through its real files: the account file, the faults file,
// the content definitions and the SQLite database in a cloud folder shared by devices.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/local/cloud_store.h"
#include "platform/content_folder.h"
#include "platform/local/service_definitions.h"
#include "platform/local/service_rows.h"
#include "support/LocalServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::AchievementProgress;
using platform::AuthStatus;
using platform::ServicesError;
using platform::ServicesKit;

// Drives kits on several data folders that share one cloud folder, each folder standing for a
// device, and checks what one device sees of another's work. Helpers turn the callback calls into
// plain results by stepping frames until an answer comes. Some tests look past the kit, opening
// the shared store directly to build the rows the views would show, or reading files back byte for
// byte. Values written on a device reach the others only through synchronising or through the
// kit's destruction, so the order of kits, syncs and reads matters throughout. The last test needs
// no kit and feeds bad definitions files straight to the loader.
std::string ReadFile(const fs::path& file) {
  // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The system's user name for one test.
class UserName {
 public:
  // Overrides both variables for the whole process, so it has to be constructed before the kit
  // whose player name depends on it.
  explicit UserName(const char* name) {
    for (const char* variable : {"USER", "LOGNAME"}) {
      const char* value = std::getenv(variable);
      // The value is copied before setenv runs, since the pointer from getenv may no longer be
      // good afterwards. An empty optional records that the variable was unset, which differs from
      // set to an empty text.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::setenv(variable, name, 1);
    }
  }
  ~UserName() {
    // The order must match the constructor's list, because saved values are paired with names by
    // index alone.
    const char* variables[] = {"USER", "LOGNAME"};
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      // A variable that was unset before is removed again rather than left behind as an empty
      // text.
      if (saved_[i])
        ::setenv(variables[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(variables[i]);
    }
  }

 private:
  std::vector<std::optional<std::string>> saved_;
};

// What a completion answered, once it has.
struct Completion {
  std::optional<bool> success;
  std::optional<ServicesError> error;
  // The callback writes through this, so the Completion must stay where it is, neither moved nor
  // destroyed, until the answer has come.
  platform::ServicesCompletion Callback() {
    return [this](bool ok, const std::optional<ServicesError>& failure) {
      success = ok;
      error = failure;
    };
  }
};

class LocalServices : public LocalServicesTest {
 protected:
  // False covers both a refused report and one that was not answered while stepping; a test that
  // needs to tell them apart uses a Completion directly.
  bool Report(ServicesKit& kit, std::string_view key, double percent) {
    Completion done;
    kit.ReportAchievementProgress(key, percent, done.Callback());
    StepUntil([&] { return done.success.has_value(); });
    return done.success.value_or(false);
  }

  // Waits in the same way as Report. True means the score was accepted, not that it became the
  // best: 400 after 900 also answers true.
  bool Score(ServicesKit& kit, std::string_view board, std::int64_t score) {
    Completion done;
    kit.ReportScore(board, score, done.Callback());
    StepUntil([&] { return done.success.has_value(); });
    return done.success.value_or(false);
  }

  std::vector<AchievementProgress> Progress(ServicesKit& kit) {
    std::vector<AchievementProgress> loaded;
    // A separate flag is needed because an empty list is a valid answer and could not be told from
    // no answer yet.
    bool answered = false;
    kit.LoadAchievements([&](std::vector<AchievementProgress> entries, const std::optional<ServicesError>&) {
      loaded = std::move(entries);
      answered = true;
    });
    StepUntil([&] { return answered; });
    return loaded;
  }

  // Reads the definitions from the content folder, so the counts and positions the tests expect,
  // ten achievements and six boards, follow that file and change with it. The load error is not
  // looked at here; a refused file gives empty lists, which the row counts would reveal.
  static platform::local::ServiceDefinitions Definitions() {
    return platform::local::LoadServiceDefinitions((platform::ContentFolder() / "local_services.json").string()).value;
  }

  // Both keys name the first entry of their list in the definitions, so their rows are found at
  // index 0.
  static constexpr const char* kBoard = "leaderboard_sunny_speedway";
  static constexpr const char* kAchievement = "the_local_hustler";
};

TEST_F(LocalServices, SignInAnswersOnALaterFrameAsTheDataFolderAccount) {
  UserName user("river");
  ServicesKit& kit = InstallKit();
  std::optional<AuthStatus> status;
  kit.authStatusChanged.Subscribe([&](const AuthStatus& answer) { status = answer; });

  kit.Authenticate(false);
  EXPECT_FALSE(status) << "the answer came inside the call";
  Step();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->authenticated);
  EXPECT_FALSE(status->error);
  EXPECT_EQ(status->player.displayName, "river");
  EXPECT_EQ(kit.Player().id, status->player.id);
  EXPECT_TRUE(kit.Available());
  EXPECT_NE(ReadFile(dataDir / "account.json").find("\"river\""), std::string::npos);

  // Another data folder of the same system user is the same player.
  auto other = MakeKit(Device("laptop"));
  ASSERT_TRUE(SignIn(*other));
  // The id is the same although the laptop has its own data folder, so it does not hang on where
  // the account file lies.
  EXPECT_EQ(other->Player().id, status->player.id);
}

TEST_F(LocalServices, TheAccountFileNamesThePlayerAndADamagedOneIsLeftAlone) {
  UserName user("river");
  auto named = MakeKit(Device("named", "Ada"));
  ASSERT_TRUE(SignIn(*named));
  EXPECT_EQ(named->Player().displayName, "Ada");

  const fs::path damaged = Device("damaged");
  // This is well-formed JSON and is still refused. Sign-in then falls back to the system's user
  // name, and the file must keep its exact bytes.
  WriteFile(damaged / "account.json", R"({"name": "Ada", "admin": true})");
  auto kit = MakeKit(damaged);
  EXPECT_TRUE(log.Contains("account.json cannot be used"));
  ASSERT_TRUE(SignIn(*kit));
  EXPECT_EQ(kit->Player().displayName, "river");
  EXPECT_EQ(ReadFile(damaged / "account.json"), R"({"name": "Ada", "admin": true})");
}

TEST_F(LocalServices, TwoDevicesSeeEachOthersValuesAfterASyncAndNotBefore) {
  auto phone = MakeKit();
  auto tablet = MakeKit(Device("tablet"));
  ASSERT_TRUE(phone->SetString("PlayerData", "record-1"));
  EXPECT_EQ(phone->GetString("PlayerData"), "record-1") << "a device reads its own writes at once";

  // This sync runs before the phone has pushed, so it finds nothing. The value needs two steps in
  // order: the phone's sync to push it, then another on the tablet to fetch it.
  EXPECT_EQ(Synchronize(*tablet), true);
  EXPECT_FALSE(tablet->GetString("PlayerData")) << "the write had not been pushed";
  EXPECT_EQ(Synchronize(*phone), true);
  EXPECT_FALSE(tablet->GetString("PlayerData")) << "the tablet had not synchronised since";
  EXPECT_EQ(Synchronize(*tablet), true);
  EXPECT_EQ(tablet->GetString("PlayerData"), "record-1");

  // A later write from the tablet replaces the phone's value once both synchronise.
  ASSERT_TRUE(tablet->SetString("PlayerData", "record-2"));
  EXPECT_EQ(Synchronize(*tablet), true);
  EXPECT_EQ(phone->GetString("PlayerData"), "record-1");
  // One Synchronize works both ways: the tablet's call pushed record-2, and the phone's call here
  // fetches it over its own older value.
  EXPECT_EQ(Synchronize(*phone), true);
  EXPECT_EQ(phone->GetString("PlayerData"), "record-2");
}

TEST_F(LocalServices, ValuesAreReadOnlyAsTheKindTheyWereWritten) {
  auto phone = MakeKit();
  // Zero bytes at the start and the end would be lost if the value were handled as a C string
  // anywhere on the way.
  const std::vector<std::uint8_t> bytes = {0, 1, 255, 0};
  ASSERT_TRUE(phone->SetString("text", "7"));
  // 12.5 has an exact binary form, so the comparison after the round trip can be for equality.
  ASSERT_TRUE(phone->SetFloat("coins", 12.5f));
  ASSERT_TRUE(phone->SetBytes("ghost", bytes));
  ASSERT_EQ(Synchronize(*phone), true);

  auto tablet = MakeKit(Device("tablet"));  // fetches the cloud as it starts
  EXPECT_EQ(tablet->GetString("text"), "7");
  EXPECT_EQ(tablet->GetFloat("coins"), 12.5f);
  EXPECT_EQ(tablet->GetBytes("ghost"), bytes);
  // The text "7" could be parsed as a number, yet it reads as absent: a value of another kind
  // gives no result and is not converted.
  EXPECT_FALSE(tablet->GetFloat("text"));
  EXPECT_FALSE(tablet->GetBytes("text"));
  EXPECT_FALSE(tablet->GetString("coins"));
  EXPECT_FALSE(tablet->GetString("ghost"));
  EXPECT_FALSE(tablet->GetString("absent"));
}

TEST_F(LocalServices, WritesNotYetSynchronisedArePushedWhenTheKitGoes) {
  // The temporary kit is destroyed at the end of this statement, so its push is done before the
  // next line makes the tablet's kit, which fetches as it starts.
  MakeKit()->SetString("PlayerData", "kept");
  auto tablet = MakeKit(Device("tablet"));
  EXPECT_EQ(tablet->GetString("PlayerData"), "kept");
}

TEST_F(LocalServices, AchievementsNeverGoBackAndUnlockAtOneHundred) {
  ServicesKit& kit = InstallKit();
  ASSERT_TRUE(SignIn(kit));
  ASSERT_TRUE(Report(kit, "the_collector", 30));
  // A lower report is accepted and changes nothing: after 30 and then 20 the progress stays 30.
  // The report of 150 below is held to 100 and counts as completed.
  ASSERT_TRUE(Report(kit, "the_collector", 20));
  ASSERT_TRUE(Report(kit, kAchievement, 150));

  std::vector<AchievementProgress> progress = Progress(kit);
  // Progress lists just the achievements that were reported, two here, while the view's rows below
  // cover all ten definitions and show 0 for the rest.
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0].id, "the_collector");
  EXPECT_EQ(progress[0].percentCompleted, 30);
  EXPECT_FALSE(progress[0].completed);
  EXPECT_EQ(progress[1].id, kAchievement);
  EXPECT_EQ(progress[1].percentCompleted, 100);
  EXPECT_TRUE(progress[1].completed);

  // The achievements view's rows: every definition, in its order.
  auto store = platform::local::OpenCloudStore(cloudDir.string(), nullptr);
  ASSERT_TRUE(store);
  const auto rows = platform::local::AchievementRows(Definitions(), *store, kit.Player().displayName);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].title, "The Local Hustler");
  EXPECT_TRUE(rows[0].unlocked);
  EXPECT_EQ(rows[4].title, "The Collector");
  EXPECT_EQ(rows[4].percent, 30);
  EXPECT_EQ(rows[4].stepsRequired, 10);
  EXPECT_FALSE(rows[4].unlocked);
  EXPECT_EQ(rows[1].percent, 0);

  // The account's progress follows it to another device.
  auto laptop = MakeKit(Device("laptop"));
  ASSERT_TRUE(SignIn(*laptop));
  EXPECT_EQ(Progress(*laptop).size(), 2u);
}

TEST_F(LocalServices, ReportsAnswerWithAnErrorForUnknownKeysAndWithoutSignIn) {
  ServicesKit& kit = InstallKit();
  Completion before;
  kit.ReportScore(kBoard, 10, before.Callback());
  EXPECT_FALSE(before.success) << "answered inside the call";
  Step();
  // Comparing the optional with false also demands that an answer came; an empty one would fail
  // here.
  EXPECT_EQ(before.success, false);
  ASSERT_TRUE(before.error);
  EXPECT_NE(before.error->description.find("SIGN_IN_REQUIRED"), std::string::npos);

  ASSERT_TRUE(SignIn(kit));
  EXPECT_FALSE(Report(kit, "the_unknown_deed", 100));
  EXPECT_FALSE(Score(kit, "leaderboard_nowhere", 100));
  // The refused reports left no trace: neither unknown key created an entry.
  EXPECT_TRUE(Progress(kit).empty());

  std::vector<platform::AchievementDescription> descriptions;
  kit.LoadAchievementDescriptions([&](auto entries, const auto&) { descriptions = std::move(entries); });
  Step();
  ASSERT_EQ(descriptions.size(), 10u);
  EXPECT_EQ(descriptions[4].id, "the_collector");
  EXPECT_EQ(descriptions[4].stepsRequired, 10);
}

TEST_F(LocalServices, ScoresKeepTheBestAndRankAmongTheAccountsInTheCloudFolder) {
  auto ada = MakeKit(Device("ada", "Ada"));
  auto bo = MakeKit(Device("bo", "Bo"));
  auto cy = MakeKit(Device("cy", "Cy"));
  // All three sign in before any score, because a report without sign-in is refused.
  for (ServicesKit* kit : {ada.get(), bo.get(), cy.get()}) ASSERT_TRUE(SignIn(*kit));
  ASSERT_TRUE(Score(*ada, kBoard, 900));
  ASSERT_TRUE(Score(*ada, kBoard, 400));
  ASSERT_TRUE(Score(*bo, kBoard, 1200));
  ASSERT_TRUE(Score(*cy, kBoard, 900));

  // The leaderboards view's rows for Ada: a lower score did not replace her 900, and
  // equal scores share a rank.
  auto store = platform::local::OpenCloudStore(cloudDir.string(), nullptr);
  ASSERT_TRUE(store);
  const auto rows = platform::local::LeaderboardRows(Definitions(), *store, "Ada");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].title, "Sunny Speedway");
  EXPECT_EQ(rows[0].best, 900);
  // Bo's 1200 is first. Ada and Cy both have 900 with one better score above them, so both are
  // ranked 2 among 3 players.
  EXPECT_EQ(rows[0].rank, 2);
  EXPECT_EQ(rows[0].players, 3);
  EXPECT_EQ(platform::local::LeaderboardRows(Definitions(), *store, "Bo")[0].rank, 1);
  EXPECT_EQ(platform::local::LeaderboardRows(Definitions(), *store, "Cy")[0].rank, 2);
  EXPECT_FALSE(rows[5].best) << "no score on the garage value board";
  // Rank 0 stands for no score, since real ranks start at 1.
  EXPECT_EQ(rows[5].rank, 0);
  EXPECT_EQ(rows[5].players, 0);
  const auto newcomer = platform::local::LeaderboardRows(Definitions(), *store, "Dee")[0];
  EXPECT_FALSE(newcomer.best);
  EXPECT_EQ(newcomer.rank, 0);
  // The count covers accounts with a score on the board, so Dee sees 3 players and is not one of
  // them.
  EXPECT_EQ(newcomer.players, 3);
}

TEST_F(LocalServices, AViewThatCannotShowAnswersItsCloseWithAnError) {
  ServicesKit& kit = InstallKit();
  ASSERT_TRUE(SignIn(kit));
  std::optional<std::string> result;
  std::optional<ServicesError> error;
  kit.ShowLeaderboardsView([&](const std::string& answer, const std::optional<ServicesError>& failure) {
    result = answer;
    error = failure;
  });
  ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));  // headless: no GUI camera to draw on
  // Only "closed" is ruled out, so the exact wording of the failure is free to change; the error
  // must be present as well.
  EXPECT_NE(*result, "closed");
  EXPECT_TRUE(error);
}

TEST_F(LocalServices, ADamagedCloudFileIsMovedAsideAndAFreshOneStarted) {
  // No kit has run yet, so the test makes the cloud folder itself before placing the bad file in
  // it.
  fs::create_directories(cloudDir);
  const std::string garbage(4096, 'x');
  WriteFile(cloudDir / "cloud.sqlite3", garbage);

  auto kit = MakeKit();
  EXPECT_TRUE(log.Contains("moved aside as cloud.sqlite3.damaged-1"));
  // The old bytes survive under the new name, while the checks below show the replacement database
  // working for this device and for a second one.
  EXPECT_EQ(ReadFile(cloudDir / "cloud.sqlite3.damaged-1"), garbage);
  EXPECT_TRUE(kit->CloudAvailable());
  ASSERT_TRUE(kit->SetString("PlayerData", "fresh"));
  EXPECT_EQ(Synchronize(*kit), true);
  EXPECT_EQ(MakeKit(Device("tablet"))->GetString("PlayerData"), "fresh");
}

// The definitions file names what the views show and what reports may use; a file the
// kit would misread is refused whole, with the place of its first problem.
TEST(LocalServiceDefinitions, AFileTheKitWouldMisreadIsRefusedWithThePlace) {
  ScratchFolder folder("localkit-definitions");
  // This entry is valid by itself; it is listed twice below so that the repeated key is the only
  // thing wrong.
  const std::string entry = R"({"id": "a.1", "key": "one", "title": "One", "description": "", "steps": 1})";
  // Each case breaks one rule in an otherwise usable file. The message gives the file, then the
  // place, then the problem: steps of 0 in the first achievement is reported at
  // achievements[0].steps, and a problem at the top level is placed at (file) or at the key
  // itself.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"format": 1, "achievements": [)" + entry + "," + entry + R"(], "leaderboards": []})",
       "local_services.json: achievements: key \"one\" given twice"},
      {R"({"format": 1, "achievements": [{"id": "a.1", "key": "one", "title": "One", "description": "", "steps": 0}],
          "leaderboards": []})",
       "local_services.json: achievements[0].steps: must be 1 to 10000"},
      {R"({"format": 1, "achievements": [], "leaderboards": [{"id": "b", "key": "k", "title": "T", "unit": "m", "x": 1}]})",
       "local_services.json: leaderboards[0].x: unknown key"},
      {R"({"format": 2, "achievements": [], "leaderboards": []})", "local_services.json: format: unknown version"},
      {R"({"format": 1, "format": 1, "achievements": [], "leaderboards": []})",
       "local_services.json: (file): key \"format\" given twice"},
  };
  const fs::path file = folder / "local_services.json";
  for (const auto& c : cases) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load. Opening it also empties the file left by the previous case.
    std::ofstream(file, std::ios::binary) << c.text;
    const platform::local::DefinitionsLoad load = platform::local::LoadServiceDefinitions(file.string());
    EXPECT_EQ(load.error, c.message) << c.text;
    // No part of a refused file is kept, not even entries read before the problem, such as the
    // first of the two equal ones.
    EXPECT_TRUE(load.value.achievements.empty() && load.value.leaderboards.empty());
  }
}

}  // namespace
