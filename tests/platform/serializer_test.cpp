/*
 * Checks the graph reader and writer against stored streams, each a .bin file paired with a .json
 * file of its values. Graphs come from three helpers: ReferenceGraph rebuilds the stored ones from
 * their JSON, NodeGraph makes small chains to damage, and Stream strings raw records together.
 * Results are compared as JSON, as bytes, or by the text and byte offset of the error. The refusal
 * tests for the reader also watch its largest allocation, so a false count in a short stream
 * cannot make it reserve memory to match.
 */
#include "platform/serializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/AllocationProbe.h"
#include "support/GraphJson.h"

using namespace platform;
using nlohmann::json;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kVectors = std::string(TORVIQUE_VECTORS_DIR) + "/nrbf/";

// Opened as binary so that no byte is translated as a line ending. A file that cannot be opened
// gives an empty vector, not an error.
Bytes ReadVector(const std::string& file) {
  std::ifstream in(kVectors + file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A missing or malformed file makes the parser throw, which fails the test that asked for it.
json ReadVectorJson(const std::string& name) { return json::parse(std::ifstream(kVectors + name + ".json")); }

const char* const kVectorNames[] = {"ghost_empty", "ghost_3",       "ghost_capacity",
                                    "ghost_stale", "android_fresh", "android_with_ghost"};

// Whatever the reader is given, it must not ask for much more than a page or two.
constexpr std::size_t kSmallAllocation = 64 * 1024;

// The names the reference streams' writer used.
const char* const kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const char* const kFloatList =
    "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The order matters. GhostClass declares the members from this array, Ghost adds their values from
// it, and ListShape::spare is indexed by it.
const char* const kGhostLists[] = {"bodyPosX", "bodyPosY", "bodyRotX",  "bodyRotY",
                                   "bodyRotZ", "bodyRotW", "wheelRotZ", "time"};

// How the reference program made each float list: its capacity, its modification
// count, and what its spare entries hold (zeros when not given).
struct ListShape {
  // A lower bound: FloatList makes the array longer when the items and spare entries need more.
  std::size_t capacity = 0;
  std::int32_t version = 0;
  std::vector<std::vector<float>> spare;  // per list, the entries past `_size`
};

// Builds the graphs the reference streams hold, object by object, the way the program
// that wrote them built its objects: lists made empty share one empty array.
class ReferenceGraph {
 public:
  // The library is added before any class, because GhostClass and AndroidClass store its index.
  ReferenceGraph() { library_ = graph.AddLibrary(kGameLibrary); }

  ObjectRef Ghost(const json& values, const ListShape& shape) {
    ClassObject ghost{GhostClass(), {}};
    // A null name becomes an explicit null member. Leaving it out would shift the lists by one and
    // break the member count.
    if (values["vehicleName"].is_null()) ghost.members.emplace_back(std::monostate{});
    else ghost.members.emplace_back(graph.Add(values["vehicleName"].get<std::string>()));
    for (std::size_t i = 0; i < std::size(kGhostLists); ++i) {
      const std::vector<float> spare = i < shape.spare.size() ? shape.spare[i] : std::vector<float>{};
      ghost.members.emplace_back(FloatList(values[kGhostLists[i]].get<std::vector<float>>(), shape, spare));
    }
    return graph.Add(std::move(ghost));
  }

  // Members are matched to AndroidClass by position alone, so values must be added in exactly the
  // order declared there. A change to one of the two needs the same change in the other.
  ObjectRef Android(const json& values, const ListShape& ghostShape) {
    ClassObject record{AndroidClass(), {}};
    for (const char* name : {"highscoreLevel", "unlockedVehicle", "unlockedLevel", "currentEnemy", "currentGhost"}) {
      record.members.emplace_back(ArrayOf(values[name]));
    }
    record.members.emplace_back(values["coins"].get<std::int32_t>());
    record.members.emplace_back(values["diamonds"].get<std::int32_t>());
    for (const char* name : {"facebookLike", "twitterFollow", "reserved"}) record.members.emplace_back(values[name].get<bool>());
    record.members.emplace_back(values["coinMultiplier"].get<std::int32_t>());
    record.members.emplace_back(ArrayOf(values["unlockedCharacter"]));
    // The flag marks the array as jagged, which decides how the writer stores nulls: one by one
    // here, and as a run for the ghost array below, where it is false.
    ReferenceArray upgrades{true, MemberType::ArrayOf(PrimitiveType::Int32), {}};
    for (const json& entry : values["upgradeLevel"]) upgrades.elements.push_back(entry.is_null() ? Value{} : ArrayOf(entry));
    record.members.emplace_back(graph.Add(std::move(upgrades)));
    ReferenceArray ghosts{false, MemberType::Class("Ghost+GhostingData", library_), {}};
    for (const json& entry : values["ghostData"]) ghosts.elements.push_back(entry.is_null() ? Value{} : Ghost(entry, ghostShape));
    record.members.emplace_back(graph.Add(std::move(ghosts)));
    return graph.Add(std::move(record));
  }

  ObjectGraph graph;

 private:
  Value FloatList(std::vector<float> items, const ListShape& shape, const std::vector<float>& spare) {
    // Taken before the spare entries are appended, so _size counts the live items alone. Three
    // items with capacity 4 give an array of four, the last one 0, and a _size of 3.
    const auto size = static_cast<std::int32_t>(items.size());
    items.insert(items.end(), spare.begin(), spare.end());
    items.resize(std::max(items.size(), shape.capacity), 0.0f);
    // A list with neither items nor capacity uses the one shared array, which the writer stores
    // once and then refers to. Separate empty arrays would give a different stream.
    const ObjectRef array = items.empty() ? EmptyFloats() : graph.Add(std::move(items));
    return graph.Add(ClassObject{ListClass(), {array, size, shape.version}});
  }

  ObjectRef EmptyFloats() {
    if (!emptyFloats_) emptyFloats_ = graph.Add(std::vector<float>{});
    return *emptyFloats_;
  }

  ObjectRef ArrayOf(const json& values) {
    // The element type is chosen by the first entry, so the JSON array must not be empty.
    if (values[0].is_boolean()) return graph.Add(values.get<std::vector<bool>>());
    return graph.Add(values.get<std::vector<std::int32_t>>());
  }

  std::uint32_t GhostClass() {
    // Made once per graph, so that several ghosts in one backup share a class index.
    if (!ghostClass_) {
      ClassInfo info{"Ghost+GhostingData", library_, {{"vehicleName", MemberType::Text()}}};
      for (const char* list : kGhostLists) info.members.push_back({list, MemberType::SystemClass(kFloatList)});
      ghostClass_ = graph.AddClass(std::move(info));
    }
    return *ghostClass_;
  }

  std::uint32_t ListClass() {
    if (!listClass_) {
      listClass_ = graph.AddClass({kFloatList,
                                   std::nullopt,
                                   {{"_items", MemberType::ArrayOf(PrimitiveType::Single)},
                                    {"_size", MemberType::Of(PrimitiveType::Int32)},
                                    {"_version", MemberType::Of(PrimitiveType::Int32)}}});
    }
    return *listClass_;
  }

  std::uint32_t AndroidClass() {
    const MemberType ints = MemberType::ArrayOf(PrimitiveType::Int32);
    const MemberType bools = MemberType::ArrayOf(PrimitiveType::Boolean);
    const MemberType integer = MemberType::Of(PrimitiveType::Int32);
    const MemberType flag = MemberType::Of(PrimitiveType::Boolean);
    return graph.AddClass({"PlayerData+AndroidData",
                           library_,
                           {{"highscoreLevel", ints},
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
                            {"ghostData", MemberType::Class("Ghost+GhostingData[]", library_)}}});
  }

  std::uint32_t library_ = 0;
  // Empty until first asked for. The indices belong to this builder's graph and mean nothing in
  // another.
  std::optional<std::uint32_t> ghostClass_, listClass_;
  std::optional<ObjectRef> emptyFloats_;
};

struct ReferenceCase {
  const char* name;
  ListShape shape;  // of the ghost recording's lists (the one inside a backup record)
};

// In ghost_stale the entries past _size are not zero, so a reader or writer that cleared them
// would fail the byte comparisons.
const ReferenceCase kReferenceCases[] = {
    {"ghost_empty", {0, 0, {}}},
    {"ghost_3", {4, 3, {}}},
    {"ghost_capacity", {16, 5, {}}},
    {"ghost_stale",
     {4, 7, {{102, 103}, {202, 203}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {0.125f, 0.125f}, {302, 303}, {402, 403}}}},
    {"android_fresh", {4, 3, {}}},
    {"android_with_ghost", {4, 3, {}}},
};

ObjectGraph BuildReferenceGraph(const ReferenceCase& reference) {
  const json values = ReadVectorJson(reference.name);
  ReferenceGraph builder;
  // The name's prefix decides which kind of root to build, so a new backup case has to start with
  // "android".
  const bool backup = std::string_view(reference.name).starts_with("android");
  builder.graph.root = backup ? builder.Android(values, reference.shape) : builder.Ghost(values, reference.shape);
  // The move is spelled out because a member of a local is not moved by a plain return.
  return std::move(builder.graph);
}

// A stream put together record by record, for the cases no writer would produce.
struct Stream {
  Bytes bytes;
  std::size_t mark = 0;  // where the record a case is about starts

  Stream& Byte(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  Stream& Int32(std::int32_t value) {
    // Lowest byte first: 300 becomes 44, 1, 0, 0. The cast to unsigned makes -1 four bytes of 255.
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    return *this;
  }
  Stream& Text(std::string_view text) {
    // The format stores lengths seven bits at a time and uses the top bit for "more follows", so
    // one byte is enough up to 127.
    Byte(static_cast<std::uint8_t>(text.size()));  // the cases use short names only
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Called just before the record or value at fault. Its position is the offset the reader's error
  // must name.
  Stream& Mark() {
    mark = bytes.size();
    return *this;
  }
  Stream& Header(std::int32_t root) { return Byte(0).Int32(root).Int32(-1).Int32(1).Int32(0); }
  Stream& Library(std::int32_t id) { return Byte(12).Int32(id).Text("Some.Library"); }
  // A class of one member declared as an array of ints ("Holder", library 2).
  Stream& HolderClass(std::int32_t id) {
    // Ends with the declaration, so the caller must append the one member value next. Library 2
    // has to be defined earlier in the stream.
    return Byte(5).Int32(id).Text("Game+Holder").Int32(1).Text("values").Byte(7).Byte(8).Int32(2);
  }
  // A class whose one member refers to another of its kind ("Node", library 2).
  Stream& NodeClass(std::int32_t id) {
    return Byte(5).Int32(id).Text("Game+Node").Int32(1).Text("next").Byte(4).Text("Game+Node").Int32(2).Int32(2);
  }
  Stream& Reference(std::int32_t id) { return Byte(9).Int32(id); }
  Stream& Ints(std::int32_t id, std::vector<std::int32_t> values) {
    Byte(15).Int32(id).Int32(static_cast<std::int32_t>(values.size())).Byte(8);
    for (std::int32_t value : values) Int32(value);
    return *this;
  }
  Stream& End() { return Byte(11); }
};

// Gives the first match, or bytes.size() when there is none, which is why callers compare the
// result with the size before they edit.
std::size_t Find(const Bytes& bytes, const Bytes& pattern) {
  return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) - bytes.begin());
}

// A graph of one "Node" class whose member refers to the next node.
struct NodeGraph {
  ObjectGraph graph;
  std::uint32_t node = 0;

  NodeGraph() {
    const std::uint32_t library = graph.AddLibrary("Game");
    node = graph.AddClass({"Game+Node", library, {{"next", MemberType::Class("Game+Node", library)}}});
  }
  // A chain of `length` nodes; the root is its first.
  static NodeGraph Chain(int length) {
    NodeGraph nodes;
    Value next;
    // Built from the far end: the first node added holds null and each later one refers to the
    // node before it. For length 3, objects[0] is the end and objects[2] the root. The length must
    // be at least 1, or there is no reference to take as root.
    for (int i = 0; i < length; ++i) next = nodes.graph.Add(ClassObject{nodes.node, {next}});
    nodes.graph.root = std::get<ObjectRef>(next);
    return nodes;
  }
};

class SerializerTest : public ::testing::Test {};

TEST_F(SerializerTest, ReadingEveryReferenceStreamGivesItsValues) {
  for (const char* name : kVectorNames) {
    SCOPED_TRACE(name);
    const DeserializeResult read = DeserializeGraph(ReadVector(std::string(name) + ".bin"));
    ASSERT_TRUE(read.ok()) << read.error;
    const json expected = ReadVectorJson(name);
    EXPECT_TRUE(SameJson(GraphJson(read.graph), expected)) << GraphJson(read.graph).dump() << "\n" << expected.dump();
  }
}

// Stricter than comparing values: the graph must also keep what the JSON leaves out, such as the
// list versions and the entries past _size.
TEST_F(SerializerTest, WritingWhatWasReadGivesTheSameBytes) {
  for (const char* name : kVectorNames) {
    SCOPED_TRACE(name);
    const Bytes stream = ReadVector(std::string(name) + ".bin");
    const DeserializeResult read = DeserializeGraph(stream);
    ASSERT_TRUE(read.ok()) << read.error;
    const SerializeResult written = SerializeGraph(read.graph);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(written.bytes, stream);
  }
}

TEST_F(SerializerTest, WritingAGraphBuiltLikeTheReferenceGivesItsStreamByteForByte) {
  for (const ReferenceCase& reference : kReferenceCases) {
    SCOPED_TRACE(reference.name);
    const SerializeResult written = SerializeGraph(BuildReferenceGraph(reference));
    ASSERT_TRUE(written.ok()) << written.error;
    const Bytes expected = ReadVector(std::string(reference.name) + ".bin");
    // The sizes must match before std::mismatch runs, since it is given no end for the second
    // range. Comparing positions then makes a failure print the offset of the first wrong byte.
    ASSERT_EQ(written.bytes.size(), expected.size());
    const auto firstDifference = std::mismatch(written.bytes.begin(), written.bytes.end(), expected.begin()).first;
    EXPECT_EQ(firstDifference - written.bytes.begin(), static_cast<std::ptrdiff_t>(expected.size()));
  }
}

TEST_F(SerializerTest, ShortNamesDropNamespaceEnclosingClassAndGenericArguments) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ghost+GhostingData", "GhostingData"},
      {kFloatList, "List`1"},
      {"System.Int32[][]", "Int32[][]"},
      {"Ghost+GhostingData[]", "GhostingData[]"},
      {"vehicleName", "vehicleName"},
      {"", ""},
  };
  for (const auto& [full, shortName] : cases) EXPECT_EQ(ShortTypeName(full), shortName) << full;
}

TEST_F(SerializerTest, LookupsMatchClassesAndMembersByShortName) {
  const DeserializeResult read = DeserializeGraph(ReadVector("ghost_3.bin"));
  ASSERT_TRUE(read.ok()) << read.error;
  const ObjectGraph& graph = read.graph;
  EXPECT_TRUE(graph.IsClass(graph.root, "GhostingData"));
  EXPECT_FALSE(graph.IsClass(graph.root, "Ghost+GhostingData"));
  ASSERT_NE(graph.MemberValue(graph.root, "vehicleName"), nullptr);
  EXPECT_EQ(*graph.Target<std::string>(*graph.MemberValue(graph.root, "vehicleName")), "dirt_bike");
  EXPECT_EQ(graph.MemberValue(graph.root, "noSuchMember"), nullptr);
  const ObjectRef wheel = std::get<ObjectRef>(*graph.MemberValue(graph.root, "wheelRotZ"));
  EXPECT_TRUE(graph.IsClass(wheel, "List`1"));
  const auto* items = graph.Target<std::vector<float>>(*graph.MemberValue(wheel, "_items"));
  ASSERT_NE(items, nullptr);
  // The raw array is returned, including the spare 0 past the list's end.
  EXPECT_EQ(*items, (std::vector<float>{0, 45.5f, 91, 0}));
  // Asking for the wrong element type gives null and does not convert.
  EXPECT_EQ(graph.Target<std::vector<std::int32_t>>(*graph.MemberValue(wheel, "_items")), nullptr);
}

TEST_F(SerializerTest, AStreamNamingAnotherLibraryReadsTheSame) {
  DeserializeResult read = DeserializeGraph(ReadVector("android_with_ghost.bin"));
  ASSERT_TRUE(read.ok()) << read.error;
  // Classes refer to the library by index, so changing this one string renames it for all of them.
  read.graph.libraries[0] = "Game.Core, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
  const SerializeResult written = SerializeGraph(read.graph);
  ASSERT_TRUE(written.ok()) << written.error;
  const DeserializeResult again = DeserializeGraph(written.bytes);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_TRUE(again.graph.IsClass(again.graph.root, "AndroidData"));
  EXPECT_TRUE(SameJson(GraphJson(again.graph), ReadVectorJson("android_with_ghost")));
}

TEST_F(SerializerTest, IdsMayComeInAnyOrderWithGaps) {
  // The root (id 40) refers forward to id 700 before id 5, which comes first.
  Stream stream;
  stream.Header(40).Library(9);
  // The kinds of both members come first (7, 7) and their element types after (8, 8), not pair by
  // pair. Member a then points to 700, which holds {1, 2}, and b to 5, which holds {7}.
  stream.Byte(5).Int32(40).Text("Game+Pair").Int32(2).Text("a").Text("b").Byte(7).Byte(7).Byte(8).Byte(8).Int32(9);
  stream.Reference(700).Reference(5).Ints(5, {7}).Ints(700, {1, 2}).End();
  const DeserializeResult read = DeserializeGraph(stream.bytes);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(GraphJson(read.graph), json::parse(R"({"a": [1, 2], "b": [7]})"));
}

TEST_F(SerializerTest, NullsReadTheSameOneByOneOrAsRuns) {
  // The reference writer writes the jagged array's nulls one by one and the ghost
  // array's as one run; another writer may do either anywhere.
  Bytes stream = ReadVector("android_fresh.bin");
  const Bytes twelveNulls(12, 10);
  const std::size_t nulls = Find(stream, twelveNulls);
  ASSERT_LT(nulls, stream.size());
  stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(nulls), stream.begin() + static_cast<std::ptrdiff_t>(nulls) + 12);
  // Twelve one-byte nulls become two bytes: a run record and its count.
  stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(nulls), {13, 12});
  // The third byte belongs to the next array and is there to pin the match down. Just the first
  // two are replaced, by five single nulls.
  const std::size_t run = Find(stream, {13, 5, 15});  // the ghost array's five nulls, then the next array
  ASSERT_LT(run, stream.size());
  stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(run), stream.begin() + static_cast<std::ptrdiff_t>(run) + 2);
  stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(run), 5, 10);
  const DeserializeResult read = DeserializeGraph(stream);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_TRUE(SameJson(GraphJson(read.graph), ReadVectorJson("android_fresh")));
}

TEST_F(SerializerTest, AnObjectMetTwiceIsWrittenOnceAndReadBackShared) {
  ObjectGraph graph;
  const std::uint32_t pair = graph.AddClass({"Pair", std::nullopt, {{"a", MemberType::Text()}, {"b", MemberType::Text()}}});
  const ObjectRef name = graph.Add(std::string("buggy"));
  graph.root = graph.Add(ClassObject{pair, {name, name}});
  const SerializeResult written = SerializeGraph(graph);
  ASSERT_TRUE(written.ok()) << written.error;
  const Bytes buggy = {'b', 'u', 'g', 'g', 'y'};
  // A reference takes five bytes, its type and a four-byte id, and the end record one, which makes
  // the 6. Writing the string again would leave 12 bytes after the first copy.
  EXPECT_EQ(Find(written.bytes, buggy) + buggy.size(), written.bytes.size() - 6);  // then a reference, then the end
  const DeserializeResult read = DeserializeGraph(written.bytes);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(std::get<ObjectRef>(*read.graph.MemberValue(read.graph.root, "a")),
            std::get<ObjectRef>(*read.graph.MemberValue(read.graph.root, "b")));
}

TEST_F(SerializerTest, EveryFloatKeepsItsBits) {
  const float values[] = {-0.0f, std::numeric_limits<float>::quiet_NaN(), std::bit_cast<float>(0x7fc12345u),
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(), 1.0f / 3};
  ObjectGraph graph;
  graph.root = graph.Add(std::vector<float>(std::begin(values), std::end(values)));
  const SerializeResult written = SerializeGraph(graph);
  ASSERT_TRUE(written.ok()) << written.error;
  const DeserializeResult read = DeserializeGraph(written.bytes);
  ASSERT_TRUE(read.ok()) << read.error;
  const auto& back = *read.graph.As<std::vector<float>>(read.graph.root);
  ASSERT_EQ(back.size(), std::size(values));
  // Compared as bits, because a NaN is unequal even to itself, and -0.0 equals 0.0 and would hide
  // a lost sign.
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(back[i]), std::bit_cast<std::uint32_t>(values[i])) << i;
}

TEST_F(SerializerTest, NullRunsCollapseInSingleArraysButNotInJaggedOnes) {
  struct Case {
    bool jagged;
    std::size_t nulls;
    Bytes records;  // what the run of nulls is written as
  };
  // A single null is a plain record, 2 to 255 use a run with a one-byte count, and from 256 on the
  // count takes four bytes, lowest first: 300 is 44 + 1 * 256. The cases at 255 and 256 sit on
  // either side of the switch.
  const Case cases[] = {
      {false, 1, {10}},
      {false, 2, {13, 2}},
      {false, 255, {13, 255}},
      {false, 256, {14, 0, 1, 0, 0}},
      {false, 300, {14, 44, 1, 0, 0}},
      {true, 3, {10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.jagged ? "jagged, " : "single, ") << c.nulls << " nulls");
    ObjectGraph graph;
    const MemberType element = c.jagged ? MemberType::ArrayOf(PrimitiveType::Int32) : MemberType::SystemClass("Node");
    graph.root = graph.Add(ReferenceArray{c.jagged, element, std::vector<Value>(c.nulls)});
    const SerializeResult written = SerializeGraph(graph);
    ASSERT_TRUE(written.ok()) << written.error;
    Bytes expectedTail = c.records;
    expectedTail.push_back(11);  // the end record
    ASSERT_GE(written.bytes.size(), expectedTail.size());
    // Compared from the back, so the array's own header, whose length differs between the cases,
    // plays no part.
    EXPECT_TRUE(std::equal(expectedTail.rbegin(), expectedTail.rend(), written.bytes.rbegin()));
    const DeserializeResult read = DeserializeGraph(written.bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.graph.As<ReferenceArray>(read.graph.root)->elements.size(), c.nulls);
  }
}

TEST_F(SerializerTest, WriterRefusesGraphsTheReaderWouldRefuse) {
  struct Case {
    const char* name;
    std::function<void(NodeGraph&)> damage;
    const char* reason;
  };
  // The cases start from a two-node chain. The first closes a loop by making the end node refer to
  // index 1, the root, which already refers to index 0.
  const Case cases[] = {
      {"a cycle", [](NodeGraph& nodes) { std::get<ClassObject>(nodes.graph.objects[0]).members[0] = ObjectRef{1}; },
       "cycle"},
      {"a reference past the objects",
       [](NodeGraph& nodes) { std::get<ClassObject>(nodes.graph.objects[0]).members[0] = ObjectRef{99}; },
       "does not hold"},
      {"a value of another type",
       [](NodeGraph& nodes) { std::get<ClassObject>(nodes.graph.objects[0]).members[0] = std::int32_t{3}; },
       "primitive value where a reference"},
      {"a reference to another class",
       [](NodeGraph& nodes) { std::get<ClassObject>(nodes.graph.objects[0]).members[0] = nodes.graph.Add("text"); },
       "a string or primitive array where Game+Node"},
      {"a member too many",
       [](NodeGraph& nodes) { std::get<ClassObject>(nodes.graph.objects[0]).members.emplace_back(); },
       "member count"},
      {"nesting too deep", [](NodeGraph& nodes) { nodes = NodeGraph::Chain(kMaxGraphDepth + 1); }, "deeper than"},
      {"more nulls than a stream may carry",
       [](NodeGraph& nodes) {
         // A run record takes the same five bytes however many nulls it stands for, so the
         // stream's length alone does not limit the count.
         nodes.graph.root = nodes.graph.Add(
             ReferenceArray{false, MemberType::Class("Game+Node", 0), std::vector<Value>(kNullRunAllowance + 100)});
       },
       "more null entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NodeGraph nodes = NodeGraph::Chain(2);  // objects[0] is the end of the chain, [1] the root
    c.damage(nodes);
    const SerializeResult written = SerializeGraph(nodes.graph);
    EXPECT_FALSE(written.ok());
    // A refused graph must leave no half-written stream behind.
    EXPECT_TRUE(written.bytes.empty());
    EXPECT_NE(written.error.find(c.reason), std::string::npos) << written.error;
  }
}

// The exact limit must pass both ways. One node more is refused, as the writer's and the reader's
// failure cases show.
TEST_F(SerializerTest, AChainAsDeepAsAllowedRoundTrips) {
  const SerializeResult written = SerializeGraph(NodeGraph::Chain(kMaxGraphDepth).graph);
  ASSERT_TRUE(written.ok()) << written.error;
  const DeserializeResult read = DeserializeGraph(written.bytes);
  EXPECT_TRUE(read.ok()) << read.error;
}

struct DamagedCase {
  const char* name;
  Bytes bytes;
  std::size_t offset;  // the byte the error must name
  const char* reason;  // a part of the error
};

// Each stream is sound up to its mark, so the reader has to get that far and fail there for the
// stated reason. Where a fault can be known only later, the offset still points back to the record
// that caused it.
std::vector<DamagedCase> DamagedStreams() {
  std::vector<DamagedCase> cases;
  auto add = [&](const char* name, const Stream& stream, const char* reason) {
    cases.push_back({name, stream.bytes, stream.mark, reason});
  };
  {
    Stream s;
    s.Header(1).Mark().Byte(15).Int32(1).Int32(std::numeric_limits<std::int32_t>::max()).Byte(11);
    // Header and array record take 27 bytes, so the padding leaves 23, room for five floats
    // against the more than two billion claimed.
    s.bytes.resize(50, 0);
    add("a 50-byte stream claiming a 2^31-entry float array", s, "cannot hold");
  }
  {
    Stream s;
    // The mark is at the array and not at the run, so the count has to be refused there.
    s.Header(1).Library(2).Mark().Byte(7).Int32(1).Byte(0).Int32(1).Int32(std::numeric_limits<std::int32_t>::max());
    s.Byte(4).Text("Game+Node").Int32(2).Byte(14).Int32(std::numeric_limits<std::int32_t>::max()).End();
    add("2^31 nulls in one run record", s, "more than this stream can hold");
  }
  {
    Stream s;
    s.Header(1).Mark().Byte(6).Int32(1).Byte(100).Text("abc").End();
    add("a string length past the end", s, "runs past the end");
  }
  {
    Stream s;
    // Five groups of seven one-bits make 2^35 - 1, which does not fit in 32 bits and must not wrap
    // round to a small or negative length.
    s.Header(1).Mark().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F).End();
    add("a string length beyond 2^31", s, "runs past the end");
  }
  {
    Stream s;
    // That 99 is missing is certain only once the stream has ended, yet the error must name the
    // reference's own byte.
    s.Header(1).Library(2).HolderClass(1).Mark().Reference(99).End();
    add("a member reference to an id that never comes", s, "never defines");
  }
  {
    Stream s;
    // The array itself is well formed but holds a float. The fault lies in the reference to it
    // from a member declared as ints.
    s.Header(1).Library(2).HolderClass(1).Mark().Reference(3).Byte(15).Int32(3).Int32(1).Byte(11).Int32(0).End();
    add("a member reference to an array of another type", s, "not an array of Int32");
  }
  {
    Stream s;
    s.Header(1).Mark().Byte(21).End();
    add("an unknown record type", s, "record type 21");
  }
  {
    Stream s;
    s.Header(1).Library(2).HolderClass(1).Mark().Byte(13).Byte(2).End();
    add("a null run as a member value", s, "record type 13");
  }
  {
    Stream s;
    s.Header(1).Library(2).Mark().NodeClass(1).Reference(1).End();
    add("an object that refers to itself", s, "cycle");
  }
  {
    Stream s;
    // Nodes 1 and 3 to kMaxGraphDepth + 2 (id 2 is the library), each referring to the next.
    s.Header(1).Library(2).NodeClass(1).Reference(3);
    // These records reuse the class of object 1. Node 1, the kMaxGraphDepth - 1 nodes of this loop
    // and the marked one make kMaxGraphDepth + 1, a single node too many.
    for (std::int32_t id = 3; id <= kMaxGraphDepth + 1; ++id) s.Byte(1).Int32(id).Int32(1).Reference(id + 1);
    s.Mark().Byte(1).Int32(kMaxGraphDepth + 2).Int32(1).Byte(10).End();
    add("nesting one deeper than allowed", s, "deeper than");
  }
  {
    Stream s;
    s.Header(1).Library(2).Byte(5).Int32(1).Text("Game+Flag").Int32(1).Text("on").Byte(0).Byte(1).Int32(2);
    s.Mark().Byte(2).End();
    add("a boolean that is 2", s, "neither 0 nor 1");
  }
  {
    Stream s;
    s.Header(1).Library(2).Byte(7).Int32(1).Byte(0).Int32(1).Int32(3).Byte(4).Text("Game+Node").Int32(2);
    // One null uses up the first of three elements, so the error must count the two left and not
    // the array's length.
    s.Byte(10).Mark().Byte(13).Byte(3).End();
    add("a null run past the array's end", s, "3 nulls where 2 elements are left");
  }
  {
    Stream s;
    s.Header(1).Mark().Byte(1).Int32(1).Int32(7).End();
    add("a class id that names no class", s, "names no class");
  }
  {
    Stream s;
    s.Header(1).Mark().Byte(5).Int32(1).Text("Game+Empty").Int32(0).Int32(5).End();
    add("a library id that names no library", s, "names no library");
  }
  {
    Stream s;
    s.Header(1).Byte(6).Int32(1).Text("a").Mark().Byte(6).Int32(1).Text("b").End();
    add("an id used twice", s, "used twice");
  }
  {
    Stream s;
    // Object 2 is valid in itself, but nothing refers to it and it is not the root.
    s.Header(1).Byte(6).Int32(1).Text("a").Mark().Byte(6).Int32(2).Text("b").End();
    add("an object the root does not reach", s, "does not reach");
  }
  {
    Stream s;
    s.Header(9).Byte(6).Int32(1).Text("a").End();
    // The root id starts right after the header's type byte, so the error points at the id and not
    // at the start of the record.
    s.mark = 1;
    add("a root id that names no object", s, "root id 9");
  }
  {
    Stream s;
    s.Mark().Library(2).End();
    add("a stream without its header", s, "no header");
  }
  {
    Stream s;
    // Marked after the last byte, because the fault is what should have come next.
    s.Header(1).Byte(6).Int32(1).Text("a").Mark();
    add("a stream without its end record", s, "before its end record");
  }
  {
    Stream s;
    // Each member name needs at least a length byte, so the few bytes left cannot describe 1000
    // members.
    s.Header(1).Mark().Byte(5).Int32(1).Text("Game+Big").Int32(1000).Text("x").End();
    add("a class claiming more members than bytes", s, "1000 members");
  }
  {
    Stream s;
    s.Header(1).Mark().Byte(7).Int32(1).Byte(2).Int32(2).End();
    add("a rectangular array", s, "unsupported array shape 2");
  }
  const Bytes ghost = ReadVector("ghost_3.bin");
  {
    Bytes trailing = ghost;
    trailing.push_back(0);
    cases.push_back({"bytes after the end record", trailing, ghost.size(), "1 bytes after the end record"});
  }
  {
    // bodyPosX (id 4) pointed at the vehicle name string (id 3) instead of its list.
    Bytes patched = ghost;
    const std::size_t at = Find(patched, {9, 4, 0, 0, 0});
    // Ids are stored lowest byte first, so changing this one byte turns 4 into 3.
    patched[at + 1] = 3;
    cases.push_back({"a list member referring to a string", patched, at, "where System.Collections.Generic.List"});
  }
  return cases;
}

TEST_F(SerializerTest, DamagedStreamsAreRefusedWithTheOffsetAndNoLargeAllocation) {
  for (const DamagedCase& c : DamagedStreams()) {
    SCOPED_TRACE(c.name);
    // Made just before the read, so that building the damaged stream is not counted.
    AllocationProbe probe;
    const DeserializeResult read = DeserializeGraph(c.bytes);
    ASSERT_FALSE(read.ok());
    // Searching backwards from position 0 can match only at the very start, so the offset must
    // open the message.
    EXPECT_EQ(read.error.rfind("byte " + std::to_string(c.offset) + ": ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    EXPECT_LT(probe.largestBytes(), kSmallAllocation);
  }
}

TEST_F(SerializerTest, EveryStreamCutShortAtAnyByteIsRefused) {
  std::vector<std::pair<std::string, Bytes>> streams;
  for (const char* name : kVectorNames) streams.emplace_back(name, ReadVector(std::string(name) + ".bin"));
  // The reference streams hold no long null run; a written one does.
  ObjectGraph longRun;
  longRun.root = longRun.Add(ReferenceArray{false, MemberType::SystemClass("Node"), std::vector<Value>(300)});
  // The run is a five-byte record, which lets some cuts fall inside its four-byte count.
  streams.emplace_back("a run of 300 nulls", SerializeGraph(longRun).bytes);
  for (const auto& [name, stream] : streams) {
    // Starts with an empty stream and stops one byte short of the whole, which is valid and would
    // be accepted.
    for (std::size_t length = 0; length < stream.size(); ++length) {
      SCOPED_TRACE(testing::Message() << name << " cut to " << length << " bytes");
      AllocationProbe probe;
      const DeserializeResult read = DeserializeGraph(std::span(stream.data(), length));
      // Assertions rather than expectations, so the first bad cut ends the test and does not
      // repeat for thousands of lengths.
      ASSERT_FALSE(read.ok());
      ASSERT_EQ(read.error.rfind("byte ", 0), 0u) << read.error;
      ASSERT_LT(probe.largestBytes(), kSmallAllocation);
    }
  }
}

}  // namespace
