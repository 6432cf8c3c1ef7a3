// kidlearn-assets --content DIR --out DIR: makes the pictures and sounds the content names (docs/assets.md).
// Exit 0 when every file with a recipe was made (names without one are listed as warnings: the content check
// fails on them), 1 when a recipe could not be carried out, 2 on bad arguments.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/assets/asset_step.h"

int main(int argc, char** argv) {
  std::string content, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--content") content = argv[i + 1];
    else if (flag == "--out") out = argv[i + 1];
  }
  if (content.empty() || out.empty() || argc != 5) {
    std::cerr << "usage: kidlearn-assets --content DIR --out DIR\n";
    return 2;
  }
  try {
    const assets::StepReport report = assets::RunAssetStep(content, out);
    for (const std::string& line : report.unknown) std::cerr << "assets: warning: " << line << '\n';
    for (const std::string& line : report.failed) std::cerr << "assets: " << line << '\n';
    std::cout << "assets: " << report.written << " written, " << report.unchanged << " unchanged, " << report.removed
              << " removed, " << report.unknown.size() << " without a recipe, " << report.failed.size() << " failed\n";
    // The build's record of a run that made everything it could (removed on failure, so the next build tries again).
    const std::filesystem::path done = std::filesystem::path(out) / ".done";
    if (!report.failed.empty()) {
      std::filesystem::remove(done);
      return 1;
    }
    std::ofstream(done) << "done\n";
    return 0;
  } catch (const std::exception& e) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(out) / ".done", ignored);
    std::cerr << "assets: " << e.what() << '\n';
    return 1;
  }
}
