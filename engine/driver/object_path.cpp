/*
 * Turns path text into names and picks, walks the object tree to the object they name, and writes
 * the path of a given object. ParseObjectPath fills an ObjectPath, FindObject hands it to Match
 * over the world's roots, and Match and Rest then call each other, one name deeper each time,
 * until the names run out. Writing and finding must agree on two things: which names are quoted,
 * and how living siblings of one name are counted for an index.
 */
#include "engine/driver/object_path.h"

#include <charconv>

#include "engine/driver/probes.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine::driver {
namespace {

// A character the parser gives a meaning must be on this list, or a formatted name would not read
// back. An empty name is quoted because the parser accepts "" in quotes but not a bare gap.
bool NeedsQuotes(const std::string& name) {
  if (name.empty()) return true;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '/' || c == '"' || c == '#' || c == '\\' || c == '[') return true;
  }
  return false;
}

// The result is always false, so ParsePick can set the message and leave in one statement. A null
// `error` drops the message.
bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

bool Alive(const GameObject& object) { return !object.IsPendingDestroy() && !object.IsDestroyed(); }

bool Picked(const GameObject& object, const SiblingPick& pick) {
  switch (pick.kind) {
    case SiblingPick::Kind::Active:
      return object.activeInHierarchy();
    case SiblingPick::Kind::OnScreen:
      return TapPointOf(object, nullptr).has_value();
    default:
      return true;
  }
}

GameObject* Rest(GameObject& object, const ObjectPath& path, std::size_t depth);

// The sibling among `count` (at(i) gives the i-th) that step `depth` of the path picks and the rest matches.
template <class At>
GameObject* Match(int count, At at, const ObjectPath& path, std::size_t depth) {
  const std::string& name = path.names[depth];
  // An ObjectPath filled by hand may hold fewer picks than names; steps without one use
  // Kind::First.
  const SiblingPick pick = depth < path.picks.size() ? path.picks[depth] : SiblingPick{};
  std::size_t sameName = 0;
  for (int i = 0; i < count; ++i) {
    GameObject& candidate = at(i);
    if (!Alive(candidate) || candidate.name() != name) continue;
    if (pick.kind == SiblingPick::Kind::Index) {
      // An index commits to one sibling: if the rest of the path fails below it, no later one is
      // tried. With two roots A of which just the second holds B, /A[0]/B finds nothing, while
      // /A/B moves on to the second.
      if (sameName++ == pick.index) return Rest(candidate, path, depth + 1);
      continue;
    }
    if (!Picked(candidate, pick)) continue;
    if (GameObject* found = Rest(candidate, path, depth + 1)) return found;
  }
  return nullptr;
}

GameObject* Rest(GameObject& object, const ObjectPath& path, std::size_t depth) {
  if (depth == path.names.size()) return &object;
  Transform& t = object.transform();
  return Match(t.childCount(), [&t](int i) -> GameObject& { return t.GetChild(i)->gameObject(); }, path, depth);
}

// Reads the pick that starts at text[i] ('['); moves i past its ']'.
bool ParsePick(std::string_view text, std::size_t& i, SiblingPick& pick, std::string* error) {
  const std::size_t close = text.find(']', i);
  if (close == std::string_view::npos) return Fail(error, "unterminated \"[\" in object path");
  const std::string_view inside = text.substr(i + 1, close - i - 1);
  i = close + 1;
  if (inside == "active") {
    pick.kind = SiblingPick::Kind::Active;
  } else if (inside == "on-screen") {
    pick.kind = SiblingPick::Kind::OnScreen;
  } else {
    std::size_t index = 0;
    // from_chars takes no sign or leading blank here and reports a number too large for size_t, so
    // [-1] and [ 2] are refused. The check of `end` refuses text after the digits, as in [2x].
    auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
    if (inside.empty() || ec != std::errc() || end != inside.data() + inside.size()) {
      return Fail(error, "unknown pick [" + std::string(inside) + "] (a sibling index from 0, active or on-screen)");
    }
    pick.kind = SiblingPick::Kind::Index;
    pick.index = index;
  }
  // ParseObjectPath leaves its name loop right after a pick and steps over one character, which
  // therefore has to be "/". This also refuses a second pick, as in A[0][1].
  if (i < text.size() && text[i] != '/') return Fail(error, "a pick must end at \"/\" or the end of the path");
  return true;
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
    SiblingPick pick;
    while (i < text.size() && text[i] != '/') {
      if (text[i] == '[') {
        if (!ParsePick(text, i, pick, error)) return std::nullopt;
        break;
      }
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
        if (i < text.size() && text[i] != '/' && text[i] != '[') {
          Fail(error, "a quoted name must end at \"/\", a pick or the end of the path");
          return std::nullopt;
        }
      } else {
        name += text[i];
        ++i;
      }
    }
    // quotedAny tells the quoted empty name from a missing one. A trailing "/" starts one more
    // turn with no text left, so /A/ ends here.
    if (name.empty() && !quotedAny) {
      Fail(error, path.names.empty() ? "the path names no object" : "empty name in object path");
      return std::nullopt;
    }
    path.names.push_back(std::move(name));
    path.picks.push_back(pick);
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

std::string ObjectPathOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) chain.push_back(&t->gameObject());
  World* world = World::Current();
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject& step = **it;
    std::vector<const GameObject*> siblings;
    if (const Transform* parent = step.transform().parent()) {
      for (int i = 0; i < parent->childCount(); ++i) siblings.push_back(&parent->GetChild(i)->gameObject());
    } else if (world != nullptr) {
      for (const GameObject* root : world->RootObjects()) siblings.push_back(root);
    }
    // The living siblings (roots) of the same name before this one.
    std::size_t earlier = 0;
    // Counts as Match does: living siblings of the name, inactive ones included, in the same
    // order. The third LevelRow(Clone) gets earlier = 2 and is written LevelRow(Clone)[2]; the
    // first needs no pick.
    for (const GameObject* sibling : siblings) {
      if (sibling == &step) break;
      if (Alive(*sibling) && sibling->name() == step.name()) ++earlier;
    }
    out += FormatObjectPath({step.name()});
    if (earlier > 0) out += "[" + std::to_string(earlier) + "]";
  }
  return out;
}

GameObject* FindObject(const ObjectPath& path) {
  World* world = World::Current();
  if (world == nullptr || path.names.empty()) return nullptr;
  const auto& roots = world->RootObjects();
  return Match(static_cast<int>(roots.size()), [&roots](int i) -> GameObject& { return *roots[static_cast<std::size_t>(i)]; },
               path, 0);
}

}  // namespace engine::driver
