#pragma once
// The path the window and the audio player open for a loaded asset's file name (a sprite's image, a clip's sound):
// found in the app's package-file roots (the content folder, then the generated pictures and sounds;
// engine/assets/package_files.h) when they are set, else under `root` (a backend made on one folder alone).

#include <string>

namespace backend {

// "" when the roots are set and none has the file.
std::string OpenPathOf(const std::string& root, const std::string& file);

}  // namespace backend
