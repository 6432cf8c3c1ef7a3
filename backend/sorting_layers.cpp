/*
 * Ranks a layer by its position in a fixed list, found by an exact, case-sensitive scan.
 */
#include "backend/sorting_layers.h"

#include <array>

namespace backend {

namespace {

constexpr std::array<std::string_view, 9> kSortingLayers = {
    "Background", "Default", "Letter 1", "Letter 2", "Letter 3", "Letter 4", "Letter 5", "Letter 6", "Foreground"};
// Must stay the index of "Default" in kSortingLayers if entries move.
constexpr int kDefaultRank = 1;

}  // namespace

int SortingLayerRank(std::string_view layerName) {
  for (std::size_t i = 0; i < kSortingLayers.size(); ++i) {
    if (kSortingLayers[i] == layerName) return static_cast<int>(i);
  }
  return kDefaultRank;
}

}  // namespace backend
