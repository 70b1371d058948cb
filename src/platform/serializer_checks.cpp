/*
 * Tests a graph in two separate ways and describes a fault in words. One test compares a single
 * value with the type its slot declares, going from primitives to references and then to classes
 * and arrays, and gives an empty string when the value fits. The other walks the references from
 * the root, looking for cycles, indices past the object list and chains that are too deep, and
 * marks the objects it reaches. Neither changes the graph.
 */
#include <algorithm>

#include "platform/serializer_records.h"

namespace platform::nrbf {

namespace {

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Single: return "Single";
  }
  return "?";
}

bool HoldsPrimitive(const Value& value, PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return std::holds_alternative<bool>(value);
    case PrimitiveType::Int32: return std::holds_alternative<std::int32_t>(value);
    case PrimitiveType::Single: return std::holds_alternative<float>(value);
  }
  return false;
}

bool IsPrimitiveArrayOf(const GraphObject& object, PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return std::holds_alternative<std::vector<bool>>(object);
    case PrimitiveType::Int32: return std::holds_alternative<std::vector<std::int32_t>>(object);
    case PrimitiveType::Single: return std::holds_alternative<std::vector<float>>(object);
  }
  return false;
}

// The type name the elements of a reference array declare, as a class member
// declaring the array itself would name it without its last "[]".
std::string ElementTypeName(const MemberType& type) {
  switch (type.kind) {
    case MemberKind::Primitive: return std::string("System.") + PrimitiveName(type.primitive);
    case MemberKind::PrimitiveArray: return std::string("System.") + PrimitiveName(type.primitive) + "[]";
    case MemberKind::String: return "System.String";
    case MemberKind::SystemClass:
    case MemberKind::Class: return type.className;
  }
  return {};
}

// True when the declared class name names an array of `elementTypeName`
// ("System.Int32[][]" for elements "System.Int32[]").
bool NamesArrayOf(std::string_view declared, std::string_view elementTypeName) {
  // For "System.Int32[][]" the short form is "Int32[][]"; without its last brackets it is
  // "Int32[]", which equals the short form of the element type "System.Int32[]".
  const std::string_view shortDeclared = ShortTypeName(declared);
  if (!shortDeclared.ends_with("[]")) return false;
  return shortDeclared.substr(0, shortDeclared.size() - 2) == ShortTypeName(elementTypeName);
}

// Tries a class object first, then a reference array. Whatever is left is refused, since neither a
// string nor a primitive array fits a slot declared by class name.
std::string ClassTypeFault(const ObjectGraph& graph, const MemberType& type, ObjectRef ref) {
  if (const ClassInfo* info = graph.ClassOf(ref)) {
    // Only short names are compared, so namespace, enclosing class and library play no part. There
    // is no notion of a base class: the names must be equal.
    if (ShortTypeName(info->name) == ShortTypeName(type.className)) return {};
    return "an object of class " + info->name + " where " + type.className + " is declared";
  }
  if (const ReferenceArray* array = graph.As<ReferenceArray>(ref)) {
    if (NamesArrayOf(type.className, ElementTypeName(array->elementType))) return {};
    return "an array of " + ElementTypeName(array->elementType) + " where " + type.className + " is declared";
  }
  return "a string or primitive array where " + type.className + " is declared";
}

std::string ReferenceTypeFault(const ObjectGraph& graph, const MemberType& type, ObjectRef ref) {
  const GraphObject* object = graph.Find(ref);
  // This must come first, because the cases below dereference the object.
  if (!object) return "a reference to object " + std::to_string(ref.index) + ", which the graph does not hold";
  switch (type.kind) {
    case MemberKind::Primitive: return {};  // refused by the caller
    case MemberKind::String:
      return std::holds_alternative<std::string>(*object) ? std::string() : "a non-string where a string is declared";
    case MemberKind::PrimitiveArray:
      if (IsPrimitiveArrayOf(*object, type.primitive)) return {};
      return std::string("not an array of ") + PrimitiveName(type.primitive) + " where one is declared";
    case MemberKind::SystemClass:
    case MemberKind::Class: return ClassTypeFault(graph, type, ref);
  }
  return "an unknown member kind";
}

}  // namespace

std::size_t PrimitiveSize(PrimitiveType type) { return type == PrimitiveType::Boolean ? 1 : 4; }

bool IsPrimitiveType(std::uint8_t code) {
  return code == static_cast<std::uint8_t>(PrimitiveType::Boolean) ||
         code == static_cast<std::uint8_t>(PrimitiveType::Int32) ||
         code == static_cast<std::uint8_t>(PrimitiveType::Single);
}

bool IsMemberKind(std::uint8_t code) {
  // The enum has a fixed underlying type, so casting any byte to it is defined; a byte that
  // matches no listed kind falls through to false.
  switch (static_cast<MemberKind>(code)) {
    case MemberKind::Primitive:
    case MemberKind::String:
    case MemberKind::SystemClass:
    case MemberKind::Class:
    case MemberKind::PrimitiveArray: return true;
  }
  return false;
}

std::string ValueTypeFault(const ObjectGraph& graph, const MemberType& type, const Value& value) {
  if (type.kind == MemberKind::Primitive) {
    if (HoldsPrimitive(value, type.primitive)) return {};
    return std::string("a value that is not a ") + PrimitiveName(type.primitive) + " where one is declared";
  }
  // Null fits every kind except a primitive, so this test has to follow the primitive branch,
  // where null counts as a fault.
  if (std::holds_alternative<std::monostate>(value)) return {};
  if (const ObjectRef* ref = std::get_if<ObjectRef>(&value)) return ReferenceTypeFault(graph, type, *ref);
  return "a primitive value where a reference is declared";
}

namespace {

// Depth-first walk from the root that remembers each finished object's height, so a
// shared object is walked once and the deepest chain through it is still measured.
class ShapeWalk {
 public:
  // The caller's list is reset to one false per object, so its old contents do not matter. The
  // walk holds references to both arguments, which must outlive it.
  ShapeWalk(const ObjectGraph& graph, std::vector<bool>& reached)
      : graph_(graph), reached_(reached), state_(graph.objects.size(), State::Unseen),
        height_(graph.objects.size(), 0) {
    reached_.assign(graph.objects.size(), false);
  }

  std::optional<ShapeFault> Run() {
    // Visit indexes its lists without a bounds check, so the root is checked here and each child
    // just before its own visit.
    if (graph_.root.index >= graph_.objects.size()) return ShapeFault{graph_.root.index, "the root is not in the graph"};
    Visit(graph_.root.index, 1);
    return fault_;
  }

 private:
  // Open marks an object on the path now being followed, Done one whose height is final.
  enum class State : std::uint8_t { Unseen, Open, Done };

  // The height of the object (1 when it refers to nothing); 0 once a fault is found.
  int Visit(std::uint32_t index, int depth) {
    if (state_[index] == State::Open) return Fault(index, "a reference back to an object that contains it (a cycle)");
    if (state_[index] == State::Done) {
      // A finished object can be met again further from the root. With height 3 at depth 15 its
      // deepest descendant lies at 15 + 3 - 1 = 17, past the limit of 16, though the first visit
      // passed.
      if (depth + height_[index] - 1 > kMaxGraphDepth) return Fault(index, DepthReason());
      return height_[index];
    }
    // Refusing before going further down also bounds the recursion, however long the chain in the
    // graph is.
    if (depth > kMaxGraphDepth) return Fault(index, DepthReason());
    state_[index] = State::Open;
    reached_[index] = true;
    int height = 1;
    ForEachReference(graph_.objects[index], [&](ObjectRef child) {
      // ForEachReference has no early exit, so once a fault is found the remaining references are
      // passed over here.
      if (fault_) return;
      if (child.index >= graph_.objects.size()) {
        Fault(index, "a reference to object " + std::to_string(child.index) + ", which the graph does not hold");
        return;
      }
      // One more than the tallest child: children of heights 1 and 3 give this object height 4.
      height = std::max(height, 1 + Visit(child.index, depth + 1));
    });
    // The object stays Open after a fault, which does no harm because the whole walk unwinds from
    // here.
    if (fault_) return 0;
    state_[index] = State::Done;
    height_[index] = height;
    return height;
  }

  // Only class objects and reference arrays can hold references; strings and primitive arrays are
  // leaves. Nulls and primitive values among the elements are skipped.
  template <class Function>
  static void ForEachReference(const GraphObject& object, Function&& function) {
    const std::vector<Value>* values = nullptr;
    if (const ClassObject* instance = std::get_if<ClassObject>(&object)) values = &instance->members;
    if (const ReferenceArray* array = std::get_if<ReferenceArray>(&object)) values = &array->elements;
    if (!values) return;
    for (const Value& value : *values) {
      if (const ObjectRef* ref = std::get_if<ObjectRef>(&value)) function(*ref);
    }
  }

  static std::string DepthReason() {
    return "references nested deeper than " + std::to_string(kMaxGraphDepth) + " objects";
  }

  int Fault(std::uint32_t index, std::string reason) {
    // The first fault is kept, so the reported object is the one where the trouble was met.
    if (!fault_) fault_ = ShapeFault{index, std::move(reason)};
    return 0;
  }

  const ObjectGraph& graph_;
  std::vector<bool>& reached_;
  std::vector<State> state_;
  std::vector<int> height_;
  std::optional<ShapeFault> fault_;
};

}  // namespace

std::optional<ShapeFault> FindShapeFault(const ObjectGraph& graph, std::vector<bool>& reached) {
  return ShapeWalk(graph, reached).Run();
}

}  // namespace platform::nrbf
