// The download record file's reader, and the writer on what it reads: a record that reads must write a file that
// reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_input.h"
#include "platform/nrbf_levels_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::LevelsDownloadReadResult read = platform::ReadLevelsDownloadData(std::span(data, size));
  if (!read.record) {
    if (read.error.rfind("unreadable: ", 0) != 0) fuzz::Fail("a refusal without its reason");
    return 0;
  }
  const platform::LevelsDownloadReadResult again =
      platform::ReadLevelsDownloadData(platform::WriteLevelsDownloadData(*read.record));
  if (!again.record) fuzz::Fail("the writer wrote a file its reader refuses");
  if (*again.record != *read.record) fuzz::Fail("the written record reads back different");
  return 0;
}
