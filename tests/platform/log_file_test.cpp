// The log file stays bounded: it is rotated when it is too big on opening and while it
// is written, keeps two older files, and never blocks on something that is not a file.
#include "platform/log_file.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
 protected:
  // With no suffix this is the live log itself; ".1" and ".2" name the rotated files beside it,
  // the lower number being the newer one.
  std::string PathOf(const std::string& suffix = "") const { return (dir_ / ("game.log" + suffix)).string(); }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // log is opened.
  static void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static constexpr std::uintmax_t kLimit = 1000;
  ScratchFolder dir_{"logfile"};
};

TEST_F(LogFileTest, ASmallFileIsAppendedTo) {
  WriteFile(PathOf(), "earlier run\n");
  std::string problem;
  auto log = platform::LogFile::Open(PathOf(), problem, kLimit);
  ASSERT_TRUE(log) << problem;
  log->Write("this run");
  // The log object is still open here, so a written line must reach the file without waiting for a
  // close.
  const std::string text = ReadFile(PathOf());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // old text comes first, then the header.
  EXPECT_EQ(text.rfind("earlier run\n--- log opened ", 0), 0u) << text;
  EXPECT_NE(text.find(" ---\nthis run\n"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(PathOf(".1")));
}

TEST_F(LogFileTest, AFileOverTheLimitIsRotatedOnOpeningAndTheOldestDropped) {
  // 1001 bytes, the smallest size that is over the limit.
  const std::string big(kLimit + 1, 'x');
  WriteFile(PathOf(), big);
  WriteFile(PathOf(".1"), "one run ago");
  WriteFile(PathOf(".2"), "two runs ago");
  std::string problem;
  auto log = platform::LogFile::Open(PathOf(), problem, kLimit);
  ASSERT_TRUE(log) << problem;
  log->Write("this run");
  EXPECT_EQ(ReadFile(PathOf(".1")), big);
  EXPECT_EQ(ReadFile(PathOf(".2")), "one run ago");
  EXPECT_FALSE(fs::exists(PathOf(".3")));
  // Neither the header nor the new line holds an 'x', so finding one would mean old content stayed
  // behind.
  EXPECT_EQ(ReadFile(PathOf()).find('x'), std::string::npos);
}

TEST_F(LogFileTest, AChattyRunKeepsTheFilesBounded) {
  std::string problem;
  auto log = platform::LogFile::Open(PathOf(), problem, kLimit);
  ASSERT_TRUE(log) << problem;
  // With its line break each line takes 100 bytes, so the loop writes 100,000 bytes, a hundred
  // times the limit.
  const std::string line(99, 'y');
  for (int i = 0; i < 1000; ++i) log->Write(line);
  for (const char* suffix : {"", ".1", ".2"}) {
    // One line of slack: up to 1000 + 99 + 1 = 1100 bytes pass. file_size throws for a missing
    // path, so all three files must exist too.
    EXPECT_LE(fs::file_size(PathOf(suffix)), kLimit + line.size() + 1) << suffix;
  }
  EXPECT_FALSE(fs::exists(PathOf(".3")));
  log->Write("the last line");
  EXPECT_NE(ReadFile(PathOf()).find("the last line\n"), std::string::npos);
}

// A FIFO with no reader would block a plain open for ever; a folder cannot be written.
TEST_F(LogFileTest, SomethingThatIsNotAFileIsRefused) {
  ASSERT_EQ(::mkfifo(PathOf().c_str(), 0600), 0);
  fs::create_directories(PathOf(".dir"));
  for (const std::string& path : {PathOf(), PathOf(".dir")}) {
    std::string problem;
    EXPECT_FALSE(platform::LogFile::Open(path, problem, kLimit)) << path;
    EXPECT_FALSE(problem.empty()) << path;
  }
}

}  // namespace
