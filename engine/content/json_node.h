#pragma once
// A strict, path-aware view of parsed content JSON. Every accessor checks the kind it expects and throws
// ContentError naming the file and the JSON path ("$.objects[0].name") when the data is wrong; a loader catches
// it once at its entry point. Lookups never create members and never throw anything else.
//
// The node refers to the parsed document and to the file name: both must outlive it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"

namespace engine::content {

class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, const std::string& file) : value_(&value), file_(&file), path_("$") {}
  JsonNode(const nlohmann::json& value, const std::string& file, std::string path)
      : value_(&value), file_(&file), path_(std::move(path)) {}

  const nlohmann::json& raw() const { return *value_; }
  const std::string& path() const { return path_; }
  const std::string& file() const { return *file_; }

  bool IsNull() const { return value_->is_null(); }
  bool IsObject() const { return value_->is_object(); }
  bool IsArray() const { return value_->is_array(); }
  bool IsString() const { return value_->is_string(); }
  bool IsNumber() const { return value_->is_number(); }
  bool IsBool() const { return value_->is_boolean(); }

  // Members of an object. operator[] requires the member; Find gives nothing when it is absent.
  bool Has(std::string_view key) const;
  JsonNode operator[](std::string_view key) const;
  std::optional<JsonNode> Find(std::string_view key) const;
  // Fails on the first member whose name is not in `allowed` ("unknown member 'x'").
  void AllowOnly(std::initializer_list<std::string_view> allowed) const;

  // Elements of an array.
  std::size_t Size() const;
  JsonNode At(std::size_t index) const;

  // Member names and values of an object, in document order.
  template <class Fn>
  void ForEachMember(Fn&& fn) const {
    RequireObject();
    for (auto it = value_->begin(); it != value_->end(); ++it) fn(it.key(), Child(*it, MemberPath(it.key())));
  }

  // Scalars. Numbers must be numbers (no numeric text); Int checks the range and that the value is whole.
  std::string String() const;
  bool Bool() const;
  double Double() const;
  float Float() const { return static_cast<float>(Double()); }
  std::int64_t Int64() const;
  int Int() const;

  // Optional members with a default.
  std::string String(std::string_view key, std::string fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  float Float(std::string_view key, float fallback) const;
  int Int(std::string_view key, int fallback) const;

  [[noreturn]] void Fail(const std::string& message) const;

 private:
  JsonNode Child(const nlohmann::json& value, std::string path) const { return JsonNode(value, *file_, std::move(path)); }
  std::string MemberPath(std::string_view key) const;
  void RequireObject() const;
  void RequireArray() const;
  const char* KindName() const;

  const nlohmann::json* value_;
  const std::string* file_;
  std::string path_;
};

}  // namespace engine::content
