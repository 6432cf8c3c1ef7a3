#include "engine/driver/object_path.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine::driver {
namespace {

bool NeedsQuotes(const std::string& name) {
  if (name.empty()) return true;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '/' || c == '"' || c == '#' || c == '\\') return true;
  }
  return false;
}

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

GameObject* Descend(GameObject& object, const std::vector<std::string>& names, std::size_t depth) {
  if (depth == names.size()) return &object;
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (child.IsPendingDestroy() || child.IsDestroyed() || child.name() != names[depth]) continue;
    if (GameObject* found = Descend(child, names, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<ObjectPath> ParseObjectPath(std::string_view text, std::string* error) {
  ObjectPath path;
  path.text = std::string(text);
  if (text.empty() || text.front() != '/') {
    Fail(error, "an object path starts with \"/\"");
    return std::nullopt;
  }
  std::size_t i = 1;
  while (true) {
    std::string name;
    bool quotedAny = false;
    while (i < text.size() && text[i] != '/') {
      if (text[i] == '"') {
        quotedAny = true;
        ++i;
        bool closed = false;
        while (i < text.size()) {
          char c = text[i];
          if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            name += text[i + 1];
            i += 2;
          } else if (c == '"') {
            closed = true;
            ++i;
            break;
          } else {
            name += c;
            ++i;
          }
        }
        if (!closed) {
          Fail(error, "unterminated quote in object path");
          return std::nullopt;
        }
        if (i < text.size() && text[i] != '/') {
          Fail(error, "a quoted name must end at \"/\" or the end of the path");
          return std::nullopt;
        }
      } else {
        name += text[i];
        ++i;
      }
    }
    if (name.empty() && !quotedAny) {
      Fail(error, path.names.empty() ? "the path names no object" : "empty name in object path");
      return std::nullopt;
    }
    path.names.push_back(std::move(name));
    if (i >= text.size()) break;
    ++i;  // the '/'
  }
  return path;
}

std::string FormatObjectPath(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    out += '/';
    if (!NeedsQuotes(name)) {
      out += name;
      continue;
    }
    out += '"';
    for (char c : name) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out;
}

GameObject* FindObject(const ObjectPath& path) {
  World* world = World::Current();
  if (world == nullptr || path.names.empty()) return nullptr;
  for (GameObject* root : world->RootObjects()) {
    if (root->IsPendingDestroy() || root->IsDestroyed() || root->name() != path.names.front()) continue;
    if (GameObject* found = Descend(*root, path.names, 1)) return found;
  }
  return nullptr;
}

}  // namespace engine::driver
