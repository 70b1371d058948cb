/*
 * Exercises the file layer on a real folder: where the data folder is placed, how a file is
 * replaced in one step, how reads are capped and how one game claims a folder. Small helpers write
 * files, list a folder and set environment variables for a scope. Most tests follow one pattern:
 * prepare files under the fixture's data folder, call the function, then check its result, its
 * error text and what is left on disk. The listing matters as much as the result, because a stray
 * temporary file shows up only there.
 */
#include "platform/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/FileSizeLimit.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Takes the length from the view, so zero bytes inside the text are kept.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller's next line. An existing file is truncated first.
void WriteText(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Gives bare file names in whatever order the file system lists them; a caller expecting more than
// one must sort.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename());
  return entries;
}

// Sets an environment variable (or clears it, for nullopt) for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before Apply runs, because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  // If the variable was unset before, old_ is empty and Apply clears it again rather than setting
  // it to an empty string.
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) ::setenv(name_, value->c_str(), 1);
    else ::unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class StorageTest : public EngineTest {};

TEST_F(StorageTest, DataFolderFollowsTheRequestThenXdgThenHome) {
  struct Case {
    const char* name;
    std::string requested;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const fs::path root = dataDir / "resolve";
  const Case cases[] = {
      {"requested", (root / "asked" / "deep").string(), (root / "xdg").string(), root / "asked" / "deep"},
      {"xdg", "", (root / "xdg").string(), root / "xdg" / "torvique"},
      {"no xdg", "", std::nullopt, root / "home" / ".local" / "share" / "torvique"},
      {"relative xdg is ignored", "", "relative", root / "home" / ".local" / "share" / "torvique"},
  };
  ScopedEnvironment home("HOME", (root / "home").string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(fs::path(ResolveDataFolder(c.requested)), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // A relative XDG path that was used after all would have made this folder in the working
  // directory.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(StorageTest, FolderThatCannotBeMadeIsReportedAndLogged) {
  // A regular file where a parent folder is needed makes creation fail whatever the user's
  // permissions are.
  WriteText(dataDir / "plain", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(CreateFolder((dataDir / "plain" / "sub").string(), &error));
  EXPECT_FALSE(error.empty());
  ResolveDataFolder((dataDir / "plain" / "sub").string());
  // Counts the lines of both failed calls together: one in all.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(StorageTest, ReplacingWritesExactlyTheBytesAndLeavesNoTemporaryFile) {
  const fs::path ghost = dataDir / "ghost2.txt";
  // The length is given because the first byte is zero and would otherwise end the string at once.
  const std::string binary("\x00\x01\xFF text\n", 8);
  ASSERT_TRUE(ReplaceFileAtomically(ghost.string(), Bytes("first version, longer")));
  // Shorter than the first version, 8 bytes against 21, so a tail left over from the old content
  // would be noticed.
  ASSERT_TRUE(ReplaceFileAtomically(ghost.string(), Bytes(binary)));
  EXPECT_EQ(ReadWholeFile(ghost.string(), 100), Bytes(binary));
  // Empty content is a valid replacement: the file stays and has no bytes.
  ASSERT_TRUE(ReplaceFileAtomically(ghost.string(), {}));
  EXPECT_EQ(fs::file_size(ghost), 0u);
  EXPECT_EQ(Entries(dataDir), std::vector<fs::path>{"ghost2.txt"});
}

TEST_F(StorageTest, ReplacingClearsTheTemporaryCopiesAKilledWriterLeftOfThatFileOnly) {
  const fs::path ghost = dataDir / "ghost2.txt";
  // mkstemp fills in exactly six characters. This name has six after the dash and belongs to the
  // replaced file, so it goes; the next belongs to another file and the third has seven, so both
  // stay.
  WriteText(dataDir / ".ghost2.txt.tmp-a1B2c3", "half a ghost");
  WriteText(dataDir / ".ghost3.txt.tmp-a1B2c3", "another level's");
  WriteText(dataDir / ".ghost2.txt.tmp-notmine", "not a name mkstemp gives");
  ASSERT_TRUE(ReplaceFileAtomically(ghost.string(), Bytes("whole")));
  auto entries = Entries(dataDir);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<fs::path>{".ghost2.txt.tmp-notmine", ".ghost3.txt.tmp-a1B2c3", "ghost2.txt"}));
}

TEST_F(StorageTest, FailedReplacementKeepsTheOldContentAndReportsFalse) {
  const fs::path ghost = dataDir / "ghost0.txt";
  WriteText(ghost, "old run");
  std::string error;
  {
    // The new content is 4096 bytes against a limit of 1024, so the write itself fails. The braces
    // lift the limit before the checks below.
    ScopedFileSizeLimit limit(1024);
    EXPECT_FALSE(ReplaceFileAtomically(ghost.string(), std::vector<std::uint8_t>(4096, 7), &error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadWholeFile(ghost.string(), 100), Bytes("old run"));
  EXPECT_EQ(Entries(dataDir), std::vector<fs::path>{"ghost0.txt"});
}

TEST_F(StorageTest, ReplacementThatCannotHappenReportsFalse) {
  // The folder is not empty, so no rename can put a file in its place.
  fs::create_directories(dataDir / "ghost1.txt" / "inside");
  const std::string targets[] = {
      (dataDir / "ghost1.txt").string(),              // a folder is in the way of the rename
      (dataDir / "missing" / "ghost1.txt").string(),  // no folder to make the temporary file in
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    std::string error;
    EXPECT_FALSE(ReplaceFileAtomically(target, Bytes("new"), &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(fs::is_directory(dataDir / "ghost1.txt" / "inside"));
  // Neither failure leaves a temporary file or creates the missing folder.
  EXPECT_EQ(Entries(dataDir), std::vector<fs::path>{"ghost1.txt"});
}

TEST_F(StorageTest, FileExistsOnlyForRegularFiles) {
  WriteText(dataDir / "file", "x");
  fs::create_directories(dataDir / "folder");
  EXPECT_TRUE(FileExists((dataDir / "file").string()));
  EXPECT_FALSE(FileExists((dataDir / "folder").string()));
  EXPECT_FALSE(FileExists((dataDir / "missing").string()));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(StorageTest, BoundedReadAcceptsUpToTheCapAndRefusesTheRest) {
  struct Case {
    const char* name;
    std::size_t fileBytes;
    std::size_t capBytes;
    bool accepted;
  };
  // The cap is inclusive: 11 bytes pass a cap of 11 and 12 do not. With a cap of 0 an empty file
  // is still read, giving an empty result rather than none.
  const Case cases[] = {
      {"empty", 0, 0, true}, {"below the cap", 10, 11, true}, {"at the cap", 11, 11, true},
      {"one byte over", 12, 11, false}, {"empty cap", 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dataDir / "data";
    WriteText(path, std::string(c.fileBytes, 'g'));
    std::string error;
    const auto bytes = ReadWholeFile(path.string(), c.capBytes, &error);
    EXPECT_EQ(bytes.has_value(), c.accepted);
    if (bytes) {
      EXPECT_EQ(*bytes, std::vector<std::uint8_t>(c.fileBytes, 'g'));
    } else {
      EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
  }
}

TEST_F(StorageTest, HugeFileIsRefusedBeforeAnythingIsRead) {
  const fs::path path = dataDir / "huge";
  WriteText(path, "");
  fs::resize_file(path, std::uintmax_t{1} << 36);  // sparse: 64 GiB that take no disk space
  std::string error;
  // The cap is 1 MiB against a size of 64 GiB, so the refusal has to come from the size and not
  // from reading up to the cap.
  EXPECT_FALSE(ReadWholeFile(path.string(), 1 << 20, &error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST_F(StorageTest, UnreadablePathsAreRefused) {
  fs::create_directories(dataDir / "folder");
  // On Linux a folder can be opened for reading, so it needs refusing just as much as a missing
  // path.
  for (const char* name : {"missing", "folder"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(ReadWholeFile((dataDir / name).string(), 100, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

namespace {

TEST_F(StorageTest, ADataFolderIsClaimedByOneGameAtATime) {
  // Held in an optional so that the lock can be destroyed in mid-test while the second one lives
  // on.
  std::optional<DataFolderLock> first(std::in_place);
  ASSERT_TRUE(first->Claim(dataDir.string()));
  EXPECT_TRUE(first->claimed());
  EXPECT_EQ(ReadWholeFile((dataDir / DataFolderLock::kFileName).string(), 64).value(),
            Bytes(std::to_string(::getpid()) + "\n"));

  DataFolderLock second;
  std::string holder;
  // Both locks belong to this process and the second is still refused, so a claim is held per lock
  // object, not per process.
  EXPECT_FALSE(second.Claim(dataDir.string(), &holder));
  EXPECT_FALSE(second.claimed());
  EXPECT_EQ(holder, "process " + std::to_string(::getpid()));
  DataFolderLock elsewhere;
  fs::create_directories(dataDir / "other");
  EXPECT_TRUE(elsewhere.Claim((dataDir / "other").string()));

  // Destroying the holder is what frees the folder; the same second object can then claim it on a
  // new try.
  first.reset();  // the game ends
  EXPECT_TRUE(second.Claim(dataDir.string()));
  EXPECT_TRUE(second.claimed());
}

// Where no lock file can be made, nothing can be overwritten either: the game runs.
TEST_F(StorageTest, AFolderWithoutRoomForALockFileIsNotClaimedButNotRefused) {
  DataFolderLock lock;
  // The result says whether the game may go on, while claimed() says whether a lock is really
  // held; here the two differ.
  EXPECT_TRUE(lock.Claim((dataDir / "missing").string()));
  EXPECT_FALSE(lock.claimed());
  EXPECT_TRUE(log.Contains("has no lock file"));
}

}  // namespace
