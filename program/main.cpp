// kidlearn: the app binary. It runs in a window (backend/desktop_window.h, docs/window.md) when a display is there and
// --headless is not given, else headless (engine/driver/headless_host.h, docs/driver.md).
//
// Scenes: every scene file of the content folder's scenes/ (*.scene.json), registered under its scene name: the
// file name before ".scene.json" with its first letter in upper case ("games.scene.json" is "Games",
// "start.scene.json" is "Start", the app's first scene), and the built-in "Demo" (a small scene to try the driver
// on). Scene files are read when a scene is first asked for (start-up parses only the scene it opens); a file
// that fails its checks is logged then and left out (asking for it ends the run as an unknown scene).
//
// Start-up (with the world current, before the first scene): the world's content system reads the content
// folder's catalogue.json; the server settings, the ad unit and the probe address come from the settings file;
// the SDK stand-ins append their events to <data folder>/sdk-events.jsonl. Nothing of the settings is logged.
//
// Driver hooks: --help lists the scenes above; a failed `expect pref` hides the values of the keys
// SharedPreferencesKeys::IsSecret names; --play-level KEY and the script command play-level open a package through
// the scene's level controller (LevelControler::PlayLevel; level name "0" unless given), in the Games scene unless
// --scene says otherwise; the script command screenshot draws the frame off-screen (backend/offscreen_frame.h),
// pictures read from the content folder.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "account/start/app_settings.h"
#include "analytics/sdk_services.h"
#include "app/shared_preferences_keys.h"
#include "backend/audio_player.h"
#include "backend/desktop_window.h"
#include "backend/drawn_frame.h"
#include "backend/offscreen_frame.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/content/scene_file.h"
#include "engine/driver/headless_host.h"
#include "engine/driver/placing_rules.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/stop_signals.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/web/web_service.h"
#include "engine/world.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_controler.h"
#include "net/server_settings.h"
#include "program/numerals_of_play.h"
#include "program/on_off_controls.h"
#include "program/pictures_of_play.h"
#include "program/placing_of_play.h"
#include "program/world_pictures.h"

namespace {

// How near (in screen pixels) a touch must begin to an object's centre to count as touching it.
constexpr float kTouchRadiusPixels = 80.0f;

bool ScreenPointOf(const engine::Transform& t, engine::Vector2& out) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  engine::Vector3 p = camera->WorldToScreenPoint(t.position());
  out = {p.x, p.y};
  return true;
}

bool Near(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b) <= kTouchRadiusPixels; }

// Moves its object towards `target` at `speed` units a second; on arrival logs "demo: reached target" once and
// shows the object `flag` (when set).
class DemoMover : public engine::Behaviour {
  ENGINE_COMPONENT(DemoMover, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<DemoMover>& t) {
    t.Field("target", &DemoMover::target).Field("speed", &DemoMover::speed).Field("flag", &DemoMover::flag);
  }
  engine::Vector3 target{3.0f, 2.0f, 0.0f};
  float speed = 2.0f;
  engine::Ref<engine::GameObject> flag;

 protected:
  void Update() override {
    if (arrived_) return;
    engine::Transform& t = transform();
    engine::Vector3 toTarget = target - t.position();
    float step = speed * engine::Time::deltaTime();
    if (toTarget.magnitude() <= step) {
      t.SetPosition(target);
      arrived_ = true;
      engine::Debug::Log("demo: reached target");
      if (engine::GameObject* f = flag.Get()) f->SetActive(true);
      return;
    }
    t.SetPosition(t.position() + toTarget.normalized() * step);
  }

 private:
  bool arrived_ = false;
};

// Logs "demo: tick N" once a second of game time, from a routine.
class DemoCounter : public engine::Behaviour {
  ENGINE_COMPONENT(DemoCounter, engine::Behaviour)

 protected:
  void Start() override { StartCoroutine(Tick()); }

 private:
  engine::Routine Tick() {
    while (true) {
      co_await engine::WaitForSeconds(1.0f);
      ++ticks_;
      engine::Debug::Log("demo: tick " + std::to_string(ticks_));
    }
  }
  int ticks_ = 0;
};

// A touch that begins near the object counts as a tap: logs "demo: tapped", shows `reward`, and stores the count
// of taps in the preference "demo.taps".
class DemoTarget : public engine::Behaviour {
  ENGINE_COMPONENT(DemoTarget, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<DemoTarget>& t) { t.Field("reward", &DemoTarget::reward); }
  engine::Ref<engine::GameObject> reward;

 protected:
  void Update() override {
    engine::Vector2 centre;
    if (!ScreenPointOf(transform(), centre)) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
      if (touch.phase != engine::TouchPhase::Began || !Near(touch.position, centre)) continue;
      ++taps_;
      engine::Debug::Log("demo: tapped");
      if (engine::GameObject* r = reward.Get()) r->SetActive(true);
      engine::PlayerPrefs::SetInt("demo.taps", taps_);
      engine::PlayerPrefs::Save();
    }
  }

 private:
  int taps_ = 0;
};

// Follows a touch that began on it; dropped within `snapDistance` of `slot` it snaps there and logs
// "demo: piece placed", else it goes back to where it started.
class DemoPiece : public engine::Behaviour {
  ENGINE_COMPONENT(DemoPiece, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<DemoPiece>& t) {
    t.Field("slot", &DemoPiece::slot).Field("snapDistance", &DemoPiece::snapDistance);
  }
  engine::Ref<engine::GameObject> slot;
  float snapDistance = 0.5f;

 protected:
  void Start() override { home_ = transform().position(); }
  void Update() override {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
      engine::Vector2 centre;
      if (touch.phase == engine::TouchPhase::Began && !dragging_ && ScreenPointOf(transform(), centre) &&
          Near(touch.position, centre)) {
        dragging_ = true;
        finger_ = touch.fingerId;
      }
      if (!dragging_ || touch.fingerId != finger_) continue;
      engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 10.0f});
      transform().SetPosition({world.x, world.y, 0.0f});
      if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        dragging_ = false;
        Drop();
      }
    }
  }

 private:
  void Drop() {
    engine::GameObject* s = slot.Get();
    if (s != nullptr && engine::Vector3::Distance(transform().position(), s->transform().position()) <= snapDistance) {
      transform().SetPosition(s->transform().position());
      engine::Debug::Log("demo: piece placed");
    } else {
      transform().SetPosition(home_);
      engine::Debug::Log("demo: piece returned");
    }
  }
  engine::Vector3 home_;
  bool dragging_ = false;
  int finger_ = -1;
};

engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector3 position, bool active = true) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  go->transform().SetLocalPosition(position);
  go->SetActive(active);
  return go;
}

// The demo scene: a main camera, and under /Demo a mover with its goal flag, a counter, a tap target with its
// reward and a piece to drag onto its slot.
void BuildDemoScene() {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
  cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(4.5f);

  engine::GameObject* root = engine::GameObject::Create("Demo");
  engine::GameObject* flag = Child(*root, "Goal Flag", {3.0f, 2.5f, 0.0f}, false);
  engine::GameObject* mover = Child(*root, "Mover", {-3.0f, 2.0f, 0.0f});
  auto* move = mover->AddComponent<DemoMover>();
  move->flag = engine::Ref<engine::GameObject>(flag);

  Child(*root, "Counter", {0.0f, 0.0f, 0.0f})->AddComponent<DemoCounter>();

  engine::GameObject* target = Child(*root, "Target", {-4.0f, -2.0f, 0.0f});
  engine::GameObject* reward = Child(*target, "Reward", {0.0f, 1.0f, 0.0f}, false);
  target->AddComponent<DemoTarget>()->reward = engine::Ref<engine::GameObject>(reward);

  engine::GameObject* slot = Child(*root, "Slot", {4.0f, -2.0f, 0.0f});
  engine::GameObject* piece = Child(*root, "Piece", {0.0f, -2.0f, 0.0f});
  piece->AddComponent<DemoPiece>()->slot = engine::Ref<engine::GameObject>(slot);
}

// The repository's content/ folder: the build's KIDLEARN_CONTENT_DIR when set, else the first content/ with a
// settings.json found walking up from the program's own folder.
std::string DefaultContentDir() {
#ifdef KIDLEARN_CONTENT_DIR
  return KIDLEARN_CONTENT_DIR;
#else
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    std::filesystem::path candidate = dir / "content";
    if (std::filesystem::is_regular_file(candidate / "settings.json", ec)) return candidate.string();
    if (dir == dir.root_path()) break;
  }
  return "";
#endif
}

constexpr std::string_view kSceneFileSuffix = ".scene.json";

// The scene name of a scene file ("games.scene.json" -> "Games"); nothing for other files.
std::optional<std::string> SceneNameOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (name.size() <= kSceneFileSuffix.size() || !name.ends_with(kSceneFileSuffix)) return std::nullopt;
  std::string scene = name.substr(0, name.size() - kSceneFileSuffix.size());
  scene[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(scene[0])));
  return scene;
}

// The scene files directly in <contentDir>/scenes, in file-name order.
std::vector<std::filesystem::path> SceneFiles(const std::filesystem::path& contentDir) {
  namespace fs = std::filesystem;
  const fs::path folder = contentDir / "scenes";
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && SceneNameOf(it->path())) files.push_back(it->path());
  }
  if (ec) engine::Debug::LogError("kidlearn: cannot list " + folder.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

constexpr const char* kDemoScene = "Demo";

// The scenes a run can ask for, for the usage text: the built-in demo and one per scene file.
std::vector<std::string> SceneNames(const std::string& contentDir) {
  std::vector<std::string> names{kDemoScene};
  for (const std::filesystem::path& file : SceneFiles(contentDir)) names.push_back(*SceneNameOf(file));
  return names;
}

// Registers every scene file of SceneFiles, each read when it is first asked for. Scene files take no assets from
// packages: a file that names one fails its load and is left out, like any file that fails the checks.
void RegisterSceneFiles(const std::filesystem::path& contentDir) {
  const engine::content::AssetResolver noPackageAssets = [](std::string_view, std::string_view) {
    return engine::AssetRef<engine::Asset>();
  };
  for (const std::filesystem::path& file : SceneFiles(contentDir)) {
    engine::content::RegisterSceneFileOnDemand(*SceneNameOf(file), file, noPackageAssets, [](const std::string& error) {
      engine::Debug::LogError("kidlearn: scene file left out: " + error);
    });
  }
}

// The level name a level opened directly gets when none is given: the first item's number, as in the catalogue.
constexpr const char* kDirectLevelName = "0";

// The driver's level hook: the scene's level controller opens the package as a level (LevelControler::PlayLevel).
bool PlayLevelDirectly(const std::string& key, const std::string& levelName, std::string* error) {
  Game::Controller::LevelControler* controller = Game::Controller::LevelControler::Instance();
  if (controller == nullptr) {
    *error = "the scene has no level controller (the Games scene has one)";
    return false;
  }
  controller->PlayLevel(key, levelName.empty() ? kDirectLevelName : levelName);
  return true;
}

// The world's content system on the content folder's catalogue; local packages are read where they lie.
void ConfigureContent(const std::filesystem::path& contentDir) {
  engine::ContentSettings settings;
  settings.catalogueFile = contentDir / "catalogue.json";
  settings.localContentFolder = contentDir;
  engine::World::Current()->GetService<engine::ContentSystem>().Configure(std::move(settings));
}

// What the services read of the settings file (never logged), and where the SDK stand-ins keep their events.
void ApplySettings(const nlohmann::json& settings, const std::filesystem::path& dataDir) {
  account::ApplyAppSettings(settings);
  // The engine's own requests (the reachability probe, content) may use plain http to this machine only, with the
  // same switch as the server addresses: a run against the loopback stand-in.
  platform::HttpClient::Options web = engine::WebService::DefaultOptions();
  web.allowLoopbackPlainHttp = net::ServerSettings::Current().allowLoopbackHttp;
  engine::WebService::SetDefaultOptions(web);
  analytics::SdkServices::SetDefaultEventLogFile(dataDir / "sdk-events.jsonl");
}

}  // namespace

int main(int argc, char** argv) {
  engine::driver::HostSetup setup;
  setup.program = "kidlearn";
  setup.defaultScene = "Start";
  setup.defaultContentDir = DefaultContentDir();
#ifdef KIDLEARN_ASSET_DIR
  setup.defaultAssetDir = KIDLEARN_ASSET_DIR;  // the build's generated pictures and sounds (docs/assets.md)
#endif
  std::string imageRoot;
  std::unique_ptr<backend::DrawnFrame> frame;
  setup.registerScenes = [&imageRoot](const engine::driver::HostContext& context) {
    imageRoot = context.contentDir;
    ApplySettings(context.settings, context.dataDir);
    ConfigureContent(context.contentDir);
    LoadWorldPictures(context.contentDir);
    engine::SceneManager::RegisterScene(kDemoScene, BuildDemoScene);
    RegisterSceneFiles(context.contentDir);
  };
  setup.listScenes = SceneNames;
  setup.isSecretPreference = [](std::string_view key) { return SharedPreferencesKeys::IsSecret(key); };
  setup.playLevel = PlayLevelDirectly;
  setup.playLevelScene = "Games";
  setup.screenshot = [&imageRoot, &frame](const std::string& file, std::string* error) {
    if (!frame) frame = std::make_unique<backend::DrawnFrame>(imageRoot);
    return backend::WriteScreenshot(frame->colour(), file, error);
  };
  setup.drawnScreen = [&imageRoot, &frame](std::string* error) -> const engine::driver::DrawnScreen* {
    if (!frame) frame = std::make_unique<backend::DrawnFrame>(imageRoot);
    return frame->Render(error) ? frame.get() : nullptr;
  };
  setup.touchTargets = [](std::vector<engine::GameObject*>& out) {
    for (const DragHandlerBase* game : engine::Object::FindObjectsOfType<DragHandlerBase>()) {
      if (game->isActiveAndEnabled()) game->DraggablePieces(out);
    }
  };
  setup.touchPick = DragHandlerBase::PickedAt;
  setup.pictures = PicturesOfPlay;
  engine::driver::SetOnOffControls(OnOffControlsOfPlay);
  engine::driver::RegisterPlacing(PlacingOfPlay);
  engine::driver::SetNumeralsOfPlay(NumeralsOfPlay);
  setup.isWorld = IsWorldObject;
  // In a window the audio sources are heard too (silent when there is no sound device).
  std::unique_ptr<backend::DesktopWindow> window;
  std::unique_ptr<backend::AudioPlayer> audio;
  setup.window.open = [&window, &audio](const engine::driver::HeadlessOptions& options, const std::string& contentDir,
                                        int& width, int& height, std::string* error) {
    if (!backend::DisplayAvailable()) {
      *error = "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)";
      return false;
    }
    window = std::make_unique<backend::DesktopWindow>("kidlearn", contentDir, 1.0 / options.fps);
    if (!window->Open(width, height, error)) return false;
    audio = std::make_unique<backend::AudioPlayer>(contentDir);
    std::string soundError;
    if (!audio->Open(&soundError)) std::cerr << "kidlearn: " << soundError << '\n';
    return true;
  };
  setup.window.afterFrame = [&window, &audio] {
    audio->Update();
    return window->AfterFrame();
  };
  setup.window.touch = [&window](engine::driver::TouchAction action, int finger, engine::Vector2 screen,
                                  std::string* error) { return window->Touch(action, finger, screen, error); };
  setup.window.close = [&window, &audio] {
    audio->Close();
    window->Close();
  };
  // A stop signal ends the run the normal way (the temporary data folder is removed), then the process ends by
  // that signal, so the shell or the parent sees how it ended.
  int exitCode = 0;
  {
    engine::StopSignalScope stopSignals;
    exitCode = engine::driver::RunHeadlessMain(argc, argv, setup);
    if (const int signal = engine::StopSignalScope::Received()) {
      std::cerr << "kidlearn: stopped by " << engine::StopSignalScope::Name(signal) << '\n';
    }
  }
  if (const int signal = engine::StopSignalScope::Received()) engine::ExitBySignal(signal);
  return exitCode;
}
