#pragma once
// Object paths of the headless driver: "/" then the name of a root object, then child names, separated by "/".
// A name with a space, a slash, a quote, a '#', a '[' or a backslash is written in double quotes: /Menu/"Play Button".
// Inside quotes, \" stands for a quote and \\ for a backslash. Objects that survive scene loads are roots too
// and are found the same way.
//
// A name may end in a pick among the siblings that share it (after the closing quote of a quoted name):
//   Name[N]          the N-th of them (0 the first), in root or child order, inactive ones included
//   Name[active]     the first of them that is active in the hierarchy
//   Name[on-screen]  the first of them that is active in the hierarchy with its centre on the screen (where a tap
//                    would land, engine/driver/probes.h)
// e.g. /Canvas/List/Content/"LevelRow(Clone)"[3]/Top. Without a pick, and for active / on-screen, the first
// sibling that leads to a full match of the rest of the path wins; an index picks exactly one sibling.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::driver {

// How one step of a path picks among the siblings of its name.
struct SiblingPick {
  enum class Kind { First, Index, Active, OnScreen };
  Kind kind = Kind::First;
  std::size_t index = 0;  // Kind::Index
  bool operator==(const SiblingPick&) const = default;
};

struct ObjectPath {
  std::vector<std::string> names;  // root first; never empty in a parsed path
  std::vector<SiblingPick> picks;  // one per name
  std::string text;                // as written, for messages
};

// Parses `text`. On a bad path (no leading "/", an empty name as in "//" or a trailing "/", an unterminated
// quote, text after a closing quote other than "/" or a pick, an unknown pick) returns nothing and sets *error
// (when given).
std::optional<ObjectPath> ParseObjectPath(std::string_view text, std::string* error = nullptr);

// The path text of `names`, quoting names that need it. ParseObjectPath(FormatObjectPath(n)) gives n back.
std::string FormatObjectPath(const std::vector<std::string>& names);
// The path of `object` in its world: its names from the root down, each with an index pick ("[N]") when an
// earlier sibling (root) shares its name, so that FindObject of the path finds this object.
std::string ObjectPathOf(const GameObject& object);

// The object at `path` in the current world, active or not (objects being destroyed are skipped), by the picks
// above. nullptr when nothing matches or there is no world.
GameObject* FindObject(const ObjectPath& path);

}  // namespace engine::driver
