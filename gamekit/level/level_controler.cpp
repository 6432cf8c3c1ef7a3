#include "gamekit/level/level_controler.h"

#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/log.h"
#include "engine/world.h"

#include <utility>

namespace Game::Controller {

engine::Ref<LevelControler> LevelControler::instance_;

void LevelControler::Describe(engine::TypeBuilder<LevelControler>& t) {
  t.Field("courseMenu", &LevelControler::courseMenu);
  t.Field("termsMenu", &LevelControler::termsMenu);
  t.Field("levelMenu", &LevelControler::levelMenu);
  t.Field("backBtn", &LevelControler::backBtn);
  t.Field("termLiterature", &LevelControler::termLiterature);
  t.Field("termMathematics", &LevelControler::termMathematics);
  t.Field("termBtnInLevelLiterature", &LevelControler::termBtnInLevelLiterature);
  t.Field("termBtnMathematics", &LevelControler::termBtnMathematics);
  t.Field("courseName", &LevelControler::courseName);
  t.Field("uiReference", &LevelControler::uiReference);
  t.Field("uiControler", &LevelControler::uiControler);
  t.Field("scroolUi", &LevelControler::scroolUi);
  t.Field("GameUi", &LevelControler::GameUi);
  t.Field("uiBackgroundObg", &LevelControler::uiBackgroundObg);
  t.Field("loadingObj", &LevelControler::loadingObj);
  t.Field("loadingBackGround", &LevelControler::loadingBackGround);
  t.Method("OnclickLiteratureCourseMenuBtn", &LevelControler::OnclickLiteratureCourseMenuBtn);
  t.Method("OnclickMathematicsCourseMenuBtn", &LevelControler::OnclickMathematicsCourseMenuBtn);
  t.Method("OnclickBackBtn", &LevelControler::OnclickBackBtn);
  t.Method("ShowLoading", &LevelControler::ShowLoading);
  t.Method("SetCamera", &LevelControler::SetCamera);
}

LevelControler* LevelControler::Instance() { return instance_.Get(); }

void LevelControler::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool LevelControler::IsActive(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o != nullptr && o->activeSelf();
}

void LevelControler::Awake() {
  if (!instance_) {
    instance_ = engine::Ref<LevelControler>(this);
  } else if (instance_.Get() != this) {
    Destroy(&gameObject());
  }
}

void LevelControler::Start() { StartGame(0); }

void LevelControler::Init(int /*i*/) {
  for (int c = 0; c < transform().childCount(); ++c) Destroy(&transform().GetChild(c)->gameObject());
  const std::uint64_t generation = ++loadGeneration_;
  if (!levelReference.RuntimeKeyIsValid()) return;
  ShowLoading(true);
  auto& content = engine::World::Current()->GetService<engine::ContentSystem>();
  auto handle = content.InstantiateAsync(levelReference, transform().position());
  handle->Completed += [self = engine::Ref<LevelControler>(this), generation](
                           engine::ContentOperation<engine::GameObject*>& op) {
    LevelControler* controller = self.Get();
    engine::GameObject* arrived = op.Result();
    if (controller == nullptr || generation != controller->loadGeneration_) {
      if (arrived != nullptr) {
        if (auto* system = engine::World::Current()->FindService<engine::ContentSystem>()) {
          system->ReleaseInstance(arrived);
        }
      }
      return;
    }
    controller->ShowLoading(false);
    if (arrived == nullptr) return;  // the content system logged why
    controller->level = engine::Ref<engine::GameObject>(arrived);
    arrived->transform().SetParent(&controller->transform());
    arrived->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (controller->isLate) {
      controller->UsePrefab(0);
    } else {
      controller->isComplete = true;
    }
  };
}

void LevelControler::StartGame(int i) {
  if (isComplete) {
    UsePrefab(i);
  } else {
    isLate = true;
  }
}

void LevelControler::UsePrefab(int /*i*/) {
  SetActive(scroolUi, false);
  SetActive(GameUi, true);
  SetActive(level, true);
}

void LevelControler::Reset() {
  isLate = false;
  isComplete = false;
  level = nullptr;
}

void LevelControler::ShowLoading(bool isVisible) {
  SetActive(uiBackgroundObg, isVisible);
  SetActive(loadingObj, isVisible);
  SetActive(loadingBackGround, isVisible);
  SetActive(scroolUi, false);
}

void LevelControler::DestroyObject(engine::GameObject* object) {
  if (object != nullptr) Destroy(object);
}

void LevelControler::SetCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
  camera->SetOrthographicSize(4.5f);
}

void LevelControler::StartScroolUi(const std::vector<TermAsset>& terms, CourseName course) {
  termAssets = terms;
  courseName = course;
}

void LevelControler::OnclickLiteratureCourseMenuBtn() {
  courseName = CourseName::Literature;
  SetActive(termsMenu, true);
  SetActive(termLiterature, true);
  SetActive(backBtn, true);
  SetActive(termBtnInLevelLiterature, true);
  SetActive(termMathematics, false);
  SetActive(courseMenu, false);
  SetActive(termBtnMathematics, false);
}

void LevelControler::OnclickMathematicsCourseMenuBtn() {
  courseName = CourseName::Mathematics;
  SetActive(termsMenu, true);
  SetActive(termMathematics, true);
  SetActive(backBtn, true);
  SetActive(termBtnMathematics, true);
  SetActive(termLiterature, false);
  SetActive(courseMenu, false);
  SetActive(termBtnInLevelLiterature, false);
}

void LevelControler::OnclickBackBtn() {
  SetActive(backBtn, true);
  if (IsActive(levelMenu)) {
    if (IsActive(scroolUi)) {
      SetActive(levelMenu, false);
      SetActive(termsMenu, true);
    } else {
      SetCamera();
      ResetAudio();
      DestroyObject(level.Get());
      SetActive(uiBackgroundObg, true);
      SetActive(GameUi, false);
      SetActive(scroolUi, true);
    }
  } else if (IsActive(termsMenu)) {
    SetActive(courseMenu, true);
    SetActive(termsMenu, false);
    SetActive(backBtn, false);
  }
}

void LevelControler::EndLevel(int /*i*/, LevelResultPtr /*result*/) {
  DestroyObject(level.Get());
  GoNextLevel();
  SetCamera();
  ResetAudio();
  ShowAd();
}

}  // namespace Game::Controller

// The list, the audio channels and the ad dispatcher are wired in by the next change.
namespace Game::Controller {
void LevelControler::GoNextLevel() {}
void LevelControler::ResetAudio() {}
void LevelControler::ShowAd() {}
}  // namespace Game::Controller
