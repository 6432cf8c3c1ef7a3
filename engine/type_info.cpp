/*
 * Keeps one process-wide list of type records and answers lookups by type name, by method name and
 * by ancestry. NewType appends a record that points to its base, and FindMethod and IsA walk that
 * base chain. CallMethod joins the two: it looks up the target's method, runs it inside
 * detail::Guarded and turns the outcome into a bool.
 */
#include "engine/type_info.h"

#include <memory>

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace detail {
std::string DescribeObject(const Object* object);
}

namespace {
std::vector<std::unique_ptr<TypeInfo>>& Types() {
  // A function-local static is built on first use, so registrations running during static
  // initialization find a live list. The unique_ptr elements keep each TypeInfo at a fixed address
  // while the vector grows, which base pointers and IsA rely on.
  static std::vector<std::unique_ptr<TypeInfo>> types;
  return types;
}
}  // namespace

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "none";
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const MethodInfo& m : t->methods) {
      // The pointer aims into the methods vector, so a later registration on that type could
      // invalidate it.
      if (m.name == method) return &m;
    }
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    // Compares addresses, not names, so two types registered under one name stay distinct.
    if (t == &other) return true;
  }
  return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  for (const auto& t : Types()) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& t : Types()) out.push_back(t.get());
  return out;
}

namespace detail {
TypeInfo& NewType(std::string name, const std::type_info& cppType, const TypeInfo* base) {
  // Checked before the new record is added, otherwise the lookup would find the record itself.
  if (TypeRegistry::Find(name) != nullptr) {
    Debug::LogWarning("type name registered twice: " + name + " (the first one is found by name)");
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->cppType = &cppType;
  info->base = base;
  Types().push_back(std::move(info));
  return *Types().back();
}
}  // namespace detail

bool CallMethod(Object& target, std::string_view method, const InvokeArg& argument) {
  const MethodInfo* m = target.GetTypeInfo().FindMethod(method);
  if (m == nullptr) {
    Debug::LogError(detail::DescribeObject(&target) + ": " + target.TypeName() + " has no entry point '" +
                    std::string(method) + "'");
    return false;
  }
  bool converted = false;
  // Starts as true and is cleared only after the call returns, so a thrown exception is not also
  // reported as a failed conversion.
  bool threw = true;
  detail::Guarded(&target, m->name.c_str(), [&] {
    converted = m->call(target, argument);
    threw = false;
  });
  if (!threw && !converted) {
    Debug::LogError(detail::DescribeObject(&target) + ": " + target.TypeName() + "." + m->name + " takes a " +
                    ArgKindName(m->argument) + " argument; the call's argument does not convert");
  }
  return converted && !threw;
}

}  // namespace engine
