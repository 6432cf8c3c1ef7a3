
// kidlearn-letters-package DIR: writes the reading games' packages into DIR, normally content/levels/letters:
// reader-assets, endless-reader-puzzle, endless-reader-puzzle-part2 and, under reader/, the word, main word and
// sentence of every word; build-letter-assets, build-letter, build-letter-crab and, under build-letter/, every letter's content;
// first-word-assets, first-word, first-word-part2 and first-word-part3;
// balloon-assets, balloon and, under balloon/, every letter's template and its three words. The test letters_package_generated writes them into the build folder and compares.
#include "tools/art/particle_pictures.h"
#include "tools/art/world_backdrop.h"
#include "tools/letters_package/balloon_packages.h"
#include "tools/letters_package/build_letter_packages.h"
#include "tools/letters_package/first_word_packages.h"
#include "tools/letters_package/reader_packages.h"
#include "tools/letters_package/reader_words.h"

#include <filesystem>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool Write(const std::filesystem::path& dir, const std::string& key, const letters_package::Json& document) {
  const std::string prefix = "levels/letters/";
  const std::filesystem::path file = dir / (key.substr(prefix.size()) + ".package.json");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << art::WithParticlePictures(document).dump(1) << "\n";
  return static_cast<bool>(out);
}

// Writes every package; throws std::runtime_error when the word table does not give the words.
bool WriteAll(const std::filesystem::path& dir) {
  using namespace letters_package;
  bool ok = Write(dir, kReaderAssetsKey, ReaderAssetsPackage()) &&
            Write(dir, kPuzzleKey, art::InWorld(SpellWordPackage(), "classroom-word")) &&
            Write(dir, kPuzzlePart2Key, art::InWorld(CompleteSentencePackage(), "classroom-word"));
  for (int i = 0; ok && i < kWordCount; ++i) {
    ok = Write(dir, WordKey(i), WordPackage(i)) && Write(dir, MainWordKey(i), MainWordPackage(i)) &&
         Write(dir, SentenceKey(i), SentencePackage(i));
  }
  ok = ok && Write(dir, kBuildLetterAssetsKey, BuildLetterAssetsPackage()) &&
       Write(dir, kBuildLetterKey, BuildLetterPackage()) && Write(dir, kBuildLetterCrabKey, BuildLetterCrabPackage());
  for (int i = 0; ok && i < kLetterCount; ++i) ok = Write(dir, LetterContentKey(i), LetterContentPackage(i));
  ok = ok && Write(dir, kFirstWordAssetsKey, FirstWordAssetsPackage()) &&
       Write(dir, kFirstWordKey, art::InWorld(FirstWordPackage(), "card-table")) &&
       Write(dir, kFirstWordPart2Key, art::InWorld(FirstWordPart2Package(), "card-table")) &&
       Write(dir, kFirstWordPart3Key, art::InWorld(FirstWordPart3Package(), "card-table"));
  ok = ok && Write(dir, kBalloonAssetsKey, BalloonAssetsPackage()) &&
       Write(dir, kBalloonKey, art::InWorld(BalloonPackage(), "sky-clouds"));
  for (int i = 0; ok && i < kLetterCount; ++i) {
    ok = Write(dir, BalloonLetterKey(i), BalloonLetterPackage(i));
    for (int k = 0; ok && k < kBalloonWordsPerLetter; ++k) ok = Write(dir, BalloonWordKey(i, k), BalloonWordPackage(i, k));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kidlearn-letters-package DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  try {
    if (!WriteAll(dir)) {
      std::cerr << "kidlearn-letters-package: cannot write into " << dir.string() << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "kidlearn-letters-package: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
