/*
 * Turns the asset tables of the content's packages and scenes into one list of files to generate.
 * CollectJobs finds the documents and sorts them, CollectFrom reads each table and hands its
 * pictures and voices to Add, and Add merges requests for the same output path into one job. Only
 * when all requests are merged are the pictures cut down to the size limit.
 */
#include "tools/assets/asset_jobs.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace assets {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The key of "art/<key>.png" or "voices/<key>.wav"; "" when the name is not of that form.
std::string KeyOf(const std::string& name, const std::string& folder, const std::string& extension) {
  // A name must be longer than folder and extension together, so "art/.png" has no key, while
  // "art/cat.png" gives "cat".
  if (name.size() <= folder.size() + extension.size() || name.compare(0, folder.size(), folder) != 0 ||
      !EndsWith(name, extension)) {
    return "";
  }
  std::string key = name.substr(folder.size(), name.size() - folder.size() - extension.size());
  // Neither '.' nor '/' may occur in a key, so a name in a subfolder is not accepted.
  const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || (c >= 'A' && c <= 'F') || c == '_';
  });
  return plain ? key : "";
}

// A sprite's side in pixels; the content check reports a size that is no number.
int Pixels(const nlohmann::json& value) {
  if (!value.is_number()) return 0;
  // Clamped before the cast, so a huge number cannot overflow int; 0.2 becomes 1. That leaves 0 to
  // mean "not a number".
  return static_cast<int>(std::clamp(std::ceil(value.get<double>()), 1.0, 1.0e5));
}

// A picture larger than kLargestSide on a side is made smaller keeping its aspect ratio (a backdrop of 1600 x 900
// is made at 1024 x 576 and drawn scaled up, not squeezed).
void KeepWithinLargestSide(Job& job) {
  const int larger = std::max(job.width, job.height);
  if (larger <= kLargestSide) return;
  const double scale = static_cast<double>(kLargestSide) / larger;
  // 2020 x 910 becomes 1024 x 461. The lower bound of 1 keeps a very thin picture from rounding to
  // nothing.
  job.width = std::max(1, static_cast<int>(std::lround(job.width * scale)));
  job.height = std::max(1, static_cast<int>(std::lround(job.height * scale)));
}

// The first request keeps its key and namedAt; later ones only raise the size, side by side: 200 x
// 100 and 100 x 300 make 200 x 300.
void Add(std::map<std::string, Job>& jobs, const std::string& folder, const std::string& name, Job job) {
  const std::string file = folder.empty() ? name : folder + "/" + name;
  auto [it, added] = jobs.emplace(file, job);
  if (!added) {
    it->second.width = std::max(it->second.width, job.width);
    it->second.height = std::max(it->second.height, job.height);
  }
}

void CollectFrom(const fs::path& file, const std::string& folder, std::map<std::string, Job>& jobs) {
  std::ifstream in(file, std::ios::binary);
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  // A file that cannot be opened or parsed ends here too, since parsing without exceptions gives a
  // discarded value.
  if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array()) return;
  const nlohmann::json& table = document["assets"];
  for (std::size_t i = 0; i < table.size(); ++i) {
    const nlohmann::json& asset = table[i];
    if (!asset.is_object() || !asset.contains("kind") || !asset["kind"].is_string()) continue;
    const std::string kind = asset["kind"];
    const std::string at = file.generic_string() + ": $.assets[" + std::to_string(i) + "].";
    const auto member = [&](const char* name) {
      return asset.contains(name) && asset[name].is_string() ? asset[name].get<std::string>() : std::string();
    };
    if (kind == "sprite" || kind == "material") {
      const std::string name = member(kind == "sprite" ? "image" : "texture");
      const std::string key = KeyOf(name, "art/", ".png");
      if (key.empty()) continue;
      // A material keeps this fixed square size; only a sprite brings its own.
      Job job{JobKind::Picture, key, kTextureSide, kTextureSide, at + (kind == "sprite" ? "image" : "texture")};
      if (kind == "sprite") {
        job.width = asset.contains("width") ? Pixels(asset["width"]) : 0;
        job.height = asset.contains("height") ? Pixels(asset["height"]) : 0;
        if (job.width == 0 || job.height == 0) continue;  // the content check reports the bad size
      }
      Add(jobs, folder, name, job);
    } else if (kind == "audioClip") {
      const std::string name = member("file");
      const std::string key = KeyOf(name, "voices/", ".wav");
      if (!key.empty()) Add(jobs, folder, name, Job{JobKind::Voice, key, 0, 0, at + "file"});
    }
  }
}

}  // namespace

std::map<std::string, Job> CollectJobs(const fs::path& content) {
  std::vector<fs::path> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(content, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // Only the top-level "art" folder is skipped; an "art" folder deeper in the tree is still
    // searched.
    if (it->is_directory() && it.depth() == 0 && it->path().filename() == "art") {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && (EndsWith(it->path().filename().string(), ".package.json") ||
                                         EndsWith(it->path().filename().string(), ".scene.json"))) {
      files.push_back(it->path());
    }
  }
  // Directory order is unspecified; sorting fixes which document counts as the first to name a
  // file.
  std::sort(files.begin(), files.end());
  std::map<std::string, Job> jobs;
  for (const fs::path& file : files) {
    const std::string folder = file.parent_path().lexically_relative(content).generic_string();
    CollectFrom(file, folder == "." ? "" : folder, jobs);
  }
  // Shrinking has to wait for the merge. Requests of 2048 x 1024 and 512 x 1024 merge to 2048 x
  // 1024 and end as 1024 x 512; shrunk first, they would merge to a square.
  for (auto& [name, job] : jobs) {
    if (job.kind == JobKind::Picture) KeepWithinLargestSide(job);
  }
  return jobs;
}

}  // namespace assets
