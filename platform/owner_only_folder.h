#pragma once
// Makes a folder, and its missing parents, owner-only (mode 0700, whatever the umask). Folders that already exist
// keep their mode. True when `path` is a folder afterwards; otherwise errno says why.

#include <string>

namespace platform {

bool MakeOwnerOnlyFolders(const std::string& path);

}  // namespace platform
