#pragma once
// The content cache folder: where remote packages are kept once fetched, and the file reads the content system
// uses for local and cached packages.
//
// Layout: one file per fetched package, directly in the folder, named by ContentCache::FileNameFor: a readable
// part of the key (letters, digits, '-' and '_' kept, anything else '_', at most 48 characters), '-', 16 hex
// digits of a 64-bit FNV-1a hash of key, location and size, ".json". A key is never used raw as a file name, so
// no key can reach outside the folder or name a special file; a catalogue that moves a package to a new
// location or changes its size names a new file, so the old copy no longer counts as cached.
// Writes go to ".tmp-<name>-XXXXXX" in the same folder (owner-only), are synced, then renamed over the final
// name: a failed or interrupted write never leaves a partial package under a final name. Prepare() removes
// leftover ".tmp-" files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/catalogue.h"

namespace engine {

class ContentCache {
 public:
  ContentCache() = default;
  explicit ContentCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }

  // Creates the folder (owner-only, parents too) and removes leftover temporary files. False with `error` set
  // when the folder cannot be made.
  bool Prepare(std::string& error) const;

  static std::string FileNameFor(const CatalogueEntry& entry);
  std::filesystem::path PathFor(const CatalogueEntry& entry) const { return folder_ / FileNameFor(entry); }
  // True when the entry's file is in the folder (a regular file).
  bool Has(const CatalogueEntry& entry) const;
  // Stores `bytes` as the entry's file: temp file, sync, rename. False with `error` set (and nothing left
  // behind) when any step fails.
  bool Write(const CatalogueEntry& entry, std::string_view bytes, std::string& error) const;
  // Removes the entry's file (a copy that turned out broken); missing is fine.
  void Remove(const CatalogueEntry& entry) const;

 private:
  std::filesystem::path folder_;
};

// Reads a whole regular file of at most maxBytes bytes into `out`. False with `error` set ("missing", "not a
// regular file", "larger than N bytes", the system's reason) otherwise.
bool ReadContentFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace engine
