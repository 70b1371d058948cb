/*
 * Turns a recorded run into a stream and back. Going out, Save has Serialize lay the run out as an
 * object graph through GraphWriter and replaces the file with the resulting bytes. Coming in, Load
 * reads the bytes, Parse rebuilds the graph, and Read checks it and copies the values out. Both
 * directions walk GhostingData::kLists, so that table fixes the member order written and the names
 * looked up. Reading stops at the first check that fails and leaves the reason in the error
 * string.
 */
#include "ghost/GhostFile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/application.h"
#include "platform/storage.h"

using namespace platform;

namespace ghost_file {
namespace {

// What a list object holds, or the reason it is not one.
std::optional<std::vector<float>> ReadList(const ObjectGraph& graph, const Value* member, std::string* error) {
  // An absent member, a value that is no reference and an object of another class all end in the
  // same error.
  const ObjectRef* ref = member ? std::get_if<ObjectRef>(member) : nullptr;
  if (!ref || !graph.IsClass(*ref, "List`1")) {
    *error = "a list member is not a float list";
    return std::nullopt;
  }
  const Value* itemsValue = graph.MemberValue(*ref, "_items");
  const auto* items = itemsValue ? graph.Target<std::vector<float>>(*itemsValue) : nullptr;
  const Value* sizeValue = graph.MemberValue(*ref, "_size");
  const auto* size = sizeValue ? std::get_if<std::int32_t>(sizeValue) : nullptr;
  if (!items || !size) {
    *error = "a list lacks its items or its size";
    return std::nullopt;
  }
  // The array may be longer than the list: a size of 5 over 8 items passes, the last three being
  // spare room, while 9 over 8 is refused.
  if (*size < 0 || static_cast<std::size_t>(*size) > items->size()) {
    *error = "a list's size " + std::to_string(*size) + " is outside its " + std::to_string(items->size()) + " items";
    return std::nullopt;
  }
  std::vector<float> values(items->begin(), items->begin() + *size);
  // Only the entries in use are tested, not the spare room. An empty list passes.
  if (!std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); })) {
    *error = "a list holds a value that is not a finite number";
    return std::nullopt;
  }
  return values;
}

// A member that is present but holds no value reads as an empty name; a member that is absent
// altogether is an error.
std::optional<std::string> ReadName(const ObjectGraph& graph, const Value* member, std::string* error) {
  if (member && std::holds_alternative<std::monostate>(*member)) return std::string();
  const auto* name = member ? graph.Target<std::string>(*member) : nullptr;
  if (!name) {
    *error = "the vehicle name is not a string";
    return std::nullopt;
  }
  return *name;
}

// The first sample makes room for 4; every full list doubles its room.
std::size_t GrownCapacity(std::size_t samples) {
  // 4 samples keep room for 4, 5 get 8 and 9 get 16. List handles empty lists itself and does not
  // ask here for them.
  std::size_t capacity = 4;
  while (capacity < samples) capacity *= 2;
  return capacity;
}

}  // namespace

GraphWriter::GraphWriter(ObjectGraph& graph, ListCapacity capacity) : graph_(graph), capacity_(capacity) {
  // A graph that already names the game's library (the backup record) keeps one record of it.
  const auto named = std::find(graph_.libraries.begin(), graph_.libraries.end(), kGameLibrary);
  const std::uint32_t library = named != graph_.libraries.end() ? static_cast<std::uint32_t>(named - graph_.libraries.begin())
                                                                 : graph_.AddLibrary(kGameLibrary);
  // The name comes first and the lists follow in kLists order. Add supplies its values by position
  // in this same order, so the two must change together.
  ClassInfo ghost{kGhostClass, library, {{"vehicleName", MemberType::Text()}}};
  for (const auto& list : GhostingData::kLists) ghost.members.push_back({list.name, MemberType::SystemClass(kFloatListClass)});
  ghostClass_ = graph_.AddClass(std::move(ghost));
  listClass_ = graph_.AddClass({kFloatListClass,
                                std::nullopt,
                                {{"_items", MemberType::ArrayOf(PrimitiveType::Single)},
                                 {"_size", MemberType::Of(PrimitiveType::Int32)},
                                 {"_version", MemberType::Of(PrimitiveType::Int32)}}});
}

// Each list is added to the graph before the object that refers to it, because the object stores
// the references those calls return.
ObjectRef GraphWriter::Add(const GhostingData& data) {
  ClassObject ghost{ghostClass_, {graph_.Add(data.vehicleName)}};
  for (const auto& list : GhostingData::kLists) ghost.members.emplace_back(List(data.*list.values));
  return graph_.Add(std::move(ghost));
}

ObjectRef GraphWriter::List(const std::vector<float>& values) {
  // A list that was only ever appended to has counted one modification per entry.
  const auto size = static_cast<std::int32_t>(values.size());
  ObjectRef items;
  if (!values.empty()) {
    // With Grown, 5 samples become an array of 8 whose last three entries are zero, while `_size`
    // stays 5, so ReadList drops the padding again. Reserving first lets the copy and the padding
    // share one allocation.
    const std::size_t room = capacity_ == ListCapacity::Grown ? GrownCapacity(values.size()) : values.size();
    std::vector<float> roomy;
    roomy.reserve(room);
    roomy.assign(values.begin(), values.end());
    roomy.resize(room, 0.0f);
    items = graph_.Add(std::move(roomy));
  } else {
    // Grown makes no difference here: an empty list gets an array of length zero, not room for 4.
    if (!emptyArray_) emptyArray_ = graph_.Add(std::vector<float>{});
    items = *emptyArray_;
  }
  return graph_.Add(ClassObject{listClass_, {items, size, size}});
}

std::optional<GhostingData> Read(const ObjectGraph& graph, ObjectRef ref, std::string* error) {
  std::string reason;
  // From here on a reason can be written without testing for null; a caller that passed none
  // simply never sees it.
  if (!error) error = &reason;
  if (!graph.IsClass(ref, "GhostingData")) {
    const ClassInfo* info = graph.ClassOf(ref);
    *error = "the object is a " + (info ? info->name : std::string("value")) + ", not a GhostingData";
    return std::nullopt;
  }
  GhostingData data;
  auto name = ReadName(graph, graph.MemberValue(ref, "vehicleName"), error);
  if (!name) return std::nullopt;
  data.vehicleName = std::move(*name);
  for (const auto& list : GhostingData::kLists) {
    auto values = ReadList(graph, graph.MemberValue(ref, list.name), error);
    if (!values) {
      *error = std::string(list.name) + ": " + *error;
      return std::nullopt;
    }
    data.*list.values = std::move(*values);
  }
  // data.size() is the length of `time`, the last list in kLists, so the lengths can be compared
  // only after the loop above has read them all.
  for (const auto& list : GhostingData::kLists) {
    if ((data.*list.values).size() != data.size()) {
      *error = "the lists hold different numbers of samples";
      return std::nullopt;
    }
  }
  // Playback keeps its place between frames, which needs time to run forward.
  if (!std::is_sorted(data.time.begin(), data.time.end())) {
    *error = "the sample times run backwards";
    return std::nullopt;
  }
  // Equal neighbouring times pass, and so does a recording whose lists are all empty; a caller
  // that needs samples has to test for them.
  return data;
}

std::vector<std::uint8_t> Serialize(const GhostingData& data) {
  ObjectGraph graph;
  // The root must be set, since Parse starts reading from it.
  graph.root = GraphWriter(graph).Add(data);
  // A graph built this way always fits the format; only a list past 2^31 entries
  // could not, and no run is that long. Empty bytes say it failed.
  SerializeResult written = SerializeGraph(graph);
  if (!written.ok()) return {};
  // `bytes` is a member of a local, which a plain return would copy rather than move.
  return std::move(written.bytes);
}

// Read copies the name and the values, so the result does not depend on the graph, which ends with
// this call.
std::optional<GhostingData> Parse(std::span<const std::uint8_t> bytes, std::string* error) {
  const DeserializeResult read = DeserializeGraph(bytes);
  if (!read.ok()) {
    if (error) *error = read.error;
    return std::nullopt;
  }
  return Read(read.graph, read.graph.root, error);
}

std::string PathIn(const std::string& folder, int level) { return folder + "/ghost" + std::to_string(level) + ".txt"; }

std::string PlayerPath(int level) { return PathIn(Application::persistentDataPath(), level); }

bool Save(const std::string& path, const GhostingData& data, std::string* error) {
  const std::vector<std::uint8_t> bytes = Serialize(data);
  // Stopping here leaves the file at `path` untouched instead of replacing a good run with an
  // empty one.
  if (bytes.empty()) {
    if (error) *error = "the recording could not be written as a stream";
    return false;
  }
  return ReplaceFileAtomically(path, bytes, error);
}

std::optional<GhostingData> Load(const std::string& path, std::string* error) {
  const auto bytes = ReadWholeFile(path, kMaxFileBytes, error);
  if (!bytes) return std::nullopt;
  return Parse(*bytes, error);
}

}  // namespace ghost_file
