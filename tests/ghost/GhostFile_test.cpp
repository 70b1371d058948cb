// The ghost file: the stored form of a recording, read back strictly.
#include "ghost/GhostFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/NrbfVectors.h"

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A small sound recording for the tests to store or damage: every list gets three entries, and the
// times 0, 0.24 and 0.48 rise. The damage cases below depend on that length and order.
GhostingData ThreeSamples() {
  GhostingData data;
  data.vehicleName = "dirt_bike";
  data.Append({0, 2, {0, 0, 0, 1}, 0, 0});
  data.Append({1.5f, 2.1f, {0.1f, 0, 0, 0.995f}, 45.5f, 0.24f});
  data.Append({3.25f, 2.2f, {0.01f, 0.02f, 0.3f, 0.9535f}, 91, 0.48f});
  return data;
}

// Goes through kLists by member pointer, so a list added to that table is compared without a
// change here. Floats are compared exactly, because storing them must not round.
void ExpectSame(const GhostingData& a, const GhostingData& b) {
  EXPECT_EQ(a.vehicleName, b.vehicleName);
  for (const auto& list : GhostingData::kLists) EXPECT_EQ(a.*list.values, b.*list.values) << list.name;
}

}  // namespace

TEST(GhostFileTest, EveryReferenceRecordingReadsAsItsValues) {
  for (const char* name : {"ghost_empty", "ghost_3", "ghost_capacity", "ghost_stale"}) {
    SCOPED_TRACE(name);
    std::string error;
    const auto read = ghost_file::Parse(ReadNrbfVector(name), &error);
    ASSERT_TRUE(read) << error;
    // The expected values lie in a JSON file with the same base name, whose keys must match the
    // names in kLists.
    const auto expected = nlohmann::json::parse(std::ifstream(kNrbfVectors + name + ".json"));
    EXPECT_EQ(read->vehicleName, expected["vehicleName"].get<std::string>());
    // Spare capacity, stale or not, is never part of the run.
    for (const auto& list : GhostingData::kLists) EXPECT_EQ((*read).*list.values, expected[list.name].get<std::vector<float>>()) << list.name;
  }
}

TEST(GhostFileTest, AFreshRecordingIsWrittenAsTheStandardWriterWritesIt) {
  // Compares the bytes themselves, so any change to the layout of an empty recording fails here
  // even if Parse could still read it.
  EXPECT_EQ(ghost_file::Serialize(GhostingData{}), ReadNrbfVector("ghost_empty"));
}

TEST(GhostFileTest, ARecordingReadsBackAsWrittenWithNoSpareEntries) {
  const GhostingData data = ThreeSamples();
  const Bytes bytes = ghost_file::Serialize(data);
  std::string error;
  const auto read = ghost_file::Parse(bytes, &error);
  ASSERT_TRUE(read) << error;
  ExpectSame(*read, data);
  // Parse drops spare capacity, so reading back cannot reveal it. The raw graph is opened instead,
  // following the root's time list to its _items array, which must hold exactly the three samples.
  const DeserializeResult graph = DeserializeGraph(bytes);
  ASSERT_TRUE(graph.ok());
  const ObjectRef time = std::get<ObjectRef>(*graph.graph.MemberValue(graph.graph.root, "time"));
  EXPECT_EQ(graph.graph.Target<std::vector<float>>(*graph.graph.MemberValue(time, "_items"))->size(), 3u);
}

// Each case builds a sound graph, damages one thing in it, serializes it and expects Parse to
// refuse it with a message containing the given reason.
TEST(GhostFileTest, AStreamThatHoldsNoSoundRecordingIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::function<void(ObjectGraph&)> damage;
    const char* reason;
  };
  const auto list = [](ObjectGraph& graph, const char* member) {
    return std::get<ObjectRef>(*graph.MemberValue(graph.root, member));
  };
  // Returns a reference into the graph, so assigning to an element changes the stored array in
  // place.
  const auto items = [&list](ObjectGraph& graph, const char* member) -> std::vector<float>& {
    const ObjectRef ref = list(graph, member);
    const ObjectRef array = std::get<ObjectRef>(*graph.MemberValue(ref, "_items"));
    return std::get<std::vector<float>>(graph.objects[array.index]);
  };
  // Overwrites only the list's size, found by its position as the second member, and leaves _items
  // alone, so the two can disagree.
  const auto setSize = [&list](ObjectGraph& graph, const char* member, std::int32_t size) {
    std::get<ClassObject>(graph.objects[list(graph, member).index]).members[1] = size;
  };
  // Against three samples, size 2 in one list breaks the equal lengths, while 4 and -1 fall
  // outside the three items. Setting the last time to 0.1 puts it before the 0.24 ahead of it.
  const Case cases[] = {
      {"another root class",
       [](ObjectGraph& graph) {
         const std::uint32_t other = graph.AddClass({"Game+Other", 0u, {{"value", MemberType::Of(PrimitiveType::Int32)}}});
         graph.root = graph.Add(ClassObject{other, {std::int32_t{7}}});
       },
       "not a GhostingData"},
      {"a list shorter than the others", [&](ObjectGraph& graph) { setSize(graph, "bodyPosY", 2); }, "different numbers"},
      {"a size past the items", [&](ObjectGraph& graph) { setSize(graph, "time", 4); }, "outside its"},
      {"a negative size", [&](ObjectGraph& graph) { setSize(graph, "wheelRotZ", -1); }, "outside its"},
      {"a value that is no number",
       [&](ObjectGraph& graph) { items(graph, "bodyPosX")[1] = std::numeric_limits<float>::quiet_NaN(); }, "finite"},
      {"an endless value",
       [&](ObjectGraph& graph) { items(graph, "bodyRotW")[0] = std::numeric_limits<float>::infinity(); }, "finite"},
      {"time running backwards", [&](ObjectGraph& graph) { items(graph, "time")[2] = 0.1f; }, "backwards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new graph for each case keeps one case's damage out of the next.
    ObjectGraph graph;
    graph.root = ghost_file::GraphWriter(graph).Add(ThreeSamples());
    c.damage(graph);
    const SerializeResult written = SerializeGraph(graph);
    // The damaged graph must still serialize, so that the refusal comes from the checks on the
    // recording and not from a broken stream.
    ASSERT_TRUE(written.ok()) << written.error;
    std::string error;
    EXPECT_FALSE(ghost_file::Parse(written.bytes, &error));
    // A refusal alone is not enough: without this a case could pass because some other check
    // stopped it.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(GhostFileTest, EveryCutOfAStreamIsRefused) {
  const Bytes whole = ghost_file::Serialize(ThreeSamples());
  // Tries every proper prefix, from no bytes at all to one byte short; the whole stream is left
  // out because it is valid.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    std::string error;
    EXPECT_FALSE(ghost_file::Parse(std::span(whole).first(length), &error)) << length;
    // The string is new on each pass, so the text must come from this very refusal.
    EXPECT_FALSE(error.empty());
  }
}

// Uses the engine fixture for its data folder, where PlayerPath places the files.
class GhostFileOnDiskTest : public EngineTest {};

TEST_F(GhostFileOnDiskTest, TheLevelsFileIsNamedByItsIndexInTheDataFolder) {
  EXPECT_EQ(ghost_file::PlayerPath(2), (dataDir / "ghost2.txt").string());
  // A two-digit index shows that the number is written in plain decimal, without padding.
  EXPECT_EQ(ghost_file::PlayerPath(10), (dataDir / "ghost10.txt").string());
}

TEST_F(GhostFileOnDiskTest, SavingReplacesTheWholeFileAndLoadingReadsItBack) {
  const std::string path = ghost_file::PlayerPath(0);
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // Save runs. A save that overwrote only the beginning would leave a tail of x, which the size
  // check below catches.
  std::ofstream(path) << std::string(50000, 'x');  // an older, longer content
  std::string error;
  ASSERT_TRUE(ghost_file::Save(path, ThreeSamples(), &error)) << error;
  EXPECT_EQ(std::filesystem::file_size(path), ghost_file::Serialize(ThreeSamples()).size());
  const auto read = ghost_file::Load(path, &error);
  ASSERT_TRUE(read) << error;
  ExpectSame(*read, ThreeSamples());
  // Nothing was saved for index 1, so loading it must return no recording.
  EXPECT_FALSE(ghost_file::Load(ghost_file::PlayerPath(1), &error));  // no such file
}
