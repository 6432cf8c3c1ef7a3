#pragma once
// The content catalogue: which content packages exist, where each one is, how large it is and which other
// packages it needs first (shared asset bundles). Read once at start-up by the content system.
//
// JSON (docs/content-format.md):
//   {"packages": [
//     {"key": "shared/letters", "location": "packages/shared-letters.json", "size": 52311},
//     {"key": "letters/alef", "location": "https://cdn.example.org/alef.json", "size": 120400,
//      "dependencies": ["shared/letters"]}]}
// Checked at load (each failure names its JSON path):
// - key: non-empty, no control characters, no spaces at either end, unique.
// - location: a path relative to the catalogue's folder (package_path.h rules: no "..", not absolute), or an
//   absolute http:// or https:// URL with a host and no spaces, control characters, backslashes or user name.
// - size: bytes, a whole number >= 0. dependencies: optional, each the key of another entry, none twice, and no
//   cycle (a package depending on itself, directly or through others).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_node.h"

namespace engine {

struct CatalogueEntry {
  std::string key;
  std::string location;  // as written
  bool remote = false;   // location is an http(s) URL
  std::int64_t size = 0;
  std::vector<std::string> dependencies;  // keys, as listed

  // The package file for a local entry: catalogueFolder / location. Empty for a remote one.
  std::filesystem::path LocalPath(const std::filesystem::path& catalogueFolder) const;
};

class Catalogue {
 public:
  Catalogue() = default;  // empty

  // Throw content::ContentError naming the file and JSON path of the first problem; Parse also for text that is
  // not one JSON object (path "$").
  static Catalogue FromJson(const content::JsonNode& root);
  static Catalogue Parse(std::string_view text, const std::string& fileName);
  // Reads and parses a file; nothing (and `error` set to the reason) when it cannot be read or is invalid.
  static std::optional<Catalogue> TryLoadFile(const std::filesystem::path& file, std::string& error);

  const std::vector<CatalogueEntry>& entries() const { return entries_; }  // in file order
  const CatalogueEntry* Find(std::string_view key) const;                  // nullptr when unknown
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  // The entries to load for `key`: every dependency, transitively, before the packages that need it, each once,
  // then the entry itself last. Stable: dependencies are visited depth-first in their listed order. Empty for an
  // unknown key.
  std::vector<const CatalogueEntry*> LoadOrder(std::string_view key) const;
  // Bytes to fetch for `key` with all its dependencies (the sum over LoadOrder); 0 for an unknown key;
  // saturates at the largest int64 instead of overflowing.
  std::int64_t DownloadSize(std::string_view key) const;

 private:
  std::vector<CatalogueEntry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::vector<std::vector<std::size_t>> edges_;  // dependency indices per entry
};

// Why `location` is not an acceptable catalogue location, or nothing.
std::optional<std::string> CatalogueLocationProblem(std::string_view location, bool& remote);

}  // namespace engine
