// The writer: one pass over the graph in id order (see serializer.h for the rules a
// standard writer follows, which these bytes must match).
#include <bit>

#include "platform/serializer_records.h"

namespace platform {

namespace {

using nrbf::RecordType;

// Int32, Single and the primitive arrays copy host memory straight into the stream, so no step
// converts byte order.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian, and so must the host be");

// The stream under construction.
class ByteSink {
 public:
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t value) { Raw(&value, sizeof value); }
  void Single(float value) { Raw(&value, sizeof value); }
  // A length-prefixed UTF-8 string: the length in 7-bit groups, low group first.
  void Text(std::string_view text) {
    // The top bit of each byte says that another follows. For 300 bytes the loop writes 0xAC (the
    // low seven bits, 0x2C, with the top bit set), shifts 300 down to 2, and the last byte is
    // 0x02. An empty text is the single byte 0.
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    Raw(text.data(), text.size());
  }
  void Raw(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A close upper bound of the stream's size, so the buffer grows once: the primitive
// arrays (most of a recording), the class records' names and a few bytes per object.
std::size_t EstimatedBytes(const ObjectGraph& graph) {
  // The figure only feeds Reserve, so a low one costs a reallocation and not a wrong stream.
  std::size_t bytes = 64;
  for (const std::string& library : graph.libraries) bytes += library.size() + 10;
  for (const ClassInfo& info : graph.classes) {
    bytes += info.name.size() + 16;
    for (const Member& member : info.members) bytes += member.name.size() + member.type.className.size() + 12;
  }
  for (const GraphObject& object : graph.objects) {
    bytes += 16;
    if (const auto* floats = std::get_if<std::vector<float>>(&object)) bytes += floats->size() * sizeof(float);
    if (const auto* ints = std::get_if<std::vector<std::int32_t>>(&object)) bytes += ints->size() * sizeof(std::int32_t);
    if (const auto* bools = std::get_if<std::vector<bool>>(&object)) bytes += bools->size();
    if (const auto* text = std::get_if<std::string>(&object)) bytes += text->size();
    // Five bytes cover a member reference, one record byte and a four-byte id. A string written
    // inline is counted under its own object.
    if (const auto* instance = std::get_if<ClassObject>(&object)) bytes += instance->members.size() * 5;
    if (const auto* array = std::get_if<ReferenceArray>(&object)) bytes += array->elements.size() * 5 + array->elementType.className.size();
  }
  return bytes;
}

// Writes one graph, once. Objects wait in `queue_` from the moment they get an id, and writing one
// may queue more, so the graph is walked breadth first without recursion. Objects and libraries
// draw ids from the same counter, so moving any step that takes an id changes the numbers in the
// stream. The graph is held by reference and must outlive the writer.
class GraphWriter {
 public:
  explicit GraphWriter(const ObjectGraph& graph)
      : graph_(graph), ids_(graph.objects.size(), 0), libraryIds_(graph.libraries.size(), 0),
        classOwners_(graph.classes.size(), 0) {}

  SerializeResult Run() {
    std::vector<bool> reached;
    // Has to come first: Meet, WriteObject and WriteHeld index by object reference with no bounds
    // check of their own.
    if (auto fault = nrbf::FindShapeFault(graph_, reached)) return Failure(fault->object, fault->reason);
    out_.Reserve(EstimatedBytes(graph_));
    WriteHeader();
    Meet(graph_.root);
    // WriteObject can append to `queue_` and move its storage, so the loop goes by index and reads
    // the size afresh each time.
    for (std::size_t next = 0; next < queue_.size() && error_.empty(); ++next) WriteObject(queue_[next]);
    out_.Record(RecordType::MessageEnd);
    if (!error_.empty()) return {{}, error_};
    std::vector<std::uint8_t> bytes = out_.Take();
    // The reader's measure: no more values than bytes, but for the allowance.
    if (values_ > static_cast<std::int64_t>(bytes.size()) + kNullRunAllowance) {
      // A value outside a null run takes at least one byte, so only runs can lead here: 1000 nulls
      // in one run add 1000 to `values_` but 5 bytes to the stream.
      return {{}, "the graph holds " + std::to_string(values_) + " members and entries, more null entries than a " +
                      std::to_string(bytes.size()) + "-byte stream may carry"};
    }
    return {std::move(bytes), {}};
  }

 private:
  SerializeResult Failure(std::uint32_t object, std::string_view reason) {
    return {{}, "object " + std::to_string(object) + ": " + std::string(reason)};
  }

  // Keeps the first fault only, and returns false so that a bool method can report and stop in one
  // statement.
  bool Fail(std::uint32_t object, std::string_view reason) {
    if (error_.empty()) error_ = Failure(object, reason).error;
    return false;
  }

  void WriteHeader() {
    out_.Record(RecordType::SerializedStreamHeader);
    // Holds because Run meets the root before anything else takes an id and `nextId_` starts at 1.
    out_.Int32(1);  // the root's id
    out_.Int32(nrbf::kHeaderId);
    out_.Int32(nrbf::kMajorVersion);
    out_.Int32(nrbf::kMinorVersion);
  }

  // Gives an object met for the first time its id and queues it for writing.
  std::int32_t Meet(ObjectRef ref) {
    // Call it only while the object's id is still 0; a second call would renumber the object and
    // queue it twice.
    ids_[ref.index] = nextId_++;
    queue_.push_back(ref.index);
    return ids_[ref.index];
  }

  void WriteObject(std::uint32_t index) {
    const std::int32_t id = ids_[index];
    // The type held picks the Write overload. A string comes this way only as the root, since
    // WriteHeld writes the others in place.
    std::visit([&](const auto& object) { Write(index, id, object); }, graph_.objects[index]);
  }

  void Write(std::uint32_t index, std::int32_t id, const ClassObject& object) {
    if (object.classIndex >= graph_.classes.size()) return void(Fail(index, "its class is not in the graph"));
    const ClassInfo& info = graph_.classes[object.classIndex];
    // The loop below walks the class's members and indexes the object's by the same number, so the
    // counts must agree.
    if (object.members.size() != info.members.size()) return void(Fail(index, "its member count differs from its class's"));
    values_ += static_cast<std::int64_t>(object.members.size());
    // The first object of a class carries the full record; later ones write nine bytes that point
    // to that object's id. The owner is set only once the full record is out.
    std::int32_t& owner = classOwners_[object.classIndex];
    if (owner) {
      out_.Record(RecordType::ClassWithId);
      out_.Int32(id);
      out_.Int32(owner);
    } else if (WriteClassRecord(index, id, info)) {
      owner = id;
    } else {
      return;
    }
    for (std::size_t i = 0; i < info.members.size(); ++i) {
      if (!WriteValue(index, info.members[i].type, object.members[i])) return;
    }
  }

  bool WriteClassRecord(std::uint32_t index, std::int32_t id, const ClassInfo& info) {
    // Library records must be complete before the class record starts, or they would land in the
    // middle of it. The object already has its id, so a root in a new library gives library record
    // 2 followed by class record 1, and the next id is 3.
    if (info.library && !EnsureLibrary(index, *info.library)) return false;
    for (const Member& member : info.members) {
      if (!EnsureTypeLibrary(index, member.type)) return false;
    }
    out_.Record(info.library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    out_.Int32(id);
    out_.Text(info.name);
    out_.Int32(static_cast<std::int32_t>(info.members.size()));
    for (const Member& member : info.members) out_.Text(member.name);
    // Kinds and details are separate lists after the names, not one entry per member, so these
    // loops cannot be merged.
    for (const Member& member : info.members) out_.Byte(static_cast<std::uint8_t>(member.type.kind));
    for (const Member& member : info.members) WriteTypeDetail(member.type);
    if (info.library) out_.Int32(libraryIds_[*info.library]);
    return true;
  }

  // The detail a member type carries after the kinds: the primitive, or the class name.
  void WriteTypeDetail(const MemberType& type) {
    // For a Class kind the library id must already be given, which is why callers run
    // EnsureTypeLibrary first.
    switch (type.kind) {
      case MemberKind::Primitive:
      case MemberKind::PrimitiveArray: out_.Byte(static_cast<std::uint8_t>(type.primitive)); break;
      case MemberKind::SystemClass: out_.Text(type.className); break;
      case MemberKind::Class:
        out_.Text(type.className);
        out_.Int32(libraryIds_[type.library]);
        break;
      case MemberKind::String: break;
    }
  }

  bool EnsureTypeLibrary(std::uint32_t index, const MemberType& type) {
    return type.kind != MemberKind::Class || EnsureLibrary(index, type.library);
  }

  // Writes the library record the first time a record names the library.
  bool EnsureLibrary(std::uint32_t index, std::uint32_t library) {
    if (library >= graph_.libraries.size()) return Fail(index, "it names a library that is not in the graph");
    if (libraryIds_[library]) return true;
    libraryIds_[library] = nextId_++;
    out_.Record(RecordType::BinaryLibrary);
    out_.Int32(libraryIds_[library]);
    out_.Text(graph_.libraries[library]);
    return true;
  }

  bool WriteValue(std::uint32_t index, const MemberType& type, const Value& value) {
    // Primitives go out with no tag of their own, so a value of another type than declared would
    // shift everything the reader takes after it. The check therefore precedes the first byte.
    const std::string fault = nrbf::ValueTypeFault(graph_, type, value);
    if (!fault.empty()) return Fail(index, "it holds " + fault);
    std::visit([&](const auto& held) { WriteHeld(held); }, value);
    return true;
  }

  void WriteHeld(std::monostate) { out_.Record(RecordType::ObjectNull); }
  void WriteHeld(bool value) { out_.Byte(value ? 1 : 0); }
  void WriteHeld(std::int32_t value) { out_.Int32(value); }
  void WriteHeld(float value) { out_.Single(value); }

  // A string is written where it is first met; any other object is referred to and
  // written in its turn.
  void WriteHeld(ObjectRef ref) {
    // A non-zero id means the object is written or queued, so a string held twice appears in full
    // once and then as a five-byte reference.
    if (ids_[ref.index]) {
      out_.Record(RecordType::MemberReference);
      out_.Int32(ids_[ref.index]);
    } else if (const std::string* text = graph_.As<std::string>(ref)) {
      ids_[ref.index] = nextId_++;
      Write(ref.index, ids_[ref.index], *text);
    } else {
      out_.Record(RecordType::MemberReference);
      // The reference points forward: the id is given now, and the object's record follows when
      // the queue reaches it.
      out_.Int32(Meet(ref));
    }
  }

  void Write(std::uint32_t, std::int32_t id, const std::string& text) {
    out_.Record(RecordType::BinaryObjectString);
    out_.Int32(id);
    out_.Text(text);
  }

  void Write(std::uint32_t, std::int32_t id, const std::vector<bool>& values) {
    WritePrimitiveArrayStart(id, values.size(), PrimitiveType::Boolean);
    // std::vector<bool> has no plain array of bytes to hand to Raw, so the values go one by one.
    for (bool value : values) out_.Byte(value ? 1 : 0);
  }

  void Write(std::uint32_t, std::int32_t id, const std::vector<std::int32_t>& values) {
    WritePrimitiveArrayStart(id, values.size(), PrimitiveType::Int32);
    out_.Raw(values.data(), values.size() * sizeof(std::int32_t));
  }

  void Write(std::uint32_t, std::int32_t id, const std::vector<float>& values) {
    WritePrimitiveArrayStart(id, values.size(), PrimitiveType::Single);
    out_.Raw(values.data(), values.size() * sizeof(float));
  }

  void WritePrimitiveArrayStart(std::int32_t id, std::size_t length, PrimitiveType type) {
    out_.Record(RecordType::ArraySinglePrimitive);
    out_.Int32(id);
    out_.Int32(static_cast<std::int32_t>(length));
    out_.Byte(static_cast<std::uint8_t>(type));
  }

  void Write(std::uint32_t index, std::int32_t id, const ReferenceArray& array) {
    if (array.elementType.kind == MemberKind::Primitive) return void(Fail(index, "an array of references declares primitive elements"));
    if (!EnsureTypeLibrary(index, array.elementType)) return;
    // Counts the nulls folded into runs too, which Run needs for its final check.
    values_ += static_cast<std::int64_t>(array.elements.size());
    out_.Record(RecordType::BinaryArray);
    out_.Int32(id);
    out_.Byte(static_cast<std::uint8_t>(array.jagged ? nrbf::BinaryArrayType::Jagged : nrbf::BinaryArrayType::Single));
    out_.Int32(1);  // rank
    out_.Int32(static_cast<std::int32_t>(array.elements.size()));
    out_.Byte(static_cast<std::uint8_t>(array.elementType.kind));
    WriteTypeDetail(array.elementType);
    for (std::size_t i = 0; i < array.elements.size();) {
      // Runs are folded only in arrays that are not jagged. For null, null, null, A, null the
      // first pass writes a run of 3, then A goes through WriteValue, and so does the last null,
      // as a plain ObjectNull of one byte where a run would take two.
      const std::size_t nulls = array.jagged ? 0 : NullRun(array.elements, i);
      if (nulls > 1) {
        WriteNullRun(nulls);
        i += nulls;
      } else if (!WriteValue(index, array.elementType, array.elements[i++])) {
        return;
      }
    }
  }

  static std::size_t NullRun(const std::vector<Value>& elements, std::size_t from) {
    std::size_t end = from;
    while (end < elements.size() && std::holds_alternative<std::monostate>(elements[end])) ++end;
    return end - from;
  }

  void WriteNullRun(std::size_t nulls) {
    // The short form holds its count in one byte: 255 nulls take 2 bytes, 256 take 5.
    if (nulls <= 255) {
      out_.Record(RecordType::ObjectNullMultiple256);
      out_.Byte(static_cast<std::uint8_t>(nulls));
    } else {
      out_.Record(RecordType::ObjectNullMultiple);
      out_.Int32(static_cast<std::int32_t>(nulls));
    }
  }

  const ObjectGraph& graph_;
  ByteSink out_;
  std::vector<std::int32_t> ids_;          // per object; 0 until it is met
  std::vector<std::int32_t> libraryIds_;   // per library; 0 until its record is written
  std::vector<std::int32_t> classOwners_;  // per class: the id of the object that carried its record
  // Entries stay after they are written; Run's index marks how far it has got.
  std::vector<std::uint32_t> queue_;       // objects in id order, as met
  // Starts at 1 because 0 means "no id yet" in the three tables above.
  std::int32_t nextId_ = 1;
  std::int64_t values_ = 0;  // members and array entries written
  // Empty while all is well; once set, Run stops after the current object and drops the bytes.
  std::string error_;
};

}  // namespace

SerializeResult SerializeGraph(const ObjectGraph& graph) { return GraphWriter(graph).Run(); }

}  // namespace platform
