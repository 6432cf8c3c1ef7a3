/*
 * Runs the level screens: OpenLevel makes a pick current, Init starts its asynchronous load, and
 * the completion handler parents the instance and shows it through UsePrefab. Init reads
 * levelReference and not its argument, so the reference must be set first. loadGeneration_ tells
 * the wanted arrival from a superseded one. When a level ends, EndLevel goes on to GoNextLevel for
 * list levels, while openedDirectly_ sends a level from PlayLevel back to the menus saved before
 * it.
 */
#include "gamekit/level/level_controler.h"

#include <string>

#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/log.h"
#include "engine/ui/loop_list_view.h"
#include "engine/world.h"
#include "gamekit/level/destroy_asset.h"
#include "analytics/event_manager.h"
#include "gamekit/audio_manager.h"
#include "levels/list/data_source_mgr.h"
#include "levels/list/list_item.h"

#include <exception>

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
  t.Field("dataSourceMgr", &LevelControler::dataSourceMgr);
  t.Field("loplistView", &LevelControler::loplistView);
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
  t.Method("OnclickTermsMenuBtn", &LevelControler::OnclickTermsMenuBtn);
  t.Method("OnclickTermBtn", &LevelControler::OnclickTermBtn);
  t.Method("Btnclick", &LevelControler::Btnclick);
  t.Method("AdData", &LevelControler::AdData);
  t.Method("MakeUI", &LevelControler::MakeUI);
  // The name used from outside is SetAudio while the member is ResetAudio, so a search for one
  // does not lead to the other.
  t.Method("SetAudio", &LevelControler::ResetAudio);
}

LevelControler* LevelControler::Instance() { return instance_.Get(); }

// An empty reference is skipped, so an unassigned panel does not interrupt a menu change.
void LevelControler::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// An empty reference counts as hidden: without a levelMenu, OnclickBackBtn goes on to test
// termsMenu.
bool LevelControler::IsActive(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o != nullptr && o->activeSelf();
}

// The first controller to wake keeps the role and registers as loading host; a later one destroys
// its whole object, not just the component.
void LevelControler::Awake() {
  if (!instance_) {
    instance_ = engine::Ref<LevelControler>(this);
    LevelLoadingHost::Register(this);
  } else if (instance_.Get() != this) {
    Destroy(&gameObject());
  }
}

void LevelControler::Start() {
  LevelRowHandlers::Register(this);
  // With nothing loaded yet this only sets isLate. Init leaves that flag set, so later arrivals
  // are shown at once.
  StartGame(0);
}

void LevelControler::OnDestroy() {
  LevelRowHandlers::Unregister(this);
  LevelLoadingHost::Unregister(this);
}

void LevelControler::Init(int /*i*/) {
  // Destroy is deferred, so the child list does not shrink during the loop and the index stays
  // right.
  for (int c = 0; c < transform().childCount(); ++c) Destroy(&transform().GetChild(c)->gameObject());
  // Bumped before the validity check, so opening a level without content also makes an earlier
  // load's arrival stale.
  const std::uint64_t generation = ++loadGeneration_;
  if (!levelReference.RuntimeKeyIsValid()) return;
  ShowLoading(true);
  auto& content = engine::World::Current()->GetService<engine::ContentSystem>();
  auto handle = content.InstantiateAsync(levelReference, transform().position());
  // The controller may be gone when this runs, so the handler holds a Ref and tests it instead of
  // capturing this. With loads 4 and 5 under way, the arrival carrying 4 does not match
  // loadGeneration_ 5 and is released. It returns before ShowLoading(false), so load 5 keeps its
  // loading screen.
  handle->Completed += [self = engine::Ref<LevelControler>(this), generation](
                           engine::ContentOperation<engine::GameObject*>& op) {
    LevelControler* controller = self.Get();
    engine::GameObject* arrived = op.Result();
    if (controller == nullptr || generation != controller->loadGeneration_) {
      Game::Asset::ReleaseContentInstance(arrived);
      return;
    }
    controller->ShowLoading(false);
    if (arrived == nullptr) return;  // the content system logged why
    controller->DestroyReplacedLevels();
    controller->level = engine::Ref<engine::GameObject>(arrived);
    arrived->transform().SetParent(&controller->transform());
    // Set after the parenting, because a local scale is relative to the parent.
    arrived->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (controller->isLate) {
      controller->UsePrefab(0);
    } else {
      controller->isComplete = true;
    }
  };
}

// Gathers first and destroys second, because DestroyImmediate would shift the children under the
// index: with child 0 of two removed, the other becomes child 0 and an index moved on to 1 would
// miss it.
void LevelControler::DestroyReplacedLevels() {
  std::vector<engine::GameObject*> leaving;
  for (int c = 0; c < transform().childCount(); ++c) {
    engine::GameObject& child = transform().GetChild(c)->gameObject();
    if (child.IsPendingDestroy()) leaving.push_back(&child);
  }
  for (engine::GameObject* child : leaving) DestroyImmediate(child);
}

// The call and the arrival can come in either order. The first leaves a flag, isLate or
// isComplete, and the second calls UsePrefab.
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
  if (openedDirectly_) ShowMenusOfALevel();  // also after a back press while it loaded
}

// Only forgets the level; its instance stays under the controller until the next Init destroys the
// children.
void LevelControler::Reset() {
  isLate = false;
  isComplete = false;
  level = nullptr;
}

void LevelControler::ShowLoading(bool isVisible) {
  SetActive(uiBackgroundObg, isVisible);
  SetActive(loadingObj, isVisible);
  SetActive(loadingBackGround, isVisible);
  // Hidden for both values; ShowList and LeaveLevel are what bring the list back.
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

// Only stores the tree. The rows are built from it in OnclickTermsMenuBtn, so this has to come
// before a term is chosen.
void LevelControler::StartScroolUi(const std::vector<std::shared_ptr<TermAsset>>& terms, CourseName course) {
  termAssets = terms;
  courseName = course;
}

// courseName decides which course OnclickTermsMenuBtn builds rows for. The other course's panels
// are hidden as well, since an earlier visit may have left them shown.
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

// The shown panels are the state: levelMenu with scroolUi is the list, levelMenu without it is a
// level running or loading, and termsMenu alone is the terms page.
void LevelControler::OnclickBackBtn() {
  SetActive(backBtn, true);
  if (IsActive(levelMenu)) {
    if (IsActive(scroolUi)) {
      SetActive(levelMenu, false);
      SetActive(termsMenu, true);
    } else {
      // Read before LeaveLevel, which marks the level for destroy and would make the answer false.
      const bool arrived = HasLiveLevel();
      LeaveLevel();
      if (openedDirectly_) {
        RestoreMenusBeforeDirectLevel();
        openedDirectly_ = !arrived;  // a level still loading is shown on arrival, and returns here again
      }
    }
  } else if (IsActive(termsMenu)) {
    SetActive(courseMenu, true);
    SetActive(termsMenu, false);
    SetActive(backBtn, false);
  }
}

// The ad comes last, after the next load has been started, and ShowAd catches its failure, so it
// cannot hold up the next level.
void LevelControler::EndLevel(int /*i*/, LevelResultPtr result) {
  if (result != nullptr) {
    engine::Debug::Log("level result: mistakes " + std::to_string(result->mistakeCount) + ", stars " +
                       std::to_string(result->starsTaken) + ", complete " + (result->isComplete ? "true" : "false"));
  }
  DestroyObject(level.Get());
  if (openedDirectly_) {
    openedDirectly_ = false;
    SetActive(GameUi, false);
    ShowList();
    RestoreMenusBeforeDirectLevel();
  } else {
    GoNextLevel();
  }
  SetCamera();
  ResetAudio();
  ShowAd();
}

}  // namespace Game::Controller

namespace Game::Controller {

void LevelControler::OnclickTermsMenuBtn(int index) {
  SetActive(levelMenu, true);
  SetActive(termsMenu, false);
  // The rows are built before the list moves, because index counts rows of the new list.
  if (DataSourceMgr* rows = dataSourceMgr.Get()) rows->UiLevelMaker(termAssets, courseName);
  OnclickTermBtn(index);
}

void LevelControler::OnclickTermBtn(int index) {
  if (engine::LoopListView* view = loplistView.Get()) view->MovePanelToItemIndex(index, 0.0f);
}

void LevelControler::AdData() {
  if (engine::LoopListView* view = loplistView.Get()) view->RefreshAllShownItem();
}

void LevelControler::OnclickLevelBtnUp(ListItem& row) { PickLevel(row, true); }
void LevelControler::OnclickLevelBtnDown(ListItem& row) { PickLevel(row, false); }

// A failed ad request is only logged, so the level still loads. The return value says that the
// reference has a valid key, not that the load succeeded.
bool LevelControler::OpenLevel(LevelAssetPtr asset, int listPosition) {
  if (auto* events = EventSender::EventManager::Instance()) {
    try {
      events->RequestAd();
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("ad request failed: ") + e.what());
    }
  }
  levelAsset = std::move(asset);
  levelReference = levelAsset != nullptr ? levelAsset->assetReferences : engine::ContentReference();
  currentLevelIndex = listPosition;
  Init(0);
  return levelReference.RuntimeKeyIsValid();
}

// openedDirectly_ and isLate are set before OpenLevel because the arrival reads both.
// currentLevelIndex is handed back unchanged, so the place in the list survives a direct level.
// Without a valid key the menus are not switched.
void LevelControler::PlayLevel(const std::string& key, const std::string& levelName) {
  if (HasLiveLevel() || IsActive(GameUi)) LeaveLevel();  // a level playing or on its way ends as back ends it
  auto record = std::make_shared<LevelAsset>();
  record->assetReferences = engine::ContentReference(key);
  record->levelName = levelName;
  if (!openedDirectly_) menusBeforeDirectLevel_ = ShownMenus();  // a direct level over another keeps the first's
  openedDirectly_ = true;
  isLate = true;  // shown on arrival, also when asked for before this controller's Start
  if (OpenLevel(std::move(record), currentLevelIndex)) ShowMenusOfALevel();
}

// After a deferred Destroy the instance can still be reached through level, so a filled reference
// alone does not mean a running level.
bool LevelControler::HasLiveLevel() const {
  const engine::GameObject* running = level.Get();
  return running != nullptr && !running->IsBeingDestroyed();
}

// loadGeneration_ is not bumped here, so a load under way continues and its level is still shown
// on arrival.
void LevelControler::LeaveLevel() {
  SetCamera();
  ResetAudio();
  DestroyObject(level.Get());
  SetActive(uiBackgroundObg, true);
  SetActive(GameUi, false);
  SetActive(scroolUi, true);
}

LevelControler::Menus LevelControler::ShownMenus() const {
  return Menus{IsActive(courseMenu), IsActive(termsMenu), IsActive(levelMenu), IsActive(backBtn)};
}

void LevelControler::ShowMenusOfALevel() {
  SetActive(courseMenu, false);
  SetActive(termsMenu, false);
  SetActive(levelMenu, true);
  SetActive(backBtn, true);
}

void LevelControler::RestoreMenusBeforeDirectLevel() {
  SetActive(courseMenu, menusBeforeDirectLevel_.course);
  SetActive(termsMenu, menusBeforeDirectLevel_.terms);
  SetActive(levelMenu, menusBeforeDirectLevel_.levels);
  SetActive(backBtn, menusBeforeDirectLevel_.back);
}

// Row 3 gives position 7 for its top level and 8 for its bottom one. openedDirectly_ is cleared
// first so that the level ends by the list's rules. A level without content still becomes current,
// but levelId and the played marks stay as they were.
void LevelControler::PickLevel(ListItem& row, bool top) {
  openedDirectly_ = false;
  if (!OpenLevel(top ? row.levelAsset1 : row.levelAsset2, 2 * row.counter + (top ? 1 : 2))) return;
  levelId = row.counter;
  if (levelAsset != nullptr) levelAsset->isPlayed = true;
  if (DataSourceMgr* rows = dataSourceMgr.Get()) {
    if (ItemData* data = rows->GetItemDataById(row.counter)) {
      // The clicked row and the list data hold separate pointers, so the listed record is marked
      // through its own before AdData refreshes the rows.
      if (const auto& listed = top ? data->levelAsset1 : data->levelAsset2) listed->isPlayed = true;
    }
  }
  AdData();
}

void LevelControler::ShowList() {
  SetActive(uiBackgroundObg, true);
  SetActive(scroolUi, true);
}

void LevelControler::GoNextLevel(bool wrapped) {
  const int p = ++currentLevelIndex;
  // Reverses the numbering in PickLevel: 7 is odd, so it is the top level of row (7 - 1) / 2 = 3;
  // 8 is even, so it is the bottom level of row 8 / 2 - 1 = 3.
  const bool top = p % 2 == 1;
  const int row = top ? (p - 1) / 2 : p / 2 - 1;
  DataSourceMgr* rows = dataSourceMgr.Get();
  ItemData* data = rows != nullptr ? rows->GetItemDataById(row) : nullptr;
  if (data != nullptr) {
    levelAsset = top ? data->levelAsset1 : data->levelAsset2;
    levelReference = levelAsset != nullptr ? levelAsset->assetReferences : engine::ContentReference();
    // currentLevelIndex already stands on this position, so a later call goes on to the one after
    // it.
    if (!levelReference.RuntimeKeyIsValid()) {
      ShowList();
      return;
    }
    Init(0);
    // Needs no null test as long as an empty ContentReference has no valid key.
    levelAsset->isPlayed = true;
  } else if (wrapped || rows == nullptr || rows->TotalItemCount() == 0) {
    ShowList();  // no row to play at all: back to the list instead of searching forever
    return;
  } else {
    // The nested call increments first, so 0 leads to position 1, the top level of row 0. Passing
    // true allows one wrap only: if row 0 is not found either, the list is shown.
    currentLevelIndex = 0;
    GoNextLevel(true);
    if (engine::LoopListView* view = loplistView.Get()) view->MovePanelToItemIndex(0, 0.0f);
  }
  AdData();
}

void LevelControler::ResetAudio() {
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->Reset();
}

// A std::exception from the dispatcher is logged and stops here, so EndLevel's caller does not see
// it.
void LevelControler::ShowAd() {
  auto* events = EventSender::EventManager::Instance();
  if (events == nullptr) return;
  try {
    events->ShoAd();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("ad show failed: ") + e.what());
  }
}

void LevelControler::MakeUI() {
  if (!uiReference.RuntimeKeyIsValid()) return;
  engine::GameObject* holder = uiControler.Get();
  const engine::Vector3 at = holder != nullptr ? holder->transform().position() : transform().position();
  auto& content = engine::World::Current()->GetService<engine::ContentSystem>();
  auto handle = content.InstantiateAsync(uiReference, at);
  // The position is taken at the request, but the parent is looked up on arrival. If the
  // controller or uiControler is gone by then, the instance is released instead of being left
  // without a parent.
  handle->Completed += [self = engine::Ref<LevelControler>(this)](engine::ContentOperation<engine::GameObject*>& op) {
    engine::GameObject* ui = op.Result();
    LevelControler* controller = self.Get();
    if (ui == nullptr) return;
    engine::GameObject* parent = controller != nullptr ? controller->uiControler.Get() : nullptr;
    if (parent == nullptr) {
      Game::Asset::ReleaseContentInstance(ui);
      return;
    }
    ui->transform().SetParent(&parent->transform());
    ui->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  };
}

}  // namespace Game::Controller
