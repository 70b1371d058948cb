// The record codes of an MS-NRBF stream and the graph checks that the writer and the
// reader share, so that the writer never writes a graph the reader would refuse.
// Internal to the serializer files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/serializer.h"

namespace platform::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
};

enum class BinaryArrayType : std::uint8_t { Single = 0, Jagged = 1 };

// The header's format version: every stream the game knows is 1.0.
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
// What a standard writer puts in the header's second field.
inline constexpr std::int32_t kHeaderId = -1;

// Bytes one value of `type` takes in the stream.
std::size_t PrimitiveSize(PrimitiveType type);
bool IsPrimitiveType(std::uint8_t code);
bool IsMemberKind(std::uint8_t code);

// Why `value` cannot be the value of a member (or element) declared `type`; empty when
// it can. A reference must name an object of the declared kind: a string, a primitive
// array of the same primitive, or a class object or reference array whose type has the
// declared short name.
std::string ValueTypeFault(const ObjectGraph& graph, const MemberType& type, const Value& value);

struct ShapeFault {
  std::uint32_t object = 0;  // index of the object at fault
  std::string reason;
};

// The first fault in the shape of what the root reaches: a reference to an object the
// graph does not hold, a cycle, or nesting deeper than kMaxGraphDepth. `reached` gets one
// flag per object, true for those the root reaches.
std::optional<ShapeFault> FindShapeFault(const ObjectGraph& graph, std::vector<bool>& reached);

}  // namespace platform::nrbf
