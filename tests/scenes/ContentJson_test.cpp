// A table of number fields reads a section as strictly as reading the fields one by
// one: every field required, in its range and of its type, the first problem in table
// order named, and keys that no field reads refused.
#include "scenes/ContentJson.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/content_folder.h"
#include "support/ContentReaders.h"
#include "support/ScratchFolder.h"

namespace {

// The defaults of -1 lie outside all three ranges in the table below, so a member that was never
// filled cannot pass for one that was read.
struct Gearing {
  float ratio = -1;
  float finalDrive = -1;
  int gears = -1;
};

// The order of the rows matters: when several fields are bad, the error names the one that comes
// first here. Both limits belong to the allowed range, and the type of the member decides whether
// a fraction is accepted.
constexpr NumberField<Gearing> kGearingFields[] = {
    {"ratio", 0.5f, 4, &Gearing::ratio},
    {"finalDrive", 1, 10, &Gearing::finalDrive},
    {"gears", 1, 8, &Gearing::gears},
};

struct Section {
  Gearing gearing;
  std::string error;
};

// Reads the text as a section called "gearing", which is why the expected messages say
// "gearing.ratio". The text itself must be well-formed JSON, since parse throws otherwise; only
// the section's contents are under test here.
Section ReadGearing(const std::string& text) {
  const nlohmann::json value = nlohmann::json::parse(text);
  ContentErrors errors("gearbox.json");
  Section read;
  read.gearing = ReadNumberSection<Gearing>(ContentObject(value, "gearing", errors), kGearingFields);
  // Taken after the whole section is read, because an unknown key can be told only once the known
  // fields have been claimed.
  read.error = errors.message();
  return read;
}

TEST(NumberFieldTableTest, ReadsEveryFieldIntoItsMember) {
  // 0.5 is the lowest ratio allowed and 10 the highest final drive, so this also checks that the
  // limits themselves are accepted.
  const Section read = ReadGearing(R"({"ratio": 0.5, "finalDrive": 10, "gears": 6})");
  EXPECT_EQ(read.error, "");
  EXPECT_FLOAT_EQ(read.gearing.ratio, 0.5f);
  EXPECT_FLOAT_EQ(read.gearing.finalDrive, 10);
  EXPECT_EQ(read.gearing.gears, 6);
}

// Apart from the last case, each text has a single fault. In the last, ratio 9 and finalDrive 0
// are both out of range, and ratio is reported because its row comes first. The 5.5 gears lie
// between 1 and 8, so they are refused for being a fraction, not for their size.
TEST(NumberFieldTableTest, ABadFieldIsRefusedNamingTheFileAndTheField) {
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      {R"({"ratio": 2, "gears": 6})", "gearbox.json: gearing.finalDrive: missing"},
      {R"({"ratio": 4.5, "finalDrive": 3, "gears": 6})", "gearbox.json: gearing.ratio: must be between 0.5 and 4 (is 4.5)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 9})", "gearbox.json: gearing.gears: must be between 1 and 8 (is 9)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 5.5})", "gearbox.json: gearing.gears: must be a whole number"},
      {R"({"ratio": "2", "finalDrive": 3, "gears": 6})", "gearbox.json: gearing.ratio: must be a number"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 6, "clutch": 1})", "gearbox.json: gearing.clutch: unknown key"},
      {R"({"ratio": 9, "finalDrive": 0, "gears": 6})", "gearbox.json: gearing.ratio: must be between 0.5 and 4 (is 9)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadGearing(c.text).error, c.message) << c.text;
}

namespace fs = std::filesystem;

// Content files written to a scratch folder and read back through the file readers.
class ContentFileTest : public ::testing::Test {
 protected:
  // Creates the missing parent folders, so a nested relative path works, and replaces a file that
  // is already there.
  fs::path Write(const fs::path& relative, const std::string& text) const {
    const fs::path path = dir_ / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a loader opens it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The gearing numbers as a whole file, through the file reader every loader uses.
  std::string LoadGearingFile(const fs::path& file) const {
    return LoadContentFile<Gearing>(file, 4096, 8, [](ContentObject& root, Gearing& into, ContentErrors&) {
             // The fields are read from the root object, so the messages name "ratio" without the
             // "gearing." prefix that ReadGearing produces.
             root.ReadNumbers(into, std::span<const NumberField<Gearing>>(kGearingFields));
           })
        .error;
  }
  std::string LoadGearing(const std::string& text) const { return LoadGearingFile(Write("gearbox.json", text)); }

  const fs::path& dir() const { return dir_; }

 private:
  ScratchFolder dir_{"content"};
};

TEST_F(ContentFileTest, NumbersNoReaderCanHoldAndWrongTypesAreRefusedWithTheirPlace) {
  // The cases sit at the edges of the number types. 1e400 does not fit a double, so parsing itself
  // fails, and the byte given is the last one of the number: 15 in the first text. 1e39 fits a
  // double but not a float, so it must be refused by the range check. 18446744073709551615 is the
  // largest unsigned 64-bit integer; one more is parsed as floating point and so is no whole
  // number. 4294967302 is 2^32 + 6, which would become a valid 6 if it were narrowed to 32 bits
  // before the range check.
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      {R"({"ratio": 1e400, "finalDrive": 3, "gears": 6})",
       "gearbox.json: (file): not valid JSON (number out of range: 1e400) near byte 15"},
      {R"({"ratio": 2, "finalDrive": -1e400, "gears": 6})",
       "gearbox.json: (file): not valid JSON (number out of range: -1e400) near byte 33"},
      {"{\"ratio\": 2,\n \"gears\": 6, \"finalDrive\": 5e999999999}",
       "gearbox.json: (file): not valid JSON (number out of range: 5e999999999) near byte 51"},
      {R"({"ratio": 1e39, "finalDrive": 3, "gears": 6})", "gearbox.json: ratio: must be between 0.5 and 4 (is 1e+39)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 18446744073709551615})",
       "gearbox.json: gears: must be between 1 and 8 (is 18446744073709551615)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 18446744073709551616})", "gearbox.json: gears: must be a whole number"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": -9223372036854775808})",
       "gearbox.json: gears: must be between 1 and 8 (is -9223372036854775808)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 4294967302})", "gearbox.json: gears: must be between 1 and 8 (is 4294967302)"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": 1e300})", "gearbox.json: gears: must be a whole number"},
      {R"({"ratio": null, "finalDrive": 3, "gears": 6})", "gearbox.json: ratio: must be a number"},
      {R"({"ratio": [2], "finalDrive": 3, "gears": 6})", "gearbox.json: ratio: must be a number"},
      {R"({"ratio": 2, "finalDrive": {}, "gears": 6})", "gearbox.json: finalDrive: must be a number"},
      {R"({"ratio": 2, "finalDrive": 3, "gears": true})", "gearbox.json: gears: must be a whole number"},
      {R"([2, 3, 6])", "gearbox.json: (root): must be an object"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadGearing(c.text), c.message) << c.text;
}

// Opening a named pipe to read it would wait for ever for a writer; a folder would read
// as an empty, malformed file. Every loader says which it is instead.
TEST_F(ContentFileTest, AFolderOrANamedPipeWhereAFileShouldBeIsSaidToBeOne) {
  for (const ContentReader& reader : ContentReaders()) {
    // The pipe and the folder carry the same sample path, so they need separate parents to exist
    // side by side.
    const fs::path pipe = dir() / "pipe" / reader.sample;
    const fs::path folder = dir() / "folder" / reader.sample;
    // Just the parent is created here, because mkfifo makes the last component itself and fails if
    // it exists. For the folder the full path is created, so that its last component is a
    // directory.
    fs::create_directories(pipe.parent_path());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << pipe;
    fs::create_directories(folder);
    const std::string name = pipe.filename().string();
    EXPECT_EQ(reader.load(pipe), name + ": (file): is a named pipe (FIFO), not a file") << reader.sample;
    EXPECT_EQ(reader.load(folder), name + ": (file): is a folder, not a file") << reader.sample;
  }
  EXPECT_EQ(LoadGearingFile(dir() / "absent.json"), "absent.json: (file): cannot be opened: No such file or directory");
}

// Every content file the game ships, with one of its numbers made too large for a
// double, is refused by its own loader naming the file; unchanged, it loads.
TEST_F(ContentFileTest, EveryContentFileRefusesANumberOutOfRange) {
  const fs::path content(platform::ContentFolder());
  // Matches a colon, one space and a number, so it finds values of object keys written in that
  // spacing, not numbers inside arrays. A file without a match would stay unchanged, load without
  // error and fail the check below.
  const std::regex firstNumber(R"(: -?[0-9][0-9.eE+-]*)");
  int files = 0;
  std::set<const ContentReader*> readersMet;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    const fs::path relative = fs::relative(entry.path(), content);
    const ContentReader* reader = ReaderOf(relative);
    // A new kind of content file without an entry among the readers stops the test here, before
    // the null pointer is used.
    ASSERT_NE(reader, nullptr) << relative << " has no reader";
    readersMet.insert(reader);
    std::ostringstream text;
    text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    // The copy keeps its path relative to the content folder. Loading it unchanged first shows
    // that a later refusal comes from the altered number and not from the copying.
    EXPECT_EQ(reader->load(Write(relative, text.str())), "") << relative;
    // The sign alternates from file to file: the first gets 1e400, the second -1e400, so both ends
    // of the double range are tried.
    const char* tooLarge = ++files % 2 ? ": 1e400" : ": -1e400";
    const std::string changed =
        std::regex_replace(text.str(), firstNumber, tooLarge, std::regex_constants::format_first_only);
    const std::string error = reader->load(Write(relative, changed));
    EXPECT_NE(error.find(relative.filename().string() + ": (file): not valid JSON (number out of range: "), std::string::npos)
        << relative << ": " << error;
  }
  // Checks the other direction: a reader for which the content folder holds no file would leave
  // the set smaller than the list.
  EXPECT_EQ(readersMet.size(), ContentReaders().size());
}

}  // namespace
