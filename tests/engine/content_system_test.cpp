// The content system over a temporary folder: when operations complete, what fails and why, dependencies first,
// packages cached in memory, asset references, instance release (by call, by destroy, from OnDestroy), unloading,
// and the scripted mode (hold, reorder, fail, never complete, scripted packages).
//
// The packages here go through a small fake loader (FakeBackend) that records every parse, so the tests can tell
// a cached package from a parsed one. Its format: {"name": root name, "children": [names], "dependencies": [keys],
// "components": [registered type names], "assets": [asset table entries], "uses": [{"package", "asset"}]}.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/content/content_system.h"
#include "engine/content/content_system_instance.h"
#include "engine/content/scripted_content_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using engine::AsyncOperationStatus;
using engine::ContentHandle;
using engine::ContentReference;
using engine::GameObject;

// Length of one simulated frame in seconds. The worlds here are stepped by this fixed amount, so
// the tests count frames and do not depend on how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// ---- the fake package loader ---------------------------------------------------------------------------------

struct ParseLog {
  // Gets an entry for each Parse call, before the text is checked, so failed parses are listed
  // too. The names compare equal to a catalogue entry's location, such as "packages/shared.json".
  std::vector<std::string> files;  // in parse order
};

// Filled by FakeBackend::Parse and handed out as a pointer to const, so one parsed package can
// serve many Instantiate calls. Each call reads the fields and builds new objects.
class FakePackage final : public engine::ContentPackage {
 public:
  std::string rootName = "Package";
  std::vector<std::string> children;
  std::vector<std::string> components;
  // The keys the package file itself declares. They are separate from the dependency list in the
  // catalogue, so a test can make the two disagree, as the "undeclared" package does.
  std::vector<std::string> dependencies;
  std::vector<engine::AssetRef<engine::Asset>> assets;
  // Parse adds an entry only after the lookup has found the asset, so none of these is empty.
  std::vector<engine::AssetRef<engine::Asset>> used;  // resolved from other packages

  std::vector<std::string> DependencyKeys() const override { return dependencies; }
  std::vector<engine::AssetRef<engine::Asset>> Assets() const override { return assets; }
  // Builds the whole object first, then poses it, then attaches the parent. The pose is set while
  // the root still has no parent, so the parent plays no part in how it is read. The error string
  // is left alone because this fake has no way to fail here.
  GameObject* Instantiate(const engine::PackagePlacement& placement, std::string*) const override {
    GameObject* root = GameObject::Create(rootName);
    for (const std::string& child : children) GameObject::Create(child)->transform().SetParent(&root->transform(), false);
    // The self-releasing package uses this to put ReleasesItselfOnDestroy on its root, since a
    // JSON file can refer to a component only by name.
    for (const std::string& type : components) root->AddComponent(type);
    root->transform().SetPositionAndRotation(placement.position, placement.rotation);
    if (placement.parent != nullptr) root->transform().SetParent(placement.parent, true);
    return root;
  }
};

class FakeBackend final : public engine::PackageBackend {
 public:
  // The content system takes the backend over through a unique_ptr, so the log is shared: the
  // fixture keeps its own pointer and can read it at any time.
  explicit FakeBackend(std::shared_ptr<ParseLog> log) : log_(std::move(log)) {}

  // Reports failure by returning null with a reason in error. On success the caller gets a
  // complete package whose used assets have been resolved, so lookup has to be able to answer
  // during this call.
  std::shared_ptr<const engine::ContentPackage> Parse(std::string_view text, const std::string& fileName,
                                                      const engine::PackageAssetLookup& lookup,
                                                      std::string* error) override {
    log_->files.push_back(fileName);
    // The false turns off the library's exceptions for malformed text. A cut-off file such as
    // broken.json gives a discarded value instead, which the next check turns into an ordinary
    // failure.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      *error = "not a JSON object";
      return nullptr;
    }
    auto package = std::make_shared<FakePackage>();
    package->rootName = json.value("name", "Package");
    package->children = json.value("children", std::vector<std::string>{});
    package->components = json.value("components", std::vector<std::string>{});
    package->dependencies = json.value("dependencies", std::vector<std::string>{});
    // The asset table goes through the engine's own asset loader. An exception thrown for a bad
    // entry is turned into the error string here, so it reaches the operation as a reason.
    try {
      for (const nlohmann::json& asset : json.value("assets", nlohmann::json::array())) {
        package->assets.push_back(engine::LoadAsset(engine::content::JsonNode(asset, fileName)));
      }
    } catch (const std::exception& e) {
      *error = e.what();
      return nullptr;
    }
    // Assets of other packages are reached only through lookup, so the content system decides what
    // a package may see. For "sneaky" the catalogue lists no dependency on shared, the lookup
    // comes back empty, and the error reads "unresolved asset shared#tap" even though that clip
    // exists on disk.
    for (const nlohmann::json& use : json.value("uses", nlohmann::json::array())) {
      const std::string from = use.value("package", "");
      const std::string name = use.value("asset", "");
      engine::AssetRef<engine::Asset> asset = lookup(from, name);
      if (!asset) {
        *error = "unresolved asset " + from + "#" + name;
        return nullptr;
      }
      package->used.push_back(asset);
    }
    return package;
  }

 private:
  std::shared_ptr<ParseLog> log_;
};

// Calls ReleaseInstance on its own object from OnDestroy, as a level's clean-up component does.
class ReleasesItselfOnDestroy : public engine::Component {
  ENGINE_COMPONENT(ReleasesItselfOnDestroy, engine::Component)

 public:
  // The counters are static because the object is gone by the time a test reads them. That also
  // makes them outlive a single test, so the fixture's constructor sets them back to zero.
  static inline int calls = 0;
  static inline int released = 0;

 protected:
  void OnDestroy() override {
    ++calls;
    // Counts only the calls that returned true. Comparing it with calls shows whether the system
    // still knew the instance while it was being destroyed.
    if (world().GetService<engine::ContentSystem>().ReleaseInstance(&gameObject())) ++released;
  }
};

// Waits for an operation in a routine and notes the frame it resumed in.
class Waiter : public engine::Behaviour {
  ENGINE_COMPONENT(Waiter, engine::Behaviour)

 public:
  // Stays at -1 until the routine resumes, which no real frame number can match.
  int resumedInFrame = -1;
  // Takes the handle by value so that the coroutine holds its own copy while it is suspended. A
  // reference could outlive the caller's variable.
  engine::Routine Wait(ContentHandle<GameObject*> op) {
    co_await op;
    resumedInFrame = engine::Time::frameCount();
  }
};

// ---- fixture -------------------------------------------------------------------------------------------------

class ContentSystemTest : public ::testing::Test {
 protected:
  // Writes a small content tree and configures the system of world_, but does not start it. Tests
  // call Start for that, or leave it out to watch the start-up itself.
  ContentSystemTest() {
    // A writable array is needed because mkdtemp replaces the X characters in place. The result is
    // a new folder for each test, so tests running side by side do not share files.
    char pattern[] = "/tmp/content-system-test-XXXXXX";
    root_ = mkdtemp(pattern);
    // Puts the persistent data path under the temporary folder too, so a cache folder made there
    // is removed together with the rest.
    engine::Application::SetPersistentDataPath((root_ / "data").string());
    WriteFile("packages/shared.json",
              R"({"name": "Shared", "assets": [{"kind": "audioClip", "name": "tap", "length": 0.4}]})");
    WriteFile("packages/level.json",
              R"({"name": "Level", "children": ["Part"], "dependencies": ["shared"],
                  "uses": [{"package": "shared", "asset": "tap"}]})");
    WriteFile("packages/part.json", R"({"name": "PartRoot", "dependencies": ["shared"]})");
    // One clip and one sprite, so asking for an AudioClip without an asset name has a single
    // answer. The clip is called "tap" like the one in shared, which is fine because a reference
    // also names the package.
    WriteFile("packages/sounds.json",
              R"({"name": "Sounds", "assets": [
                   {"kind": "audioClip", "name": "tap", "length": 0.4},
                   {"kind": "sprite", "name": "hand", "width": 4, "height": 4}]})");
    WriteFile("packages/two.json",
              R"({"name": "Two", "assets": [{"kind": "audioClip", "name": "a", "length": 1},
                                            {"kind": "audioClip", "name": "b", "length": 2}]})");
    WriteFile("packages/hash.json",
              R"({"name": "Hash", "assets": [{"kind": "audioClip", "name": "only", "length": 3}]})");
    // Cut off on purpose, so that the parse fails while the file itself can be read.
    WriteFile("packages/broken.json", R"({"name": )");
    WriteFile("packages/self-releasing.json", R"({"name": "SelfReleasing", "components": ["ReleasesItselfOnDestroy"]})");
    WriteFile("packages/sneaky.json", R"({"name": "Sneaky", "uses": [{"package": "shared", "asset": "tap"}]})");
    WriteFile("packages/undeclared.json", R"({"name": "Undeclared", "dependencies": ["shared"]})");
    // Twelve entries, with "shared" first and "undeclared" last, which the start-up test checks.
    // "missing" points to a file that is not written. "needsBroken" reuses part.json but depends
    // on "broken", so only its dependency can be at fault. "undeclared" leaves out the dependency
    // its file declares. Adding or moving an entry means updating the start-up test.
    WriteFile("catalogue.json", R"({"packages": [
      {"key": "shared", "location": "packages/shared.json", "size": 100},
      {"key": "level", "location": "packages/level.json", "size": 200, "dependencies": ["shared"]},
      {"key": "part", "location": "packages/part.json", "size": 50, "dependencies": ["shared"]},
      {"key": "sounds", "location": "packages/sounds.json", "size": 10},
      {"key": "two", "location": "packages/two.json", "size": 10},
      {"key": "odd#key", "location": "packages/hash.json", "size": 10},
      {"key": "missing", "location": "packages/missing.json", "size": 10},
      {"key": "broken", "location": "packages/broken.json", "size": 10},
      {"key": "needsBroken", "location": "packages/part.json", "size": 10, "dependencies": ["broken"]},
      {"key": "self-releasing", "location": "packages/self-releasing.json", "size": 10},
      {"key": "sneaky", "location": "packages/sneaky.json", "size": 10},
      {"key": "undeclared", "location": "packages/undeclared.json", "size": 10}]})");
    engine::ContentSettings settings;
    settings.catalogueFile = root_ / "content" / "catalogue.json";
    // Settings and backend must be in place before the first operation, because that operation
    // starts the system and Configure is refused from then on.
    content().Configure(settings);
    content().SetPackageBackend(std::make_unique<FakeBackend>(parses_));
    ReleasesItselfOnDestroy::calls = 0;
    ReleasesItselfOnDestroy::released = 0;
  }
  // The error_code overload keeps remove_all from throwing out of a destructor when something
  // cannot be deleted.
  ~ContentSystemTest() override {
    engine::Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The path is taken relative to the content folder, the one that holds the catalogue. The stream
  // is a temporary, so the file is flushed and closed at the end of the statement, before the
  // system can read it.
  void WriteFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = root_ / "content" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  engine::ContentSystem& content() { return world_.GetService<engine::ContentSystem>(); }
  void Step(int frames = 1) { world_.StepFrames(frames, kFrame); }
  // Starts the system and lets the start-up complete.
  void Start() {
    auto init = content().InitializeAsync();
    Step();
    // A failed ASSERT returns from Start only, not from the test that called it. The test then
    // goes on, and its own checks fail after this message.
    ASSERT_EQ(init->Status(), AsyncOperationStatus::Succeeded) << init->error();
  }
  // Compares whole names, so the argument must be written as in the catalogue, for example
  // "packages/part.json".
  int ParseCount(const std::string& file) const {
    return static_cast<int>(std::count(parses_->files.begin(), parses_->files.end(), file));
  }

  // Declared first and therefore destroyed last, so the capture is still there while world_ is
  // torn down.
  engine::LogCapture log_;
  std::filesystem::path root_;
  std::shared_ptr<ParseLog> parses_ = std::make_shared<ParseLog>();
  // Declared after the log and the parse list, so it is destroyed before them.
  engine::World world_;
};

// ---- timing --------------------------------------------------------------------------------------------------

TEST_F(ContentSystemTest, StartUpCompletesOnALaterFrameAndListsTheCatalogueKeys) {
  auto init = content().InitializeAsync();
  // A second call while the start-up is pending returns the same operation and does not begin
  // another one.
  EXPECT_EQ(init, content().InitializeAsync());
  EXPECT_FALSE(init->isDone());
  EXPECT_FALSE(content().isInitialized());
  Step();
  EXPECT_EQ(init->Status(), AsyncOperationStatus::Succeeded);
  EXPECT_TRUE(init->Result());
  EXPECT_TRUE(content().isInitialized());
  const std::vector<std::string> keys = content().Keys();
  ASSERT_EQ(keys.size(), 12u);
  EXPECT_EQ(keys.front(), "shared");
  EXPECT_EQ(keys.back(), "undeclared");
}

TEST_F(ContentSystemTest, InstantiateNeverCompletesInsideTheCallButInTheNextFramesPump) {
  // Not started on purpose: the first operation starts the system itself.
  int calls = 0;
  // Starts at a value no frame has, so a callback that never ran cannot pass the frame check
  // below.
  int callbackFrame = -1;
  GameObject* waiterObject = GameObject::Create("Waiter");
  auto* waiter = waiterObject->AddComponent<Waiter>();
  auto op = content().InstantiateAsync(ContentReference("level"), {1, 2, 0});
  op->Completed += [&](engine::ContentOperation<GameObject*>& done) {
    ++calls;
    callbackFrame = engine::Time::frameCount();
    EXPECT_TRUE(done.isDone());
  };
  waiter->StartCoroutine(waiter->Wait(op));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->Status(), AsyncOperationStatus::None);
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(GameObject::Find("Level"), nullptr);

  // One frame covers the whole chain: the start-up, shared, then level, then the new object. The
  // work is not spread over a frame per step, which is why the callback and the routine are both
  // expected in frame 1.
  Step();
  ASSERT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackFrame, 1);
  EXPECT_EQ(waiter->resumedInFrame, 1) << "a routine waiting on the operation resumes in the same frame";
  GameObject* level = op->Result();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name(), "Level");
  EXPECT_EQ(level->transform().position(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(level->transform().childCount(), 1);
  EXPECT_FLOAT_EQ(op->PercentComplete(), 1.0f);

  // A callback added after completion runs at once.
  bool late = false;
  op->Completed += [&](auto&) { late = true; };
  EXPECT_TRUE(late);
}

// Guards the pump against serving operations that are added while it runs. If it did, a callback
// that asks for another object each time could keep one frame going without end.
TEST_F(ContentSystemTest, AnOperationAskedForInsideACompletionCompletesOnTheFollowingFrame) {
  Start();
  ContentHandle<GameObject*> inner;
  auto outer = content().InstantiateAsync(ContentReference("part"));
  outer->Completed += [&](auto&) { inner = content().InstantiateAsync(ContentReference("part")); };
  Step();
  ASSERT_TRUE(outer->isDone());
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->isDone()) << "made inside this frame's pump: must wait for the next one";
  Step();
  EXPECT_EQ(inner->Status(), AsyncOperationStatus::Succeeded);
}

// The throwing callback is added first, so the second one can run only if the exception is caught
// around each callback and not around the whole list.
TEST_F(ContentSystemTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  Start();
  auto op = content().InstantiateAsync(ContentReference("part"));
  bool second = false;
  op->Completed += [](auto&) { throw std::runtime_error("game fault"); };
  op->Completed += [&](auto&) { second = true; };
  Step();
  EXPECT_TRUE(second);
  EXPECT_TRUE(log_.Contains("game fault"));
}

// ---- failures ------------------------------------------------------------------------------------------------

struct FailureCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and free of
  // spaces and punctuation.
  std::string name;
  std::string key;
  std::string reason;  // part of the operation's error
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ContentSystemFailureTest : public ContentSystemTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ContentSystemFailureTest, InstantiateFailsOnALaterFrameWithNoObjectAndAReason) {
  const FailureCase& c = GetParam();
  Start();
  // Counted before the request and compared afterwards, which catches an object that was built and
  // then left behind by the failure.
  const std::size_t rootsBefore = world_.RootObjects().size();
  int calls = 0;
  auto op = content().InstantiateAsync(ContentReference(c.key));
  op->Completed += [&](auto&) { ++calls; };
  EXPECT_FALSE(op->isDone());
  Step();
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_NE(op->error().find(c.reason), std::string::npos) << op->error();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world_.RootObjects().size(), rootsBefore);
  EXPECT_EQ(content().TrackedInstanceCount(), 0u);
  EXPECT_TRUE(log_.Contains("failed")) << log_.Joined();
}

// The first four cases fail on the key, the others while loading. "needsBroken" shows that a
// failing dependency is reported under its own name: the error names 'broken', not the key that
// was asked for. "sneaky" and "undeclared" are opposites: one uses shared without declaring it,
// the other declares it without the catalogue saying so.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSystemFailureTest,
    ::testing::Values(FailureCase{"EmptyKey", "", "invalid key"},
                      FailureCase{"KeyWithASpace", "level 2", "invalid key"},
                      FailureCase{"KeyWithAControlCharacter", "lev\tel", "invalid key"},
                      FailureCase{"UnknownKey", "letters/zz", "unknown key 'letters/zz'"},
                      FailureCase{"MissingPackageFile", "missing", "cannot read package 'missing': missing"},
                      FailureCase{"PackageThatDoesNotParse", "broken", "package 'broken' does not load"},
                      FailureCase{"DependencyThatDoesNotParse", "needsBroken", "package 'broken' does not load"},
                      FailureCase{"AssetOfAPackageTheCatalogueDoesNotListAsADependency", "sneaky",
                                  "unresolved asset shared#tap"},
                      FailureCase{"DependencyTheCatalogueDoesNotList", "undeclared",
                                  "which the catalogue does not list"}),
    [](const auto& param) { return param.param.name; });

// Both operations are asked for before the start-up has had a chance to run. They must fail with
// it in the same frame, because otherwise a game waiting on them would wait for good.
TEST_F(ContentSystemTest, AMissingCatalogueFailsTheStartUpAndEveryOperation) {
  engine::World other;
  auto& system = other.GetService<engine::ContentSystem>();
  engine::ContentSettings settings;
  settings.catalogueFile = root_ / "nowhere" / "catalogue.json";
  system.Configure(settings);
  auto op = system.InstantiateAsync(ContentReference("level"));
  auto size = system.GetDownloadSizeAsync("level");
  other.Step(kFrame);
  // Asking again after the failure gives back an operation that is already done. The start-up is
  // not tried a second time.
  ASSERT_TRUE(system.InitializeAsync()->isDone());
  EXPECT_EQ(system.InitializeAsync()->Status(), AsyncOperationStatus::Failed);
  EXPECT_FALSE(system.isInitialized());
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(op->error().find("did not start"), std::string::npos) << op->error();
  EXPECT_EQ(size->Status(), AsyncOperationStatus::Failed);
  // Zero is also the answer for a package that is already at hand, so a caller has to look at
  // Status before trusting the size.
  EXPECT_EQ(size->Result(), 0);
  EXPECT_FALSE(system.Configure(settings)) << "settings are fixed once started";
}

TEST_F(ContentSystemTest, ACacheFolderThatLeavesTheDataFolderIsRefused) {
  for (const char* folder : {"../escape", "/tmp/absolute", ""}) {
    SCOPED_TRACE(folder);
    // Each folder needs its own World, since settings cannot change once a system has started. The
    // catalogue is a good one, so the cache folder is the only thing that can fail the start-up.
    engine::World fresh;
    auto& s = fresh.GetService<engine::ContentSystem>();
    engine::ContentSettings settings;
    settings.catalogueFile = root_ / "content" / "catalogue.json";
    settings.cacheFolder = folder;
    s.Configure(settings);
    auto init = s.InitializeAsync();
    fresh.Step(kFrame);
    EXPECT_EQ(init->Status(), AsyncOperationStatus::Failed);
  }
}

TEST_F(ContentSystemTest, ACacheFolderThatCannotBeMadeIsNamedAndLocalPackagesStillWork) {
  const std::string cache = engine::Application::persistentDataPath() + "/content-cache";
  // A plain file takes the name of the cache folder, so the folder cannot be created. It has to be
  // there before Start, which reports the problem once and still succeeds.
  std::ofstream(cache) << "a file where the cache folder belongs";
  Start();
  EXPECT_EQ(log_.Count("ContentSystem: the cache folder " + cache + " is not a folder"), 1) << log_.Joined();
  auto op = content().InstantiateAsync(ContentReference("sounds"));
  Step();
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
}

// ---- dependencies and caching ----------------------------------------------------------------------------------

TEST_F(ContentSystemTest, DependenciesLoadFirstAndALoadedPackageIsNeverParsedAgain) {
  Start();
  // Two requests for the same key in one frame, before anything is loaded. They share one parse
  // but get separate objects. Three instances cost three parses in all: shared, level, and later
  // part, which finds shared in memory.
  auto first = content().InstantiateAsync(ContentReference("level"));
  auto second = content().InstantiateAsync(ContentReference("level"));
  Step();
  auto third = content().InstantiateAsync(ContentReference("part"));  // shares "shared"
  Step();
  ASSERT_EQ(first->Status(), AsyncOperationStatus::Succeeded);
  ASSERT_EQ(second->Status(), AsyncOperationStatus::Succeeded);
  ASSERT_EQ(third->Status(), AsyncOperationStatus::Succeeded);
  EXPECT_NE(first->Result(), second->Result());
  EXPECT_EQ(parses_->files, (std::vector<std::string>{"packages/shared.json", "packages/level.json",
                                                       "packages/part.json"}));
  auto size = content().GetDownloadSizeAsync("level");
  Step();
  EXPECT_EQ(size->Status(), AsyncOperationStatus::Succeeded);
  // The catalogue gives level 200 and its dependency 100, yet the answer is not 300, because those
  // sizes count only for packages that must be fetched.
  EXPECT_EQ(size->Result(), 0) << "local packages are always at hand";
}

TEST_F(ContentSystemTest, UnloadUnusedDropsOnlyPackagesNoInstanceOrHandleUses) {
  Start();
  auto level = content().InstantiateAsync(ContentReference("level"));
  auto part = content().InstantiateAsync(ContentReference("part"));
  Step();
  ASSERT_TRUE(level->Result() && part->Result());
  EXPECT_EQ(content().UnloadUnusedAssets(), 0);
  EXPECT_EQ(content().LoadedPackageCount(), 3u);

  // Releasing ends the instance's use of its package at once, although the object lives to the end
  // of the frame. That is why the unload on the next line works without a Step, while the plain
  // Destroy further down needs one.
  ASSERT_TRUE(content().ReleaseInstance(level->Result()));
  EXPECT_EQ(content().UnloadUnusedAssets(), 1) << "level goes; shared stays for part";
  EXPECT_FALSE(content().IsPackageLoaded("level"));
  EXPECT_TRUE(content().IsPackageLoaded("shared"));

  engine::Object::Destroy(part->Result());
  Step();
  // One call has to follow the chain. Dropping part removes the last user of shared, so shared
  // goes in the same call and the count is 2.
  EXPECT_EQ(content().UnloadUnusedAssets(), 2) << "part, and then shared which only part kept";
  EXPECT_EQ(content().LoadedPackageCount(), 0u);

  auto again = content().InstantiateAsync(ContentReference("part"));
  Step();
  EXPECT_EQ(again->Status(), AsyncOperationStatus::Succeeded);
  // Unloading really forgets a package: both files are read a second time when part is asked for
  // again.
  EXPECT_EQ(ParseCount("packages/shared.json"), 2);
  EXPECT_EQ(ParseCount("packages/part.json"), 2);
}

// ---- releasing instances -------------------------------------------------------------------------------------

TEST_F(ContentSystemTest, ReleaseInstanceIsTrueOnlyForTheRootOfAnInstanceOfThisSystem) {
  Start();
  auto op = content().InstantiateAsync(ContentReference("level"));
  Step();
  GameObject* level = op->Result();
  ASSERT_NE(level, nullptr);
  GameObject* child = &level->transform().GetChild(0)->gameObject();
  GameObject* plain = GameObject::Create("Plain");
  plain->AddComponent<engine::ContentInstance>();  // a marker alone does not make an instance

  EXPECT_FALSE(content().ReleaseInstance(nullptr));
  EXPECT_FALSE(content().ReleaseInstance(plain));
  EXPECT_FALSE(content().ReleaseInstance(child));
  engine::World other;  // another system never knows this world's instances
  // GameObject's static calls name no world, so world_ is made current again after another World
  // has been constructed. The GameObject::Find below relies on it.
  world_.MakeCurrent();
  EXPECT_FALSE(other.GetService<engine::ContentSystem>().ReleaseInstance(level));

  // A Ref reads empty once its object is destroyed, so it can be tested after the Step. The plain
  // pointer could not.
  engine::Ref<GameObject> levelRef(level);
  EXPECT_TRUE(content().ReleaseInstance(level));
  EXPECT_FALSE(content().ReleaseInstance(level)) << "already released";
  EXPECT_TRUE(levelRef) << "destroyed at the end of the frame, as Object::Destroy";
  Step();
  EXPECT_FALSE(levelRef);
  EXPECT_TRUE(GameObject::Find("Plain") != nullptr);
  EXPECT_EQ(content().TrackedInstanceCount(), 0u);
}

TEST_F(ContentSystemTest, DestroyingAnInstanceByAnyMeansReleasesItAndItsNestedInstances) {
  Start();
  auto level = content().InstantiateAsync(ContentReference("level"));
  Step();
  ASSERT_NE(level->Result(), nullptr);
  auto part = content().InstantiateAsync(ContentReference("part"), {}, {}, &level->Result()->transform());
  Step();
  ASSERT_NE(part->Result(), nullptr);
  EXPECT_EQ(part->Result()->transform().parent(), &level->Result()->transform());
  EXPECT_EQ(content().TrackedInstanceCount(), 2u);

  // Only the level is destroyed, and no frame passes. Part is its child and goes with it, so both
  // instances must be released during this call. The unload afterwards then frees level, part and
  // shared, which makes 3.
  engine::Object::DestroyImmediate(level->Result());
  EXPECT_EQ(content().TrackedInstanceCount(), 0u) << "released in the destroy itself";
  EXPECT_EQ(level->Result(), nullptr) << "the handle's result reads empty once the object is gone";
  EXPECT_EQ(content().UnloadUnusedAssets(), 3);
}

TEST_F(ContentSystemTest, ReleasingFromTheInstancesOwnOnDestroyIsSafeAndCountsOnce) {
  Start();
  auto op = content().InstantiateAsync(ContentReference("self-releasing"));
  Step();
  ASSERT_NE(op->Result(), nullptr);
  engine::Object::Destroy(op->Result());
  Step();
  EXPECT_EQ(ReleasesItselfOnDestroy::calls, 1);
  // The call made from OnDestroy is accepted, so the instance is still tracked at that point, and
  // the system's own clean-up must cope with it having been released already.
  EXPECT_EQ(ReleasesItselfOnDestroy::released, 1);
  EXPECT_EQ(content().TrackedInstanceCount(), 0u);
  EXPECT_EQ(content().UnloadUnusedAssets(), 1);
}

TEST_F(ContentSystemTest, AParentDestroyedBeforeArrivalFailsTheInstantiateInsteadOfMakingAStray) {
  Start();
  GameObject* holder = GameObject::Create("Holder");
  auto op = content().InstantiateAsync(ContentReference("part"), {}, {}, &holder->transform());
  // The request was given a plain Transform pointer. The system has to notice by itself that the
  // parent died before the pump reaches the operation.
  engine::Object::DestroyImmediate(holder);
  Step();
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(op->error().find("parent was destroyed"), std::string::npos) << op->error();
  EXPECT_EQ(GameObject::Find("PartRoot"), nullptr);
}

TEST_F(ContentSystemTest, ReleasingAPendingHandleCancelsItWithoutCallbacks) {
  Start();
  auto op = content().InstantiateAsync(ContentReference("part"));
  bool called = false;
  op->Completed += [&](auto&) { called = true; };
  content().Release(op);
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  // Two frames, so a callback or an object that arrived one frame late would be seen as well.
  Step(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(GameObject::Find("PartRoot"), nullptr);

  auto done = content().InstantiateAsync(ContentReference("part"));
  Step();
  ASSERT_NE(done->Result(), nullptr);
  content().Release(done);  // an instantiate handle releases its instance
  Step();
  EXPECT_EQ(done->Result(), nullptr);
  EXPECT_EQ(content().TrackedInstanceCount(), 0u);
}

// ---- assets by reference ---------------------------------------------------------------------------------------

struct ClipCase {
  std::string name;
  std::string reference;
  std::string clipName;  // empty: the load fails
  // Looked for within the operation's error, and read only when clipName is empty.
  std::string reason;
};

// Same arrangement as the failure suite: the fixture supplies the Test base, and only the
// parameter is added.
class ContentSystemClipTest : public ContentSystemTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ContentSystemClipTest, LoadsTheNamedOrOnlyClip) {
  const ClipCase& c = GetParam();
  Start();
  auto op = content().LoadAssetAsync<engine::AudioClip>(ContentReference(c.reference));
  EXPECT_FALSE(op->isDone());
  Step();
  ASSERT_TRUE(op->isDone());
  if (c.clipName.empty()) {
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(op->Result(), nullptr);
    EXPECT_NE(op->error().find(c.reason), std::string::npos) << op->error();
  } else {
    ASSERT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
    ASSERT_NE(op->Result(), nullptr);
    EXPECT_EQ(op->Result()->name, c.clipName);
  }
}

// "odd#key" is a catalogue key as it stands, so it names no asset, while "odd#key#only" is that
// key followed by the asset "only". A plain split at the first # would break both. "level" has 0
// clips although it uses one from shared, since the assets of a dependency do not count as its
// own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSystemClipTest,
    ::testing::Values(ClipCase{"NamedClip", "sounds#tap", "tap", ""},
                      ClipCase{"OnlyClipOfAPackage", "sounds", "tap", ""},
                      ClipCase{"NamedClipOfADependency", "shared#tap", "tap", ""},
                      ClipCase{"NamedAmongSeveral", "two#b", "b", ""},
                      ClipCase{"KeyThatHoldsAHash", "odd#key", "only", ""},
                      ClipCase{"HashKeyAndAssetName", "odd#key#only", "only", ""},
                      ClipCase{"SeveralClipsAndNoName", "two", "", "has 2 assets of the asked type"},
                      ClipCase{"PackageWithoutClips", "level", "", "has 0 assets"},
                      ClipCase{"UnknownAssetName", "sounds#boom", "", "has no asset 'boom'"},
                      ClipCase{"NameOfASprite", "sounds#hand", "", "is not of the asked type"},
                      ClipCase{"EmptyAssetName", "sounds#", "", "empty asset name"},
                      ClipCase{"UnknownPackage", "nowhere#tap", "", "unknown key"},
                      ClipCase{"InvalidKey", "", "", "invalid key"}),
    [](const auto& param) { return param.param.name; });

TEST_F(ContentSystemTest, AnAssetHandleKeepsItsPackageUntilReleased) {
  Start();
  auto op = content().LoadAssetAsync<engine::AudioClip>(ContentReference("sounds#tap"));
  auto sprite = content().LoadAssetAsync<engine::Sprite>(ContentReference("sounds#hand"));
  Step();
  ASSERT_NE(op->Result(), nullptr);
  ASSERT_NE(sprite->Result(), nullptr) << sprite->error();
  // A separate copy of the clip reference. Releasing the handle empties the handle's result but
  // leaves this one alone.
  engine::AudioClipRef kept = op->Result();
  EXPECT_EQ(content().UnloadUnusedAssets(), 0);
  content().Release(op);
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_EQ(content().UnloadUnusedAssets(), 0) << "the sprite handle still uses the package";
  content().Release(sprite);
  EXPECT_EQ(content().UnloadUnusedAssets(), 1);
  EXPECT_FLOAT_EQ(kept->length, 0.4f) << "a clip someone kept stays valid";
}

TEST_F(ContentSystemTest, DroppingEveryCopyOfAnAssetHandleEndsItsUseToo) {
  Start();
  {
    // The inner block ends the life of the only handle. The unload after it frees the package only
    // if the system keeps no owning copy of a finished operation.
    auto op = content().LoadAssetAsync<engine::AudioClip>(ContentReference("sounds"));
    Step();
    ASSERT_NE(op->Result(), nullptr);
  }
  EXPECT_EQ(content().UnloadUnusedAssets(), 1);
}

// ---- downloads of local packages -------------------------------------------------------------------------------

TEST_F(ContentSystemTest, DownloadOfLocalPackagesSucceedsAtOnceAndUnknownKeysFail) {
  Start();
  auto local = content().DownloadDependenciesAsync("level");
  auto unknown = content().DownloadDependenciesAsync("nowhere");
  auto badSize = content().GetDownloadSizeAsync("nowhere");
  EXPECT_FALSE(local->isDone());
  Step();
  EXPECT_EQ(local->Status(), AsyncOperationStatus::Succeeded);
  EXPECT_TRUE(local->Result());
  EXPECT_FLOAT_EQ(local->PercentComplete(), 1.0f);
  EXPECT_EQ(unknown->Status(), AsyncOperationStatus::Failed);
  EXPECT_FALSE(unknown->Result());
  EXPECT_EQ(badSize->Status(), AsyncOperationStatus::Failed);
  // Downloading fetches files but does not parse them, so the list stays empty even though level
  // and shared were both covered.
  EXPECT_EQ(parses_->files.size(), 0u) << "a download loads nothing";
}

// ---- the scripted mode -----------------------------------------------------------------------------------------

class ScriptedContentTest : public ContentSystemTest {
 protected:
  // Built on the fixture's world after the base class is ready, so it steers the same system that
  // content() returns. It is also destroyed before that world.
  engine::ScriptedContentSystem script_{world_};
};

TEST_F(ScriptedContentTest, HeldStartUpHoldsEverythingUntilReleased) {
  // Set before anything has started, so the start-up that InstantiateAsync triggers is held as
  // well.
  script_.HoldAll();
  auto op = content().InstantiateAsync(ContentReference("part"));
  Step(5);
  EXPECT_FALSE(op->isDone());
  std::vector<engine::PendingContentOperation> pending = script_.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].kind, engine::ContentOperationKind::Initialize);
  EXPECT_TRUE(pending[0].ready);
  EXPECT_EQ(pending[1].key, "part");
  EXPECT_FALSE(pending[1].ready) << "it waits for the start-up";

  // Completing the start-up lets it through at the next pump. The instantiate then becomes ready
  // but is still held, so it needs a Complete of its own.
  ASSERT_TRUE(script_.Complete(pending[0].id));
  Step();
  EXPECT_TRUE(content().isInitialized());
  EXPECT_FALSE(op->isDone()) << "held in turn";
  ASSERT_EQ(script_.Pending().size(), 1u);
  EXPECT_TRUE(script_.Pending()[0].ready);
  ASSERT_TRUE(script_.Complete(op->id()));
  EXPECT_FALSE(op->isDone()) << "delivered at the next pump, not inside Complete";
  Step();
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded);
  EXPECT_TRUE(script_.Pending().empty());
}

TEST_F(ScriptedContentTest, HeldOperationsArriveInTheOrderTheScriptReleasesThem) {
  Start();
  script_.HoldAll();
  std::vector<std::string> arrivals;
  auto level = content().InstantiateAsync(ContentReference("level"));
  auto part = content().InstantiateAsync(ContentReference("part"));
  auto clip = content().LoadAssetAsync<engine::AudioClip>(ContentReference("sounds#tap"));
  level->Completed += [&](auto&) { arrivals.push_back("level"); };
  part->Completed += [&](auto&) { arrivals.push_back("part"); };
  clip->Completed += [&](auto&) { arrivals.push_back("clip"); };
  Step(3);
  EXPECT_TRUE(arrivals.empty());

  script_.Complete(part->id());
  Step();
  EXPECT_EQ(arrivals, (std::vector<std::string>{"part"}));
  script_.Complete(clip->id());
  // Released after the clip, although level was asked for first. Both arrive in the same frame, so
  // the order of arrivals shows that the script's order decides and not the order of the requests.
  script_.Complete(level->id());
  Step();
  EXPECT_EQ(arrivals, (std::vector<std::string>{"part", "clip", "level"}));
  EXPECT_EQ(level->Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(ScriptedContentTest, FailAndNeverCompleteAreUpToTheScript) {
  Start();
  script_.HoldAll();
  auto failed = content().InstantiateAsync(ContentReference("level"));
  auto never = content().InstantiateAsync(ContentReference("part"));
  Step();
  ASSERT_TRUE(script_.Fail(failed->id(), "no network in this test"));
  Step();
  EXPECT_EQ(failed->Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(failed->error(), "no network in this test");
  EXPECT_EQ(GameObject::Find("Level"), nullptr) << "a failed instantiate makes nothing";
  // A long run of frames shows that a held operation has no time limit that would end it.
  Step(100);
  EXPECT_FALSE(never->isDone());
  EXPECT_FALSE(script_.Complete(failed->id())) << "no longer pending";
  // An id that does not belong to a pending operation is answered with false.
  EXPECT_FALSE(script_.Fail(12345));
}

TEST_F(ScriptedContentTest, CompletingBeforeReadyAndLettingGoOfTheHold) {
  Start();
  script_.HoldAll();
  auto early = content().InstantiateAsync(ContentReference("part"));
  script_.Complete(early->id());  // not ready yet: it goes through as soon as it is
  auto a = content().InstantiateAsync(ContentReference("level"));
  auto b = content().InstantiateAsync(ContentReference("shared"));
  Step();
  // The early Complete was remembered and took effect once the package was ready, with the hold
  // still on. The other operations, which were not completed, stay pending.
  EXPECT_TRUE(early->isDone());
  EXPECT_FALSE(a->isDone());
  std::vector<std::string> arrivals;
  a->Completed += [&](auto&) { arrivals.push_back("a"); };
  b->Completed += [&](auto&) { arrivals.push_back("b"); };
  // Lifting the hold frees what is already waiting, not just later requests, so both callbacks run
  // in the next frame.
  script_.HoldAll(false);
  Step();
  EXPECT_EQ(arrivals, (std::vector<std::string>{"a", "b"})) << "in the order they became ready";
}

TEST_F(ScriptedContentTest, ScriptedPackagesNeedNoCatalogueAndBehaveLikeRealInstances) {
  engine::World world;
  engine::ScriptedContentSystem script(world);
  engine::ContentSettings settings;
  settings.catalogueFile.clear();  // no catalogue at all
  script.system().Configure(settings);
  int built = 0;
  // The builder stands in for a package file and runs once for each instantiate, in the pump and
  // not in the call. The last argument is the download size reported until the package has been
  // loaded.
  script.AddPackage(
      "level/1",
      [&built] {
        ++built;
        GameObject* root = GameObject::Create("ScriptedLevel");
        GameObject::Create("Part")->transform().SetParent(&root->transform(), false);
        return root;
      },
      5000);
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "voice";
  clip->length = 2;
  // The key is "voice/1" and the asset name comes from the clip itself, which makes
  // "voice/1#voice" the full reference.
  script.AddAsset("voice/1", clip);

  GameObject* holder = GameObject::Create("Holder");
  // The holder is moved off the origin so that world and local positions differ. If the requested
  // (3, 4, 0) were taken as local, the level would end up at (13, 4, 0).
  holder->transform().SetPosition({10, 0, 0});
  // Asked for ahead of the instantiate, so it is answered with the full 5000. The same question
  // one frame later gives 0.
  auto size = script.system().GetDownloadSizeAsync("level/1");
  auto op = script.system().InstantiateAsync(ContentReference("level/1"), {3, 4, 0}, {}, &holder->transform());
  auto voice = script.system().LoadAssetAsync<engine::AudioClip>(ContentReference("voice/1#voice"));
  auto unknown = script.system().InstantiateAsync(ContentReference("level/2"));
  EXPECT_EQ(built, 0);
  world.Step(kFrame);
  EXPECT_EQ(size->Result(), 5000);
  ASSERT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
  EXPECT_EQ(built, 1);
  GameObject* level = op->Result();
  EXPECT_EQ(level->transform().parent(), &holder->transform());
  EXPECT_EQ(level->transform().position(), engine::Vector3(3, 4, 0));
  // The very clip that was added comes back, not a copy of it.
  EXPECT_EQ(voice->Result(), clip);
  EXPECT_EQ(unknown->Status(), AsyncOperationStatus::Failed);

  auto after = script.system().GetDownloadSizeAsync("level/1");
  world.Step(kFrame);
  EXPECT_EQ(after->Result(), 0) << "loaded once: on the device now";
  EXPECT_TRUE(script.system().ReleaseInstance(level));
  // The local world ends with this test, so the fixture's world is made current again before the
  // fixture is taken down.
  world_.MakeCurrent();
}

}  // namespace
