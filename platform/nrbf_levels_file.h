#pragma once
// The download record file: one `LevelsDownloadData` object (two lists of level keys) in the .NET Remoting Binary
// Format, byte for byte as the framework's BinaryFormatter writes it. The byte layout and the reader's rules are in
// docs/record-file.md. Both functions are pure: they touch no file, keep no state and may be called on any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The record's content: the keys of the levels whose content is on the device, and of those that have a newer
// version to fetch. Keys are UTF-8 text; order and repeats are kept.
struct LevelsDownloadRecord {
  std::vector<std::string> downloadedLevels;
  std::vector<std::string> levelsForUpdate;

  friend bool operator==(const LevelsDownloadRecord&, const LevelsDownloadRecord&) = default;
};

// The library (assembly) name the writer records the class under: the one a game built with the usual engine has.
inline constexpr std::string_view kLevelsDownloadLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Upper bound on the total length of the keys a read may return (keys given by reference could otherwise make a
// small file expand without limit), and so on what the writer writes.
inline constexpr size_t kMaxLevelsKeyTextBytes = size_t{16} << 20;

// The whole file for `record`. Each list is written with the capacity the framework's list would have after adding
// its keys one by one (0 when empty, else 4, 8, 16, ...: the unused slots are null) and with `_version` equal to its
// key count; two empty lists share one empty array, as the framework's lists do. Equal keys are written once and
// referred to afterwards. A key that is not well-formed UTF-8 is written with U+FFFD in place of each bad sequence,
// so the file always reads back. Throws std::length_error for a key over 2 GiB, a list of over 2^30 keys, or more
// than kMaxLevelsKeyTextBytes of key text in all (repeats counted, after the U+FFFD replacement): the reader would
// refuse such a file.
std::vector<uint8_t> WriteLevelsDownloadData(const LevelsDownloadRecord& record);

// Outcome of reading the file: the record, or the reason it was not readable.
struct LevelsDownloadReadResult {
  std::optional<LevelsDownloadRecord> record;  // set when the bytes are a readable record file
  std::string error;  // otherwise "unreadable: <reason>[ at byte <record offset>]", for the log; holds no key text
};

// Reads a record file written by the writer above or by BinaryFormatter. Accepts any library name, the members and
// the list fields in any order, objects referred to before they are written, two lists sharing one array or one
// list, and keys given by reference. A null list reads as empty; null entries are left out; entries past a list's
// `_size` are ignored. Rejects everything else (see docs/record-file.md): any other class or field, a wrong field
// type, a missing or extra member, an unknown or misplaced record, a length or count past the end of the data or
// negative, a repeated or unresolved id, `_size` larger than its array, a key that is not well-formed UTF-8, bytes
// after the end record, and more than kMaxLevelsKeyTextBytes of key text in all. Never throws; all memory it takes
// is bounded by the input size.
LevelsDownloadReadResult ReadLevelsDownloadData(std::span<const uint8_t> bytes);

}  // namespace platform
