#pragma once
// Game::Controller::LevelControler: the one level controller of the "Games" scene. It switches between the course
// menu, the terms menu, the level list and a running level, loads the picked level's content package under its
// own object, and after a level ends starts the next level of the list, resets the camera and the audio and lets
// the event dispatcher show an interstitial ad. The states, the road of one level and the back button are written
// in docs/level-lifecycle.md.
//
// Loading (Init): destroys every child of the controller (the previous level), then, for a valid level reference,
// shows the loading screen and instantiates the package at the controller's position. On arrival the loading
// screen is hidden and the level is put under the controller with scale 1 and shown (the controller starts with
// isLate set, so every arrival shows its level). An arrival for a pick that a newer Init superseded, or after the
// controller is gone, is released and never shown or parented. A failed instantiation hides the loading screen
// and shows nothing else.
//
// Main thread only. Designer fields: the panels and buttons below, courseName. Entry points by name: the
// OnclickXxx buttons, Btnclick, AdData, MakeUI, ShowLoading, SetCamera, SetAudio.

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "gamekit/level/level_protocol.h"
#include "levels/catalogue_tree.h"
#include "levels/level_enums.h"
#include "levels/level_loading_host.h"
#include "levels/list/level_row_handler.h"

#include <memory>

#include <cstdint>
#include <string>
#include <vector>

class DataSourceMgr;
namespace engine {
class LoopListView;
}

namespace Game::Controller {

class LevelControler : public engine::Behaviour, public IassetReference, public ILevelRowHandler,
                       public ILevelLoadingHost {
  ENGINE_COMPONENT(LevelControler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<LevelControler>& t);

  // The live controller, or nullptr.
  static LevelControler* Instance();

  // IassetReference: Init loads the current level (the argument is not used); StartGame shows it when it has
  // arrived, else marks it late; UsePrefab hides the list and shows GameUi and the level; Reset clears the flags
  // and the level; EndLevel ends the running level (a result is only logged, "level result: mistakes N, stars S,
  // complete B"; null is fine).
  void Init(int i) override;
  void StartGame(int i) override;
  void UsePrefab(int i) override;
  void Reset() override;
  void EndLevel(int i, LevelResultPtr result) override;

  // The course's progress copy hands over its term tree (the shared records) and the course.
  void StartScroolUi(const std::vector<std::shared_ptr<TermAsset>>& terms, CourseName course);

  // A row's level buttons: ask for an ad, make the row's top (bottom) level current, load it; for a level with
  // content, remember the row, mark the level played and refresh the shown rows.
  void OnclickLevelBtnUp(ListItem& row) override;
  void OnclickLevelBtnDown(ListItem& row) override;
  // Opens the content package `key` outside the list, through the same load as a row's button (the ad request,
  // the level made current, Init): the level record is a new one, not the catalogue's, with assetReferences
  // `key` and levelName `levelName` (band None, not played), and nothing in the list is marked. A level playing
  // or loading is ended first as the back button ends it. While the level plays the menus stand as for a row's
  // level (course and terms menus hidden, the back button shown). It has no place in the list, so when it ends,
  // or the back button leaves it, the controller goes back to the menus it was opened over (GameUi hidden, the
  // background shown) instead of starting a next level. Used by the headless driver's --play-level and
  // play-level (docs/driver.md).
  void PlayLevel(const std::string& key, const std::string& levelName);
  // A term button of the terms menu: shows the level menu, builds the rows for the course's tree and moves the
  // list to row `index`, where the term begins.
  void OnclickTermsMenuBtn(int index);
  // A term button over the list: moves the list to row `index` with offset 0.
  void OnclickTermBtn(int index);
  // Reloads the current level.
  void Btnclick(int i) { Init(i); }
  // Refreshes every shown row of the list.
  void AdData();
  // Instantiates the extra interface package at uiControler's position, then under it with scale 1.
  void MakeUI();

  void OnclickLiteratureCourseMenuBtn();
  void OnclickMathematicsCourseMenuBtn();
  void OnclickBackBtn();

  // Shows or hides the menu background and the loading indicator; always hides the list panel.
  void ShowLoading(bool isVisible) override;
  void DestroyObject(engine::GameObject* object) override;
  // The main camera to (0, 0, -10) with orthographic size 4.5.
  void SetCamera();

  engine::Ref<engine::GameObject> courseMenu, termsMenu, levelMenu, backBtn;
  engine::Ref<engine::GameObject> termLiterature, termMathematics;
  engine::Ref<engine::GameObject> termBtnInLevelLiterature, termBtnMathematics;
  CourseName courseName = CourseName::Literature;
  int levelId = 1;            // the list row of the level picked last
  int lastLevelId = 1, levelId2 = 1, lastLevelId2 = 1;
  bool isUp = true;
  int currentLevelIndex = 1;  // position of the current level in list order: row r holds 2r + 1 and 2r + 2
  engine::ContentReference levelReference;  // the content package of the current level
  engine::Ref<DataSourceMgr> dataSourceMgr;     // the level list's rows
  engine::Ref<engine::LoopListView> loplistView;  // the list view that shows them
  std::vector<std::shared_ptr<TermAsset>> termAssets;  // the chosen course's term tree (shared records)
  engine::ContentReference uiReference;      // the extra interface package of MakeUI
  engine::Ref<engine::GameObject> uiControler;
  engine::Ref<engine::GameObject> level;     // the running level's instance
  engine::Ref<engine::GameObject> scroolUi;  // the panel with the level list
  engine::Ref<engine::GameObject> GameUi;    // the interface over a running level
  engine::Ref<engine::GameObject> uiBackgroundObg;
  engine::Ref<engine::GameObject> loadingObj, loadingBackGround;
  LevelAssetPtr levelAsset;  // the current level
  bool isLate = false;
  bool isComplete = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  static bool IsActive(const engine::Ref<engine::GameObject>& object);
  void PickLevel(ListItem& row, bool top);
  // What every level pick does: the ad request, `asset` becomes the current level at list position
  // `listPosition`, Init. True when the level has content to load.
  bool OpenLevel(LevelAssetPtr asset, int listPosition);
  // The next level in list order (wrapping once to the course's first level); back to the list when it has no
  // content or the list has no rows.
  void GoNextLevel(bool wrapped = false);
  void ShowList();
  // The running level (arrived and not being destroyed) exists.
  bool HasLiveLevel() const;
  // What back does to a running level: camera and audio reset, the level destroyed, the list shown.
  void LeaveLevel();
  // Destroys at once the levels under the controller that are marked for destroy. A level asked for between two
  // frames (the driver's play-level) arrives in the next frame's content pump, before that frame's deferred
  // destroys: the level it replaces must not share a frame with it (a physics step among the old level's
  // colliders, the main camera the old level took and gives back when it is destroyed).
  void DestroyReplacedLevels();
  struct Menus {
    bool course = true, terms = false, levels = false, back = false;
  };
  Menus ShownMenus() const;
  // The menus as a row's level leaves them: course and terms menus hidden, the level menu and back shown.
  void ShowMenusOfALevel();
  void RestoreMenusBeforeDirectLevel();
  // Stops the three audio channels of the audio manager (none: nothing).
  void ResetAudio();
  // Lets the event dispatcher show an interstitial ad when its rules allow (no dispatcher: nothing).
  void ShowAd();

  std::uint64_t loadGeneration_ = 0;  // bumped by every Init; an older arrival is released
  bool openedDirectly_ = false;       // the current level came from PlayLevel, not from the list
  Menus menusBeforeDirectLevel_;      // what PlayLevel opened its level over
  static engine::Ref<LevelControler> instance_;
};

}  // namespace Game::Controller
