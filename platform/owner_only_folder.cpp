/*
 * Climbs the path by recursion to the nearest existing folder, then creates the missing ones on
 * the way back down.
 */
#include "platform/owner_only_folder.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

bool MakeOwnerOnlyFolders(const std::string& given) {
  std::string path = given;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (!MakeOwnerOnlyFolders(path.substr(0, slash))) return false;
  }
  if (::mkdir(path.c_str(), S_IRWXU) == 0) {
    ::chmod(path.c_str(), S_IRWXU);  // the umask may have taken bits away; never added any
    return true;
  }
  // Another process may have made it since the first stat; that counts as success if it is a
  // folder.
  return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform
