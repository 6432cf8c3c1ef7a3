#pragma once
// The asset step (docs/assets.md): every `art/<key>.png` picture and `voices/<key>.wav` sound that the content's
// sprites, materials and clips name, made from the recipe tables content/art/pictures.json and voices.json into
// the generated tree, each at its package's folder. A file whose recipe did not change since the last run is kept.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace assets {

struct StepReport {
  int written = 0;
  int unchanged = 0;
  int removed = 0;
  std::vector<std::string> unknown;  // "file: $.path: ..." for each name without a recipe (the file is not made)
  std::vector<std::string> failed;   // files whose recipe could not be carried out, with the reason
};

// Reads every JSON file under `content` (its art/ folder aside) and brings `out` up to date.
StepReport RunAssetStep(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace assets
