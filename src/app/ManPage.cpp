/*
 * Turns the launcher's option table into a man page by streaming roff text into one string.
 * ManPage writes the header sections, sends each listed option through WriteOption, then appends
 * the fixed environment text. Strings from the program pass through Roff first, so their
 * characters cannot act as roff markup.
 */
#include "app/ManPage.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace {

// Text as roff prints it: backslashes and hyphens escaped, and no line that roff would
// read as a request.
std::string Roff(std::string_view text) {
  // For example, "a-b", a newline and ".c" become "a\-b", a newline and "\&.c"; the zero-width \&
  // keeps the dot from opening a request.
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
    lineStart = c == '\n';
  }
  return out;
}

// "-h, --help" or "--fullscreen, --windowed": every spelling of the option, bold.
std::string Spellings(const CLI::Option& option) {
  std::string out;
  const auto add = [&out](const std::string& name) { out += (out.empty() ? "" : ", ") + ("\\fB" + Roff(name) + "\\fR"); };
  // CLI11 stores names without their dashes, so they are put back here: h and help give "-h,
  // --help".
  for (const std::string& name : option.get_snames()) add("-" + name);
  for (const std::string& name : option.get_lnames()) add("--" + name);
  return out;
}

void WriteOption(std::ostringstream& page, const CLI::Option& option) {
  page << ".TP\n" << Spellings(option);
  // Flags expect no value, so only options that need at least one show a type name.
  if (option.get_expected_min() > 0) page << " \\fI" << Roff(option.get_type_name()) << "\\fR";
  page << "\n" << Roff(option.get_description()) << "\n";
}

// Goes into the page without passing through Roff, so text added here must carry its own escapes.
constexpr const char* kFiles = R"(.SH ENVIRONMENT
.TP
.B TORVIQUE_CONTENT
The game's content folder, used when none is found next to the binary or in the installed location.
.TP
.B XDG_DATA_HOME
Progress, replays and the log live in its torvique folder (default ~/.local/share/torvique).
.TP
.B XDG_CONFIG_HOME
The desktop options and key bindings live in its torvique folder (default ~/.config/torvique), unless
.B \-\-data\-dir
is given: they are then kept in that folder.
)";

}  // namespace

std::string ManPage(const CLI::App& app, std::string_view version) {
  std::ostringstream page;
  // The empty quoted argument holds the date's place in .TH, which keeps the version in the source
  // field.
  page << ".TH TORVIQUE 6 \"\" \"torvique " << Roff(version) << "\" \"Games\"\n"
       << ".SH NAME\ntorvique \\- " << Roff(app.get_description()) << "\n"
       << ".SH SYNOPSIS\n.B torvique\n[\\fIOPTIONS\\fR]\n"
       << ".SH OPTIONS\n";
  for (const CLI::Option* option : app.get_options()) {
    // CLI11 hides an option by giving it an empty group.
    if (!option->get_group().empty()) WriteOption(page, *option);
  }
  page << kFiles;
  return page.str();
}
