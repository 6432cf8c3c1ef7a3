#pragma once
// The content check (kidlearn-content check DIR): what the app needs to start and to open every level it can
// reach, checked with the app's own loaders and readers (docs/content-format.md, "Checking content"):
//
// - settings.json: there, readable, a JSON object, and every setting the app reads present and of its kind (the
//   same warnings the app logs at start, engine/settings_reader.h);
// - catalogue.json: there, valid, with at least one package; local locations exist; keys name one package;
// - scenes/start.scene.json (the app's first scene) there; every scene and package loads with the strict loader,
//   scenes as the app registers them (no assets from packages), packages with assets from their catalogue load
//   order only; a scene has objects;
// - every key the content names: a package's `dependencies` must be catalogue keys of its own load order (a
//   scene's: catalogue keys), and every content reference ({"key": ...}: levels, parts, screens) must name a
//   catalogue package ("key") or an asset of one ("key#asset"), and a package that has something to give;
// - every picture and sound file a package or scene names is there (in DIR or the generated tree) and readable
//   (package_files_check.h);
// - what the objects draw: UI graphics under a canvas, particles given a size and colour, sprites drawn at their
//   pictures' shape (drawn_objects_check.h).
//
// Each fault is one line "file: $.json.path: what is wrong" on `out`, the file relative to the content folder
// (however the folder was named: relative, absolute, through a link).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/catalogue.h"
#include "engine/assets/sprite.h"
#include "engine/content/package.h"

namespace content_check {

class Checker {
 public:
  explicit Checker(std::ostream& out) : out_(out) {}
  // 0: no faults; 1: faults (each printed); 2: `root` is not a folder. Package files are looked for in `root`,
  // then in `assetDir` (the generated pictures and sounds; none when empty).
  int Run(const std::filesystem::path& root, const std::filesystem::path& assetDir = {});

 private:
  void Fault(const std::string& file, const std::string& path, const std::string& what);
  void Fault(const std::string& line);
  void CheckSettings(const std::filesystem::path& file);
  void CheckCatalogue(const std::filesystem::path& file, bool isAppCatalogue,
                      std::vector<std::filesystem::path>& packages);
  std::shared_ptr<const engine::content::LoadedPackage> Load(const std::filesystem::path& file);
  std::shared_ptr<const engine::content::LoadedPackage> LoadScene(const std::filesystem::path& file);
  void CheckFiles(const engine::content::LoadedPackage& package);
  const engine::Asset* FindAsset(const engine::content::LoadedPackage& package, const std::string& name);
  void CheckNames(const engine::content::LoadedPackage& package, const std::string* ownKey);
  void CheckReference(const engine::content::LoadedPackage& package, const engine::content::ContentReferenceUse& use);
  const engine::content::LoadedPackage* LoadedFor(const engine::CatalogueEntry& entry);

  std::ostream& out_;
  int faults_ = 0;
  std::string folderPrefix_;  // the canonical content folder with a closing '/', left out of every printed file
  std::optional<engine::Catalogue> catalogue_;   // the app's catalogue (DIR/catalogue.json), when it loaded
  std::filesystem::path catalogueFolder_;
  std::map<std::string, std::filesystem::path> keys_;   // every local key of every catalogue -> its file
  std::map<std::filesystem::path, std::string> ownKeys_;  // a package file -> its key in the app's catalogue
  std::map<std::filesystem::path, std::shared_ptr<const engine::content::LoadedPackage>> loaded_;
  std::set<std::filesystem::path> loading_;
};

}  // namespace content_check
