/*
 * Lays a JSON value out as text by trying the one-line form first and breaking a container only
 * when that form does not fit. LayOut starts Emit at column 0, and Emit recurses into each member
 * with its own indent and column, appending to one shared string.
 */
#include "tools/games_scene/json_layout.h"

namespace games_scene {

namespace {

// Strict handling makes dump throw on invalid UTF-8; keys pass through here too, so they are
// quoted and escaped like string values.
std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::strict); }

// The value on one line, with a space after every ':' and ','.
std::string Flat(const Json& value) {
  if (!value.is_structured()) return Scalar(value);
  const bool object = value.is_object();
  std::string text = object ? "{" : "[";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) text += ", ";
    first = false;
    if (object) text += Scalar(Json(it.key())) + ": ";
    text += Flat(*it);
  }
  return text + (object ? "}" : "]");
}

// Writes `value` whose first character lands at column `column` of a line indented by `indent`.
void Emit(const Json& value, int indent, int column, int lineWidth, std::string& out) {
  std::string flat = Flat(value);
  // Scalars and empty containers cannot be broken, so they are written whole even past the width.
  // Size counts bytes, so non-ASCII text fills the width sooner.
  if (!value.is_structured() || value.empty() || column + static_cast<int>(flat.size()) <= lineWidth) {
    out += flat;
    return;
  }
  const bool object = value.is_object();
  out += object ? "{" : "[";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    out += first ? "\n" : ",\n";
    first = false;
    out.append(static_cast<std::size_t>(indent + 2), ' ');
    // The key uses up width but not indent: at indent 2, the key "ab" puts its value at column 10,
    // while the value's closing bracket goes to column 4.
    int at = indent + 2;
    if (object) {
      const std::string key = Scalar(Json(it.key())) + ": ";
      out += key;
      at += static_cast<int>(key.size());
    }
    Emit(*it, indent + 2, at, lineWidth, out);
  }
  out += "\n";
  out.append(static_cast<std::size_t>(indent), ' ');
  out += object ? "}" : "]";
}

}  // namespace

std::string LayOut(const Json& value, int lineWidth) {
  std::string out;
  Emit(value, 0, 0, lineWidth, out);
  out += "\n";
  return out;
}

}  // namespace games_scene
