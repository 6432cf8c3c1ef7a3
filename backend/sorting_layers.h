#pragma once
// The project-wide order of sorting layers: renderers on a layer earlier in the list draw below those on a later
// one; within a layer, sortingOrder decides. A layer name that is not in the list draws with "Default".

#include <string_view>

namespace backend {

// "Background", "Default", "Letter 1" .. "Letter 6", "Foreground".
int SortingLayerRank(std::string_view layerName);

}  // namespace backend
