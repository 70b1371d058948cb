// A strict, bounded reader for small content files (track profiles, bot tuning).
//
// Content files are outside input: the file size and nesting are bounded, duplicate
// keys are refused (a JSON tree would keep only the last), every field is required
// with its type and range, and keys that nobody read are refused by `Finish`, so a
// misspelt key never passes silently. The first problem wins and names the file and
// the field ("testtrack.json: segments[3].angle: must be between -80 and 80").
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"

class ContentErrors {
 public:
  explicit ContentErrors(std::string file) : file_(std::move(file)) {}
  void Fail(std::string_view field, std::string_view problem);
  bool failed() const { return !message_.empty(); }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  std::string message_;
};

// Parses the file, or records why it cannot be read (missing, too big, malformed,
// nested deeper than `maxDepth`, a key given twice).
std::optional<nlohmann::json> ReadContentFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                              std::size_t maxDepth, ContentErrors& errors);

class ContentObject {
 public:
  ContentObject(const nlohmann::json& value, std::string path, ContentErrors& errors);

  float Float(std::string_view key, float min, float max);
  std::optional<float> OptionalFloat(std::string_view key, float min, float max);
  int Int(std::string_view key, int min, int max);
  // Lower-case letters, digits and '_' (1 to 40 bytes).
  std::string Identifier(std::string_view key);
  // Letters of either case, digits and '_' (1 to 40 bytes): object names of the scene contract.
  std::string Name(std::string_view key);
  // "#rrggbb"
  platform::Color Colour(std::string_view key);
  ContentObject Object(std::string_view key);
  // Nothing when the key is absent; an object when it is there (or a failure if it is not one).
  std::optional<ContentObject> OptionalObject(std::string_view key);
  std::vector<ContentObject> List(std::string_view key, std::size_t minCount, std::size_t maxCount);
  void Require(bool condition, std::string_view key, std::string_view problem);
  // Refuses every key of this object that was never asked for.
  void Finish();
  bool failed() const { return errors_->failed(); }

 private:
  const nlohmann::json* Field(std::string_view key, bool (nlohmann::json::*isType)() const noexcept,
                              std::string_view typeName);
  std::string Join(std::string_view key) const;
  void FailAt(std::string_view key, std::string_view problem) { errors_->Fail(Join(key), problem); }
  std::string Word(std::string_view key, bool upperCase);

  const nlohmann::json* value_;
  std::string path_;
  ContentErrors* errors_;
  std::set<std::string, std::less<>> used_;
};
