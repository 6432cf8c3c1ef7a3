#pragma once
// The files a package or scene names (a sprite's `image`, a material's `texture`, a clip's `file`): each must be
// found in the package-file roots (engine/assets/package_files.h: the content folder, then the generated tree)
// and be readable as what it is: a PNG or JPEG picture, a WAV or Ogg sound.

#include <functional>
#include <string>

#include "engine/content/package.h"

namespace content_check {

// Calls `fault(jsonPath, what)` for each such file that is missing or unreadable, e.g.
// ("$.assets[3].image", "'art/cat.png' is in neither the content folder nor the generated tree").
void CheckPackageFiles(const engine::content::LoadedPackage& package,
                       const std::function<void(const std::string& path, const std::string& what)>& fault);

}  // namespace content_check
