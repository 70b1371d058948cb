// The run script reader: anything it cannot use is refused with the file and the place,
// never thrown and never waited on.
#include "app/RunScript.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Feeds small scripts to RunScript::Load and compares the outcome as one string. Refusal writes
// the text to script.json in a scratch folder and passes the path to RefusalOfFile, which returns
// the reader's error or, on success, a count of the actions loaded. Tests that need something
// other than a regular file create it in the folder and call RefusalOfFile directly.
class RunScriptTest : public ::testing::Test {
 protected:
  // The reader's error for `file`, with the folder taken off the front.
  std::string RefusalOfFile(const fs::path& file) const {
    std::string error;
    const RunScript script = RunScript::Load(file.string(), error);
    // An empty error is the sign of success; the count also shows that no action was dropped.
    if (error.empty()) return "loaded " + std::to_string(script.actions().size()) + " actions";
    const std::string folder = dir_.string() + "/";
    // An error that doesn't begin with the folder comes back whole, so a mismatch shows the full
    // text.
    return error.starts_with(folder) ? error.substr(folder.size()) : error;
  }
  std::string Refusal(const std::string& text) const {
    const fs::path file = dir_ / "script.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load. Opening it also empties the file, which lets one test run many cases in turn.
    std::ofstream(file, std::ios::binary) << text;
    return RefusalOfFile(file);
  }

  const fs::path& dir() const { return dir_; }

 private:
  ScratchFolder dir_{"script"};
};

TEST_F(RunScriptTest, NumbersNoReaderCanHoldAndWrongTypesAreRefusedWithTheirPlace) {
  // Syntax errors are placed by line and column, errors of meaning by action number, counted from
  // 1. The column is that of the number's last character, counted from 0: in [1e308, 1e309] the
  // final 9 is the thirteenth character, hence column 12.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"actions": [{"at": 1e400, "report": "scene"}]})",
       "script.json: line 1, column 24: not valid JSON (number out of range: 1e400)"},
      {"{\"actions\": [\n  {\"at\": 1, \"tap\": [-1e400, 0]}]}",
       "script.json: line 2, column 25: not valid JSON (number out of range: -1e400)"},
      {R"({"actions": [{"at": 1, "tap": [1e300, 0]}]})",
       "script.json: action 1: \"tap\" takes a point [x, y] of pixels between -100000 and 100000"},
      {R"({"actions": [{"at": 1, "tap": [0, 18446744073709551615]}]})",
       "script.json: action 1: \"tap\" takes a point [x, y] of pixels between -100000 and 100000"},
      {R"({"actions": [{"at": 1, "tap": [0, -9223372036854775808]}]})",
       "script.json: action 1: \"tap\" takes a point [x, y] of pixels between -100000 and 100000"},
      {R"({"actions": [{"at": 1, "tap": [0, "1"]}]})",
       "script.json: action 1: \"tap\" takes a point [x, y] of pixels between -100000 and 100000"},
      {R"({"actions": [{"at": -9223372036854775808, "report": "scene"}]})",
       "script.json: action 1: \"at\" must be a number of seconds, 0 or more"},
      {R"({"actions": [{"at": "1", "report": "scene"}]})",
       "script.json: action 1: \"at\" must be a number of seconds, 0 or more"},
      {R"({"actions": [{"at": 1, "hold": 7}]})", "script.json: action 1: \"hold\" takes a name"},
      {R"({"actions": [{"at": 1, "key": null}]})", "script.json: action 1: \"key\" takes a name"},
      {R"({"actions": [{"at": 1, "mode": "duel"}]})", "script.json: action 1: unknown race mode \"duel\""},
      {R"({"actions": [{"at": 1, "mode": 2}]})", "script.json: action 1: \"mode\" takes a name"},
      {R"({"actions": [7]})", "script.json: action 1: an action must be an object"},
      {R"({"actions": {"at": 1}})", "script.json: the script must be an object with one list \"actions\""},
      {R"([1e308, 1e309])", "script.json: line 1, column 12: not valid JSON (number out of range: 1e309)"},
      {"", "script.json: line 1, column 0: not valid JSON"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.text;
}

TEST_F(RunScriptTest, NumbersAtTheEdgesAreTaken) {
  // 18446744073709551615 is 2^64 - 1: refused above as a pixel, it is taken here as a time. Both
  // tap limits are inclusive.
  EXPECT_EQ(Refusal(R"({"actions": [{"at": 18446744073709551615, "report": "scene"},
                                    {"at": 0, "tap": [-100000, 100000]}, {"at": 1e308, "tap": [0.5, 1e-300]},
                                    {"at": 2, "tap": "NextButton"}]})"),
            "loaded 4 actions");
}

TEST_F(RunScriptTest, AFolderOrANamedPipeGivenAsTheScriptIsSaidToBeOne) {
  fs::create_directories(dir() / "folder.json");
  // Stops the test if no pipe was made, since the check below would then meet a missing file.
  ASSERT_EQ(::mkfifo((dir() / "pipe.json").c_str(), 0600), 0);
  // Opening the pipe to read it would wait for ever for a writer.
  EXPECT_EQ(RefusalOfFile(dir() / "pipe.json"), "pipe.json: is a named pipe (FIFO), not a file");
  EXPECT_EQ(RefusalOfFile(dir() / "folder.json"), "folder.json: is a folder, not a file");
}

}  // namespace
