/*
 * Checks a content folder in passes that build on each other: settings and catalogues, then
 * loading the packages, then the names they use, then the scenes. Reading the catalogues fills the
 * tables by which Load resolves assets of other packages, and the name checks look inside the
 * packages Load has kept, so the passes cannot change places. Problems are printed and counted by
 * Fault, and the count decides the exit code. Nothing resets the tables or the count, so a Checker
 * serves one Run.
 */
#include "tools/content_check/checker.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "account/start/app_settings.h"
#include "engine/assets/package_files.h"
#include "engine/log.h"
#include "engine/settings_reader.h"
#include "engine/type_info.h"
#include "platform/json.h"
#include "tools/content_check/drawn_objects_check.h"
#include "tools/content_check/package_files_check.h"
#include "tools/content_check/text_direction_check.h"

namespace content_check {
namespace {

namespace fs = std::filesystem;

// 4 * 1,048,576 = 4,194,304 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxSettingsBytes = 4u << 20;
const fs::path kStartScene = fs::path("scenes") / "start.scene.json";

// The length test must come first: for a text shorter than the suffix the subtraction would wrap
// round, and compare throws on a start past the end.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The same spelling for a file found by the scan and named by a catalogue, so each package is checked once.
fs::path Canonical(const fs::path& file) {
  // weakly_canonical also accepts a path whose last parts do not exist, so a missing file still
  // gets a usable spelling for its fault. On an error the path stays as it was given.
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(file, ec);
  return ec ? file : canonical;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string NotInLoadOrder(const std::string& dependency, const std::string& key) {
  return Quoted(dependency) + " is not among the catalogue's dependencies of " + Quoted(key) + "; the app refuses it";
}

}  // namespace

// Cuts the folder only from the start of the line: with the prefix "/c/", "/c/settings.json: $:
// ..." prints as "settings.json: $: ...". A line that starts otherwise is printed whole, and both
// kinds count as a fault.
void Checker::Fault(const std::string& line) {
  const bool inFolder = !folderPrefix_.empty() && line.compare(0, folderPrefix_.size(), folderPrefix_) == 0;
  out_ << (inFolder ? line.substr(folderPrefix_.size()) : line) << "\n";
  ++faults_;
}

void Checker::Fault(const std::string& file, const std::string& path, const std::string& what) {
  Fault(file + ": " + path + ": " + what);
}

int Checker::Run(const fs::path& folder, const fs::path& assetDir) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "kidlearn-content: " << folder.string() << " is not a folder\n";
    return 2;
  }
  // Every file is spelled from the canonical folder, and printed relative to it.
  const fs::path root = Canonical(folder);
  // Joining an empty name adds the closing separator; without it the prefix "/data/content" would
  // also match a file in "/data/content2".
  folderPrefix_ = (root / "").string();
  std::vector<fs::path> fileRoots{root};
  if (!assetDir.empty()) fileRoots.push_back(assetDir);
  // Must be set before any package is loaded, because CheckFiles runs inside Load and looks files
  // up in these roots, the content folder first.
  engine::SetPackageFileRoots(std::move(fileRoots));
  CheckSettings(root / "settings.json");
  const fs::path pictureTable = root / "art" / "pictures.json";
  CheckPictureTableTextDirection(pictureTable, [&](const std::string& path, const std::string& what) {
    Fault(pictureTable.string(), path, what);
  });

  std::vector<fs::path> catalogues, packages, scenes;
  // Creating the iterator and each increment report failure through ec instead of throwing. A
  // failed step ends the walk, and the test after the loop turns it into a fault; the files found
  // so far are still checked.
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (name == "catalogue.json") catalogues.push_back(Canonical(it->path()));
    else if (EndsWith(name, ".package.json")) packages.push_back(Canonical(it->path()));
    else if (EndsWith(name, ".scene.json")) scenes.push_back(Canonical(it->path()));
  }
  if (ec) Fault(folder.string() + ": cannot list the folder: " + ec.message());

  const fs::path appCatalogue = root / "catalogue.json";
  if (!fs::is_regular_file(appCatalogue, ec)) {
    Fault(appCatalogue.string(), "$", "missing: the app reads its packages from it");
  }
  // Sorting fixes the order of the faults and decides which catalogue is first to claim a key. All
  // catalogues are read before any package is loaded, since they fill keys_ and ownKeys_ and add
  // to the package list files that the scan may not have picked up by name.
  std::sort(catalogues.begin(), catalogues.end());
  for (const fs::path& file : catalogues) CheckCatalogue(file, Canonical(file) == Canonical(appCatalogue), packages);

  if (!fs::is_regular_file(root / kStartScene, ec)) {
    Fault((root / kStartScene).string(), "$", "missing: the app's first scene (\"Start\")");
  }

  // A package found by the scan and also named by a catalogue is in the list twice. std::unique
  // drops only neighbours that are equal, so the sort has to come first.
  std::sort(packages.begin(), packages.end());
  packages.erase(std::unique(packages.begin(), packages.end()), packages.end());
  std::sort(scenes.begin(), scenes.end());
  for (const fs::path& file : packages) Load(file);
  for (const fs::path& file : packages) {  // once every package is loaded, so that references can look inside
    // Null stands for a package that failed to load; Load has reported it already.
    auto package = loaded_[Canonical(file)];
    if (package == nullptr) continue;
    // A package the app's catalogue does not list has no key of its own, so CheckNames gets null
    // and cannot hold it to a load order.
    auto own = ownKeys_.find(Canonical(file));
    CheckNames(*package, own != ownKeys_.end() ? &own->second : nullptr);
  }
  for (const fs::path& file : scenes) {
    auto scene = LoadScene(file);
    if (scene == nullptr) continue;
    if (scene->objectCount() == 0) Fault(scene->fileName, "$.objects", "no objects: the scene shows nothing");
    CheckNames(*scene, nullptr);
  }

  if (faults_ > 0) {
    out_ << "content check: " << faults_ << " error(s)\n";
    return 1;
  }
  out_ << "content check: " << catalogues.size() << " catalogue(s), " << packages.size() << " package(s), "
       << scenes.size() << " scene(s), no errors (" << engine::TypeRegistry::All().size() << " component types)\n";
  return 0;
}

// Goes from existence to file type, size, reading and parsing, and stops at the first fault, so
// one broken file gives one line. Only a file that parses goes on to the check of its single
// settings, where each warning becomes a fault of its own.
void Checker::CheckSettings(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return Fault(file.string(), "$", "missing: the app reads its settings from it");
  if (!fs::is_regular_file(file, ec)) return Fault(file.string(), "$", "not a regular file");
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxSettingsBytes) return Fault(file.string(), "$", "cannot be read or larger than 4 MiB");
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return Fault(file.string(), "$", "cannot be read");
  std::optional<platform::Json> settings = platform::ParseJsonObject(text);
  if (!settings) return Fault(file.string(), "$", "not a JSON object");  // never the text: it holds secrets
  // Has to exist before the settings are applied: it is not passed to that call, but gathers the
  // warnings raised while it is alive.
  engine::SettingsWarnings warnings;
  account::ApplyAppSettings(*settings);
  for (const auto& warning : warnings.warnings()) {
    Fault(file.string(), engine::SettingsWarnings::JsonPath(warning.key), warning.problem);
  }
}

// Adds the catalogue's local packages to the list and the lookup tables; remote entries are left
// out of both. A catalogue that does not load gives one fault and nothing else. If it is the
// app's, catalogue_ stays empty and CheckNames later passes over every package and scene.
void Checker::CheckCatalogue(const fs::path& file, bool isAppCatalogue, std::vector<fs::path>& packages) {
  std::string error;
  std::optional<engine::Catalogue> catalogue = engine::Catalogue::TryLoadFile(file, error);
  if (!catalogue) return Fault(error);
  const fs::path folder = file.parent_path();
  const auto& entries = catalogue->entries();
  if (isAppCatalogue && entries.empty()) Fault(file.string(), "$.packages", "no packages: the app has no level");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const engine::CatalogueEntry& entry = entries[i];
    if (entry.remote) continue;
    // The location is resolved from the folder of the catalogue that names it, which need not be
    // the content root.
    const fs::path local = Canonical(entry.LocalPath(folder));
    std::error_code ec;
    const std::string at = "$.packages[" + std::to_string(i) + "]";
    if (!fs::is_regular_file(local, ec)) {
      Fault(file.string(), at + ".location", "no file " + Quoted(entry.location));
      continue;
    }
    // The size is what a download of the key counts (the sum over its dependencies): the file's own byte size.
    // scripts/catalogue-sizes writes them after the packages change.
    const std::uintmax_t bytes = fs::file_size(local, ec);
    if (!ec && static_cast<std::uintmax_t>(entry.size) != bytes) {
      Fault(file.string(), at + ".size",
            std::to_string(entry.size) + " bytes, but the file has " + std::to_string(bytes) + " (scripts/catalogue-sizes)");
    }
    // emplace keeps the first file of a key. If one catalogue maps "a" to x and a later one maps
    // "a" to y, the second is a fault and "a" still resolves to x; naming x again is no fault.
    const auto [known, added] = keys_.emplace(entry.key, local);
    if (!added && known->second != local) {
      Fault(file.string(), at + ".key", Quoted(entry.key) + " names another package in another catalogue");
    }
    // A file listed under two keys keeps the first, and is later held to that key's load order.
    if (isAppCatalogue) ownKeys_.emplace(local, entry.key);
    packages.push_back(local);
  }
  if (isAppCatalogue) {
    // Moved only after the loop, because entries refers into the local catalogue.
    catalogue_ = std::move(catalogue);
    catalogueFolder_ = folder;
  }
}

// Parses a package once (dependencies are parsed on demand, before the packages that need them). Assets of other
// packages come only from the package's load order in the app's catalogue, as in the app.
std::shared_ptr<const engine::content::LoadedPackage> Checker::Load(const fs::path& file) {
  const fs::path key = Canonical(file);
  // Tests for the entry, not for a non-null package: a failed load is kept as null, so a second
  // request neither parses the file nor reports its error again.
  auto done = loaded_.find(key);
  if (done != loaded_.end()) return done->second;
  if (!loading_.insert(key).second) return nullptr;  // a cycle; the catalogue check reports it
  auto own = ownKeys_.find(key);
  // Stays empty for a package without a key in the app's catalogue; the lookup below then skips
  // the load order test and accepts any key in keys_.
  std::vector<const engine::CatalogueEntry*> order;
  if (catalogue_ && own != ownKeys_.end()) order = catalogue_->LoadOrder(own->second);
  std::string error;
  // A set, so a dependency refused for several assets gives one fault, reported once the loader
  // has returned.
  std::set<std::string> refused;
  auto package = engine::content::LoadPackageFile(
      file,
      [&](std::string_view packageKey, std::string_view assetName) -> engine::AssetRef<engine::Asset> {
        if (own != ownKeys_.end() &&
            std::none_of(order.begin(), order.end(), [&](const auto* e) { return e->key == packageKey; })) {
          refused.emplace(packageKey);
          return nullptr;  // not in its load order: the app refuses it too
        }
        auto it = keys_.find(std::string(packageKey));
        if (it == keys_.end()) return nullptr;
        // This call re-enters Load, so a dependency is complete and in loaded_ before the package
        // that asked for it.
        auto dependency = Load(it->second);
        return dependency ? dependency->FindAsset(assetName) : nullptr;
      },
      &error);
  // loading_ holds only the files of the current chain of calls. If A needs B and B needs A, the
  // inner Load(A) finds A here and gives null instead of recursing without end.
  loading_.erase(key);
  // own is valid here: refused is filled only when the package has a key in ownKeys_.
  for (const std::string& refusedKey : refused) {
    Fault(file.string(), "$.dependencies", NotInLoadOrder(refusedKey, own->second));
  }
  if (package == nullptr) Fault(error);
  // Can run before the package is stored in loaded_: FindAsset takes the package's own assets from
  // the argument and needs the table only for dependencies, which are loaded by now.
  if (package != nullptr) CheckFiles(*package);
  loaded_[key] = package;
  return package;
}

// Scene files take no assets from packages (as the app registers them).
std::shared_ptr<const engine::content::LoadedPackage> Checker::LoadScene(const fs::path& file) {
  std::string error;
  auto scene = engine::content::LoadPackageFile(
      file, [](std::string_view, std::string_view) { return engine::AssetRef<engine::Asset>(); }, &error);
  if (scene == nullptr) Fault(error);
  if (scene != nullptr) CheckFiles(*scene);
  return scene;
}

// Shared by packages and scenes, and run as soon as each is loaded; the wrapper adds the file name
// to the JSON paths the rules report.
void Checker::CheckFiles(const engine::content::LoadedPackage& package) {
  const auto fault = [&](const std::string& path, const std::string& what) { Fault(package.fileName, path, what); };
  CheckPackageFiles(package, fault);
  CheckDrawnObjects(package, [&](const std::string& name) { return FindAsset(package, name); }, fault);
}

// A component's {"asset": NAME}: this package's table, or "dependencyKey/name" of a package parsed before it.
const engine::Asset* Checker::FindAsset(const engine::content::LoadedPackage& package, const std::string& name) {
  // Splits at the last slash, so "games/cat/face" means asset "face" of key "games/cat". It looks
  // only at packages loaded already and never starts a load; an unknown key or a failed package
  // gives null. The result owns nothing, so use it only while the package holding the asset lives.
  engine::AssetRef<engine::Asset> asset;
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) {
    asset = package.FindAsset(name);
  } else if (auto key = keys_.find(name.substr(0, slash)); key != keys_.end()) {
    auto dependency = loaded_.find(Canonical(key->second));
    if (dependency != loaded_.end() && dependency->second != nullptr) {
      asset = dependency->second->FindAsset(name.substr(slash + 1));
    }
  }
  return asset.get();
}

// Null when the contents cannot be looked into: a remote entry, or a package that was not loaded
// or failed to load. CheckReference then accepts the key without judging what is behind it.
const engine::content::LoadedPackage* Checker::LoadedFor(const engine::CatalogueEntry& entry) {
  if (entry.remote) return nullptr;
  auto it = loaded_.find(Canonical(entry.LocalPath(catalogueFolder_)));
  return it != loaded_.end() ? it->second.get() : nullptr;
}

// A null ownKey, as for scenes, limits the test of dependencies to whether the catalogue has the
// key; with an ownKey they must also be in its load order.
void Checker::CheckNames(const engine::content::LoadedPackage& package, const std::string* ownKey) {
  if (!catalogue_) return;  // its absence or fault is reported already
  std::vector<const engine::CatalogueEntry*> order;
  if (ownKey != nullptr) order = catalogue_->LoadOrder(*ownKey);
  for (std::size_t i = 0; i < package.dependencies.size(); ++i) {
    const std::string& key = package.dependencies[i];
    const std::string at = "$.dependencies[" + std::to_string(i) + "]";
    // Membership is tested first, so a key gets one fault at most. The package's own key is
    // refused as a dependency whether or not the load order lists it.
    if (!catalogue_->Contains(key)) {
      Fault(package.fileName, at, Quoted(key) + " is not in the catalogue");
    } else if (ownKey != nullptr && (key == *ownKey || std::none_of(order.begin(), order.end(), [&](const auto* e) {
                                                          return e->key == key;
                                                        }))) {
      Fault(package.fileName, at, NotInLoadOrder(key, *ownKey));
    }
  }
  for (const engine::content::ContentReferenceUse& use : package.contentReferences) CheckReference(package, use);
}

void Checker::CheckReference(const engine::content::LoadedPackage& package,
                             const engine::content::ContentReferenceUse& use) {
  // The whole key is tried before any split, so a catalogue key that itself contains '#' is taken
  // as a package.
  if (const engine::CatalogueEntry* entry = catalogue_->Find(use.key)) {
    const engine::content::LoadedPackage* target = LoadedFor(*entry);
    if (target != nullptr && target->objectCount() == 0 && target->assets.empty()) {
      Fault(package.fileName, use.path, Quoted(use.key) + " names a package with neither objects nor assets");
    }
    return;
  }
  // "packageKey#assetName": split at the last '#' whose left part is a key.
  for (std::size_t hash = use.key.rfind('#'); hash != std::string::npos && hash > 0;
       hash = use.key.rfind('#', hash - 1)) {
    // For "a#b#c" the first try is key "a#b" with asset "c", then key "a" with asset "b#c". The
    // first key found settles it: a missing asset is then a fault, and shorter keys are not tried.
    // The loop stops at hash 0, where the key would be empty and hash - 1 would wrap.
    const engine::CatalogueEntry* entry = catalogue_->Find(std::string_view(use.key).substr(0, hash));
    if (entry == nullptr) continue;
    const engine::content::LoadedPackage* target = LoadedFor(*entry);
    const std::string asset = use.key.substr(hash + 1);
    if (target != nullptr && target->FindAsset(asset) == nullptr) {
      Fault(package.fileName, use.path, "package " + Quoted(entry->key) + " has no asset " + Quoted(asset));
    }
    return;
  }
  Fault(package.fileName, use.path, Quoted(use.key) + " is not in the catalogue");
}

}  // namespace content_check
