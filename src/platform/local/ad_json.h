// A strict, bounded reader for the local ad network's two outside files: the house ads
// of the content folder and the "ads" section of the data folder's faults file.
//
// The file size and nesting are bounded and a key given twice is refused while parsing
// (a JSON tree would keep only the last one); every field is checked for its type and
// range, and `OnlyKeys` refuses keys nobody reads, so a misspelt fault never passes
// silently. The first problem wins and names the file and the field
// ("services_faults.json: ads.load.rewarded: must be a text"). Main thread only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace platform::local {

class AdJsonReader {
 public:
  explicit AdJsonReader(std::string fileName) : fileName_(std::move(fileName)) {}

  // The parsed file, or nothing with the reason ("(file): is larger than 65536 bytes").
  std::optional<nlohmann::json> Parse(const std::string& path, std::size_t maxBytes, std::size_t maxDepth);

  // Each reader is given the object and its place ("ads.load") for the messages; a
  // problem gives a neutral value (empty text, `min`, black).
  bool IsObject(const nlohmann::json& value, std::string_view place);
  std::string Text(const nlohmann::json& object, std::string_view place, std::string_view key, std::size_t maxLength);
  double Number(const nlohmann::json& object, std::string_view place, std::string_view key, double min, double max);
  // "#rrggbb"
  Color Colour(const nlohmann::json& object, std::string_view place, std::string_view key);
  void OnlyKeys(const nlohmann::json& object, std::string_view place, std::initializer_list<std::string_view> keys);

  void Fail(std::string_view place, std::string_view problem);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  const nlohmann::json* Field(const nlohmann::json& object, std::string_view place, std::string_view key);

  std::string fileName_;
  std::string error_;
};

// "place.key", or "key" at the root.
std::string JoinPlace(std::string_view place, std::string_view key);

}  // namespace platform::local
