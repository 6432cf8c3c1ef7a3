#pragma once
// The preferences file (engine/prefs.h): reading it entry by entry, writing it, and keeping a damaged one aside.
// docs/services.md ("Stored preferences") gives the layout and the rules; nothing here ever logs a value.

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine::prefs_file {

using Value = std::variant<std::string, int, float>;
using Store = std::map<std::string, Value, std::less<>>;

inline constexpr int kFormat = 1;

struct ReadResult {
  Store values;                       // every entry that read
  bool missing = false;               // there is no file (not damaged: nothing to keep)
  bool damaged = false;               // the file exists but did not read whole; keep it aside before a save
  std::string problem;                // why it is damaged: the file's fault, never a value
  std::vector<std::string> dropped;   // one text per dropped entry: table, key and why, never the value
};

// Reads the file at `path`. A file that cannot be read at all (no regular file, too large, a read error) is
// damaged with nothing kept; a file that breaks off (bad JSON, a cut) keeps the entries before the break, except
// a number right at the break, which may have been cut short; a wrong-typed entry, a key found twice, a table that
// is not an object and a missing or other `format` keep everything else that fits.
ReadResult Read(const std::string& path);

// The file's text for `values` (format 1, the tables in a fixed order, floats as their shortest exact decimal).
std::string Serialise(const Store& values);

// Renames the file (or whatever stands) at `path` to `<path>.unreadable-<UTC time>` (with "-2", "-3", ... when
// that name is taken) and makes it owner-only. Returns the new path; "" with `problem` set when it failed. A
// missing file gives "" with an empty `problem`.
std::string KeepAside(const std::string& path, std::string& problem);

// A key as it may appear in a log line: quoted, escaped, and cut after 64 bytes.
std::string KeyForLog(const std::string& key);

}  // namespace engine::prefs_file
