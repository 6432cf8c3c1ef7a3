/*
 * Pushes the bytes out in full under a temporary name, then makes them appear at `path` with a
 * single rename. Each step runs only if the one before it succeeded, and the `fail` lambda does
 * the clean-up for all of them.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take only part: of 10 bytes it may accept 4, and the loop goes on with the other
    // 6.
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& problem) {
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // O_EXCL, mode 0600 before the umask
  if (fd < 0) {
    problem = std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  auto fail = [&](const char* step) {
    // The reason is read first, since close and unlink can overwrite errno.
    problem = std::string(step) + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  };
  // Unlike mkostemp's mode, fchmod's is not cut by the umask.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return fail("cannot set the file mode");
  if (!WriteAll(fd, bytes)) return fail("cannot write");
  if (::fsync(fd) != 0) return fail("cannot sync");
  const int closed = ::close(fd);
  // Linux frees the descriptor even when close fails, so `fail` must not close it again.
  fd = -1;
  if (closed != 0) return fail("cannot close");
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename into place");
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
