/*
 * Turns each request into a Job and moves it forward once per frame from a platform-pump hook
 * until it has an outcome. Advance resolves keys, reads or fetches packages and marks the job
 * ready or failed; Deliver then publishes the outcome through Finish, which fills in the operation
 * and runs its callbacks. The start-up job comes first, as the others need its catalogue and cache
 * folder. Jobs share the loaded-package table and the fetch table, so two jobs wanting one package
 * cause one load and one fetch. Shared pointers to a loaded package count its users and decide
 * what can be unloaded.
 */
#include "engine/content/content_system.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <set>
#include <utility>

#include "engine/application.h"
#include "engine/content/content_system_instance.h"
#include "engine/content/content_system_internal.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Stops at the largest value instead of overflowing, which is undefined for signed integers: with
// b = 10 and a five below the maximum, the result is the maximum. The test subtracts b from the
// maximum so that it cannot overflow itself.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
  return a + b;
}

// A cache folder setting must stay inside the data folder.
bool IsSafeRelativeFolder(const std::filesystem::path& folder) {
  // The root name is tested separately because on Windows "C:cache" counts as relative and still
  // names a drive.
  if (folder.empty() || folder.is_absolute() || folder.has_root_name()) return false;
  for (const auto& part : folder) {
    // Any such part is refused, even in "a/../b", which would end up inside the folder after
    // normalising.
    if (part == ".." || part == ".") return false;
  }
  return true;
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

// The hook captures this, so it has to be removed before the object goes away.
ContentSystem::ContentSystem(World& world) : world_(world), backend_(MakeDefaultPackageBackend()) {
  hook_ = world_.AddHook(FramePhase::PlatformPump, [this] { Pump(); });
}

ContentSystem::~ContentSystem() {
  world_.RemoveHook(hook_);
  if (client_) {
    // The client may come from the settings and outlive this object, while each fetch callback
    // captures this; aborting the requests keeps a late answer from calling into a destroyed
    // system.
    for (auto& [key, fetch] : fetches_) client_->Abort(fetch->request);
  }
  fetches_.clear();
}

bool ContentSystem::Configure(ContentSettings settings) {
  if (started_) {
    Debug::LogWarning("ContentSystem: settings can only change before the first operation");
    return false;
  }
  settings_ = std::move(settings);
  // A null client in the settings is allowed: Http() then makes one from httpOptions at the first
  // fetch.
  client_ = settings_.httpClient;
  ownClient_.reset();
  return true;
}

bool ContentSystem::SetPackageBackend(std::unique_ptr<PackageBackend> backend) {
  // A null backend is refused too, so the current one stays in place.
  if (started_ || !backend) {
    Debug::LogWarning("ContentSystem: the package loader can only change before the first operation");
    return false;
  }
  backend_ = std::move(backend);
  return true;
}

// Lists catalogue entries only; scripted keys are left out, although IsKnownKey accepts them.
std::vector<std::string> ContentSystem::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(catalogue_.entries().size());
  for (const CatalogueEntry& entry : catalogue_.entries()) keys.push_back(entry.key);
  return keys;
}

// Only a client made here is driven by Pump(); one given in the settings has to be pumped
// elsewhere for its answers to arrive.
platform::HttpClient* ContentSystem::Http() {
  if (!client_) {
    ownClient_ = std::make_shared<platform::HttpClient>(settings_.httpOptions);
    client_ = ownClient_;
  }
  return client_.get();
}

// ---- making operations -------------------------------------------------------------------------------------

void ContentSystem::EnsureStarted() {
  if (started_) return;
  // Set before AddJob and locks the settings from here on. The first operation of another kind
  // also comes through here, so callers need not call InitializeAsync themselves.
  started_ = true;
  initOp_ = std::make_shared<ContentOperation<bool>>();
  AddJob(initOp_, ContentOperationKind::Initialize, "");
}

ContentSystem::Job& ContentSystem::AddJob(const std::shared_ptr<ContentOperationBase>& op, ContentOperationKind kind,
                                          std::string key) {
  // Runs before the id is taken, so the start-up job gets a lower id than the operation that
  // triggered it.
  if (kind != ContentOperationKind::Initialize) EnsureStarted();
  auto job = std::make_unique<Job>();
  job->id = nextId_++;
  job->kind = kind;
  job->key = std::move(key);
  job->op = op;
  // The pump a job was made in decides when it may move. Made after pump 7, it stores 7 and is
  // advanced in pump 8; made by a callback during pump 8, it stores 8 and waits for pump 9.
  job->createdAtPump = pumpSerial_;
  op->id_ = job->id;
  op->kind_ = kind;
  op->key_ = job->key;
  // The Job lives on the heap, so this reference stays good when the owning pointer moves into the
  // table. It ends when Finish or Release takes the job out.
  Job& ref = *job;
  jobs_.emplace(ref.id, std::move(job));
  return ref;
}

ContentHandle<bool> ContentSystem::InitializeAsync() {
  EnsureStarted();
  return initOp_;
}

ContentHandle<GameObject*> ContentSystem::InstantiateAsync(const ContentReference& reference, Vector3 position,
                                                           Quaternion rotation, Transform* parent) {
  auto op = std::make_shared<ContentOperation<GameObject*>>();
  Job& job = AddJob(op, ContentOperationKind::Instantiate, reference.RuntimeKey());
  job.placement.position = position;
  job.placement.rotation = rotation;
  job.parent = Ref<Transform>(parent);
  // Kept apart from the Ref, which reads as empty once its target is destroyed. FinishInstantiate
  // needs to tell "no parent asked for" from "the parent is gone".
  job.hasParent = parent != nullptr;
  return op;
}

// The job handles assets only as Asset. The caller's match tests for the wanted type, and store
// later puts the chosen asset into the typed operation.
void ContentSystem::StartAssetLoad(const std::shared_ptr<ContentOperationBase>& op, const ContentReference& reference,
                                   AssetMatch match, AssetStore store) {
  Job& job = AddJob(op, ContentOperationKind::LoadAsset, reference.RuntimeKey());
  job.match = match;
  job.store = std::move(store);
}

ContentHandle<std::int64_t> ContentSystem::GetDownloadSizeAsync(const ContentReference& reference) {
  auto op = std::make_shared<ContentOperation<std::int64_t>>();
  AddJob(op, ContentOperationKind::DownloadSize, reference.RuntimeKey());
  return op;
}

ContentHandle<bool> ContentSystem::DownloadDependenciesAsync(const ContentReference& reference) {
  auto op = std::make_shared<ContentOperation<bool>>();
  AddJob(op, ContentOperationKind::DownloadDependencies, reference.RuntimeKey());
  return op;
}

ContentSystem::Job* ContentSystem::FindJob(ContentOperationId id) {
  auto it = jobs_.find(id);
  return it == jobs_.end() ? nullptr : it->second.get();
}

// ---- the pump ----------------------------------------------------------------------------------------------

void ContentSystem::Pump() {
  ++pumpSerial_;
  if (ownClient_) ownClient_->Pump();  // fetch answers land here, before the jobs look at the cache
  SweepDestroyedInstances();
  if (initOp_ && !initDelivered_) {
    if (Job* init = FindJob(initOp_->id()); init != nullptr && !init->ready && init->createdAtPump < pumpSerial_) {
      Advance(*init);
    }
    Deliver();  // the start-up first, so the jobs below see the catalogue in this same pump
  }
  // The ids are collected before anything advances, because advancing runs backend code and a
  // change to the job table would upset the loop over it.
  std::vector<ContentOperationId> due;
  for (const auto& [id, job] : jobs_) {
    if (!job->ready && job->createdAtPump < pumpSerial_) due.push_back(id);
  }
  for (ContentOperationId id : due) {
    // Looked up again, since a job may be gone or already settled when its turn comes.
    if (Job* job = FindJob(id); job != nullptr && !job->ready) Advance(*job);
  }
  Deliver();
}

bool ContentSystem::IsKnownKey(std::string_view key) const {
  return scripted_.find(key) != scripted_.end() || catalogue_.Contains(key);
}

// One step of one job. It may leave the job neither ready nor failed, in which case the next pump
// calls it again, so the steps below must bear being repeated.
void ContentSystem::Advance(Job& job) {
  if (job.kind == ContentOperationKind::Initialize) {
    AdvanceInitialization(job);
    return;
  }
  // Tested ahead of the start-up state, so a malformed key fails even while the start-up is held
  // back or after it has failed.
  if (!ContentReference(job.key).RuntimeKeyIsValid()) {
    FailJob(job, "invalid key " + Quoted(job.key));
    return;
  }
  if (!initDelivered_) return;  // waits for the start-up (also when a script holds it)
  if (!initSucceeded_) {
    FailJob(job, "the content system did not start: " + initError_);
    return;
  }
  switch (job.kind) {
    case ContentOperationKind::Instantiate:
    case ContentOperationKind::LoadAsset: AdvancePackageJob(job); break;
    case ContentOperationKind::DownloadSize: AdvanceDownloadSize(job); break;
    case ContentOperationKind::DownloadDependencies: AdvanceDownload(job); break;
    case ContentOperationKind::Initialize: break;
  }
}

void ContentSystem::AdvanceInitialization(Job& job) {
  // Goes back to true only at the very end, so each early return leaves the system failed and
  // later jobs report initError_.
  initSucceeded_ = false;
  // Without a catalogue file this step is skipped and the catalogue stays as it is.
  if (!settings_.catalogueFile.empty()) {
    std::string error;
    std::optional<Catalogue> loaded = Catalogue::TryLoadFile(settings_.catalogueFile, error);
    if (!loaded) {
      initError_ = "cannot load the catalogue: " + error;
      FailJob(job, initError_);
      return;
    }
    catalogue_ = std::move(*loaded);
  }
  // Local packages default to the folder of the catalogue: "data/catalogue.json" gives "data".
  localFolder_ = settings_.localContentFolder.empty() ? settings_.catalogueFile.parent_path()
                                                      : settings_.localContentFolder;
  if (!IsSafeRelativeFolder(settings_.cacheFolder)) {
    initError_ = "the cache folder setting must be a relative folder without '..'";
    FailJob(job, initError_);
    return;
  }
  cache_ = ContentCache(std::filesystem::path(Application::persistentDataPath()) / settings_.cacheFolder);
  std::string cacheError;
  if (!cache_.Prepare(cacheError)) {
    // Local packages still work; remote fetches will fail when they try to store what they fetched.
    Debug::LogWarning("ContentSystem: " + cacheError);
  }
  initSucceeded_ = true;
  MarkReady(job);
}

void ContentSystem::AdvancePackageJob(Job& job) {
  // The key is split only on the first step. A job waiting for a fetch comes back here each pump
  // with packageKey already set.
  if (job.packageKey.empty()) {
    if (job.kind == ContentOperationKind::Instantiate) {
      if (!IsKnownKey(job.key)) {
        FailJob(job, "unknown key " + Quoted(job.key));
        return;
      }
      job.packageKey = job.key;
    } else {
      // "package#asset": the last '#' whose left part is a known key; else the whole key names the package.
      for (std::size_t hash = job.key.rfind('#'); hash != std::string::npos && hash > 0;
           hash = job.key.rfind('#', hash - 1)) {
        // For "a#b#c" the candidates are "a#b" with asset "c", then "a" with asset "b#c". A known
        // left part wins even if the whole key is known as well. A leading '#' has nothing to its
        // left, so the loop stops there, which also keeps hash - 1 from wrapping.
        if (IsKnownKey(std::string_view(job.key).substr(0, hash))) {
          job.packageKey = job.key.substr(0, hash);
          job.assetName = job.key.substr(hash + 1);
          if (job.assetName.empty()) {
            FailJob(job, "empty asset name in " + Quoted(job.key));
            return;
          }
          break;
        }
      }
      if (job.packageKey.empty()) {
        if (!IsKnownKey(job.key)) {
          FailJob(job, "unknown key " + Quoted(job.key));
          return;
        }
        job.packageKey = job.key;
      }
    }
  }
  // False means either that a fetch is under way or that the job has failed; in both cases there
  // is nothing more to do in this pump.
  if (!EnsureLoaded(job, job.packageKey)) return;
  auto it = loaded_.find(job.packageKey);
  // Holding the package from here on keeps UnloadUnusedAssets from dropping it between this step
  // and the delivery.
  job.package = it->second;
  if (job.kind == ContentOperationKind::LoadAsset) {
    std::vector<AssetRef<Asset>> assets = job.package->package->Assets();
    AssetRef<Asset> found;
    if (!job.assetName.empty()) {
      // Assets of different types may share a name, so a mismatch does not end the search. The
      // flag lets the error say whether the name is missing or only has the wrong type.
      bool nameSeen = false;
      for (const AssetRef<Asset>& asset : assets) {
        if (!asset || asset->name != job.assetName) continue;
        nameSeen = true;
        if (job.match(*asset)) {
          found = asset;
          break;
        }
      }
      if (!found) {
        FailJob(job, nameSeen ? "asset " + Quoted(job.assetName) + " of package " + Quoted(job.packageKey) +
                                    " is not of the asked type"
                              : "package " + Quoted(job.packageKey) + " has no asset " + Quoted(job.assetName));
        return;
      }
    } else {
      // Without a name, the type alone has to pick the asset, so exactly one may match. With two
      // matches the job fails and reports 2 rather than taking the first.
      int matches = 0;
      for (const AssetRef<Asset>& asset : assets) {
        if (asset && job.match(*asset)) {
          if (matches == 0) found = asset;
          ++matches;
        }
      }
      if (matches != 1) {
        FailJob(job, "package " + Quoted(job.packageKey) + " has " + std::to_string(matches) +
                         " assets of the asked type; name one as 'key#asset'");
        return;
      }
    }
    job.asset = std::move(found);
  }
  MarkReady(job);
}

// Returns true once the package and what it depends on are in loaded_. On false the job has either
// failed or waits for a fetch; calling again next pump carries on, as packages already in the
// table are skipped.
bool ContentSystem::EnsureLoaded(Job& job, const std::string& key) {
  if (loaded_.find(key) != loaded_.end()) return true;
  if (auto scripted = scripted_.find(key); scripted != scripted_.end()) {
    auto package = std::make_shared<LoadedPackage>();
    package->key = key;
    package->package = scripted->second->package;
    // Loading a scripted package counts as having downloaded it, so a later size query answers 0.
    scripted->second->cached = true;
    loaded_.emplace(key, std::move(package));
    return true;
  }
  const std::vector<const CatalogueEntry*> order = catalogue_.LoadOrder(key);
  if (order.empty()) {
    FailJob(job, "unknown key " + Quoted(key));
    return false;
  }
  std::size_t done = 0;
  for (const CatalogueEntry* entry : order) {
    // Packages loaded by an earlier step or by another job count towards the progress without
    // being read again.
    if (loaded_.find(entry->key) != loaded_.end()) {
      ++done;
      continue;
    }
    std::filesystem::path file;
    if (entry->remote) {
      if (!cache_.Has(*entry)) {
        // The result needs no check: started or failed, the job stops here for this pump. Packages
        // are fetched one after another on this path, whereas AdvanceDownload asks for all missing
        // ones at once.
        StartFetch(job, *entry);
        // With two of four packages loaded this gives 0.5. Nothing holds those two for the waiting
        // job, so an unload in between may drop them, and the next step then loads them again.
        job.op->progress_ = static_cast<float>(done) / static_cast<float>(order.size());
        return false;
      }
      file = cache_.PathFor(*entry);
    } else {
      file = entry->LocalPath(localFolder_);
    }
    std::string text;
    std::string error;
    if (!ReadContentFile(file, settings_.maxPackageBytes, text, error)) {
      FailJob(job, "cannot read package " + Quoted(entry->key) + ": " + error);
      return false;
    }
    // Lookups reach only the packages this one may depend on (its load order), which are loaded by now.
    std::set<std::string, std::less<>> reachable;
    for (const CatalogueEntry* before : catalogue_.LoadOrder(entry->key)) {
      if (before != entry) reachable.insert(before->key);
    }
    // Captures the set of this loop round by reference, so the backend may call the lookup only
    // while Parse runs and must not keep it.
    PackageAssetLookup lookup = [this, &reachable](std::string_view packageKey,
                                                   std::string_view assetName) -> AssetRef<Asset> {
      if (reachable.find(packageKey) == reachable.end()) return nullptr;
      auto it = loaded_.find(packageKey);
      if (it == loaded_.end()) return nullptr;
      for (const AssetRef<Asset>& asset : it->second->package->Assets()) {
        if (asset && asset->name == assetName) return asset;
      }
      return nullptr;
    };
    // A remote location is a web address that may hold an access token, so the parser is given the
    // key as the name instead.
    const std::string fileName = entry->remote ? entry->key : entry->location;
    std::shared_ptr<const ContentPackage> parsed;
    // An exception from the backend is treated like a null result, so one bad package fails its
    // job and not the whole pump.
    try {
      parsed = backend_->Parse(text, fileName, lookup, &error);
    } catch (const std::exception& e) {
      parsed = nullptr;
      error = e.what();
    } catch (...) {
      parsed = nullptr;
      error = "unknown exception";
    }
    if (parsed) {
      for (const std::string& dependency : parsed->DependencyKeys()) {
        if (reachable.find(dependency) == reachable.end()) {
          parsed = nullptr;
          error = "it needs " + Quoted(dependency) + ", which the catalogue does not list among its dependencies";
          break;
        }
      }
    }
    if (!parsed) {
      if (entry->remote) cache_.Remove(*entry);  // a broken copy is fetched again next time
      FailJob(job, "package " + Quoted(entry->key) + " does not load: " + error);
      return false;
    }
    auto package = std::make_shared<LoadedPackage>();
    package->key = entry->key;
    package->package = std::move(parsed);
    // Each package holds its direct dependencies, which keeps them in use for as long as it is
    // loaded. UnloadUnusedAssets relies on these links.
    for (const std::string& dependency : entry->dependencies) {
      if (auto it = loaded_.find(dependency); it != loaded_.end()) package->dependencies.push_back(it->second);
    }
    loaded_.emplace(entry->key, std::move(package));
    ++done;
    job.op->progress_ = static_cast<float>(done) / static_cast<float>(order.size());
  }
  return true;
}

// Goes by what the cache holds, not by loaded_, and covers the package itself as well as its
// dependencies.
std::vector<const CatalogueEntry*> ContentSystem::MissingRemotePackages(const std::string& key) const {
  std::vector<const CatalogueEntry*> missing;
  for (const CatalogueEntry* entry : catalogue_.LoadOrder(key)) {
    if (entry->remote && !cache_.Has(*entry)) missing.push_back(entry);
  }
  return missing;
}

void ContentSystem::AdvanceDownloadSize(Job& job) {
  if (auto scripted = scripted_.find(job.key); scripted != scripted_.end()) {
    // A negative scripted size is reported as 0.
    job.bytes = scripted->second->cached ? 0 : std::max<std::int64_t>(0, scripted->second->downloadBytes);
    MarkReady(job);
    return;
  }
  if (!catalogue_.Contains(job.key)) {
    FailJob(job, "unknown key " + Quoted(job.key));
    return;
  }
  std::int64_t bytes = 0;
  // With missing packages of 300 and 200 bytes and a third one cached, the answer is 500. Local
  // packages add nothing.
  for (const CatalogueEntry* entry : MissingRemotePackages(job.key)) bytes = SaturatingAdd(bytes, entry->size);
  job.bytes = bytes;
  MarkReady(job);
}

void ContentSystem::AdvanceDownload(Job& job) {
  if (auto scripted = scripted_.find(job.key); scripted != scripted_.end()) {
    scripted->second->cached = true;
    MarkReady(job);
    return;
  }
  // The list and the total are fixed on the first step, so the progress is measured against the
  // same amount in every later pump.
  if (!job.downloadStarted) {
    if (!catalogue_.Contains(job.key)) {
      FailJob(job, "unknown key " + Quoted(job.key));
      return;
    }
    job.downloadStarted = true;
    job.toFetch = MissingRemotePackages(job.key);
    job.totalBytes = 0;
    for (const CatalogueEntry* entry : job.toFetch) job.totalBytes = SaturatingAdd(job.totalBytes, entry->size);
  }
  std::int64_t arrivedBytes = 0;
  std::size_t arrived = 0;
  for (const CatalogueEntry* entry : job.toFetch) {
    if (cache_.Has(*entry)) {
      arrivedBytes = SaturatingAdd(arrivedBytes, entry->size);
      ++arrived;
    } else if (!StartFetch(job, *entry)) {
      return;  // failed
    }
  }
  // An empty list passes at once, as 0 equals 0, which also means the division by the list size
  // below never sees zero.
  if (arrived == job.toFetch.size()) {
    MarkReady(job);
    return;
  }
  // With 300 of 400 bytes here the progress is 0.75. If the catalogue gives no sizes, the share of
  // packages is used instead. Only whole packages count, so the value moves in steps.
  job.op->progress_ = job.totalBytes > 0
                          ? static_cast<float>(static_cast<double>(arrivedBytes) / static_cast<double>(job.totalBytes))
                          : static_cast<float>(arrived) / static_cast<float>(job.toFetch.size());
}

// ---- fetching ----------------------------------------------------------------------------------------------

bool ContentSystem::StartFetch(Job& job, const CatalogueEntry& entry) {
  if (auto it = fetches_.find(entry.key); it != fetches_.end()) {
    std::vector<ContentOperationId>& waiters = it->second->waiters;
    // A waiting job comes through here every pump, so it is added only once.
    if (std::find(waiters.begin(), waiters.end(), job.id) == waiters.end()) waiters.push_back(job.id);
    return true;
  }
  if (cache_.folder().empty()) {
    FailJob(job, "cannot fetch package " + Quoted(entry.key) + ": no cache folder");
    return false;
  }
  auto fetch = std::make_unique<Fetch>();
  fetch->entry = entry;
  fetch->waiters.push_back(job.id);
  Fetch& ref = *fetch;
  fetches_.emplace(entry.key, std::move(fetch));
  platform::HttpRequest request = platform::HttpRequest::Get(entry.location);
  request.timeoutSeconds = settings_.fetchTimeoutSeconds;
  // The callback carries the key rather than a pointer to the fetch record, and OnFetched looks
  // the record up again.
  ref.request = Http()->Send(std::move(request), [this, key = entry.key](const platform::HttpResponse& response) {
    OnFetched(key, response);
  });
  return true;
}

void ContentSystem::OnFetched(const std::string& key, const platform::HttpResponse& response) {
  auto it = fetches_.find(key);
  if (it == fetches_.end()) return;
  // Taken out of the table before the outcome is known, so after a failure the next job that wants
  // this key starts a new request instead of joining a finished one.
  std::unique_ptr<Fetch> fetch = std::move(it->second);
  fetches_.erase(it);
  // The package's address is not logged: it may carry an access token in its query.
  std::string error;
  if (response.transportError) {
    error = "transport error: " + response.errorText;
  } else if (response.httpError || response.status < 200 || response.status >= 300) {
    // Redirects are not followed, so a 3xx is a failure too: its body is not the package.
    error = "the server answered HTTP " + std::to_string(response.status);
  } else if (response.body.size() > settings_.maxPackageBytes) {
    error = "larger than " + std::to_string(settings_.maxPackageBytes) + " bytes";
  } else {
    // Write reports its own failure through error, so a full or missing cache folder fails the
    // waiting jobs just as a network error does.
    cache_.Write(fetch->entry, response.body, error);
  }
  if (error.empty()) return;  // the waiting jobs find the file at their next step
  Debug::LogWarning("ContentSystem: fetching package " + Quoted(key) + " failed: " + error);
  for (ContentOperationId id : fetch->waiters) {
    // Waiters released in the meantime are no longer in the job table and are passed over.
    if (Job* job = FindJob(id); job != nullptr && !job->ready) {
      FailJob(*job, "cannot fetch package " + Quoted(key) + ": " + error);
    }
  }
}

// ---- completing --------------------------------------------------------------------------------------------

void ContentSystem::Enqueue(Job& job) {
  // The queued flag keeps a job from being delivered twice. A job held back stays ready but out of
  // the queue until this is called again with the hold lifted.
  if (job.queued || !job.ready || (holdAll_ && !job.released)) return;
  job.queued = true;
  deliveries_.push_back(job.id);
}

// Settles the job only. The operation itself still reads as not done until Deliver reaches it.
void ContentSystem::MarkReady(Job& job) {
  job.ready = true;
  job.succeeded = true;
  job.readySerial = nextReadySerial_++;
  Enqueue(job);
}

// Failures take the same queue as successes, so they too complete inside the pump. Callers have to
// return after this, since the job is settled.
void ContentSystem::FailJob(Job& job, std::string reason) {
  job.ready = true;
  job.succeeded = false;
  job.error = std::move(reason);
  job.readySerial = nextReadySerial_++;
  Enqueue(job);
}

void ContentSystem::Deliver() {
  // The count is taken up front, so deliveries queued by callbacks during the loop wait for the
  // next call.
  const std::size_t count = deliveries_.size();
  std::vector<ContentOperationId> notYet;
  for (std::size_t i = 0; i < count && !deliveries_.empty(); ++i) {
    const ContentOperationId id = deliveries_.front();
    deliveries_.pop_front();
    Job* job = FindJob(id);
    // Release removes a job but leaves its id in this queue.
    if (job == nullptr) continue;
    if (job->createdAtPump >= pumpSerial_) {  // made during this pump: never completes in it
      notYet.push_back(id);
      continue;
    }
    Finish(*job);
  }
  // Put back at the front in their old order, ahead of anything queued since.
  deliveries_.insert(deliveries_.begin(), notYet.begin(), notYet.end());
}

void ContentSystem::Finish(Job& ready) {
  // Out of the table before any callback runs, so code in a callback cannot find or release a job
  // that is being finished. The local pointer keeps the job, and through it the operation, alive
  // until the end.
  auto node = jobs_.extract(ready.id);
  std::unique_ptr<Job> job = std::move(node.mapped());
  ContentOperationBase& op = *job->op;
  // Set on failure as well: waiting jobs may then go on and fail with the start-up's error instead
  // of waiting for ever.
  if (job->kind == ContentOperationKind::Initialize) initDelivered_ = true;
  if (job->succeeded) {
    // The casts below depend on each kind being created with one result type, as the functions
    // that make the operations do.
    switch (job->kind) {
      case ContentOperationKind::Instantiate: FinishInstantiate(*job); break;
      case ContentOperationKind::LoadAsset:
        job->store(job->asset);
        // The handle now keeps the package in use, until Release or until the last copy of the
        // handle is gone.
        op.packageUse_ = job->package;
        break;
      case ContentOperationKind::DownloadSize:
        static_cast<ContentOperation<std::int64_t>&>(op).result_ = job->bytes;
        break;
      case ContentOperationKind::Initialize:
      case ContentOperationKind::DownloadDependencies:
        static_cast<ContentOperation<bool>&>(op).result_ = true;
        break;
    }
  }
  // Read a second time because FinishInstantiate can turn a success into a failure.
  if (job->succeeded) {
    op.status_ = AsyncOperationStatus::Succeeded;
  } else {
    op.status_ = AsyncOperationStatus::Failed;
    op.error_ = job->error;
    Debug::LogWarning(std::string("ContentSystem: ") + ContentOperationKindName(job->kind) +
                      (job->key.empty() ? std::string() : " " + Quoted(job->key)) + " failed: " + job->error);
  }
  op.progress_ = 1.0f;
  // Comes last, so callbacks see the final status, result and progress, and one added from inside
  // a callback runs at once.
  op.RunCompletedCallbacks();
}

void ContentSystem::FinishInstantiate(Job& job) {
  if (job.hasParent && !job.parent) {
    job.succeeded = false;
    job.error = "the parent was destroyed before the instance arrived";
    return;
  }
  PackagePlacement placement = job.placement;
  placement.parent = job.parent.Get();
  GameObject* root = nullptr;
  std::string error;
  World* previous = World::Current();
  // The instance has to be built in this system's world, whichever world was current. The former
  // one is put back afterwards; if there was none, this world stays current.
  world_.MakeCurrent();
  try {
    root = job.package->package->Instantiate(placement, &error);
  } catch (const std::exception& e) {
    root = nullptr;
    error = e.what();
  } catch (...) {
    root = nullptr;
    error = "unknown exception";
  }
  if (previous != nullptr && previous != &world_) previous->MakeCurrent();
  // A root can come back already destroyed, for example by code that ran while it was being built;
  // that counts as a failure.
  if (root == nullptr || root->IsDestroyed()) {
    job.succeeded = false;
    job.error = "cannot instantiate package " + Quoted(job.packageKey) + (error.empty() ? "" : ": " + error);
    return;
  }
  root->AddComponent<ContentInstance>();
  // This record holds the package for as long as the instance exists, even if the caller drops the
  // handle.
  instances_[root->GetInstanceID()] = InstanceRecord{Ref<GameObject>(root), job.package};
  static_cast<ContentOperation<GameObject*>&>(*job.op).result_ = Ref<GameObject>(root);
}

// ---- releasing ---------------------------------------------------------------------------------------------

void ContentSystem::SweepDestroyedInstances() {
  // A Ref reads as empty once its object is destroyed. Erasing the record also gives up the
  // instance's hold on its package.
  std::erase_if(instances_, [](const auto& item) { return !item.second.root; });
}

// Drops the record without destroying anything. Both ids have to match, so a record that belongs
// to another object under the same instance id is left alone.
void ContentSystem::ForgetInstance(const GameObject& root) {
  auto it = instances_.find(root.GetInstanceID());
  if (it != instances_.end() && it->second.root.id() == root.objectId()) instances_.erase(it);
}

// False for null, for an object this system did not create and for one already released.
bool ContentSystem::ReleaseInstance(GameObject* instance) {
  if (instance == nullptr) return false;
  auto it = instances_.find(instance->GetInstanceID());
  if (it == instances_.end() || it->second.root.id() != instance->objectId()) return false;
  // Erased before Destroy, so a second release of the same object finds no record.
  instances_.erase(it);
  Object::Destroy(instance);
  return true;
}

void ContentSystem::Release(const std::shared_ptr<ContentOperationBase>& handle) {
  if (!handle) return;
  if (!handle->isDone()) {
    Job* job = FindJob(handle->id());
    // Ids are unique only within one system, so a handle from another system could carry the same
    // number; comparing the operation itself rules that out.
    if (job == nullptr || job->op != handle) return;  // not one of this system's
    if (job->kind == ContentOperationKind::Initialize) return;  // everything else waits for it
    jobs_.erase(job->id);
    // The operation fails at once, outside the pump, and its callbacks are dropped without
    // running. A fetch already under way carries on, and its file still lands in the cache for
    // later use.
    handle->status_ = AsyncOperationStatus::Failed;
    handle->error_ = "released before it completed";
    handle->progress_ = 1.0f;
    handle->DropCallbacks();
    return;
  }
  switch (handle->kind()) {
    case ContentOperationKind::Instantiate:
      // After a failure, or once the object is destroyed, Result() is null and this does nothing.
      ReleaseInstance(static_cast<ContentOperation<GameObject*>&>(*handle).Result());
      break;
    case ContentOperationKind::LoadAsset:
      handle->packageUse_.reset();
      // The handle's own reference to the asset goes too, so keeping the handle no longer keeps
      // the asset.
      handle->ClearResult();
      break;
    default: break;
  }
}

int ContentSystem::UnloadUnusedAssets() {
  // Records of destroyed instances would otherwise still count as users of their packages.
  SweepDestroyedInstances();
  int dropped = 0;
  bool changed = true;
  // Dropping a package frees its dependencies, which this pass may already have gone by. If a
  // level holds a texture package that comes first in the table, the first pass drops the level,
  // the second drops the textures, a third finds nothing, and the result is 2.
  while (changed) {
    changed = false;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
      if (it->second.use_count() == 1) {  // only this table holds it
        it = loaded_.erase(it);
        ++dropped;
        changed = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

}  // namespace engine
