/*
 * Stores fetched packages as files and reads package files back whole within a size limit. The
 * catalogue entry alone determines the file name, so Has, Write and Remove agree on the path
 * without an index. Write builds the file under a temporary name and renames it once its bytes are
 * synced, while Prepare clears temporary files left by interrupted writes. An empty folder path
 * turns the cache off: Prepare and Write fail, Has answers false and Remove does nothing.
 */
#include "engine/content/cache_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/owner_only_folder.h"

namespace engine {
namespace {

constexpr std::string_view kTempPrefix = ".tmp-";
constexpr std::size_t kReadablePartLength = 48;

// Takes the running hash as input, so several fields can be chained into one value.
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string SystemError(int code) { return std::error_code(code, std::generic_category()).message(); }

// write() may accept only part of the data, so the loop continues from where it stopped and
// retries when a signal interrupts it. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Syncing the folder helps the rename itself survive a crash. Failure is ignored, as the file is
// already complete under its final name.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

std::string ContentCache::FileNameFor(const CatalogueEntry& entry) {
  std::string name;
  for (char c : entry.key) {
    // Keys cut to the same 48 characters are still told apart by the hash, which covers the full
    // key.
    if (name.size() == kReadablePartLength) break;
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    name.push_back(keep ? c : '_');
  }
  std::uint64_t hash = 14695981039346656037ull;
  hash = Fnv1a64(entry.key, hash);
  // The zero byte separates the fields: without it, key "ab" with location "c" would hash like key
  // "a" with location "bc". The explicit length is needed because a plain literal would end at the
  // zero.
  hash = Fnv1a64(std::string_view("\0", 1), hash);
  hash = Fnv1a64(entry.location, hash);
  hash = Fnv1a64(std::string_view("\0", 1), hash);
  hash = Fnv1a64(std::to_string(entry.size), hash);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return name + "-" + hex + ".json";
}

bool ContentCache::Prepare(std::string& error) const {
  if (folder_.empty()) {
    error = "no cache folder";
    return false;
  }
  std::error_code ec;
  if (!platform::MakeOwnerOnlyFolders(folder_.string())) {
    // Saved before exists() runs, since that call may overwrite errno.
    const int code = errno;
    error = std::filesystem::exists(folder_, ec)
                ? "the cache folder " + folder_.string() + " is not a folder"
                : "cannot create the cache folder " + folder_.string() + ": " + SystemError(code);
    return false;
  }
  // Clean-up is best effort: a listing error ends the loop without failing Prepare. Do not run
  // this during a Write, whose temporary file matches the prefix.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(kTempPrefix)) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
  return true;
}

// Tests presence only; the contents and their size are not checked. A file system error reads as
// not cached.
bool ContentCache::Has(const CatalogueEntry& entry) const {
  if (folder_.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(PathFor(entry), ec);
}

bool ContentCache::Write(const CatalogueEntry& entry, std::string_view bytes, std::string& error) const {
  if (folder_.empty()) {
    error = "no cache folder";
    return false;
  }
  const std::string finalName = FileNameFor(entry);
  // The temporary file shares the final file's folder because rename cannot cross file systems.
  std::string pattern = (folder_ / (std::string(kTempPrefix) + finalName + "-XXXXXX")).string();
  // mkostemp writes the chosen name over the X's, so it needs a mutable, zero-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a file in the cache folder " + folder_.string() + ": " + SystemError(errno);
    return false;
  }
  const std::string tempPath(buffer.data());
  // The chain stops at the first failure, so errno belongs to that step. Syncing before the rename
  // keeps a crash from exposing unfinished data under the final name.
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int savedErrno = ok ? 0 : errno;
  // Closes even after a failure, to release the descriptor, but keeps the earlier error if there
  // was one.
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  // Rename replaces an existing copy in one step, so a reader opening the path gets the old file
  // or the new one.
  if (ok && std::rename(tempPath.c_str(), PathFor(entry).c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(tempPath.c_str());
    error = "cannot write the cache file " + PathFor(entry).string() + ": " + SystemError(savedErrno);
    return false;
  }
  SyncFolder(folder_);
  return true;
}

void ContentCache::Remove(const CatalogueEntry& entry) const {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(PathFor(entry), ignored);
}

bool ReadContentFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // Any failure to query the path, not just absence, is reported as "missing".
  if (ec || !std::filesystem::exists(status)) {
    error = "missing";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // Checked before the buffer is allocated; a file of exactly maxBytes is accepted.
  if (size > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Fewer bytes than expected means a read error or a file that shrank after the size check.
  if (in.gcount() != static_cast<std::streamsize>(text.size())) {
    error = "cannot be read whole";
    return false;
  }
  // A file that grew between the size check and the read is cut at the size seen; refuse it rather than parse
  // half a write.
  if (in.peek() != std::char_traits<char>::eof()) {
    error = "changed while being read";
    return false;
  }
  // Assigned only on success, so every failure leaves the caller's `out` as it was.
  out = std::move(text);
  return true;
}

}  // namespace engine
