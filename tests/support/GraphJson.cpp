/*
 * Turns an object graph into JSON by walking it from its root, and compares two JSON values
 * strictly enough for tests. ObjectJson picks the form for an object and ValueJson the one for a
 * value; they call each other for as long as references lead on. Visited objects are not
 * remembered, so a shared object is written out at each reference and the graph must have no
 * cycles.
 */
#include "support/GraphJson.h"

#include <charconv>
#include <cmath>

using namespace platform;

namespace {

// Widening 0.1f directly gives 0.10000000149011612; going through its shortest text, "0.1", gives
// the double 0.1, the same one a JSON parser makes of 0.1. Infinities and NaN skip the text and
// pass through.
double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double decimal = 0;
  std::from_chars(text, written.ptr, decimal);
  return decimal;
}

nlohmann::json ObjectJson(const ObjectGraph& graph, ObjectRef ref);

nlohmann::json ValueJson(const ObjectGraph& graph, const Value& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* number = std::get_if<float>(&value)) return ShortestDecimal(*number);
  if (const auto* ref = std::get_if<ObjectRef>(&value)) return ObjectJson(graph, *ref);
  // Whatever value none of the branches above takes becomes JSON null.
  return nullptr;
}

nlohmann::json ValuesJson(const ObjectGraph& graph, const std::vector<Value>& values) {
  nlohmann::json array = nlohmann::json::array();
  for (const Value& value : values) array.push_back(ValueJson(graph, value));
  return array;
}

// A list's JSON stops at `_size`: the spare entries of `_items` are not values.
nlohmann::json ListJson(const ObjectGraph& graph, ObjectRef list) {
  nlohmann::json items = ValueJson(graph, *graph.MemberValue(list, "_items"));
  const auto size = static_cast<std::size_t>(std::get<std::int32_t>(*graph.MemberValue(list, "_size")));
  // With four entries in `_items` and a `_size` of 3, the last one is erased.
  if (size < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(size), items.end());
  return items;
}

nlohmann::json ClassJson(const ObjectGraph& graph, ObjectRef ref) {
  // Checked first, or a list would come out as an object with its internal fields.
  if (graph.IsClass(ref, "List`1")) return ListJson(graph, ref);
  const ClassInfo& info = *graph.ClassOf(ref);
  const ClassObject& object = *graph.As<ClassObject>(ref);
  nlohmann::json json = nlohmann::json::object();
  // Names come from the class and values from the object, matched by index, so both must have the
  // same order and length.
  for (std::size_t i = 0; i < info.members.size(); ++i) json[info.members[i].name] = ValueJson(graph, object.members[i]);
  return json;
}

template <class T>
nlohmann::json NumbersJson(const std::vector<T>& values) {
  nlohmann::json array = nlohmann::json::array();
  // Copying by value also turns the proxies of a vector<bool> into plain bools.
  for (T value : values) {
    if constexpr (std::is_same_v<T, float>) array.push_back(ShortestDecimal(value));
    else array.push_back(value);
  }
  return array;
}

nlohmann::json ObjectJson(const ObjectGraph& graph, ObjectRef ref) {
  const GraphObject& object = *graph.Find(ref);
  if (std::holds_alternative<ClassObject>(object)) return ClassJson(graph, ref);
  if (const auto* text = std::get_if<std::string>(&object)) return *text;
  if (const auto* array = std::get_if<ReferenceArray>(&object)) return ValuesJson(graph, array->elements);
  if (const auto* flags = std::get_if<std::vector<bool>>(&object)) return NumbersJson(*flags);
  if (const auto* ints = std::get_if<std::vector<std::int32_t>>(&object)) return NumbersJson(*ints);
  // The last remaining alternative; std::get throws if the object holds anything else.
  return NumbersJson(std::get<std::vector<float>>(object));
}

}  // namespace

nlohmann::json GraphJson(const ObjectGraph& graph) { return ObjectJson(graph, graph.root); }

bool SameJson(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    // An integer 1 equals 1.0, but 0.0 differs from -0.0, which == alone would miss. NaN equals
    // nothing, itself included.
    return x == y && std::signbit(x) == std::signbit(y);
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameJson(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    // The sizes are already equal, so finding each key of `a` in `b` proves the key sets the same,
    // whatever their order.
    for (const auto& [key, value] : a.items()) {
      if (!b.contains(key) || !SameJson(value, b[key])) return false;
    }
    return true;
  }
  return a == b;
}
