// MS-NRBF, the binary object-graph format of the standard .NET binary formatter: the
// form of the ghost files, of the rival recordings and of the progress backup record.
//
// `ObjectGraph` is the general model of one stream: classes with named, typed members;
// strings; single-dimension arrays of bool, int and float; arrays of references (single
// or jagged); references between objects, shared where the graph shares them; null. It
// knows nothing of ghosts or progress: game code builds its shapes with the `Add*` calls
// and inspects what it read with the lookups, which match class and member names by
// their short form (`ShortTypeName`), so the library a stream names never matters.
//
// Writing (`SerializeGraph`) produces exactly the records a standard writer produces
// for the same graph, so files stay readable by every earlier version of the game:
// - object ids are given breadth-first from the root (1) in the order objects are met
//   (members in order, array elements in order); a library takes the next id when its
//   record is first needed, just before the class record that names it;
// - objects are written in id order; a string is written in place where it is first
//   met, every other object is referred to and written later; an object met again is
//   a reference to its first id;
// - the first object of each `ClassInfo` gets the full class record, later ones point
//   at the first one's id;
// - nulls inside a jagged array are written one by one; in a single array a run of 2 to
//   255 nulls is one short record and a longer run one long record.
// WARNING: other programs and older versions read these bytes; change nothing in their
// order or form without a reference stream that shows the new form.
//
// Reading (`DeserializeGraph`) takes bytes from outside the game (files, the cloud) and
// is strict and bounded. It accepts any library name and object ids in any order with
// gaps (references may point forward), and refuses everything else: records the game's
// graphs never hold, values that do not fit their declared type, counts the remaining
// bytes cannot hold (checked before anything is allocated, so no allocation outgrows
// the input; only runs of nulls, a few bytes for many entries, may go past that
// measure, by `kNullRunAllowance` entries in all), references to ids that never come,
// reference cycles (the graphs the game stores have none), objects the root does not
// reach, nesting deeper than `kMaxGraphDepth`, and any byte after the end record.
//
// Failures are returned, never thrown: a one-line reason for the caller's log line,
// naming the byte offset for the reader ("byte 1234: ...") and the object for the
// writer ("object 7: ..."). No shared state; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The deepest chain of references from the root (the root alone is depth 1) that a
// stream may hold. The game's deepest graph, a backup record carrying a ghost
// recording, is 5 deep.
inline constexpr int kMaxGraphDepth = 16;

// How many array entries a stream may hold beyond one per byte, for runs of nulls (a
// run record stands for up to 2^31 nulls in five bytes, so the measure cannot be the
// bytes alone). The game's arrays of references hold 5 and 30 entries.
inline constexpr std::int64_t kNullRunAllowance = 4096;

// The primitive types the game's graphs hold; the values are the stream's codes.
enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

// How a class member (or an array's element) is declared; the values are the stream's
// codes. A system class is a runtime type (it names no library), a class one of a
// library the stream names; either may also name an array type ("System.Int32[][]").
enum class MemberKind : std::uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4, PrimitiveArray = 7 };

struct MemberType {
  MemberKind kind = MemberKind::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class: the full type name
  std::uint32_t library = 0;                       // Class: index into ObjectGraph::libraries

  static MemberType Of(PrimitiveType type) { return {MemberKind::Primitive, type, {}, 0}; }
  static MemberType ArrayOf(PrimitiveType type) { return {MemberKind::PrimitiveArray, type, {}, 0}; }
  static MemberType Text() { return {MemberKind::String, PrimitiveType::Int32, {}, 0}; }
  static MemberType SystemClass(std::string name) { return {MemberKind::SystemClass, PrimitiveType::Int32, std::move(name), 0}; }
  static MemberType Class(std::string name, std::uint32_t library) { return {MemberKind::Class, PrimitiveType::Int32, std::move(name), library}; }
};

struct Member {
  std::string name;
  MemberType type;
};

// One class's layout, shared by every object of the class.
struct ClassInfo {
  std::string name;                     // the full name, "Ghost+GhostingData"
  std::optional<std::uint32_t> library;  // index into ObjectGraph::libraries; none for a system class
  std::vector<Member> members;           // in declaration order, which is the stream's order
};

// An object of the graph, by its index in ObjectGraph::objects.
struct ObjectRef {
  std::uint32_t index = 0;
  bool operator==(const ObjectRef&) const = default;
};

// A member value or array element: null, a primitive, or a reference to an object.
using Value = std::variant<std::monostate, bool, std::int32_t, float, ObjectRef>;

struct ClassObject {
  std::uint32_t classIndex = 0;  // into ObjectGraph::classes
  std::vector<Value> members;    // one per member of the class, in its order
};

// An array of references (and nulls). Jagged when its elements are arrays themselves
// ("int[][]"), single otherwise ("GhostingData[]").
struct ReferenceArray {
  bool jagged = false;
  MemberType elementType;
  std::vector<Value> elements;
};

using GraphObject = std::variant<ClassObject, std::string, std::vector<bool>, std::vector<std::int32_t>,
                                 std::vector<float>, ReferenceArray>;

// The short form of a type or member name, by which readers match: no namespace, no
// enclosing class, no generic arguments. "Ghost+GhostingData" gives "GhostingData",
// "System.Collections.Generic.List`1[[System.Single, mscorlib, ...]]" gives "List`1",
// "System.Int32[][]" gives "Int32[][]".
std::string_view ShortTypeName(std::string_view fullName);

struct ObjectGraph {
  std::vector<std::string> libraries;  // full library names, written as given
  std::vector<ClassInfo> classes;
  std::vector<GraphObject> objects;
  ObjectRef root;

  std::uint32_t AddLibrary(std::string name);
  std::uint32_t AddClass(ClassInfo info);
  ObjectRef Add(GraphObject object);

  // The object `ref` names, or null when there is none.
  const GraphObject* Find(ObjectRef ref) const;
  // The object `ref` names when it holds a T, else null.
  template <class T>
  const T* As(ObjectRef ref) const {
    const GraphObject* object = Find(ref);
    return object ? std::get_if<T>(object) : nullptr;
  }
  // The object `value` refers to when it holds a T, else null (also for a null value).
  template <class T>
  const T* Target(const Value& value) const {
    const ObjectRef* ref = std::get_if<ObjectRef>(&value);
    return ref ? As<T>(*ref) : nullptr;
  }
  // The class of the class object `ref` names, or null.
  const ClassInfo* ClassOf(ObjectRef ref) const;
  // True when `ref` names a class object whose class has this short name.
  bool IsClass(ObjectRef ref, std::string_view shortName) const;
  // The value of the member with this short name of the class object `ref` names, or null.
  const Value* MemberValue(ObjectRef ref, std::string_view shortName) const;
};

struct SerializeResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

struct DeserializeResult {
  ObjectGraph graph;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// The stream of `graph`. Refuses (names the object and why) a graph the reader would
// refuse: a dangling reference, a value that does not fit its member's type, a cycle,
// nesting too deep, more null entries than `kNullRunAllowance` lets a stream hold.
SerializeResult SerializeGraph(const ObjectGraph& graph);

// The graph held in `bytes`, which must be one whole stream.
DeserializeResult DeserializeGraph(std::span<const std::uint8_t> bytes);

}  // namespace platform
