#pragma once
// A particle system whose `main.startSize` and `main.startColor` are both left at the engine's defaults (1 unit,
// opaque white) draws its particles as large white squares: a fault at the component's JSON path. Content gives
// every effect the size and colour it is meant to have.

#include <functional>
#include <string>

#include "tools/content_check/object_trees.h"

namespace content_check {

void CheckParticleLooks(const TreeObject& object,
                        const std::function<void(const std::string& path, const std::string& what)>& fault);

}  // namespace content_check
