// The stored form of a recorded run, and where the player's runs live.
//
// A recording is one MS-NRBF stream (platform/serializer.h) whose root is the class
// "Ghost+GhostingData" of the game's code library with its nine members (the vehicle
// name, then eight float lists of the runtime's generic list class, each with `_items`,
// `_size` and `_version`). The rival recordings that ship with the game and the
// recordings inside the progress backup record use the same form.
// WARNING: every earlier version of the game reads these bytes; the library name, the
// list class name and the member order must stay exactly as they are.
//
// The player's best run on level n is "ghost<n>.txt" (binary despite its name) in the
// app's private data folder. Writing replaces the file atomically (platform/storage.h),
// so a crash leaves the old run or the new one. Reading is strict: a stream that is
// damaged, truncated, holds another root class, lists of unequal length, values that
// are not finite or times that run backwards is no recording; the reason is returned
// for the caller's log line and the file is left where it is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ghost/GhostingData.h"
#include "platform/serializer.h"

namespace ghost_file {

// The names the existing files carry.
inline constexpr const char* kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kGhostClass = "Ghost+GhostingData";
inline constexpr const char* kFloatListClass =
    "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The fixed folders an older install kept the ghost files in; consulted when the file
// is not in the data folder, each by one reader, as the older versions did (the
// presence test looks in the first, the loader in the second). Neither exists on a
// desktop.
inline constexpr const char* kPresenceFallbackFolder = "/data/user/0/com.quorrel.torvique/files";
inline constexpr const char* kLoadFallbackFolder = "/data/user/0/com.brenhollow.pellquist/files";

// Larger files are refused before they are read: an hour of racing is about 500 KiB.
inline constexpr std::size_t kMaxFileBytes = 8u << 20;

// How much room a written list declares beyond its samples. `Exact`: none (the ghost
// files). `Grown`: what a list filled one sample at a time has, 4 and then doubling
// (the backup record, as the records the cloud already holds were written).
enum class ListCapacity { Exact, Grown };

// Adds recordings to a graph (the ghost file, the backup record); the classes and the
// one empty array every empty list shares are made once per graph.
class GraphWriter {
 public:
  explicit GraphWriter(platform::ObjectGraph& graph, ListCapacity capacity = ListCapacity::Exact);
  platform::ObjectRef Add(const GhostingData& data);

 private:
  platform::ObjectRef List(const std::vector<float>& values);

  platform::ObjectGraph& graph_;
  ListCapacity capacity_;
  std::uint32_t ghostClass_ = 0, listClass_ = 0;
  std::optional<platform::ObjectRef> emptyArray_;
};

// The recording `ref` names in `graph`, or nothing (with the reason in `error`).
std::optional<GhostingData> Read(const platform::ObjectGraph& graph, platform::ObjectRef ref, std::string* error);

// The stream of one recording; lists are written with capacity = size.
std::vector<std::uint8_t> Serialize(const GhostingData& data);
// The recording a whole stream holds as its root, or nothing (with the reason).
std::optional<GhostingData> Parse(std::span<const std::uint8_t> bytes, std::string* error);

// "<folder>/ghost<level>.txt".
std::string PathIn(const std::string& folder, int level);
// The level's file in the app's data folder.
std::string PlayerPath(int level);

// Replaces `path` with the recording; false (with the reason) leaves the old file.
bool Save(const std::string& path, const GhostingData& data, std::string* error);
// The recording in the file at `path`, or nothing (missing, unreadable, not a recording).
std::optional<GhostingData> Load(const std::string& path, std::string* error);

}  // namespace ghost_file
