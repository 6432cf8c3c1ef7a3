#pragma once
// Writes a whole file so that readers only ever see the old or the new content: the bytes go to an owner-only
// (0600) temporary file in the same folder, which is synced, closed and renamed over `path`; the folder is synced
// afterwards so that the rename survives a crash (a failure of that last step is not reported: the file is whole).
// On failure the temporary file is removed, the old file stays as it was, `problem` says which step failed (with
// the system's reason) and the result is false. The folder must exist.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& problem);

}  // namespace platform
