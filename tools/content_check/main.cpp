// kidlearn-content check DIR [--assets TREE]: checks a content folder for what the app needs to start and to open every level it
// can reach (tools/content_check/checker.h), prints every fault as "file: $.json.path: message" and exits 1 when
// there was any, 0 with a summary line otherwise (2 for a usage error or a DIR that is not a folder).
//
// Content names component types; only types linked into this program are known. The libraries that define
// component types are linked whole (all of their object files, so that every type registers) by the build; the
// list is kidlearn_component_libraries in tools/CMakeLists.txt.
#include <iostream>
#include <string>

#include "engine/log.h"
#include "tools/content_check/checker.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << "usage: kidlearn-content check DIR [--assets TREE]\n"
                 "Checks that the content folder DIR holds what the app needs to start and to open every level it\n"
                 "can reach, with the app's own loaders and settings readers (docs/content-format.md, \"Checking\n"
                 "content\"); exit 0 when it holds no error, 1 when it does, 2 for a usage error. Pictures and\n"
                 "sounds are looked for in DIR, then in TREE (default: the build's generated assets/ folder).\n";
    return 0;
  }
  const bool withAssets = argc == 5 && std::string(argv[3]) == "--assets";
  if ((argc != 3 && !withAssets) || std::string(argv[1]) != "check") {
    std::cerr << "usage: kidlearn-content check DIR [--assets TREE]\n";
    return 2;
  }
#ifdef KIDLEARN_ASSET_DIR
  std::string assetDir = KIDLEARN_ASSET_DIR;
#else
  std::string assetDir;
#endif
  if (withAssets) assetDir = argv[4];
  engine::LogCapture quiet;  // loaders and readers report through their results; keep the engine log off the output
  return content_check::Checker(std::cout).Run(argv[2], assetDir);
}
