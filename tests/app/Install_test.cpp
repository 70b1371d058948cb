// End to end: `cmake --install` of this build into a scratch prefix. The installed game
// runs wherever the install is moved, on the content it carries, and writes nothing
// into it; it tells its version, and its manual page lists every option --help does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "build_version.h"
#include "platform/content_folder.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder under `root`, for telling whether a run added or changed any.
std::set<std::string> Listing(const fs::path& root) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto size = entry.is_regular_file() ? std::to_string(entry.file_size()) : "";
    entries.insert(fs::relative(entry.path(), root).string() + " " + size);
  }
  return entries;
}

std::string ReadText(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// One install for the whole suite, moved away from its prefix as a player might copy it.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("install");
    const fs::path buildFolder = fs::path(TORVIQUE_BINARY).parent_path();
    const CommandResult install = RunCommand(std::string(TORVIQUE_CMAKE) + " --install " + buildFolder.string() +
                                             " --prefix " + (*scratch_ / "prefix").string() + " 2>&1");
    ASSERT_EQ(install.exitCode, 0) << install.out;
    fs::rename(*scratch_ / "prefix", moved());
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }

  static fs::path moved() { return *scratch_ / "moved"; }
  static std::string Binary() { return (moved() / "bin" / "torvique").string(); }
  // The installed binary with the player's folders in the scratch folder and no
  // content folder given, so only the install itself can supply the content.
  static CommandResult RunInstalled(const std::string& arguments) {
    const fs::path home = *scratch_ / "home";
    return RunCommand("env -u TORVIQUE_CONTENT -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" + home.string() + " " +
                      Binary() + " " + arguments + " 2>&1");
  }

 private:
  static ScratchFolder* scratch_;
};

ScratchFolder* InstallTest::scratch_ = nullptr;

TEST_F(InstallTest, TheMovedInstallRunsOnItsOwnContentAndWritesNothingIntoIt) {
  const std::set<std::string> before = Listing(moved());
  const CommandResult run = RunInstalled("--headless --seconds 1 --verbose");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::string content = (moved() / "share" / "torvique").string();
  EXPECT_NE(run.out.find("content: " + content + " (next to the binary)"), std::string::npos) << run.out;
  EXPECT_EQ(Listing(moved()), before);
}

TEST_F(InstallTest, TheVersionIsTheProjectVersion) {
  const CommandResult run = RunInstalled("--version");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "torvique " + std::string(kBuildVersion) + "\n");
}

TEST_F(InstallTest, TheManualPageListsEveryOptionOfTheHelp) {
  const CommandResult help = RunInstalled("--help");
  ASSERT_EQ(help.exitCode, 0) << help.out;
  const std::string page = ReadText(moved() / "share" / "man" / "man6" / "torvique.6");
  ASSERT_EQ(page.rfind(".TH TORVIQUE 6", 0), 0u) << page.substr(0, 200);
  const std::regex option("--[a-z][a-z-]*");
  std::set<std::string> options;
  for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option); it != std::sregex_iterator(); ++it) {
    options.insert(it->str());
  }
  ASSERT_TRUE(options.contains("--headless") && options.contains("--version") && options.contains("--windowed"));
  for (const std::string& name : options) {
    const std::string roff = std::regex_replace(name, std::regex("-"), "\\-");
    EXPECT_NE(page.find("\\fB" + roff + "\\fR"), std::string::npos) << name;
  }
  EXPECT_EQ(page.find("\\-\\-man"), std::string::npos) << "the build's own option is not the player's";
}

// Which place the content comes from when several or none hold it.
TEST(ContentPlacesTest, TheBinarysOwnInstallWinsThenTheInstalledLocationThenTheEnvironment) {
  const ScratchFolder dir("places");
  const platform::ContentSearch search{dir / "copy" / "bin" / "torvique", dir / "installed", (dir / "named").string()};
  const auto holdContent = [&](const fs::path& folder) { fs::create_directories(folder / "vehicles"); };
  const auto found = [&] {
    const auto place = platform::FindContent(platform::ContentPlaces(search));
    return place ? place->folder : fs::path();
  };
  EXPECT_EQ(found(), fs::path());
  holdContent(dir / "named");
  EXPECT_EQ(found(), dir / "named");
  holdContent(dir / "installed");
  EXPECT_EQ(found(), dir / "installed");
  fs::create_directories(dir / "copy" / "share" / "torvique");  // a folder without content does not count
  EXPECT_EQ(found(), dir / "installed");
  holdContent(dir / "copy" / "share" / "torvique");
  EXPECT_EQ(found(), dir / "copy" / "share" / "torvique");
}

}  // namespace
