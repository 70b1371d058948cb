/*
 * Builds object graphs by appending and looks entries up by index and short name. Each add returns
 * the position of the new entry, so indices stay valid as the lists grow, while a pointer from a
 * lookup can be invalidated by a later add. Class and member lookups first fetch the class object,
 * then the layout it points at.
 */
#include "platform/serializer.h"

namespace platform {

std::string_view ShortTypeName(std::string_view fullName) {
  // Generic arguments are cut off first because they hold dots of their own. The brackets of
  // "System.Int32[][]" never form "[[", so they stay.
  const std::size_t genericArguments = fullName.find("[[");
  const std::string_view base = fullName.substr(0, genericArguments);
  const std::size_t lastSeparator = base.find_last_of(".+");
  return lastSeparator == std::string_view::npos ? base : base.substr(lastSeparator + 1);
}

std::uint32_t ObjectGraph::AddLibrary(std::string name) {
  libraries.push_back(std::move(name));
  return static_cast<std::uint32_t>(libraries.size() - 1);
}

std::uint32_t ObjectGraph::AddClass(ClassInfo info) {
  classes.push_back(std::move(info));
  return static_cast<std::uint32_t>(classes.size() - 1);
}

ObjectRef ObjectGraph::Add(GraphObject object) {
  objects.push_back(std::move(object));
  return ObjectRef{static_cast<std::uint32_t>(objects.size() - 1)};
}

const GraphObject* ObjectGraph::Find(ObjectRef ref) const {
  return ref.index < objects.size() ? &objects[ref.index] : nullptr;
}

const ClassInfo* ObjectGraph::ClassOf(ObjectRef ref) const {
  const ClassObject* object = As<ClassObject>(ref);
  return object && object->classIndex < classes.size() ? &classes[object->classIndex] : nullptr;
}

bool ObjectGraph::IsClass(ObjectRef ref, std::string_view shortName) const {
  const ClassInfo* info = ClassOf(ref);
  return info && ShortTypeName(info->name) == shortName;
}

const Value* ObjectGraph::MemberValue(ObjectRef ref, std::string_view shortName) const {
  const ClassObject* object = As<ClassObject>(ref);
  const ClassInfo* info = ClassOf(ref);
  if (!info) return nullptr;
  // Stops at the shorter list; of two equal short names the first wins.
  for (std::size_t i = 0; i < info->members.size() && i < object->members.size(); ++i) {
    if (ShortTypeName(info->members[i].name) == shortName) return &object->members[i];
  }
  return nullptr;
}

}  // namespace platform
