/*
 * Takes a level from its name to its mistake count. InitLevel must come before StartGame, because
 * it picks the letter set that StartGame needs. Update then watches the controller's allDone and,
 * letter by letter, moves the camera, hands the next shape to the manager and sets up the tracing
 * again. After the last letter GameEnd brings the camera to the river and OarPresentation lets the
 * oars speak; the Paru objects then call MakeMistake and GameOver here. Three flags keep the
 * stages from running early or twice.
 */
#include "games/tracing/river/trace_script3.h"

#include <cstddef>
#include <memory>

#include "app/log_facade.h"
#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "games/tracing/journey/journey_rules.h"
#include "games/tracing/river/correct_audio_clip.h"
#include "games/tracing/river/move_controller.h"
#include "games/tracing/river/oar_rules.h"
#include "games/tracing/river/paru.h"

void TraceScript3::Describe(engine::TypeBuilder<TraceScript3>& t) {
  using C = TraceScript3;
  t.Field("ipartial", &C::ipartial);
  t.Field("Mistakes", &C::Mistakes);
  t.Field("shapeContainer", &C::shapeContainer);
  t.Field("shapeManager", &C::shapeManager);
  t.Field("inputs", &C::inputs);
  t.Field("paths", &C::paths);
  t.Field("pass", &C::pass);
  t.Field("points", &C::points);
  t.Field("screens", &C::screens);
  t.Field("screensParent", &C::screensParent);
  t.Field("allAudioClips", &C::allAudioClips);
  t.Field("wins", &C::wins);
  t.Field("BackGroundMusic", &C::BackGroundMusic);
  t.Field("PathIndex", &C::PathIndex);
  t.Method("StartGame", &C::StartGame);
  t.Method("IgnoreInput", &C::IgnoreInput);
  t.Method("MakeMistake", &C::MakeMistake);
  t.Method("Clear_ShapeContainer", &C::Clear_ShapeContainer);
  t.Method("SelectedShap", &C::SelectedShap);
  t.Method("GameOver", &C::GameOver);
  t.Method("EndTracing", &C::EndTracing);
  t.Method("MistakeTracing", &C::MistakeTracing);
  t.Method("CompleteTracedLetter", &C::CompleteTracedLetter);
  t.Method("CompleteTracedPartOfLetter", &C::CompleteTracedPartOfLetter);
}

void TraceScript3::InitLevel(LevelAssetPtr level) {
  const auto chosen = journey::SetIndex(level != nullptr ? level->levelName : std::string(), static_cast<int>(inputs.size()));
  // Without a set index paths stays empty, which StartGame reads as a level it cannot play.
  paths = chosen ? inputs[static_cast<std::size_t>(*chosen)].nativShapes : std::vector<ShapesManager::Shape>{};
  result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(level);
}

void TraceScript3::StartGame() {
  if (paths.empty()) {
    engine::Debug::LogWarning(gameObject().Path() + ": the level name is not a letter set index; the game stays idle");
    return;
  }
  shapeManager = engine::Ref<ShapesManager>(engine::Object::FindObjectOfType<ShapesManager>());
  // The manager is given one shape at a time, so allDone stands for a single letter and not for
  // the whole set.
  if (ShapesManager* manager = shapeManager.Get()) manager->shapes = {paths.front()};
  if (!startFromChild()) return;
  SetTracingMode(false);
  SetRefrence(this);
  StartTracing();
  PlaceLetter(0);
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  MakeScreen(0);
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayBackgroundMusic(BackGroundMusic);
  // Set last, so the early returns above leave Update doing no more than the base class's work.
  started_ = true;
}

void TraceScript3::MakeScreen(int index) {
  if (index < 0 || index >= static_cast<int>(screens.size())) return;
  if (engine::GameObject* screen = engine::Instantiate(screens[static_cast<std::size_t>(index)], screensParent.Get())) {
    screen->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

void TraceScript3::PlaceLetter(int index) {
  engine::GameObject* letter = newestItem.Get();
  if (letter == nullptr || index < 0 || index >= static_cast<int>(points.size())) return;
  if (const engine::Transform* stand = points[static_cast<std::size_t>(index)].Get()) {
    letter->transform().SetPosition(stand->position());
  }
}

void TraceScript3::StartTracing() {
  LOG::Log("Event: Start Tracing Grade: ");
  MyTraceScript::StartTracing();
}

void TraceScript3::IgnoreInput(bool inp) {
  if (inp) {
    MyTraceScript::PauseTracing();
  } else {
    StartTracing();
  }
}

void TraceScript3::MistakeTracing() {
  LOG::Log("Event: Mistake Tracing");
  ++Mistakes;
}

void TraceScript3::EndTracing() { LOG::Log("Event: EndTracing"); }
void TraceScript3::CompleteTracedLetter(int i) { LOG::Log("Event: Complete Letter ", i); }
void TraceScript3::CompleteTracedPartOfLetter(int i) { LOG::Log("Complete Part  ", i, " Of Letteer"); }

void TraceScript3::Clear_ShapeContainer() {
  engine::GameObject* container = shapeContainer.Get();
  if (container == nullptr || container->transform().childCount() == 0) return;
  DestroyImmediate(&container->transform().GetChild(0)->gameObject());
}

void TraceScript3::Update() {
  MyTraceScript::Update();
  if (!started_ || ending_ || !allDone) return;
  // With three letters PathIndex goes to 1 and 2, each starting a letter, and then to 3, which
  // equals the size and ends the tracing. allDone is not cleared on that last path, so ending_ is
  // what stops GameEnd from starting again on the next frame.
  ++PathIndex;
  if (PathIndex == static_cast<int>(paths.size())) {
    ending_ = true;
    StartCoroutine(GameEnd());
    return;
  }
  MakeScreen(PathIndex);
  if (MoveController* mover = pass.Get()) mover->GotoNextPoint();
  if (ShapesManager* manager = shapeManager.Get()) manager->shapes = {paths[static_cast<std::size_t>(PathIndex)]};
  // Init comes after the new shape is set, so that it works on that letter, and before
  // PlaceLetter, which moves newestItem.
  Init();
  PlaceLetter(PathIndex);
  allDone = false;
}

engine::Routine TraceScript3::GameEnd() {
  MoveController* mover = pass.Get();
  if (mover != nullptr) mover->Camera_Fade_Out();
  // Two letters made screens 0 and 1 only; a third letter would have made screen 2, so it is added
  // here for the ending.
  if (paths.size() == 2) MakeScreen(2);
  engine::Camera* camera = engine::Camera::main();
  // The target takes the camera's own z, so the slide is meant for x and y alone; -10 merely fills
  // the value when there is no camera, and then the loop below is skipped.
  const float z = camera != nullptr ? camera->transform().position().z : -10.0f;
  const engine::Vector3 river{0.0f, kRiverY, z};
  if (mover != nullptr) mover->StartCoroutine(mover->GotoNextPointLocal());
  co_await engine::WaitForSeconds(10.0f);
  while (camera != nullptr && (camera->transform().position() - river).magnitude() > 0.00001f) {
    // At 3 units a second, 30 units take 10 s. MoveTowards ends exactly on the target, and the
    // break saves a frame of waiting on arrival.
    camera->transform().SetPosition(engine::Vector3::MoveTowards(camera->transform().position(), river,
                                                                 3.0f * engine::Time::deltaTime()));
    if ((camera->transform().position() - river).magnitude() <= 0.00001f) break;
    co_await nullptr;
  }
  if (engine::GameObject* menu = engine::GameObject::FindIncludingInactive("UiMenu")) {
    if (auto* animator = menu->GetComponent<engine::Animator>()) animator->SetTrigger("Start");
  }
  Clear_ShapeContainer();
  co_await OarPresentation();
}

engine::Routine TraceScript3::OarPresentation() {
  const std::vector<Paru*> oars = engine::Object::FindObjectsOfType<Paru>();
  const CorrectAudioClip* correct = engine::Object::FindObjectOfType<CorrectAudioClip>();
  const engine::AudioClipRef right = correct != nullptr ? correct->GetCorrectAudioClip() : nullptr;
  const auto rightIndex = oars::RightOarIndex(static_cast<int>(oars.size()));
  Paru::ResetShared();
  // Input stays shut until the oars have spoken; ResetShared has to come first, since it would
  // open it again.
  Paru::ignoreInputForParoos = true;
  for (std::size_t i = 0; i < oars.size(); ++i) {
    engine::Ref<Paru> oar(oars[i]);
    if (rightIndex && static_cast<int>(i) == *rightIndex) {
      oar->clip = right;
      oar->isCorrectOne = true;
    } else {
      // With no other clip to draw this is null, and the oar then only plays its animation.
      oar->clip = oars::WrongClip(allAudioClips, {right});
      co_await engine::WaitForSeconds(0.5f);
    }
    if (oar.Get() != nullptr) co_await oar->Play_AudioAndAnimation();
  }
  Paru::ignoreInputForParoos = false;
}

void TraceScript3::GameOver() {
  // A second call must not report the level twice. Mistakes by now holds tracing errors and wrong
  // drops together, so 2 and 1 give 3.
  if (ended_) return;
  ended_ = true;
  if (result == nullptr) result = std::make_shared<LevelResult>();
  result->mistakeCount = Mistakes;
  engine::Debug::Log("river: level ended with " + std::to_string(Mistakes) + " mistake(s)");
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(result);
}
