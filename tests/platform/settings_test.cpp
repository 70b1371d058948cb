/*
 * Exercises a settings store kept in an SQLite file, first directly and then through the static
 * PlayerPrefs calls that reach the store of the running engine. The helpers at the top build files
 * on disk: filled, damaged in chosen places, or with their keys swapped. The tests then open
 * stores on those files and compare three things: what the store reads back, what a second
 * connection finds in the file, and which lines were logged. Many tests depend on scopes, because
 * a store must be closed before its file is patched, reopened or checked for its closing message.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "support/EngineFixture.h"
#include "support/FileSizeLimit.h"
#include "support/OutsideConnection.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, not as an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Patches bytes in place: opening with both in and out keeps the existing content, so bytes
// outside the written range survive and a longer file isn't cut short. That mode fails on a
// missing file, and the second open then creates it.
void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives 200 copies of one letter that follows the index, so 27 gives 'b'. Indexes 26 apart share a
// value.
std::string LongValue(int i) { return std::string(200, static_cast<char>('a' + i % 26)); }

// A store big enough to span many pages: a few hundred keys with long texts.
constexpr int kFilledKeys = 300;
// The texts alone come to 300 * 200 = 60,000 bytes, nearly 15 pages of 4096. The store closes on
// return, and SQLite then folds the write-ahead log into the main file, so the file's size shows
// the full content.
void Fill(const fs::path& path) {
  SettingsStore store(path.string());
  for (int i = 0; i < kFilledKeys; ++i) store.SetString("key" + std::to_string(i), LongValue(i));
}

// Overwrites pages in the middle of the file (never the header page) with a pattern no
// page starts with.
constexpr std::size_t kPageBytes = 4096;
void OverwriteMiddlePages(const fs::path& path) {
  // With the minimum of 8 pages, 8 / 2 = 4, so the three pages counted 4 to 6 from zero are
  // overwritten and page 0 stays intact.
  const auto pages = fs::file_size(path) / kPageBytes;
  ASSERT_GE(pages, 8u);
  WriteBytes(path, std::string(3 * kPageBytes, '\xA5'), static_cast<std::streamoff>(pages / 2 * kPageBytes));
}

// Swaps the stored keys "Aaa" and "Zzz" in the file's bytes: every page stays well
// formed, only the keys stand out of order, which a lookup then trusts.
void SwapKeysOutOfOrder(const fs::path& path) {
  {
    // Scoped so that the store is closed, and both keys are in the main file, before the bytes are
    // read.
    SettingsStore store(path.string());
    store.SetInt("Aaa", 1);
    store.SetInt("Zzz", 2);
  }
  std::string bytes = ReadBytes(path);
  // Both positions are taken before either replacement. Searching for "Zzz" after the first one
  // could find the key just written. The names are equally long, so no offset in the page shifts.
  const std::size_t first = bytes.find("Aaa"), last = bytes.find("Zzz");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  bytes.replace(first, 3, "Zzz");
  bytes.replace(last, 3, "Aaa");
  WriteBytes(path, bytes);
}

class SettingsStoreTest : public EngineTest {
 protected:
  // The base class is constructed before this member, so dataDir is already set here.
  fs::path file = dataDir / "settings.sqlite3";
  // The suffix comes after the number: Damaged(1, "-wal") is settings.sqlite3.damaged-1-wal.
  fs::path Damaged(int number, const char* suffix = "") const {
    return file.string() + ".damaged-" + std::to_string(number) + suffix;
  }
};

TEST_F(SettingsStoreTest, EachKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
  SettingsStore store(file.string());
  store.SetInt("int", 7);
  store.SetFloat("float", 2.5f);
  store.SetString("text", "seven");

  EXPECT_EQ(store.GetInt("int", -1), 7);
  // The default differs from 7, so a value converted from the stored int would fail here.
  EXPECT_EQ(store.GetFloat("int", -1.5f), -1.5f);
  EXPECT_EQ(store.GetString("int", "none"), "none");
  EXPECT_EQ(store.GetFloat("float", -1), 2.5f);
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetString("float", "none"), "none");
  EXPECT_EQ(store.GetString("text", "none"), "seven");
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetFloat("text", -1), -1);

  store.SetString("int", "now a text");  // the last set decides the type
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now a text");
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefault) {
  SettingsStore store(file.string());
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_EQ(store.GetInt("Coins"), 0);
  EXPECT_EQ(store.GetInt("Coins", 250), 250);
  EXPECT_EQ(store.GetFloat("SoundVolume", 0.8f), 0.8f);
  EXPECT_EQ(store.GetString("RoomTemp"), "");
  EXPECT_EQ(store.GetString("RoomTemp", "lobby"), "lobby");
}

TEST_F(SettingsStoreTest, ValuesAtTheEdgesSurviveReopening) {
  const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Values that a detour through text or a rounded number could change: 0.1 has no exact binary
  // form, and negative zero easily loses its sign.
  const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity()};
  // The length is given because a plain C string would end at the embedded nul: 3 + 1 + 6 = 10
  // characters.
  const std::string texts[] = {"", std::string("nul\0inside", 10), "Grüße, 走る", "'; DROP TABLE prefs; --"};
  {
    SettingsStore store(file.string());
    for (int i : ints) store.SetInt("int" + std::to_string(i), i);
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (const std::string& text : texts) store.SetString(text, text);  // texts as keys too
    // Kept out of the float list because NaN is not equal to itself and would fail the comparison
    // there.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty view", std::string_view{});  // no data pointer at all
  }
  SettingsStore store(file.string());
  for (int i : ints) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 5), i);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float read = store.GetFloat("float" + std::to_string(i), 5);
    EXPECT_EQ(read, floats[i]);
    // Needed for -0.0f, which compares equal to 0.0f and would pass the check above even with its
    // sign lost.
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
  }
  for (const std::string& text : texts) {
    EXPECT_TRUE(store.HasKey(text)) << text;
    EXPECT_EQ(store.GetString(text, "default"), text);
  }
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 5)));
  // The non-empty default tells a stored empty text from a key that was lost.
  EXPECT_EQ(store.GetString("empty view", "default"), "");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, EverySetIsInTheFileAtOnce) {
  // Both stores stay open throughout, so the reader has to notice commits made after it opened.
  // The second value shows that it doesn't hold on to the first one it read.
  SettingsStore writer(file.string());
  SettingsStore reader(file.string());
  writer.SetInt("Coins", 1200);
  EXPECT_EQ(reader.GetInt("Coins"), 1200);
  writer.SetInt("Coins", 1300);
  EXPECT_EQ(reader.GetInt("Coins"), 1300);
  // Checked while the stores are open, since SQLite normally deletes this file when the last
  // connection closes.
  EXPECT_TRUE(fs::exists(file.string() + "-wal"));  // WAL mode
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
  SettingsStore store(file.string());
  store.SetInt("Car", 3);
  store.SetInt("Level", 2);
  store.SetString("PlayDate", "2024-05-01");
  store.DeleteKey("Car");
  store.DeleteKey("never set");
  EXPECT_FALSE(store.HasKey("Car"));
  EXPECT_EQ(store.GetInt("Car", -1), -1);
  EXPECT_TRUE(store.HasKey("Level"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_FALSE(store.HasKey("PlayDate"));
  store.SetInt("Level", 4);  // usable after a wipe
  // The unnamed store opens the file anew and closes at the end of the statement, so the value
  // must come from the file rather than from the first store's memory.
  EXPECT_EQ(SettingsStore(file.string()).GetInt("Level"), 4);
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  // Each case pairs a trace name with a function that leaves a damaged file at the given path. The
  // first two aren't databases at all; the last two keep a valid header and are damaged further
  // in.
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"garbage bytes", [](const fs::path& path) { WriteBytes(path, std::string(4096, '\x5C')); }},
      {"a short text", [](const fs::path& path) { WriteBytes(path, "not a database"); }},
      {"pages overwritten", [](const fs::path& path) {
         Fill(path);
         OverwriteMiddlePages(path);
       }},
      {"keys out of order", SwapKeysOutOfOrder},
  };
  for (const auto& [name, makeFile] : cases) {
    SCOPED_TRACE(name);
    // Clears away the previous case's damaged-1, so that numbering starts at 1 again. The log is
    // cleared for the same reason: its lines are counted exactly.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    log.Clear();
    makeFile(file);
    // Taken before the store opens the file, so the comparison below shows that the moved file
    // kept its bytes unchanged.
    const std::string damagedBytes = ReadBytes(file);

    SettingsStore store(file.string());
    EXPECT_EQ(log.Count("moved aside as settings.sqlite3.damaged-1"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(ReadBytes(Damaged(1)), damagedBytes);
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("Coins", 40);
    EXPECT_EQ(SettingsStore(file.string()).GetInt("Coins"), 40);
  }
}

TEST_F(SettingsStoreTest, EarlierDamagedFilesAreKept) {
  // Occupies the first number, so the new damaged file has to take the next free one instead of
  // replacing it.
  WriteBytes(Damaged(1), "from last week");
  WriteBytes(file, "garbage");
  SettingsStore store(file.string());
  EXPECT_EQ(ReadBytes(Damaged(1)), "from last week");
  EXPECT_EQ(ReadBytes(Damaged(2)), "garbage");
  EXPECT_TRUE(log.Contains("moved aside as settings.sqlite3.damaged-2"));
}

TEST_F(SettingsStoreTest, DamageFoundAfterOpeningIsMovedAsideAndTheSetIsKept) {
  Fill(file);
  SettingsStore store(file.string());
  // Another connection's commit makes this one drop its page cache and read the file again.
  SettingsStore(file.string()).SetInt("poke", 1);
  // The store already has the file open, so the damage can't be noticed at opening and has to
  // surface during a later call.
  OverwriteMiddlePages(file);
  ASSERT_TRUE(log.lines().empty());

  // Sets keys until one logs the damage. The counter moves on within the call, so the key that met
  // it is hit - 1: if key7 finds the damage, hit ends at 8.
  int hit = 0;
  while (hit < kFilledKeys && log.lines().empty()) store.SetString("key" + std::to_string(hit++), "fresh");
  ASSERT_EQ(log.Count("moved aside as settings.sqlite3.damaged-1"), 1u);
  // With hit at 1 the key that met the damage would be key0 itself, and the two checks below would
  // contradict each other.
  ASSERT_GT(hit, 1);
  EXPECT_EQ(store.GetString("key" + std::to_string(hit - 1)), "fresh");  // written again to the fresh store
  EXPECT_FALSE(store.HasKey("key0"));  // set before the damage was found: moved aside with the file
  EXPECT_GT(fs::file_size(Damaged(1)), 0u);
  EXPECT_GT(fs::file_size(Damaged(1, "-wal")), 0u);  // the journal holds recent commits: kept with the file
  EXPECT_EQ(SettingsStore(file.string()).GetString("key" + std::to_string(hit - 1)), "fresh");
}

TEST_F(SettingsStoreTest, UnusableFolderKeepsSettingsInMemory) {
  // The parent folder doesn't exist, and the last check makes sure that the store hasn't created
  // it.
  const fs::path missing = dataDir / "missing" / "settings.sqlite3";
  SettingsStore store(missing.string());
  EXPECT_EQ(log.Count("settings are kept in memory for this run only"), 1u);
  store.SetInt("Coins", 40);
  EXPECT_EQ(store.GetInt("Coins"), 40);
  EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(SettingsStoreTest, APrefsTableThatIsNotOursCountsAsDamage) {
  // The second schema would let one key hold a row for each type, the third lacks the key column,
  // and the fourth is a view, which SQLite doesn't let a plain INSERT change.
  const char* foreign[] = {
      "CREATE TABLE prefs (key TEXT, type INTEGER, value)",  // no primary key: sets would add rows
      "CREATE TABLE prefs (key TEXT, type INTEGER, value, PRIMARY KEY (key, type))",
      "CREATE TABLE prefs (name TEXT PRIMARY KEY, type INTEGER, value)",
      "CREATE VIEW prefs AS SELECT 'Coins' AS key, 1 AS type, 5 AS value",
  };
  for (const char* schema : foreign) {
    SCOPED_TRACE(schema);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    log.Clear();
    OutsideConnection(file).Execute(schema);
    {
      SettingsStore store(file.string());
      EXPECT_EQ(log.Count("its prefs table is not a settings table); moved aside as settings.sqlite3.damaged-1"), 1u);
      // Two sets of one key must leave a single row, which the count at the end of the loop checks
      // in the file.
      store.SetInt("Coins", 40);
      store.SetInt("Coins", 50);
      EXPECT_EQ(store.GetInt("Coins"), 50);
    }
    EXPECT_TRUE(fs::exists(Damaged(1)));
    EXPECT_EQ(OutsideConnection(file).Count("SELECT count(*) FROM prefs"), 1);
  }
}

TEST_F(SettingsStoreTest, ATableOfALaterBuildWithMoreColumnsIsKept) {
  {
    OutsideConnection later(file);
    // The additional column has a default and may be null, so a row written without naming it is
    // still valid.
    later.Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value,"
                  " changed INTEGER DEFAULT 0) WITHOUT ROWID");
    later.Execute("INSERT INTO prefs (key, type, value) VALUES ('Coins', 1, 70)");
  }
  SettingsStore store(file.string());
  EXPECT_EQ(store.GetInt("Coins"), 70);
  store.SetInt("Coins", 80);
  EXPECT_EQ(SettingsStore(file.string()).GetInt("Coins"), 80);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, ABatchReachesTheFileInOneCommit) {
  SettingsStore store(file.string());
  // Opens a separate store for each question, so it sees what has been committed and not what the
  // batch still holds. A result of -1 means that the key isn't in the file.
  const auto inFile = [this](const char* key) { return SettingsStore(file.string()).GetInt(key, -1); };
  {
    SettingsStore::Batch batch(store);
    store.SetInt("Cash", 500);
    {
      // Ending this nested batch must not commit, or the outer batch's Cash would reach the file
      // too early.
      SettingsStore::Batch inner(store);
      store.SetInt("Diamonds", 7);
    }
    store.DeleteKey("Car");
    EXPECT_EQ(store.GetInt("Cash"), 500);  // the game sees its writes at once
    EXPECT_EQ(store.GetInt("Diamonds"), 7);
    EXPECT_EQ(inFile("Cash"), -1);  // the file only when the outermost batch ends
    EXPECT_EQ(inFile("Diamonds"), -1);
  }
  EXPECT_EQ(inFile("Cash"), 500);
  EXPECT_EQ(inFile("Diamonds"), 7);
  {
    SettingsStore::Batch batch(store);
    // The wipe belongs to the batch as well: the store looks empty at once, while the file keeps
    // Cash until the commit.
    store.DeleteAll();
    store.SetInt("Level", 2);
    EXPECT_FALSE(store.HasKey("Cash"));
    EXPECT_EQ(inFile("Cash"), 500);
  }
  EXPECT_EQ(inFile("Cash"), -1);
  EXPECT_EQ(inFile("Level"), 2);
}

// Another program holding the file's write lock: the writes wait in memory (one log
// line, not one per write), read back as written, and reach the file once it lets go.
TEST_F(SettingsStoreTest, WritesAnOutsideLockHoldsUpAreKeptAndWrittenLater) {
  SettingsStore store(file.string());
  store.SetInt("Cash", 1);
  OutsideConnection outside(file);
  // Takes the write lock. In WAL mode other connections can still read, so it is the store's
  // writes that are held up.
  outside.Execute("BEGIN EXCLUSIVE");
  for (int i = 0; i < 7; ++i) store.SetInt("Key" + std::to_string(i), i);
  store.SetInt("Cash", 99);
  // A waiting delete must hide the key from reads just as a waiting set shows its value.
  store.DeleteKey("Key6");
  EXPECT_EQ(store.GetInt("Cash"), 99);
  EXPECT_EQ(store.GetInt("Key5"), 5);
  EXPECT_FALSE(store.HasKey("Key6"));
  // The count is 1 because the line is logged at the first failure, when Key0 is the one write
  // waiting. The eight writes after it add no further line.
  EXPECT_EQ(log.Count("could not be written (database is locked); 1 settings are kept and written later"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(store.SaveProblem(), "another program is using the settings file");
  EXPECT_FALSE(store.RetryWrites());

  outside.Execute("COMMIT");
  EXPECT_TRUE(store.RetryWrites());
  EXPECT_EQ(store.SaveProblem(), "");
  EXPECT_EQ(log.Count("is written again"), 1u);
  SettingsStore reopened(file.string());
  EXPECT_EQ(reopened.GetInt("Cash"), 99);
  // Stops before Key6, which was deleted while waiting. The default of -1 tells Key0's stored 0
  // from a missing key.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(reopened.GetInt("Key" + std::to_string(i), -1), i);
  EXPECT_FALSE(reopened.HasKey("Key6"));
}

TEST_F(SettingsStoreTest, TheNextWriteTakesTheWaitingOnesAlongAndCloseSaysWhatIsLost) {
  {
    // Declared before the store, so it is destroyed after it, and the lock is still held while the
    // store closes.
    OutsideConnection outside(file);
    SettingsStore store(file.string());
    outside.Execute("BEGIN EXCLUSIVE");
    store.SetInt("Cash", 10);
    outside.Execute("COMMIT");
    // No retry is asked for here: this ordinary set has to carry the waiting Cash into the file
    // with it.
    store.SetInt("Diamonds", 2);
    EXPECT_EQ(SettingsStore(file.string()).GetInt("Cash"), 10);

    outside.Execute("BEGIN EXCLUSIVE");
    store.SetInt("Cash", 20);
    // Drops the lines about the waiting writes, leaving the closing message to be counted. That
    // message names one setting, since Diamonds was already written.
    log.Clear();
  }  // closed while the lock is still held
  EXPECT_EQ(log.Count("1 settings of this run were not saved (another program is using the settings file)"), 1u);
}

// A write past the file-size limit fails (the launcher ignores the signal that would
// end the game); the write waits and goes in once the file may grow again.
TEST_F(SettingsStoreTest, AWriteOverTheFileSizeLimitWaitsAndIsWrittenLater) {
  SettingsStore store(file.string());
  store.SetInt("Cash", 1);
  int written = 0;
  {
    // The limit is 98,304 bytes. Each commit adds whole pages to the write-ahead log, and with
    // 4096-byte pages and 24-byte frame headers about 23 fit, so the loop fails well before 100
    // sets.
    ScopedFileSizeLimit limit(96 * 1024);
    // Ends right after the first set that fails, so the waiting key is written - 1.
    for (; store.SaveProblem().empty() && written < 100; ++written) store.SetString("key" + std::to_string(written), LongValue(written));
    EXPECT_EQ(store.SaveProblem(), "the file size limit is reached");
    EXPECT_EQ(store.GetString("key" + std::to_string(written - 1)), LongValue(written - 1));
    EXPECT_FALSE(store.RetryWrites());
  }
  ASSERT_LT(written, 100);
  // Makes sure that at least one set went through under the limit before another failed.
  ASSERT_GT(written, 1);
  EXPECT_TRUE(store.RetryWrites());
  EXPECT_EQ(SettingsStore(file.string()).GetString("key" + std::to_string(written - 1)), LongValue(written - 1));
}

// What a newer SQLite writes, an older one may only read: the file's write version
// above 2. It still holds the player's progress.
TEST_F(SettingsStoreTest, AFileThatCanOnlyBeReadIsShownAndNothingIsSaved) {
  {
    // Closed before the header is patched, so Cash is in the main file and no open connection has
    // the old header in memory.
    SettingsStore store(file.string());
    store.SetInt("Cash", 1234);
  }
  WriteBytes(file, "\x03", 18);  // the header's write version
  // Read after the patch, so the comparison at the end covers what the read-only session did and
  // not the patch itself.
  const std::string before = ReadBytes(file);
  {
    SettingsStore store(file.string());
    EXPECT_EQ(store.GetInt("Cash"), 1234);
    EXPECT_EQ(store.SaveProblem(), "the settings file is from a newer version");
    store.SetInt("Cash", 1300);
    EXPECT_EQ(store.GetInt("Cash"), 1300);  // this run's earnings still show
  }
  EXPECT_EQ(log.Count("can only be read ("), 1u);
  EXPECT_EQ(log.Count("1 settings of this run were not saved"), 1u);
  EXPECT_EQ(ReadBytes(file), before);
  // A file that can't be written but still reads well doesn't count as damaged.
  EXPECT_FALSE(fs::exists(Damaged(1)));
}

// A read-only data folder. Root writes wherever it likes, so the store is opened by a
// child that gives up root first.
TEST_F(SettingsStoreTest, AReadOnlyFolderIsReadAndSaysWhy) {
  {
    SettingsStore store(file.string());
    store.SetInt("Cash", 1234);
  }
  // Takes away write permission for everyone, but leaves read and execute so that the folder can
  // still be entered and its files opened.
  fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first, because once the user is no longer root the process may not change its
    // group. Each exit code names the step that failed: 10 giving up root, 11 the stored value, 12
    // the reason, 13 the value set in this run.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(10);
    // Opened after the fork, because an SQLite connection must not be carried over into a child
    // process. The child leaves through _exit, so it runs neither destructors nor exit handlers
    // that belong to the parent's test.
    SettingsStore store(file.string());
    if (store.GetInt("Cash") != 1234) ::_exit(11);
    if (store.SaveProblem() != "the data folder is read-only") ::_exit(12);
    store.SetInt("Cash", 1300);
    ::_exit(store.GetInt("Cash") == 1300 ? 0 : 13);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Restored before the asserts, which may leave the test early with the folder still locked.
  fs::permissions(dataDir, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The child's 1300 lived in its memory and ended with it.
  EXPECT_EQ(SettingsStore(file.string()).GetInt("Cash"), 1234);
}

class PlayerPrefsTest : public EngineTest {};

TEST_F(PlayerPrefsTest, WritesThroughToTheEnginesDataFolder) {
  PlayerPrefs::SetInt("Car", 3);
  PlayerPrefs::SetString("PlayDate", "2024-05-01");
  EXPECT_EQ(PlayerPrefs::GetInt("Car"), 3);
  // A second store on the engine's file, open next to the engine's own, so the checks read what
  // PlayerPrefs really committed.
  SettingsStore file((dataDir / "settings.sqlite3").string());
  EXPECT_EQ(file.GetInt("Car"), 3);
  EXPECT_EQ(file.GetString("PlayDate"), "2024-05-01");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(file.HasKey("Car"));
}

TEST_F(PlayerPrefsTest, TheFrameLoopWritesWhatHadToWait) {
  PlayerPrefs::SetInt("Car", 1);
  OutsideConnection outside(dataDir / "settings.sqlite3");
  outside.Execute("BEGIN EXCLUSIVE");
  PlayerPrefs::SetInt("Car", 3);
  EXPECT_NE(PlayerPrefs::SaveProblem(), "");
  outside.Execute("COMMIT");
  // Nothing but frames runs between releasing the lock and the check, so the retry must come from
  // the frame loop.
  Step(60);  // nothing else is written meanwhile
  EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
  EXPECT_EQ(SettingsStore((dataDir / "settings.sqlite3").string()).GetInt("Car"), 3);
}

TEST_F(PlayerPrefsTest, EachEngineHasItsOwnStoreAndCreatesItsFolder) {
  // Two levels that don't exist yet. The engine creates them, while a SettingsStore opened
  // directly on a missing folder stays in memory.
  const fs::path folder = dataDir / "new" / "device";
  {
    EngineConfig config;
    config.dataDir = folder.string();
    // While this second engine lives, PlayerPrefs works on its store. After the scope the calls go
    // back to the fixture's engine, where Level was never set.
    Engine other(config);
    PlayerPrefs::SetInt("Level", 4);
    EXPECT_TRUE(PlayerPrefs::HasKey("Level"));
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  EXPECT_EQ(SettingsStore((folder / "settings.sqlite3").string()).GetInt("Level"), 4);
}

}  // namespace
