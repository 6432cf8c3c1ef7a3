#pragma once
// The colour-the-picture game's packages, one per term that plays it: the words term's (the letters' index table,
// seven picture groups), the sums term's and the shapes term's (the numbers' table; five and two groups). Each
// holds the part with the entry and play components, three pencils, the hint hand, the praise object and five
// picture templates per group. docs/shapes.md describes the content.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace colour_picture_package {

using Json = nlohmann::ordered_json;

struct TermPackage {
  std::string file;  // under content/levels/shapes/
  Json document;
};

// Every package the writer makes, in a fixed order.
std::vector<TermPackage> ColourPicturePackages();

}  // namespace colour_picture_package
