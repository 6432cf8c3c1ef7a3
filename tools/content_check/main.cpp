// kidlearn-content check DIR: loads every scene (*.scene.json), package (*.package.json and every local catalogue
// location) and catalogue (catalogue.json) under DIR with the same strict loaders the app uses, checks that
// local catalogue locations exist, prints every error as "file: $.json.path: message" and exits 1 when there was
// any, 0 with a summary line otherwise (2 for a usage error).
//
// Content names component types; only types linked into this program are known. The libraries that define
// component types are listed once, in kComponentLibraries below, and each must be linked whole (all of its
// object files, so that every type registers) into this program by the build.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/catalogue.h"
#include "engine/content/package.h"
#include "engine/log.h"
#include "engine/type_info.h"

namespace {

namespace fs = std::filesystem;

// The libraries with component types (link each whole: see the build). Extend this list and the link line together.
constexpr const char* kComponentLibraries[] = {"engine", "levels", "net", "analytics", "gamekit", "account", "games_tracing", "games_numbers", "games_letters"};

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The same spelling for a file found by the scan and named by a catalogue, so each package is checked once.
fs::path Canonical(const fs::path& file) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(file, ec);
  return ec ? file : canonical;
}

class Checker {
 public:
  int Run(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
      std::cerr << "kidlearn-content: " << root.string() << " is not a folder\n";
      return 2;
    }
    std::vector<fs::path> catalogues, packages, scenes;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      if (name == "catalogue.json") catalogues.push_back(it->path());
      else if (EndsWith(name, ".package.json")) packages.push_back(Canonical(it->path()));
      else if (EndsWith(name, ".scene.json")) scenes.push_back(it->path());
    }
    if (ec) Error(root.string() + ": cannot list the folder: " + ec.message());
    std::sort(catalogues.begin(), catalogues.end());
    for (const fs::path& file : catalogues) CheckCatalogue(file, packages);
    std::sort(packages.begin(), packages.end());
    packages.erase(std::unique(packages.begin(), packages.end()), packages.end());
    std::sort(scenes.begin(), scenes.end());
    for (const fs::path& file : packages) Load(file);
    for (const fs::path& file : scenes) Load(file);

    if (errors_ > 0) {
      std::cout << "content check: " << errors_ << " error(s)\n";
      return 1;
    }
    std::cout << "content check: " << catalogues.size() << " catalogue(s), " << packages.size() << " package(s), "
              << scenes.size() << " scene(s), no errors (component types from:";
    for (const char* library : kComponentLibraries) std::cout << ' ' << library;
    std::cout << ", " << engine::TypeRegistry::All().size() << " types)\n";
    return 0;
  }

 private:
  void Error(const std::string& line) {
    std::cout << line << "\n";
    ++errors_;
  }

  void CheckCatalogue(const fs::path& file, std::vector<fs::path>& packages) {
    std::string error;
    std::optional<engine::Catalogue> catalogue = engine::Catalogue::TryLoadFile(file, error);
    if (!catalogue) {
      Error(error);
      return;
    }
    const fs::path folder = file.parent_path();
    const auto& entries = catalogue->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const engine::CatalogueEntry& entry = entries[i];
      if (entry.remote) continue;
      const fs::path local = fs::weakly_canonical(entry.LocalPath(folder));
      std::error_code ec;
      if (!fs::is_regular_file(local, ec)) {
        Error(file.string() + ": $.packages[" + std::to_string(i) + "].location: no file '" + entry.location + "'");
        continue;
      }
      const auto [known, added] = keys_.emplace(entry.key, local);
      if (!added && known->second != local) {
        Error(file.string() + ": $.packages[" + std::to_string(i) + "].key: '" + entry.key +
              "' names another package in another catalogue");
      }
      packages.push_back(local);
    }
  }

  // Parses a package once (dependencies are parsed on demand, before the packages that need them).
  std::shared_ptr<const engine::content::LoadedPackage> Load(const fs::path& file) {
    const fs::path key = fs::weakly_canonical(file);
    auto done = loaded_.find(key);
    if (done != loaded_.end()) return done->second;
    if (!loading_.insert(key).second) return nullptr;  // a cycle; the catalogue check reports it
    std::string error;
    auto package = engine::content::LoadPackageFile(
        file,
        [this](std::string_view packageKey, std::string_view assetName) -> engine::AssetRef<engine::Asset> {
          auto it = keys_.find(std::string(packageKey));
          if (it == keys_.end()) return nullptr;
          auto dependency = Load(it->second);
          return dependency ? dependency->FindAsset(assetName) : nullptr;
        },
        &error);
    loading_.erase(key);
    if (package == nullptr) Error(error);
    loaded_[key] = package;
    return package;
  }

  int errors_ = 0;
  std::map<std::string, fs::path> keys_;
  std::map<fs::path, std::shared_ptr<const engine::content::LoadedPackage>> loaded_;
  std::set<fs::path> loading_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << "usage: kidlearn-content check DIR\n"
                 "Checks the content folder DIR with the app's own loaders (docs/content-format.md); exit 0 when it\n"
                 "holds no error, 1 when it does, 2 for a usage error.\n";
    return 0;
  }
  if (argc != 3 || std::string(argv[1]) != "check") {
    std::cerr << "usage: kidlearn-content check DIR\n";
    return 2;
  }
  engine::LogCapture quiet;  // loaders report through their results; keep the engine log off the output
  return Checker().Run(argv[2]);
}
