// The content system with the engine's own package loader: a level package whose component takes a clip from a
// shared package, loaded once and shared; a package the loader refuses; the default loader used without setup.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/assets/audio_clip.h"
#include "engine/component.h"
#include "engine/content/content_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using engine::AsyncOperationStatus;
using engine::ContentReference;

constexpr double kFrame = 1.0 / 60.0;

// The level package names this type and its field as strings, "ClipHolder" and "clip". Renaming
// the class or the name given in Describe means changing level.json below as well.
class ClipHolder : public engine::Component {
  ENGINE_COMPONENT(ClipHolder, engine::Component)

 public:
  static void Describe(engine::TypeBuilder<ClipHolder>& t) { t.Field("clip", &ClipHolder::clip); }
  engine::AudioClipRef clip;
};

// Counts the parses of the engine's loader.
class CountingBackend final : public engine::PackageBackend {
 public:
  // The counter stays with the test, which can go on reading it after the backend has been moved
  // into the content system.
  explicit CountingBackend(int& parses) : parses_(parses) {}
  std::shared_ptr<const engine::ContentPackage> Parse(std::string_view text, const std::string& fileName,
                                                      const engine::PackageAssetLookup& lookup,
                                                      std::string* error) override {
    // Counted before the real loader runs, so a refused package counts as a parse too.
    ++parses_;
    return inner_->Parse(text, fileName, lookup, error);
  }

 private:
  int& parses_;
  std::unique_ptr<engine::PackageBackend> inner_ = engine::MakeDefaultPackageBackend();
};

class ContentPackageTest : public ::testing::Test {
 protected:
  ContentPackageTest() {
    // mkdtemp writes the unique suffix over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/content-package-test-XXXXXX";
    root_ = mkdtemp(pattern);
    engine::Application::SetPersistentDataPath((root_ / "data").string());
    Write("shared.json", R"({"format": 1, "assets": [{"kind": "audioClip", "name": "tap", "length": 0.4}]})");
    // The clip is written here as package key, slash, asset name: "shared/sounds" and "tap". The
    // test asks for the same clip through a reference spelled "shared/sounds#tap".
    Write("level.json", R"({"format": 1, "dependencies": ["shared/sounds"],
      "objects": [{"name": "Level", "components": [{"type": "ClipHolder", "fields": {"clip": {"asset": "shared/sounds/tap"}}}],
                   "children": [{"name": "Part"}]}]})");
    // Valid JSON with a known format number; the unexpected "colour" is what the loader has to
    // object to.
    Write("bad.json", R"({"format": 1, "objects": [{"name": "Bad", "colour": "red"}]})");
    Write("catalogue.json", R"({"packages": [
      {"key": "shared/sounds", "location": "shared.json", "size": 1},
      {"key": "level", "location": "level.json", "size": 1, "dependencies": ["shared/sounds"]},
      {"key": "bad", "location": "bad.json", "size": 1}]})");
    engine::ContentSettings settings;
    settings.catalogueFile = root_ / "catalogue.json";
    content().Configure(settings);
  }
  // Members are destroyed after this body, so the world still exists while the folder goes. The
  // error_code overload keeps a failed removal from throwing out of the destructor.
  ~ContentPackageTest() override {
    engine::Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // Configure is called.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  engine::ContentSystem& content() { return world_.GetService<engine::ContentSystem>(); }

  engine::LogCapture log_;
  std::filesystem::path root_;
  engine::World world_;
};

TEST_F(ContentPackageTest, ALevelTakesItsClipFromTheSharedPackageLoadedOnce) {
  int parses = 0;
  ASSERT_TRUE(content().SetPackageBackend(std::make_unique<CountingBackend>(parses)));
  // All three requests are made before the first step, so they overlap: two instances of one
  // package and a direct load from its dependency.
  auto first = content().InstantiateAsync(ContentReference("level"), {2, 0, 0});
  auto second = content().InstantiateAsync(ContentReference("level"));
  auto clip = content().LoadAssetAsync<engine::AudioClip>(ContentReference("shared/sounds#tap"));
  world_.Step(kFrame);
  ASSERT_EQ(first->Status(), AsyncOperationStatus::Succeeded) << first->error();
  ASSERT_EQ(second->Status(), AsyncOperationStatus::Succeeded) << second->error();
  ASSERT_EQ(clip->Status(), AsyncOperationStatus::Succeeded) << clip->error();
  // One parse for level.json and one for shared.json, although the level is wanted twice and the
  // shared package three times.
  EXPECT_EQ(parses, 2) << "each package parsed once";
  engine::GameObject* level = first->Result();
  EXPECT_EQ(level->transform().position(), engine::Vector3(2, 0, 0));
  EXPECT_EQ(level->transform().childCount(), 1);
  auto* holder = level->GetComponent<ClipHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->clip, clip->Result()) << "one clip, shared by the package that uses it";
  EXPECT_EQ(second->Result()->GetComponent<ClipHolder>()->clip, holder->clip);
  EXPECT_TRUE(content().ReleaseInstance(level));
}

TEST_F(ContentPackageTest, APackageTheLoaderRefusesFailsWithTheLoadersReason) {
  auto op = content().InstantiateAsync(ContentReference("bad"));
  world_.Step(kFrame);
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  // The error has to name both the file and the offending field, so that a package's author can
  // find the mistake.
  EXPECT_NE(op->error().find("bad.json"), std::string::npos) << op->error();
  EXPECT_NE(op->error().find("colour"), std::string::npos) << op->error();
  EXPECT_EQ(engine::GameObject::Find("Bad"), nullptr);
}

}  // namespace
