#pragma once
// The bundled content folder (the repository's content/) as the build configured it, the same folder the app
// reads by default: tests that read checked-in content find it wherever the build folder is.

#include <filesystem>

namespace testsupport {

inline std::filesystem::path ContentDir() { return KIDLEARN_CONTENT_DIR; }

}  // namespace testsupport
