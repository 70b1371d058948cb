// The strict reader: records are read one after another with no recursion; every
// reference is kept as the stream's id and resolved, and type-checked, once the end
// record is reached, so ids may come in any order.
#include <bit>
#include <cstring>
#include <unordered_map>

#include "platform/serializer_records.h"

namespace platform {

namespace {

using nrbf::RecordType;

// Numbers are copied from the stream straight into integers and floats without swapping bytes,
// which gives the right values only on a host of the same byte order.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian, and so must the host be");

// Bounded little-endian reads. A read past the end yields zeros and marks the source
// as overrun; callers check before they trust a count.
class ByteSource {
 public:
  explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return offset_; }
  // Cannot wrap below zero, because the offset moves only after the size of a read has been
  // checked against this.
  std::size_t remaining() const { return bytes_.size() - offset_; }
  bool overrun() const { return overrun_; }

  std::uint8_t Byte() {
    std::uint8_t value = 0;
    Raw(&value, 1);
    return value;
  }
  std::int32_t Int32() {
    std::int32_t value = 0;
    Raw(&value, sizeof value);
    return value;
  }
  float Single() {
    float value = 0;
    Raw(&value, sizeof value);
    return value;
  }
  // Looks at the next byte without consuming it or marking an overrun; at the end it gives 0.
  std::uint8_t Peek() const { return remaining() ? bytes_[offset_] : 0; }

  // A length-prefixed string: a length of at most five 7-bit groups (fitting an int32),
  // then that many bytes.
  bool Text(std::string& text) {
    std::uint32_t length = 0;
    for (int group = 0; group < 5; ++group) {
      const std::uint8_t byte = Byte();
      // The fifth group starts at bit 28, so only three more bits fit a non-negative int32. A
      // larger byte, or one with its continuation bit set, is refused.
      if (group == 4 && byte > 0x07) return false;
      // The lowest group comes first: bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
      if (!(byte & 0x80)) break;
      if (group == 4) return false;
    }
    // The length is compared with what is left before the text is assigned, so a false length
    // allocates nothing.
    if (overrun_ || length > remaining()) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return true;
  }

  void Raw(void* out, std::size_t size) {
    // The overrun is sticky: after one failed read every later one fails too, even a smaller one
    // that would fit. The output is left untouched, so callers see the zero they started with and
    // may test once after several reads.
    if (overrun_ || size > remaining()) {
      overrun_ = true;
      return;
    }
    if (size) std::memcpy(out, bytes_.data() + offset_, size);  // an empty array has no storage
    offset_ += size;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool overrun_ = false;
};

// Turns one stream into a graph, and is used for a single run. While records are read, objects are
// appended and each reference is only noted, with its slot left null; later steps fill the slots
// and judge the finished graph. Methods that return false or an empty optional have already
// recorded the reason, so callers just pass the failure on.
class GraphReader {
 public:
  // A stream of 100 bytes may hold 100 + 4096 = 4196 member values and reference array elements in
  // all.
  explicit GraphReader(std::span<const std::uint8_t> bytes)
      : in_(bytes), valueBudget_(static_cast<std::int64_t>(bytes.size()) + kNullRunAllowance) {}

  DeserializeResult Run() {
    // The order matters, and the first failure stops the chain: references need all the objects,
    // and the shape check needs both the filled slots and the root. A failed read returns an empty
    // graph, never a partial one.
    if (ReadHeader() && ReadRecords() && ResolveReferences() && ResolveRoot() && CheckShape()) {
      return {std::move(graph_), {}};
    }
    return {{}, std::move(error_)};
  }

 private:
  // An object's or library's stream id.
  struct IdEntry {
    bool library = false;
    std::uint32_t index = 0;  // into graph_.objects or graph_.libraries
  };

  // A reference waiting for the end of the stream: slot `slot` of object `object`
  // refers to stream id `id`.
  struct PendingReference {
    std::uint32_t object;
    std::uint32_t slot;
    std::int32_t id;
    std::size_t offset;
  };

  bool Fail(std::size_t offset, std::string_view reason) {
    // Only the first reason is kept, since later ones may merely follow from it. Returning false
    // lets callers fail and report in one expression.
    if (error_.empty()) error_ = "byte " + std::to_string(offset) + ": " + std::string(reason);
    return false;
  }

  // Fails when the last reads ran past the end of the stream.
  bool Intact() { return !in_.overrun() || Fail(recordStart_, "the stream ends inside this record"); }

  // The header is the one record read outside the loop, so a second header among the records is
  // refused as unexpected.
  bool ReadHeader() {
    recordStart_ = 0;
    const auto type = static_cast<RecordType>(in_.Byte());
    if (!Intact()) return false;
    if (type != RecordType::SerializedStreamHeader) return Fail(0, "not a serialization stream (no header record)");
    rootId_ = in_.Int32();
    in_.Int32();  // header id: a standard writer puts -1, and nothing depends on it
    const std::int32_t major = in_.Int32();
    const std::int32_t minor = in_.Int32();
    // Checked before the versions are compared, so a cut-off header is reported as such and not as
    // an unknown version.
    if (!Intact()) return false;
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion) return Fail(0, "unknown format version");
    return true;
  }

  bool ReadRecords() {
    for (;;) {
      // Errors inside the record are reported at this offset, and each object defined by it
      // remembers the offset for the checks after the end record.
      recordStart_ = in_.offset();
      if (!in_.remaining()) return Fail(recordStart_, "the stream ends before its end record");
      const auto type = static_cast<RecordType>(in_.Byte());
      if (type == RecordType::MessageEnd) break;
      if (!ReadRecord(type)) return false;
    }
    if (in_.remaining()) return Fail(in_.offset(), std::to_string(in_.remaining()) + " bytes after the end record");
    return true;
  }

  // Null and reference records are missing here because they are accepted only as member values or
  // array elements.
  bool ReadRecord(RecordType type) {
    switch (type) {
      case RecordType::BinaryLibrary: return ReadLibrary();
      case RecordType::ClassWithId: return ReadClassWithId();
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ReadClassWithMembers(type);
      case RecordType::BinaryObjectString: return ReadString().has_value();
      case RecordType::BinaryArray: return ReadBinaryArray();
      case RecordType::ArraySinglePrimitive: return ReadPrimitiveArray();
      default: return Fail(recordStart_, UnexpectedRecord(type, "at the top level"));
    }
  }

  static std::string UnexpectedRecord(RecordType type, std::string_view where) {
    return "record type " + std::to_string(static_cast<int>(type)) + " is not accepted " + std::string(where);
  }

  // Claims a stream id for a new object or library.
  bool Claim(std::int32_t id, IdEntry entry) {
    // Objects and libraries share one set of ids, so an id used for a library cannot be used again
    // for an object.
    if (id <= 0) return Fail(recordStart_, "id " + std::to_string(id) + " is not a positive id");
    if (!ids_.emplace(id, entry).second) return Fail(recordStart_, "id " + std::to_string(id) + " is used twice");
    return true;
  }

  // Claims the id first and appends only if that worked, so objects and their offsets stay the
  // same length. The append may move the other objects: pointers into the list must not be kept
  // across this call.
  std::optional<std::uint32_t> DefineObject(std::int32_t id, GraphObject object) {
    const auto index = static_cast<std::uint32_t>(graph_.objects.size());
    if (!Claim(id, {false, index})) return std::nullopt;
    graph_.objects.push_back(std::move(object));
    offsets_.push_back(recordStart_);
    return index;
  }

  bool ReadLibrary() {
    const std::int32_t id = in_.Int32();
    std::string name;
    // Text can fail because the stream ended or because the length is bad. Intact reports the
    // first case and stops the expression; otherwise Fail reports the second. Both ways the result
    // is false.
    if (!in_.Text(name)) return Intact() && Fail(recordStart_, "a library name whose length runs past the end of the stream");
    if (!Intact()) return false;
    // The current size is the index the name gets when it is appended two lines down.
    if (!Claim(id, {true, static_cast<std::uint32_t>(graph_.libraries.size())})) return false;
    graph_.libraries.push_back(std::move(name));
    return true;
  }

  // Unlike object references, which may point forward, a library must have been read before the
  // class or type that names it, because it is looked up at once.
  std::optional<std::uint32_t> LibraryIndex(std::int32_t id) {
    const auto found = ids_.find(id);
    if (found == ids_.end() || !found->second.library) {
      Fail(recordStart_, "library id " + std::to_string(id) + " names no library read before it");
      return std::nullopt;
    }
    return found->second.index;
  }

  // Claims `count` values from the budget: one per byte of the stream, plus the
  // allowance for runs of nulls, so no stream allocates more values than that.
  bool TakeValues(std::int64_t count) {
    // The negative test matters to array reading, which resizes to the length once this has
    // accepted it.
    if (count < 0 || count > valueBudget_) {
      return Fail(recordStart_, std::to_string(count) + " entries, more than this stream can hold");
    }
    valueBudget_ -= count;
    return true;
  }

  // As TakeValues, for values that take a byte each at least (no runs of nulls).
  bool TakeBytesWorthOfValues(std::int64_t count) {
    if (count > static_cast<std::int64_t>(in_.remaining())) {
      return Fail(recordStart_, std::to_string(count) + " values that the remaining " +
                                    std::to_string(in_.remaining()) + " bytes cannot hold");
    }
    return TakeValues(count);
  }

  // A further object of a class already seen: the id names an earlier object, not a class, and the
  // new object takes over its class index. The layout is therefore shared and not read again.
  bool ReadClassWithId() {
    const std::int32_t id = in_.Int32();
    const std::int32_t metadataId = in_.Int32();
    if (!Intact()) return false;
    const auto found = ids_.find(metadataId);
    const ClassObject* model = nullptr;
    // A library id is ruled out first, since its index belongs to another list.
    if (found != ids_.end() && !found->second.library) model = std::get_if<ClassObject>(&graph_.objects[found->second.index]);
    if (!model) return Fail(recordStart_, "class id " + std::to_string(metadataId) + " names no class object read before it");
    return ReadClassObject(id, model->classIndex);
  }

  // The layout comes in passes: all member names, then all kinds, then the details of each kind,
  // and last the class's own library if it has one. The values of the first object follow
  // directly, so one record yields both a class and an object.
  bool ReadClassWithMembers(RecordType type) {
    const std::int32_t id = in_.Int32();
    ClassInfo info;
    if (!ReadText(info.name, "class name")) return false;
    const std::int32_t count = in_.Int32();
    if (!Intact()) return false;
    // Each member takes two bytes at least: an empty name and its kind.
    if (count < 0 || 2 * static_cast<std::int64_t>(count) > static_cast<std::int64_t>(in_.remaining())) {
      return Fail(recordStart_, "a class of " + std::to_string(count) + " members that the remaining " +
                                    std::to_string(in_.remaining()) + " bytes cannot hold");
    }
    info.members.resize(static_cast<std::size_t>(count));
    for (Member& member : info.members) {
      if (!ReadText(member.name, "member name")) return false;
    }
    for (Member& member : info.members) {
      const std::uint8_t kind = in_.Byte();
      if (!Intact()) return false;
      if (!nrbf::IsMemberKind(kind)) return Fail(recordStart_, "member " + member.name + " has an unsupported type kind " + std::to_string(kind));
      member.type.kind = static_cast<MemberKind>(kind);
    }
    for (Member& member : info.members) {
      if (!ReadTypeDetail(member.type)) return false;
    }
    if (type == RecordType::ClassWithMembersAndTypes) {
      const auto library = LibraryIndex(in_.Int32());
      if (!Intact() || !library) return false;
      info.library = *library;
    }
    // The class is stored before its object is read, because reading the values looks the member
    // types up in the graph.
    return ReadClassObject(id, graph_.AddClass(std::move(info)));
  }

  bool ReadText(std::string& text, std::string_view what) {
    if (in_.Text(text)) return true;
    return Intact() && Fail(recordStart_, "a " + std::string(what) + " whose length runs past the end of the stream");
  }

  // The detail after a type kind: the primitive, the class name (and its library).
  bool ReadTypeDetail(MemberType& type) {
    switch (type.kind) {
      case MemberKind::Primitive:
      case MemberKind::PrimitiveArray: {
        const std::uint8_t code = in_.Byte();
        if (!Intact()) return false;
        if (!nrbf::IsPrimitiveType(code)) return Fail(recordStart_, "unsupported primitive type " + std::to_string(code));
        type.primitive = static_cast<PrimitiveType>(code);
        return true;
      }
      case MemberKind::SystemClass: return ReadText(type.className, "type name");
      case MemberKind::Class: {
        if (!ReadText(type.className, "type name")) return false;
        const auto library = LibraryIndex(in_.Int32());
        if (!Intact() || !library) return false;
        type.library = *library;
        return true;
      }
      // A string member has no detail, so nothing is read.
      case MemberKind::String: return true;
    }
    return false;
  }

  // The object is defined with no members before its values are read, so that inline strings get
  // later indices and noted references can name this object. The values are moved in at the end.
  bool ReadClassObject(std::int32_t id, std::uint32_t classIndex) {
    const std::vector<Member>& members = graph_.classes[classIndex].members;
    // Every member value takes at least one byte, be it a boolean or a null record, so the
    // remaining bytes bound the list allocated below.
    if (!TakeBytesWorthOfValues(static_cast<std::int64_t>(members.size()))) return false;
    const auto index = DefineObject(id, ClassObject{classIndex, {}});
    if (!index) return false;
    // Read into a local list: an inline string adds an object, which may move the others.
    std::vector<Value> values(members.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!ReadValue(graph_.classes[classIndex].members[i].type, *index, static_cast<std::uint32_t>(i), values[i])) return false;
    }
    std::get<ClassObject>(graph_.objects[*index]).members = std::move(values);
    return true;
  }

  // A primitive is stored bare, as its type is already declared; any other value begins with a
  // record byte. References, inline strings included, are only noted here and leave the slot null.
  bool ReadValue(const MemberType& type, std::uint32_t object, std::uint32_t slot, Value& value) {
    if (type.kind == MemberKind::Primitive) return ReadPrimitive(type.primitive, value);
    const std::size_t at = in_.offset();
    const auto record = static_cast<RecordType>(in_.Byte());
    if (!Intact()) return false;
    switch (record) {
      // The slot was created holding null, so there is nothing to store.
      case RecordType::ObjectNull: return true;
      case RecordType::MemberReference: {
        const std::int32_t id = in_.Int32();
        // The id may belong to an object not read yet, so neither its existence nor its type can
        // be judged here.
        pending_.push_back({object, slot, id, at});
        return Intact();
      }
      case RecordType::BinaryObjectString: {
        const std::size_t outerStart = recordStart_;
        // While the nested string is read, errors and the string's own offset should point at it
        // and not at the enclosing record, whose start is restored afterwards.
        recordStart_ = at;
        const auto id = ReadString();
        recordStart_ = outerStart;
        // Inline strings take the same way as other references, so a string in a slot declared as
        // something else is caught by the same type check.
        if (id) pending_.push_back({object, slot, *id, at});
        return id.has_value();
      }
      default: return Fail(at, UnexpectedRecord(record, "as a member value"));
    }
  }

  bool ReadPrimitive(PrimitiveType type, Value& value) {
    switch (type) {
      case PrimitiveType::Boolean: {
        const std::size_t at = in_.offset();
        const std::uint8_t byte = in_.Byte();
        if (!Intact()) return false;
        if (byte > 1) return Fail(at, "a boolean that is neither 0 nor 1");
        value = byte == 1;
        return true;
      }
      case PrimitiveType::Int32: value = in_.Int32(); return Intact();
      case PrimitiveType::Single: value = in_.Single(); return Intact();
    }
    return false;
  }

  // A string object; its id when it was read.
  std::optional<std::int32_t> ReadString() {
    const std::int32_t id = in_.Int32();
    std::string text;
    if (!ReadText(text, "string") || !Intact() || !DefineObject(id, std::move(text))) return std::nullopt;
    return id;
  }

  bool ReadPrimitiveArray() {
    const std::int32_t id = in_.Int32();
    const std::int32_t length = in_.Int32();
    const std::uint8_t code = in_.Byte();
    if (!Intact()) return false;
    if (!nrbf::IsPrimitiveType(code)) return Fail(recordStart_, "unsupported primitive type " + std::to_string(code));
    const auto type = static_cast<PrimitiveType>(code);
    // The product is formed in 64 bits, so it cannot overflow: 1000 integers need 4000 bytes.
    // These entries are not charged to the value budget, as the bytes present already bound them.
    if (length < 0 || static_cast<std::uint64_t>(length) * nrbf::PrimitiveSize(type) > in_.remaining()) {
      return Fail(recordStart_, "an array of " + std::to_string(length) + " entries that the remaining " +
                                    std::to_string(in_.remaining()) + " bytes cannot hold");
    }
    const auto count = static_cast<std::size_t>(length);
    switch (type) {
      case PrimitiveType::Boolean: return ReadBools(id, count);
      case PrimitiveType::Int32: return DefineArray(id, ReadNumbers<std::int32_t>(count));
      case PrimitiveType::Single: return DefineArray(id, ReadNumbers<float>(count));
    }
    return false;
  }

  // The overrun test comes before the id is claimed, so an array that was not fully read is never
  // added.
  bool DefineArray(std::int32_t id, GraphObject values) { return Intact() && DefineObject(id, std::move(values)); }

  template <class T>
  std::vector<T> ReadNumbers(std::size_t count) {
    std::vector<T> values(count);
    // Copies the whole block at once; the caller has already checked that this many bytes are
    // left.
    in_.Raw(values.data(), count * sizeof(T));
    return values;
  }

  bool ReadBools(std::int32_t id, std::size_t count) {
    // A vector of bool packs its entries and offers no plain storage to copy into, so the bytes
    // are read one by one, which also lets each be checked.
    std::vector<bool> values(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = in_.offset();
      const std::uint8_t byte = in_.Byte();
      if (byte > 1) return Fail(at, "a boolean that is neither 0 nor 1");
      values[i] = byte == 1;
    }
    return DefineArray(id, std::move(values));
  }

  bool ReadBinaryArray() {
    const std::int32_t id = in_.Int32();
    const std::uint8_t shape = in_.Byte();
    const std::int32_t rank = in_.Int32();
    if (!Intact()) return false;
    if (shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) &&
        shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Jagged)) {
      return Fail(recordStart_, "unsupported array shape " + std::to_string(shape));
    }
    // With one dimension exactly one length follows, which is what the next read relies on.
    if (rank != 1) return Fail(recordStart_, "an array of rank " + std::to_string(rank));
    const std::int32_t length = in_.Int32();
    ReferenceArray array;
    array.jagged = shape == static_cast<std::uint8_t>(nrbf::BinaryArrayType::Jagged);
    const std::uint8_t kind = in_.Byte();
    if (!Intact()) return false;
    // Arrays of primitives have a record type of their own, so a primitive element kind is refused
    // here. Arrays whose elements are primitive arrays are accepted.
    if (!nrbf::IsMemberKind(kind) || kind == static_cast<std::uint8_t>(MemberKind::Primitive)) {
      return Fail(recordStart_, "unsupported array element kind " + std::to_string(kind));
    }
    array.elementType.kind = static_cast<MemberKind>(kind);
    // The remaining bytes cannot serve as the measure here, because a run of nulls fills many
    // elements from a few bytes; the budget with its allowance is used instead, before the resize.
    if (!ReadTypeDetail(array.elementType) || !TakeValues(length)) return false;
    // Reserves the index with an empty array, so inline strings among the elements come after it.
    // The local array replaces it once complete, since adding strings may move the stored objects.
    const auto index = DefineObject(id, ReferenceArray{});
    if (!index) return false;
    array.elements.resize(static_cast<std::size_t>(length));
    if (!ReadElements(array, *index)) return false;
    std::get<ReferenceArray>(graph_.objects[*index]) = std::move(array);
    return true;
  }

  bool ReadElements(ReferenceArray& array, std::uint32_t index) {
    // There is no step in the loop head because one record may fill a single element or a whole
    // run.
    for (std::size_t i = 0; i < array.elements.size();) {
      const std::size_t nulls = ReadNullRun(array.elements.size() - i);
      // A result of 0 means either that no run starts here or that the run was bad; only the
      // recorded error tells them apart.
      if (!error_.empty()) return false;
      if (nulls) {
        // The elements were created null, so a run just moves the position on.
        i += nulls;
      } else if (!ReadValue(array.elementType, index, static_cast<std::uint32_t>(i), array.elements[i])) {
        return false;
      } else {
        ++i;
      }
    }
    return true;
  }

  // The nulls a run record at the read position stands for (0 when there is none); a
  // run must not reach past the array's end.
  std::size_t ReadNullRun(std::size_t left) {
    // Only peeks, so that a record of another type is left whole for ReadValue.
    const auto record = static_cast<RecordType>(in_.Peek());
    if (record != RecordType::ObjectNullMultiple256 && record != RecordType::ObjectNullMultiple) return 0;
    const std::size_t at = in_.offset();
    in_.Byte();
    const std::int64_t nulls = record == RecordType::ObjectNullMultiple256 ? in_.Byte() : in_.Int32();
    if (!Intact()) return 0;
    // In an array of 5 with 2 elements filled, 3 are left: a run of 3 ends the array and a run of
    // 4 is refused. A run of 0 is refused too, as it would look like no run to the caller.
    if (nulls < 1 || static_cast<std::uint64_t>(nulls) > left) {
      Fail(at, "a run of " + std::to_string(nulls) + " nulls where " + std::to_string(left) + " elements are left");
      return 0;
    }
    return static_cast<std::size_t>(nulls);
  }

  // Runs once all objects are complete, so each target's class or element type is known whatever
  // order the records came in. Nulls and primitives need no check here, having been matched to
  // their declared types while read.
  bool ResolveReferences() {
    for (const PendingReference& reference : pending_) {
      const auto found = ids_.find(reference.id);
      if (found == ids_.end() || found->second.library) {
        return Fail(reference.offset, "a reference to id " + std::to_string(reference.id) + ", which the stream never defines");
      }
      // Both pointers lead into the graph. They hold through the loop body because nothing is
      // added to the graph any more.
      auto [type, slot] = Slot(reference);
      *slot = ObjectRef{found->second.index};
      const std::string fault = nrbf::ValueTypeFault(graph_, *type, *slot);
      if (!fault.empty()) return Fail(reference.offset, fault);
    }
    return true;
  }

  // The declared type and the value of a pending reference's slot.
  std::pair<const MemberType*, Value*> Slot(const PendingReference& reference) {
    GraphObject& object = graph_.objects[reference.object];
    // Only class objects and reference arrays have slots that wait for a reference, so whatever is
    // not an array must be a class object.
    if (auto* array = std::get_if<ReferenceArray>(&object)) return {&array->elementType, &array->elements[reference.slot]};
    auto& instance = std::get<ClassObject>(object);
    return {&graph_.classes[instance.classIndex].members[reference.slot].type, &instance.members[reference.slot]};
  }

  bool ResolveRoot() {
    const auto found = ids_.find(rootId_);
    if (found == ids_.end() || found->second.library) {
      // The root id follows the one-byte record type of the header, hence offset 1.
      return Fail(1, "the root id " + std::to_string(rootId_) + " names no object");
    }
    graph_.root = ObjectRef{found->second.index};
    return true;
  }

  bool CheckShape() {
    std::vector<bool> reached;
    // The fault names an object by index, which the offsets turn back into a place in the stream.
    // The index is in range because the root and all references were resolved to existing objects.
    if (auto fault = nrbf::FindShapeFault(graph_, reached)) return Fail(offsets_[fault->object], fault->reason);
    for (std::size_t i = 0; i < reached.size(); ++i) {
      // The walk marks what it visits, so after a clean walk any unmarked object is one that no
      // chain from the root leads to.
      if (!reached[i]) return Fail(offsets_[i], "an object the root does not reach");
    }
    return true;
  }

  ByteSource in_;
  // Values that may still be claimed; it only goes down.
  std::int64_t valueBudget_;
  ObjectGraph graph_;
  // Maps each stream id to an index; ids may have gaps, so they cannot be indices themselves.
  std::unordered_map<std::int32_t, IdEntry> ids_;
  std::vector<std::size_t> offsets_;  // per object: where its record starts
  std::vector<PendingReference> pending_;
  std::int32_t rootId_ = 0;
  // The offset that most errors report; moved for a while when a string is nested in another
  // record.
  std::size_t recordStart_ = 0;
  // Empty as long as nothing has failed, which ReadElements relies on.
  std::string error_;
};

}  // namespace

DeserializeResult DeserializeGraph(std::span<const std::uint8_t> bytes) { return GraphReader(bytes).Run(); }

}  // namespace platform
