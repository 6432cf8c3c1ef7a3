#pragma once
// Object paths of the headless driver: "/" then the name of a root object, then child names, separated by "/".
// A name with a space, a slash, a quote, a '#' or a backslash is written in double quotes: /Menu/"Play Button".
// Inside quotes, \" stands for a quote and \\ for a backslash. Objects that survive scene loads are roots too
// and are found the same way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::driver {

struct ObjectPath {
  std::vector<std::string> names;  // root first; never empty in a parsed path
  std::string text;                // as written, for messages
};

// Parses `text`. On a bad path (no leading "/", an empty name as in "//" or a trailing "/", an unterminated
// quote, text after a closing quote other than "/") returns nothing and sets *error (when given).
std::optional<ObjectPath> ParseObjectPath(std::string_view text, std::string* error = nullptr);

// The path text of `names`, quoting names that need it. ParseObjectPath(FormatObjectPath(n)) gives n back.
std::string FormatObjectPath(const std::vector<std::string>& names);

// The object at `path` in the current world, active or not (objects being destroyed are skipped). Where
// several siblings share a name, the first (in root or child order) that leads to a full match wins.
// nullptr when nothing matches or there is no world.
GameObject* FindObject(const ObjectPath& path);

}  // namespace engine::driver
