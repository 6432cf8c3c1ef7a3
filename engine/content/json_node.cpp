/*
 * Walks a parsed JSON document through small views that pair a value with the file name and the
 * path that led to it. Each step down, by member or by index, makes a child view with a longer
 * path, so a check that fails deep in a document can name the exact place. The checks report
 * through Fail, which throws ContentError, so callers get no error value to test. Readers with a
 * fallback build on Find and then on the strict reader of the same kind.
 */
#include "engine/content/json_node.h"

#include <cmath>
#include <limits>

namespace engine::content {

namespace {

// ASCII letters, digits and underscore only, since such names can follow a dot in a path unquoted.
bool IsPlainKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Under "$", the key objects gives $.objects, while the key my key gives $["my key"]; dump() adds
// the quotes and escapes.
std::string JsonNode::MemberPath(std::string_view key) const {
  if (IsPlainKey(key)) return path_ + "." + std::string(key);
  return path_ + "[" + nlohmann::json(std::string(key)).dump() + "]";
}

const char* JsonNode::KindName() const {
  switch (value_->type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

void JsonNode::Fail(const std::string& message) const { throw ContentError(*file_, path_, message); }

void JsonNode::RequireObject() const {
  if (!value_->is_object()) Fail(std::string("expected an object, found ") + KindName());
}

void JsonNode::RequireArray() const {
  if (!value_->is_array()) Fail(std::string("expected an array, found ") + KindName());
}

// Gives false for a value that is not an object, where Find and operator[] throw.
bool JsonNode::Has(std::string_view key) const {
  return value_->is_object() && value_->find(key) != value_->end();
}

JsonNode JsonNode::operator[](std::string_view key) const {
  RequireObject();
  auto it = value_->find(key);
  if (it == value_->end()) Fail("missing member '" + std::string(key) + "'");
  return Child(*it, MemberPath(key));
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
  RequireObject();
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return Child(*it, MemberPath(key));
}

void JsonNode::AllowOnly(std::initializer_list<std::string_view> allowed) const {
  RequireObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool known = false;
    for (std::string_view name : allowed) known = known || name == it.key();
    // Fails on the child, so the reported path ends at the unknown member and not at its parent.
    if (!known) Child(*it, MemberPath(it.key())).Fail("unknown member '" + it.key() + "'");
  }
}

std::size_t JsonNode::Size() const {
  RequireArray();
  return value_->size();
}

JsonNode JsonNode::At(std::size_t index) const {
  RequireArray();
  if (index >= value_->size()) Fail("index " + std::to_string(index) + " past the end");
  return Child((*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

std::string JsonNode::String() const {
  if (!value_->is_string()) Fail(std::string("expected a string, found ") + KindName());
  return value_->get<std::string>();
}

bool JsonNode::Bool() const {
  if (!value_->is_boolean()) Fail(std::string("expected true or false, found ") + KindName());
  return value_->get<bool>();
}

double JsonNode::Double() const {
  if (!value_->is_number()) Fail(std::string("expected a number, found ") + KindName());
  const double d = value_->get<double>();
  if (!std::isfinite(d)) Fail("expected a finite number");
  return d;
}

std::int64_t JsonNode::Int64() const {
  if (value_->is_number_integer()) return value_->get<std::int64_t>();
  if (value_->is_number_unsigned()) {
    const auto u = value_->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail("number out of range");
    return static_cast<std::int64_t>(u);
  }
  // Reached by numbers written with a fraction or exponent: 3.0 and 2e3 pass as whole, 3.5 does
  // not.
  const double d = Double();
  if (std::trunc(d) != d) Fail("expected a whole number");
  // Both limits lie just inside the int64 range (about 9.22e18), so the cast below cannot
  // overflow.
  if (d < -9.2e18 || d > 9.2e18) Fail("number out of range");
  return static_cast<std::int64_t>(d);
}

int JsonNode::Int() const {
  // Reads at 64 bits first, so that 3000000000 is refused here and not cut down to a wrong int.
  const std::int64_t v = Int64();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("number out of range");
  return static_cast<int>(v);
}

std::string JsonNode::String(std::string_view key, std::string fallback) const {
  // The fallback covers an absent member only: a member that is present with the wrong kind, null
  // included, still fails.
  auto node = Find(key);
  return node ? node->String() : std::move(fallback);
}

bool JsonNode::Bool(std::string_view key, bool fallback) const {
  auto node = Find(key);
  return node ? node->Bool() : fallback;
}

float JsonNode::Float(std::string_view key, float fallback) const {
  auto node = Find(key);
  return node ? node->Float() : fallback;
}

int JsonNode::Int(std::string_view key, int fallback) const {
  auto node = Find(key);
  return node ? node->Int() : fallback;
}

}  // namespace engine::content
