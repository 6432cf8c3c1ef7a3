/*
 * Decides whether a text may name a file inside a package and gives the first reason against it;
 * reading a node turns that reason into a failure at the node.
 */
#include "engine/assets/package_path.h"

#include <algorithm>

namespace engine {

std::optional<std::string> PackagePathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  for (char c : path) {
    // Where char is signed, UTF-8 bytes above 0x7f are negative and would pass for control
    // characters without the cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "the path holds a control character";
    if (c == '\\') return "use '/' to separate folders, not '\\'";
    if (c == ':') return "the path may not hold ':' (no drive letters or schemes)";
  }
  if (path.front() == '/') return "the path must be relative to the package folder";
  std::size_t start = 0;
  // "<=" gives a trailing '/' one last, empty part: for "a/" the second round starts at 2, the
  // size, and is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty()) return "the path has an empty folder name";
    if (part == "." || part == "..") return "the path may not use '.' or '..'";
    start = end + 1;
  }
  return std::nullopt;
}

std::string ReadPackagePath(const content::JsonNode& node) {
  std::string path = node.String();
  if (auto problem = PackagePathProblem(path)) node.Fail(*problem);
  return path;
}

}  // namespace engine
