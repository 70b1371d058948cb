/*
 * Converts the backup record to a stream of bytes and back through an object graph. Serialize adds
 * the library, the class and the arrays to the graph, then the root that refers to them. Parse
 * goes the other way in stages: decode the graph, check the root's class, read the members by
 * name, then test the values. Each stage relies on the one before it, and the first failure puts
 * its reason in the error text and yields no record.
 */
#include "progress/AndroidDataFile.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ghost/GhostFile.h"
#include "race/EnemyManager.h"

using namespace platform;

namespace android_data {
namespace {

constexpr const char* kGhostArrayClass = "Ghost+GhostingData[]";

// The members in the stored order, with how each is declared.
std::vector<Member> RecordMembers(std::uint32_t library) {
  const MemberType ints = MemberType::ArrayOf(PrimitiveType::Int32);
  const MemberType bools = MemberType::ArrayOf(PrimitiveType::Boolean);
  const MemberType integer = MemberType::Of(PrimitiveType::Int32);
  const MemberType flag = MemberType::Of(PrimitiveType::Boolean);
  return {{"highscoreLevel", ints},
          {"unlockedVehicle", bools},
          {"unlockedLevel", bools},
          {"currentEnemy", ints},
          {"currentGhost", ints},
          {"coins", integer},
          {"diamonds", integer},
          {"facebookLike", flag},
          {"twitterFollow", flag},
          {"reserved", flag},
          {"coinMultiplier", integer},
          {"unlockedCharacter", bools},
          {"upgradeLevel", MemberType::SystemClass("System.Int32[][]")},
          {"ghostData", MemberType::Class(kGhostArrayClass, library)}};
}

ObjectRef AddUpgrades(ObjectGraph& graph, const std::vector<std::optional<std::vector<int>>>& upgrades) {
  ReferenceArray array{true, MemberType::ArrayOf(PrimitiveType::Int32), {}};
  array.elements.reserve(upgrades.size());
  // A vehicle without upgrades is stored as a null entry, not left out, so an entry's index stays
  // the vehicle's number.
  for (const auto& levels : upgrades) array.elements.push_back(levels ? Value{graph.Add(*levels)} : Value{});
  return graph.Add(std::move(array));
}

ObjectRef AddGhosts(ObjectGraph& graph, std::uint32_t library, const std::vector<std::optional<GhostingData>>& ghosts) {
  ghost_file::GraphWriter writer(graph, ghost_file::ListCapacity::Grown);
  ReferenceArray array{false, MemberType::Class(ghost_file::kGhostClass, library), {}};
  array.elements.reserve(ghosts.size());
  // One writer serves all the ghosts, and a level without a recording keeps its place as a null
  // entry, so the index stays the level's number.
  for (const auto& ghost : ghosts) array.elements.push_back(ghost ? Value{writer.Add(*ghost)} : Value{});
  return graph.Add(std::move(array));
}

// Reads the root's members one by one; the first failure is kept and ends the reading.
class RecordReader {
 public:
  RecordReader(const ObjectGraph& graph, std::string& error) : graph_(graph), error_(error) {}

  template <class T>
  std::optional<T> Primitive(std::string_view name) {
    const Value* value = Member(name);
    const T* held = value ? std::get_if<T>(value) : nullptr;
    // A member that is absent and one that holds another type both end here, with the same
    // message.
    if (!held) return Fail(name, "is not of its declared type");
    return *held;
  }

  template <class T>
  std::optional<std::vector<T>> Array(std::string_view name, std::size_t length) {
    const Value* value = Member(name);
    const auto* array = value ? graph_.Target<std::vector<T>>(*value) : nullptr;
    if (!array) return Fail(name, "is not an array of its declared type");
    // The length must match exactly: neither a shorter nor a longer array is cut or padded to fit.
    if (array->size() != length) return Fail(name, LengthText(array->size(), length));
    return *array;
  }

  // Gives null after recording the reason. The pointer form leaves the entries to the caller,
  // which has to handle null ones itself.
  const ReferenceArray* References(std::string_view name, std::size_t length) {
    const Value* value = Member(name);
    const auto* array = value ? graph_.Target<ReferenceArray>(*value) : nullptr;
    if (!array) Fail(name, "is not an array of references");
    else if (array->elements.size() != length) Fail(name, LengthText(array->elements.size(), length));
    else return array;
    return nullptr;
  }

  // Returns nullopt so that a caller giving back any optional can record the reason and leave in
  // one statement. Later reasons are dropped, which works only if the error text was empty at the
  // start; Parse clears it.
  std::nullopt_t Fail(std::string_view name, const std::string& why) {
    if (error_.empty()) error_ = std::string(name) + " " + why;
    return std::nullopt;
  }

  const ObjectGraph& graph() const { return graph_; }

 private:
  const Value* Member(std::string_view name) const { return graph_.MemberValue(graph_.root, name); }
  static std::string LengthText(std::size_t held, std::size_t wanted) {
    return "holds " + std::to_string(held) + " entries instead of " + std::to_string(wanted);
  }

  const ObjectGraph& graph_;
  std::string& error_;
};

std::optional<std::vector<std::optional<std::vector<int>>>> ReadUpgrades(RecordReader& reader) {
  const ReferenceArray* array = reader.References("upgradeLevel", PlayerData::VEHICLES);
  if (!array) return std::nullopt;
  std::vector<std::optional<std::vector<int>>> upgrades;
  for (std::size_t vehicle = 0; vehicle < array->elements.size(); ++vehicle) {
    const Value& entry = array->elements[vehicle];
    // A null entry becomes an empty optional, which is not the same as an empty array: that one
    // fails the length check below.
    if (std::holds_alternative<std::monostate>(entry)) {
      upgrades.emplace_back();
      continue;
    }
    const auto* levels = reader.graph().Target<std::vector<std::int32_t>>(entry);
    const std::string name = "upgradeLevel[" + std::to_string(vehicle) + "]";
    if (!levels) return reader.Fail(name, "is not an int array");
    if (levels->size() != PlayerData::UPGRADE_STATS) {
      return reader.Fail(
          name, "holds " + std::to_string(levels->size()) + " levels instead of 5");
    }
    upgrades.emplace_back(*levels);
  }
  return upgrades;
}

std::optional<std::vector<std::optional<GhostingData>>> ReadGhosts(RecordReader& reader) {
  const ReferenceArray* array = reader.References("ghostData", PlayerData::LEVELS);
  if (!array) return std::nullopt;
  std::vector<std::optional<GhostingData>> ghosts;
  for (std::size_t level = 0; level < array->elements.size(); ++level) {
    const Value& entry = array->elements[level];
    if (std::holds_alternative<std::monostate>(entry)) {
      ghosts.emplace_back();
      continue;
    }
    const ObjectRef* ref = std::get_if<ObjectRef>(&entry);
    // This text stands for an entry that is no reference at all; for a reference, ghost_file::Read
    // gets it to fill in. A plain number at level 3 is thus reported as "ghostData[3] is not an
    // object".
    std::string why = "is not an object";
    std::optional<GhostingData> ghost = ref ? ghost_file::Read(reader.graph(), *ref, &why) : std::nullopt;
    if (!ghost) return reader.Fail("ghostData[" + std::to_string(level) + "]", why);
    ghosts.push_back(std::move(ghost));
  }
  return ghosts;
}

// Every member is read even after one has failed, and the results are tested together at the end.
// As Fail keeps the first reason, the error names the earliest bad member in the order of these
// reads.
std::optional<PlayerData::AndroidData> ReadRecord(RecordReader& reader) {
  PlayerData::AndroidData record;
  auto highscores = reader.Array<std::int32_t>("highscoreLevel", PlayerData::LEVELS);
  auto vehicles = reader.Array<bool>("unlockedVehicle", PlayerData::VEHICLES);
  auto levels = reader.Array<bool>("unlockedLevel", PlayerData::LEVELS);
  auto enemies = reader.Array<std::int32_t>("currentEnemy", PlayerData::LEVELS);
  auto ghostVehicles = reader.Array<std::int32_t>("currentGhost", PlayerData::LEVELS);
  auto coins = reader.Primitive<std::int32_t>("coins");
  auto diamonds = reader.Primitive<std::int32_t>("diamonds");
  auto facebook = reader.Primitive<bool>("facebookLike");
  auto twitter = reader.Primitive<bool>("twitterFollow");
  auto reserved = reader.Primitive<bool>("reserved");
  auto multiplier = reader.Primitive<std::int32_t>("coinMultiplier");
  auto characters = reader.Array<bool>("unlockedCharacter", PlayerData::CHARACTERS);
  auto upgrades = ReadUpgrades(reader);
  auto ghosts = ReadGhosts(reader);
  if (!highscores || !vehicles || !levels || !enemies || !ghostVehicles || !coins || !diamonds || !facebook ||
      !twitter || !reserved || !multiplier || !characters || !upgrades || !ghosts) {
    return std::nullopt;
  }
  // The values are taken by position. Swapping two of the same type, such as coins and diamonds,
  // would still compile and load them into the wrong fields.
  return PlayerData::AndroidData{std::move(*highscores), std::move(*vehicles), std::move(*levels), std::move(*enemies),
                                 std::move(*ghostVehicles), *coins, *diamonds, *facebook, *twitter, *reserved,
                                 *multiplier, std::move(*characters), std::move(*upgrades), std::move(*ghosts)};
}

// Both bounds are included, and an empty list passes.
bool AllWithin(const std::vector<int>& values, int low, int high) {
  return std::all_of(values.begin(), values.end(), [&](int v) { return v >= low && v <= high; });
}

// Values the game could never have stored; the first one found, or empty.
std::string OutOfRange(const PlayerData::AndroidData& record) {
  if (record.coins < 0 || record.diamonds < 0 || record.coinMultiplier < 0) return "a balance is negative";
  if (!AllWithin(record.highscoreLevel, 0, std::numeric_limits<int>::max())) return "a best distance is negative";
  // The upper bound is kTiers itself, not one less, so a rival tier equal to the count is
  // accepted.
  if (!AllWithin(record.currentEnemy, 0, EnemyManager::kTiers)) return "a rival tier is outside 0.." + std::to_string(EnemyManager::kTiers);
  // -1 is allowed and names no ghost vehicle, so the recording check below passes over it. The
  // message spells out the 29, so a change to VEHICLES has to be made there too.
  if (!AllWithin(record.currentGhost, -1, PlayerData::VEHICLES - 1)) return "a ghost vehicle is outside -1..29";
  for (const auto& levels : record.upgradeLevel) {
    // Vehicles whose entry was null have no levels to test and are skipped.
    if (levels && !AllWithin(*levels, PlayerData::NOT_FITTED, PlayerData::MAX_UPGRADE_LEVEL)) return "an upgrade level is outside -1..15";
  }
  for (std::size_t level = 0; level < record.currentGhost.size(); ++level) {
    // The ghost vehicle key would name a run no file holds.
    if (record.currentGhost[level] >= 0 && !record.ghostData[level]) return "level " + std::to_string(level) + " has a ghost vehicle but no recording";
  }
  return {};
}

}  // namespace

// Lengths and ranges are not tested here; that happens in Parse.
std::vector<std::uint8_t> Serialize(const PlayerData::AndroidData& record) {
  ObjectGraph graph;
  const std::uint32_t library = graph.AddLibrary(ghost_file::kGameLibrary);
  const std::uint32_t recordClass = graph.AddClass({kRecordClass, library, RecordMembers(library)});
  ClassObject root{recordClass, {}};
  // The values follow the order of RecordMembers. A braced list is evaluated from left to right,
  // so the arrays also enter the graph in that order, ahead of the root that refers to them.
  root.members = {graph.Add(std::vector<std::int32_t>(record.highscoreLevel)),
                  graph.Add(std::vector<bool>(record.unlockedVehicle)),
                  graph.Add(std::vector<bool>(record.unlockedLevel)),
                  graph.Add(std::vector<std::int32_t>(record.currentEnemy)),
                  graph.Add(std::vector<std::int32_t>(record.currentGhost)),
                  record.coins,
                  record.diamonds,
                  record.facebookLike,
                  record.twitterFollow,
                  record.reserved,
                  record.coinMultiplier,
                  graph.Add(std::vector<bool>(record.unlockedCharacter)),
                  AddUpgrades(graph, record.upgradeLevel),
                  AddGhosts(graph, library, record.ghostData)};
  graph.root = graph.Add(std::move(root));
  // Only lists past 2^31 entries could fail, and no record holds one: empty bytes say so.
  SerializeResult written = SerializeGraph(graph);
  if (!written.ok()) return {};
  // The move is spelled out because returning a member of a local object would otherwise copy the
  // bytes.
  return std::move(written.bytes);
}

std::optional<PlayerData::AndroidData> Parse(std::span<const std::uint8_t> bytes, std::string* error) {
  std::string reason;
  // A caller that wants no reason may pass null; the local string then takes its place, so the
  // steps below can write through the pointer without testing it.
  if (!error) error = &reason;
  // Old text would make Fail drop the new reason. Clearing it also means the error is empty after
  // a successful read.
  error->clear();
  const DeserializeResult read = DeserializeGraph(bytes);
  if (!read.ok()) {
    *error = read.error;
    return std::nullopt;
  }
  // The root is checked before any member is looked up, so a stream of some other class is
  // reported as such and not as a record with a bad first member.
  if (!read.graph.IsClass(read.graph.root, ShortTypeName(kRecordClass))) {
    // There is no class info when the root is not a class object, and the message then calls it a
    // "value".
    const ClassInfo* info = read.graph.ClassOf(read.graph.root);
    *error = "the root is a " + (info ? info->name : std::string("value")) + ", not a backup record";
    return std::nullopt;
  }
  RecordReader reader(read.graph, *error);
  std::optional<PlayerData::AndroidData> record = ReadRecord(reader);
  // The reader was given the error text by reference, so the reason is already in place.
  if (!record) return std::nullopt;
  *error = OutOfRange(*record);
  // An empty text from OutOfRange means that every value passed.
  if (!error->empty()) return std::nullopt;
  return record;
}

}  // namespace android_data
