// The stored preferences file: any bytes as the file, read entry by entry; what reads is written out again and
// must read back whole and the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/prefs_file.h"
#include "fuzz/fuzz_input.h"

namespace {

std::string path;

void WriteFile(const char* bytes, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace

void fuzz::SetUp() {
  char folder[] = "/tmp/kidlearn-fuzz-prefs-XXXXXX";
  if (::mkdtemp(folder) == nullptr) fuzz::Fail("cannot make a temporary folder");
  path = std::string(folder) + "/prefs.json";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFile(reinterpret_cast<const char*>(data), size);
  const engine::prefs_file::ReadResult read = engine::prefs_file::Read(path);
  if (read.missing) fuzz::Fail("a file that is there read as missing");
  const std::string text = engine::prefs_file::Serialise(read.values);
  WriteFile(text.data(), text.size());
  const engine::prefs_file::ReadResult again = engine::prefs_file::Read(path);
  if (again.damaged) fuzz::Fail("a written file reads as damaged");
  if (again.values != read.values) fuzz::Fail("a written file reads back different");
  return 0;
}
