#pragma once
// The download record file: "DownloadData.gd" in the app's data folder, one LevelsDownloadData in the binary
// record format of platform/nrbf_levels_file.h (docs/record-file.md). Main thread only.
//
// Reading uses the strict reader: anything it refuses, a file that is not a regular file, or one larger than
// kMaxDownloadRecordFileBytes reads as unreadable, with a reason that holds no key text.
// Writing never leaves a half-written file: the bytes go to an owner-only (0600) temporary file in the same folder,
// which is synced and renamed over the old file; on any failure the temporary file is removed and the old file is
// left as it was. A record the reader would refuse (more key text than kMaxLevelsKeyTextBytes, a file over
// kMaxDownloadRecordFileBytes) is not written at all: the old file stays and the save fails.

#include <cstddef>
#include <optional>
#include <string>

#include "levels/download/levels_download_data.h"

inline constexpr std::size_t kMaxDownloadRecordFileBytes = std::size_t{64} << 20;

// Application::persistentDataPath() + "/DownloadData.gd".
std::string DownloadRecordFilePath();

struct DownloadRecordRead {
  enum class Outcome { Read, Missing, Unreadable };
  Outcome outcome = Outcome::Missing;
  LevelsDownloadData data;  // the record when Read; empty otherwise
  std::string problem;      // why it was unreadable (for the log)
};

DownloadRecordRead ReadDownloadRecordFile(const std::string& path);
// Writes `data` to `path` as above. False with `problem` set when it could not.
bool WriteDownloadRecordFile(const std::string& path, const LevelsDownloadData& data, std::string& problem);
