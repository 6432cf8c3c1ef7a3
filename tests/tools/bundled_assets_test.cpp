// The bundled content after the build's asset step: every sprite names a picture, and every picture and sound
// file a package or scene names is there (in the content folder or the generated tree) and readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/package_files.h"
#include "engine/assets/wav_info.h"

namespace {

namespace fs = std::filesystem;

struct NamedFile {
  std::string at;    // "file: $.assets[i].member"
  std::string file;  // joined to the package's folder
  bool sound = false;
  double length = -1.0;  // a clip's own length in the JSON; < 0: none (the file gives it)
};

struct Scan {
  std::vector<NamedFile> files;
  int sprites = 0;
  std::vector<std::string> bare;  // "file: $.assets[i] (name)" of each sprite without an image
};

Scan ScanContent(const fs::path& content) {
  Scan scan;
  std::vector<fs::path> documents;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 13 && (name.ends_with(".package.json") || name.ends_with(".scene.json"))) {
      documents.push_back(entry.path());
    }
  }
  std::sort(documents.begin(), documents.end());
  for (const fs::path& document : documents) {
    std::ifstream in(document);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("assets")) continue;
    const std::string relative = document.lexically_relative(content).generic_string();
    for (std::size_t i = 0; i < json["assets"].size(); ++i) {
      const nlohmann::json& asset = json["assets"][i];
      const std::string kind = asset.value("kind", "");
      const char* member = kind == "sprite" ? "image" : kind == "audioClip" ? "file" : nullptr;
      if (member == nullptr) continue;
      if (kind == "sprite") {
        ++scan.sprites;
        if (!asset.contains("image")) {
          scan.bare.push_back(relative + ": $.assets[" + std::to_string(i) + "] (" + asset.value("name", "") + ")");
        }
      }
      if (!asset.contains(member)) continue;
      scan.files.push_back({relative + ": $.assets[" + std::to_string(i) + "]." + member,
                            engine::JoinPackageFolder(relative, asset[member].get<std::string>()), kind == "audioClip",
                            asset.contains("length") ? asset["length"].get<double>() : -1.0});
    }
  }
  return scan;
}

bool IsPng(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(BundledAssetsTest, EveryNamedPictureAndSoundIsThere) {
  engine::SetPackageFileRoots({KIDLEARN_CONTENT_DIR, KIDLEARN_ASSET_DIR});
  const Scan scan = ScanContent(KIDLEARN_CONTENT_DIR);
  int standIns = 0;  // clips whose own length is not their sound's (the loader takes the sound's)
  for (const NamedFile& named : scan.files) {
    const std::string found = engine::FindPackageFile(named.file);
    if (found.empty()) {
      ADD_FAILURE() << named.at << ": " << named.file << " is neither in the content folder nor generated";
    } else if (named.sound) {
      const auto wav = engine::ReadWavInfo(found);
      EXPECT_TRUE(wav.has_value()) << named.at << ": " << found << " is not a WAV file";
      if (wav && named.length >= 0.0 && std::abs(named.length - wav->seconds()) > 0.05) ++standIns;
    } else {
      EXPECT_TRUE(IsPng(found)) << named.at << ": " << found << " is not a PNG file";
    }
  }
  engine::SetPackageFileRoots({});
  std::cout << "bundled content: " << scan.sprites << " sprites, " << scan.files.size()
            << " named picture and sound files; " << standIns
            << " clips give a length of their own that is not their sound's\n";
}

TEST(BundledAssetsTest, EverySpriteNamesAPicture) {
  const Scan scan = ScanContent(KIDLEARN_CONTENT_DIR);
  EXPECT_GT(scan.sprites, 0);
  for (const std::string& sprite : scan.bare) ADD_FAILURE() << sprite << " names no picture";
}

}  // namespace
