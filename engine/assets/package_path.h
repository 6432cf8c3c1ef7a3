#pragma once
// Checks for file names inside a content package (a sprite's image, a clip's sound file, a catalogue entry's
// local location). Such a path is always relative to the package's (or catalogue's) folder and can never reach
// outside it. Accepted: components separated by '/', e.g. "images/hand.png". Refused:
// - the empty text, control characters, a backslash (no second separator);
// - a leading '/' (absolute) and any ':' (drive letters "C:", schemes "file:");
// - empty components ("a//b", a trailing '/'), "." and ".." components.

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/json_node.h"

namespace engine {

// Why `path` is not a safe package path, or nothing when it is.
std::optional<std::string> PackagePathProblem(std::string_view path);

// Reads a string node that must be a safe package path; fails at the node with the reason otherwise.
std::string ReadPackagePath(const content::JsonNode& node);

}  // namespace engine
