// Every content reader of the game, by the content file it reads. The reader tests and
// the content fuzzer feed each one the bytes the game could find in that file.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>

struct ContentReader {
  // Where under content/ the reader's files live: a folder ("vehicles/", any depth
  // below it) or one file ("hud/race_hud.json").
  std::string place;
  // Reads `file` (placed at `place` under a content folder) through the game's loader;
  // the loader's error, empty when the file loads.
  std::function<std::string(const std::filesystem::path& file)> load;
  // A file the reader takes, relative to content/ (for a folder reader, one of its files).
  std::string sample;
};

std::span<const ContentReader> ContentReaders();

// The reader of `relative` (a path under content/), or null when no reader takes it.
const ContentReader* ReaderOf(const std::filesystem::path& relative);
