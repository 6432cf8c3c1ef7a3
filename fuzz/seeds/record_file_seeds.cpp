// Writes the seed corpus of the record-file fuzzer (tests/fuzz/record_file/seed-N.gd) with the record writer:
// the file is binary, so its seeds are made here from the records below rather than edited by hand.
//   record_file_seeds FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nrbf_levels_file.h"

namespace {

// Each a shape the reader has to take: both lists empty (one shared empty array), one list, both lists, a
// Persian key with repeats (written once, then by reference) and an empty key, and lists past their first
// capacity with keys shared between them.
const std::vector<platform::LevelsDownloadRecord> kSeeds = {
    {{}, {}},
    {{"a", "b"}, {}},
    {{"levels/sample-drag", "levels/sample-one-part"}, {"levels/letters/balloon"}},
    {{"\u062d\u0631\u0648\u0641/\u0627\u0644\u0641", "level/7", "level/7", ""}, {"level/9"}},
    {{"x", "y", "z", "w", "v"}, {"x", "y"}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_file_seeds FOLDER\n");
    return 2;
  }
  for (size_t i = 0; i < kSeeds.size(); ++i) {
    const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(i) + ".gd";
    const std::vector<uint8_t> bytes = platform::WriteLevelsDownloadData(kSeeds[i]);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "record_file_seeds: could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
