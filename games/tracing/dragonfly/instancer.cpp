/*
 * Carries a level from its name to its result. InitLevel must come before StartGame, because it
 * turns the level name into the index of the step set that MyInitLevel loads into shapes.
 * MakeInstance then produces one step per call, with index as the shared cursor, and the call
 * after the last step starts EndPartOfGame, which moves the camera to the river and deals the
 * sounds to the oars. Mistakes gathers across the whole level and GameOver hands it over with the
 * result.
 */
#include "games/tracing/dragonfly/instancer.h"

#include <cstddef>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "gamekit/layout/center_point.h"
#include "games/tracing/dragonfly/camera_movement.h"
#include "games/tracing/journey/journey_rules.h"
#include "games/tracing/records/disable_behaviours.h"
#include "games/tracing/river/correct_audio_clip.h"
#include "games/tracing/river/descent.h"
#include "games/tracing/river/oar_rules.h"
#include "games/tracing/river/paru.h"

void Instancer::Describe(engine::TypeBuilder<Instancer>& t) {
  using C = Instancer;
  t.Field("ipartial", &C::ipartial);
  t.Field("Mistakes", &C::Mistakes);
  t.Field("inputs", &C::inputs);
  t.Field("shapes", &C::shapes);
  t.Field("index", &C::index);
  t.Field("points", &C::points);
  t.Field("shapeContainer", &C::shapeContainer);
  t.Field("Screens", &C::Screens);
  t.Field("ScreenParent", &C::ScreenParent);
  t.Field("gameCanvas", &C::gameCanvas);
  t.Field("allAudioClips", &C::allAudioClips);
  t.Field("initAudioClip", &C::initAudioClip);
  t.Field("tashvighs", &C::tashvighs);
  t.Field("wins", &C::wins);
  t.Field("Eshtebahs", &C::Eshtebahs);
  t.Field("termShapeIndex", &C::termShapeIndex);
  t.Field("correct", &C::correct);
  t.Method("StartGame", &C::StartGame);
  t.Method("MakeInstance", &C::MakeInstance);
  t.Method("Make_Mistake", &C::Make_Mistake);
  t.Method("Clear_ShapeContainer", &C::Clear_ShapeContainer);
  t.Method("GameOver", &C::GameOver);
}

void Instancer::InitLevel(LevelAssetPtr level) {
  // No usable index becomes -1, which StartGame takes as the sign to stay idle. The name is read
  // before the level pointer is moved into the result below.
  termShapeIndex = journey::SetIndex(level != nullptr ? level->levelName : std::string(), static_cast<int>(inputs.size())).value_or(-1);
  result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(level);
}

void Instancer::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  if (termShapeIndex < 0) {
    engine::Debug::LogWarning(gameObject().Path() + ": the level name is not a step set index; the game stays idle");
    return;
  }
  StartCoroutine(MyInitLevel());
}

engine::Routine Instancer::MyInitLevel() {
  engine::Camera* camera = engine::Camera::main();
  if (camera != nullptr) {
    const engine::Transform* first = points.empty() ? nullptr : points.front().Get();
    const engine::Vector3 at = camera->transform().position();
    // Only the height follows the first stop; x is kept, and z is set to -10.
    camera->transform().SetPosition({at.x, first != nullptr ? first->position().y : at.y, -10.0f});
  }
  if (engine::Canvas* canvas = gameCanvas.Get()) {
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  }
  // MakeInstance reads shapes, so the set has to be in place before the call.
  shapes = inputs[static_cast<std::size_t>(termShapeIndex)].shapes;
  MakeInstance();
  co_await descent::ZoomIn(true);
  auto* audio = Game::Asset::AudioManager::Instance();
  if (audio == nullptr || initAudioClip.empty()) co_return;
  // The search comes after MakeInstance, so an answer clip carried by the new step can be found.
  // EndPartOfGame later uses the same clip for the right oar.
  if (const CorrectAudioClip* answer = engine::Object::FindObjectOfType<CorrectAudioClip>()) correct = answer->GetCorrectAudioClip();
  // The answer is spoken between the two fixed clips; a null entry is skipped without a pause.
  const engine::AudioClipRef intro[] = {initAudioClip[0], correct, initAudioClip.size() > 1 ? initAudioClip[1] : nullptr};
  for (const engine::AudioClipRef& clip : intro) {
    if (clip == nullptr) continue;
    if (auto* live = Game::Asset::AudioManager::Instance()) live->PlayDialogue(clip, false, false);
    co_await engine::WaitForSeconds(clip->length);
  }
}

void Instancer::MakeInstance() {
  // With three shapes, the calls at index 0, 1 and 2 each make a step, and the fourth call starts
  // the ending.
  if (index >= static_cast<int>(shapes.size())) {
    StartCoroutine(EndPartOfGame());
    return;
  }
  engine::Transform* container = shapeContainer.Get();
  if (index > 0 && container != nullptr && container->childCount() > 0) {
    // The finished step is still child 0 here, as the new one is added further down. It is only
    // disabled now and stays in place until Clear_ShapeContainer removes it at the end of the
    // camera slide.
    if (auto* finished = container->GetChild(0)->GetComponent<disableBehaviours>()) finished->disable_importants();
  }
  const auto i = static_cast<std::size_t>(index);
  // Backdrops are optional: a list shorter than shapes leaves the later steps without one.
  if (i < Screens.size()) {
    if (engine::GameObject* screen = engine::Instantiate(Screens[i], ScreenParent.Get())) screen->transform().SetLocalScale({1, 1, 1});
  }
  // A step without a point is placed at the origin.
  const engine::Transform* place = i < points.size() ? points[i].Get() : nullptr;
  engine::Instantiate(shapes[i], place != nullptr ? place->position() : engine::Vector3{}, engine::Quaternion::identity, container);
  ++index;
}

void Instancer::Make_Mistake() {
  // Counted before the audio checks, so a mistake enters the result even when no sound can be
  // played.
  ++Mistakes;
  auto* audio = Game::Asset::AudioManager::Instance();
  if (audio == nullptr || Eshtebahs == nullptr || Eshtebahs->Length() == 0) return;
  audio->PlayDialogue(Eshtebahs->GetRandomAudioClip(), false, false);
}

void Instancer::Clear_ShapeContainer() {
  engine::Transform* container = shapeContainer.Get();
  if (container == nullptr || container->childCount() == 0) return;
  // Only the first child goes, which is the oldest step; a newer one behind it moves up to be
  // child 0. Immediate destruction lets callers search the scene right afterwards without meeting
  // the old step.
  DestroyImmediate(&container->GetChild(0)->gameObject());
}

engine::Routine Instancer::EndPartOfGame() {
  engine::Camera* camera = engine::Camera::main();
  const CenterPoint* river = engine::Object::FindObjectOfType<CenterPoint>();
  const float size = camera != nullptr ? camera->orthographicSize() : descent::kZoomedOut;
  const engine::Vector3 centre = river != nullptr ? river->transform().position() : engine::Vector3{};
  // Raising the target by the orthographic size puts the river's centre on the lower edge of the
  // view: a centre at y -40 with size 5 gives -35. The size is read before the wait, so a later
  // zoom does not shift the target.
  const engine::Vector3 target{centre.x, centre.y + size, -10.0f};
  CameraMovement* mover = engine::Object::FindObjectOfType<CameraMovement>();
  // The coroutine runs on the mover and is not awaited; the fixed 10 s below is the time it gets
  // for the dance and the jump before the camera leaves.
  if (mover != nullptr) mover->StartCoroutine(mover->GotoNextPointLocal());
  co_await engine::WaitForSeconds(10.0f);
  while (camera != nullptr && (camera->transform().position() - target).magnitude() > 0.00001f) {
    camera->transform().SetPosition(engine::Vector3::MoveTowards(camera->transform().position(), target, 3.0f * engine::Time::deltaTime()));
    if ((camera->transform().position() - target).magnitude() <= 0.00001f) break;
    co_await nullptr;
  }
  if (engine::GameObject* menu = engine::GameObject::FindIncludingInactive("UiMenu")) {
    if (auto* animator = menu->GetComponent<engine::Animator>()) animator->SetTrigger("Start");
  }
  const std::vector<Paru*> oarList = engine::Object::FindObjectsOfType<Paru>();
  const auto rightIndex = oars::RightOarIndex(static_cast<int>(oarList.size()));
  // Starts with the right answer and grows with each wrong clip dealt, so WrongClip knows what has
  // already been given out.
  std::vector<engine::AudioClipRef> used{correct};
  Clear_ShapeContainer();
  Paru::ResetShared();
  // Set after ResetShared so that the reset cannot undo it. The oars ignore input until the last
  // one has been presented.
  Paru::ignoreInputForParoos = true;
  for (std::size_t i = 0; i < oarList.size(); ++i) {
    engine::Ref<Paru> oar(oarList[i]);
    if (rightIndex && static_cast<int>(i) == *rightIndex) {
      oar->isCorrectOne = true;
      oar->clip = correct;
    } else {
      oar->clip = oars::WrongClip(allAudioClips, used);
      used.push_back(oar->clip);
    }
    co_await engine::WaitForSeconds(0.5f);
    // The oar is looked up again because it may have been destroyed during the half second.
    // Awaiting its presentation makes the oars play one after another.
    if (oar.Get() != nullptr) co_await oar->Play_AudioAndAnimation();
  }
  Paru::ignoreInputForParoos = false;
}

void Instancer::GameOver() {
  // Later calls return here, so EndLevel is reached at most once. The two fallbacks below cover a
  // call that comes before StartGame or InitLevel has filled these fields.
  if (ended_) return;
  ended_ = true;
  if (ipartial.Get() == nullptr) ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  if (result == nullptr) result = std::make_shared<LevelResult>();
  result->mistakeCount = Mistakes;
  engine::Debug::Log("dragonfly: level ended with " + std::to_string(Mistakes) + " mistake(s)");
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(result);
}
