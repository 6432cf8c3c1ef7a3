/*
 * Reads a package's asset table from its JSON, finds the file each sprite, material or audio clip
 * names, and tests that its content fits the kind. Formats are told by content, not by file
 * extension, and pictures are not decoded.
 */
#include "tools/content_check/package_files_check.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/package_files.h"
#include "engine/assets/wav_info.h"

namespace content_check {

namespace {

// A file shorter than asked gives a shorter string, and one that cannot be opened an empty one, so
// the comparisons below simply fail.
std::string Head(const std::string& file, std::size_t bytes) {
  std::ifstream in(file, std::ios::binary);
  std::string head(bytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(bytes));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// PNG is matched on its full 8-byte signature, JPEG on its first 3 bytes.
bool IsPicture(const std::string& file) {
  const std::string head = Head(file, 8);
  return head == "\x89PNG\r\n\x1a\n" || head.compare(0, 3, "\xFF\xD8\xFF") == 0;
}

bool IsSound(const std::string& file) {
  return engine::ReadWavInfo(file).has_value() || Head(file, 4) == "OggS";
}

}  // namespace

void CheckPackageFiles(const engine::content::LoadedPackage& package,
                       const std::function<void(const std::string& path, const std::string& what)>& fault) {
  std::ifstream in(package.fileName, std::ios::binary);
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array()) return;
  const nlohmann::json& assets = document["assets"];
  for (std::size_t i = 0; i < assets.size(); ++i) {
    const nlohmann::json& asset = assets[i];
    const std::string kind = asset.value("kind", "");
    // The kind decides which member holds the file name; other kinds give null and are skipped, as
    // is an asset without that member or with one that is no string.
    const char* member = kind == "sprite" ? "image" : kind == "material" ? "texture" : kind == "audioClip" ? "file" : nullptr;
    if (member == nullptr || !asset.contains(member) || !asset[member].is_string()) continue;
    const std::string name = asset[member];
    const std::string path = "$.assets[" + std::to_string(i) + "]." + member;
    const std::string file = engine::FindPackageFile(engine::JoinPackageFolder(package.fileName, name));
    if (file.empty()) {
      fault(path, "'" + name + "' is in neither the content folder nor the generated tree");
    } else if (kind == "audioClip" ? !IsSound(file) : !IsPicture(file)) {
      fault(path, "'" + name + "' cannot be read as " + (kind == "audioClip" ? "a WAV or Ogg sound" : "a PNG or JPEG picture"));
    }
  }
}

}  // namespace content_check
