#pragma once
// What the content asks the asset step for: each generated file once, with the largest size any sprite naming it
// asks for and the first place that names it.

#include <filesystem>
#include <map>
#include <string>

namespace assets {

enum class JobKind { Picture, Voice };

struct Job {
  JobKind kind = JobKind::Picture;
  std::string key;
  int width = 0;   // pixels (pictures)
  int height = 0;
  std::string namedAt;  // "file: $.assets[3].image"
};

// Generated files by their path under the tree (the package's folder joined with the name), e.g.
// "levels/letters/art/cat.png", from every *.package.json and *.scene.json file. Files that are not JSON objects
// with an asset table are passed over (the content check reports them).
std::map<std::string, Job> CollectJobs(const std::filesystem::path& content);

// The largest side a picture is made at; a larger sprite is drawn from it scaled, its aspect ratio kept.
inline constexpr int kLargestSide = 1024;
// The side of a material's texture.
inline constexpr int kTextureSide = 256;

}  // namespace assets
