#pragma once
// Stored preferences: small string / int / float values by key, kept in one file in the data folder
// (Application::persistentDataPath() + "/prefs.json"). Main thread only.
//
// - The file is read lazily on the first call of any method. A missing file reads as empty, silently. A file that
//   does not read whole keeps every entry that still reads (engine/prefs_file.h): each dropped entry is logged by
//   table and key, then one summary line; the next Save first renames the damaged file to
//   "prefs.json.unreadable-<UTC time>" (owner-only) beside the new one, so nothing is overwritten.
// - Only Save() writes the file (nothing is written at quit or teardown: the app calls Save where it needs to).
//   The write is atomic: a temporary file in the same folder, created owner-only (0600), is written, synced and
//   renamed over the old one; the file keeps mode 0600.
// - Each key holds one typed value; a getter of another type (or a missing key) returns its default, as does a
//   key whose value was set with a different type. Values are never logged.
// - Keys and string values must be valid UTF-8; a setter given anything else logs a warning and changes nothing.
//   SetFloat refuses non-finite values the same way.

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store to its file. Returns false (and logs an error naming the file, never a value) when the
  // file could not be written; the store in memory is kept either way.
  static bool Save();

  // Forgets the store in memory, unsaved changes included; the next call reads the file again from the current
  // data folder. Tests call it after Application::SetPersistentDataPath.
  static void Reload();

  // The file the store reads and writes.
  static std::string FilePath();
};

}  // namespace engine
