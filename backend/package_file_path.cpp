/*
 * Looks in the package roots when any are set; otherwise an absolute name or an empty root leaves
 * the name unchanged.
 */
#include "backend/package_file_path.h"

#include <filesystem>

#include "engine/assets/package_files.h"

namespace backend {

std::string OpenPathOf(const std::string& root, const std::string& file) {
  if (!engine::PackageFileRoots().empty()) return engine::FindPackageFile(file);
  if (root.empty() || std::filesystem::path(file).is_absolute()) return file;
  return root + "/" + file;
}

}  // namespace backend
