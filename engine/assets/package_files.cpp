/*
 * Joins the file names of a loaded asset to its package's folder, then looks such names up on disk
 * through one process-wide list of roots. The roots are searched in list order and the first that
 * has the file wins, so they must be set before a lookup depends on them. Audio clips also go
 * through the lookup while being placed, to take their length from the sound itself.
 */
#include "engine/assets/package_files.h"

#include "engine/assets/audio_clip.h"
#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/assets/wav_info.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path>& Roots() {
  static std::vector<fs::path> roots;
  return roots;
}

bool IsFile(const fs::path& path) {
  // The error_code overload makes a missing or unreadable path count as "no file" instead of
  // throwing.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// `file` relative to `root` when it lies inside it, else empty.
fs::path Inside(const fs::path& file, const fs::path& root) {
  // Compares the path text alone, without touching the disk, so links are not followed.
  const fs::path relative = file.lexically_normal().lexically_relative(root.lexically_normal());
  if (relative.empty() || *relative.begin() == "..") return {};
  return relative;
}

}  // namespace

void SetPackageFileRoots(std::vector<fs::path> roots) { Roots() = std::move(roots); }

const std::vector<fs::path>& PackageFileRoots() { return Roots(); }

std::string FindPackageFile(std::string_view file) {
  const fs::path name(file);
  if (name.empty()) return "";
  const std::vector<fs::path>& roots = Roots();
  fs::path relative = name;
  // Turns a name inside one root into a place to try under all of them: with roots /content and
  // /gen, "/content/a/b.png" becomes "a/b.png", and /gen/a/b.png is tried if /content lacks it.
  for (const fs::path& root : roots) {
    std::error_code error;
    const fs::path inside = Inside(fs::absolute(name, error), fs::absolute(root, error));
    if (!inside.empty()) {
      relative = inside;
      break;
    }
  }
  if (relative.is_absolute() || roots.empty()) return IsFile(name) ? name.string() : "";
  for (const fs::path& root : roots) {
    const fs::path candidate = root / relative;
    if (IsFile(candidate)) return candidate.string();
  }
  return "";
}

std::string JoinPackageFolder(std::string_view packageFile, std::string_view name) {
  const fs::path folder = fs::path(packageFile).parent_path();
  if (folder.empty() || name.empty()) return std::string(name);
  return (folder / fs::path(name)).generic_string();
}

// Call once per loaded asset: a second call would put the folder in front again
// ("levels/levels/art/cat.png").
void PlacePackageFiles(Asset& asset, std::string_view packageFile) {
  if (auto* sprite = dynamic_cast<Sprite*>(&asset)) {
    sprite->image = JoinPackageFolder(packageFile, sprite->image);
  } else if (auto* material = dynamic_cast<Material*>(&asset)) {
    material->texture = JoinPackageFolder(packageFile, material->texture);
  } else if (auto* clip = dynamic_cast<AudioClip*>(&asset)) {
    if (clip->file.empty()) return;
    clip->file = JoinPackageFolder(packageFile, clip->file);
    if (const std::optional<WavInfo> wav = ReadWavInfo(FindPackageFile(clip->file))) {
      clip->length = static_cast<float>(wav->seconds());
      clip->channels = wav->channels;
      clip->frequency = wav->frequency;
    }
  }
}

}  // namespace engine
