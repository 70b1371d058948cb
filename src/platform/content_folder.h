// Where the game's content (vehicles, worlds, sounds, ...) is found at run time.
//
// The same binary runs from its build folder, from an install in any prefix (copied or
// moved as a whole) and from a package, so the folder is looked up when the game starts
// rather than fixed when it is built. The places, in this order:
//   1. relative to the running binary: `../share/torvique`, where an install puts it
//      next to `bin/`, or `share/torvique` inside the binary's own folder, which the
//      build folder links to the source tree's content;
//   2. the installed location this binary was built for (the install prefix's
//      `share/torvique`);
//   3. the folder the environment variable TORVIQUE_CONTENT names.
// A place counts when it holds the content's vehicle folder. The first one found is
// used for the whole run and logged, with which kind of place it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ContentPlace {
  std::filesystem::path folder;
  std::string origin;  // which kind of place, for the log: "next to the binary", ...
};

// What the look-up starts from; the real run's values come from the process itself.
struct ContentSearch {
  std::filesystem::path binary;     // the running executable; empty: unknown
  std::filesystem::path installed;  // the install prefix's content folder
  std::string environment;          // the value of TORVIQUE_CONTENT; empty: unset
};

// The places `search` names, in the order they are tried.
std::vector<ContentPlace> ContentPlaces(const ContentSearch& search);
// The first of `places` that holds content; nothing when none does.
std::optional<ContentPlace> FindContent(const std::vector<ContentPlace>& places);

// The running game's content folder, looked up on first use and logged then; empty
// when no place holds content (`ContentProblem` then says where it looked).
const std::filesystem::path& ContentFolder();
// Empty when the content was found; else a message naming every place looked in.
std::string ContentProblem();

}  // namespace platform
