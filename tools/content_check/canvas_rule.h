#pragma once
// A UI graphic (Image, Text: every component type deriving from Graphic) is drawn only by a canvas on its object
// or above it. One in a package's or scene's objects with no Canvas there is drawn nowhere: a fault at the
// component's JSON path. Templates ("prefabs") are passed over: code builds them under a parent of its choosing.

#include <functional>
#include <string>

#include "tools/content_check/object_trees.h"

namespace content_check {

void CheckGraphicsHaveCanvas(const TreeObject& object,
                             const std::function<void(const std::string& path, const std::string& what)>& fault);

}  // namespace content_check
