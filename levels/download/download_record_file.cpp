/*
 * Loads and saves the download record kept in the app's persistent data folder, turning
 * LevelsDownloadData into bytes and back through the platform codec. Reading tells a missing file
 * from one that cannot be used, with the reason in problem; writing returns false with a reason
 * instead. Both sides apply the same size limit.
 */
#include "levels/download/download_record_file.h"

#include "platform/atomic_file.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "platform/nrbf_levels_file.h"

std::string DownloadRecordFilePath() { return engine::Application::persistentDataPath() + "/DownloadData.gd"; }

DownloadRecordRead ReadDownloadRecordFile(const std::string& path) {
  DownloadRecordRead result;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    result.outcome = DownloadRecordRead::Outcome::Missing;
    return result;
  }
  // Set before the checks, so each early return below needs only its reason; Read is set at the
  // very end.
  result.outcome = DownloadRecordRead::Outcome::Unreadable;
  if (!std::filesystem::is_regular_file(status)) {
    result.problem = "unreadable: not a regular file";
    return result;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxDownloadRecordFileBytes) {
    result.problem = ec ? "unreadable: cannot read the size" : "unreadable: larger than the record file limit";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.problem = "unreadable: cannot open";
    return result;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char buffer[8192];
  // The last block is usually short, and read then fails although it delivered bytes, so gcount
  // decides: 10000 bytes come as 8192, then 1808, then 0.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    // The file may have grown since its size was taken, so the limit is checked again on what was
    // really read.
    if (bytes.size() > kMaxDownloadRecordFileBytes) {
      result.problem = "unreadable: larger than the record file limit";
      return result;
    }
  }
  if (in.bad()) {
    result.problem = "unreadable: read error";
    return result;
  }
  platform::LevelsDownloadReadResult read = platform::ReadLevelsDownloadData(bytes);
  if (!read.record) {
    result.problem = read.error;
    return result;
  }
  result.outcome = DownloadRecordRead::Outcome::Read;
  result.data = LevelsDownloadData::FromRecord(std::move(*read.record));
  return result;
}

bool WriteDownloadRecordFile(const std::string& path, const LevelsDownloadData& data, std::string& problem) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = platform::WriteLevelsDownloadData(data.ToRecord());
  } catch (const std::exception& e) {
    problem = std::string("cannot encode the record: ") + e.what();
    return false;
  }
  // A record the reader would refuse for its size is stopped here, before the file on disk is
  // touched.
  if (bytes.size() > kMaxDownloadRecordFileBytes) {
    problem = "cannot encode the record: larger than the record file limit";
    return false;
  }
  if (!platform::WriteFileAtomically(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problem)) {
    return false;
  }
  return true;
}
