#pragma once
// Where the files a package names (a sprite's image, a clip's sound, a material's texture) are found
// (docs/assets.md, "How the program finds a file").
//
// A package names its files relative to its own folder; the package loader joins the two (PlacePackageFiles), so
// a loaded asset holds the file's place relative to the content folder (a package the content system reads by
// its catalogue location) or inside it (a package or scene read by its path). FindPackageFile looks that place up
// in each root in turn: the content folder first, then the generated trees (the build's pictures and sounds).
// With no roots set a name is looked for as it stands (relative to the working folder).
//
// The roots are process-wide settings, made once at start-up (the app's --content and --assets) before any
// package is loaded.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;

void SetPackageFileRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& PackageFileRoots();

// The path to open for a joined package file name, or "" when no root has it. A name inside a root (an absolute
// path, or one relative to the working folder) is looked for at the same place under every root.
std::string FindPackageFile(std::string_view file);

// `name` joined to the folder of the package file `packageFile` ("levels/a.package.json" + "art/cat.png" ->
// "levels/art/cat.png"); `name` as it is for a package without a folder.
std::string JoinPackageFolder(std::string_view packageFile, std::string_view name);

// Joins a loaded asset's file names to its package's folder. A clip whose sound file is found and readable takes
// its length, channels and frequency from the file; otherwise it keeps those of its JSON.
void PlacePackageFiles(Asset& asset, std::string_view packageFile);

}  // namespace engine
