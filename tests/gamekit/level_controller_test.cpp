// The level controller's road of a level: a pick loads the level under the controller behind the loading screen,
// the level's end starts the next level in list order (wrapping to the first), resets the camera and the audio,
// the back button returns to the list, and arrivals for superseded picks are released. A level opened directly
// stands as a row's level does and, opened over another, replaces it with its own record.
#include "gamekit/level/level_controler.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"

#include "analytics/event_manager.h"
#include "analytics/google_ads.h"
#include "analytics/sdk_services.h"
#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/content/scripted_content_system.h"
#include "engine/engine.h"
#include "gamekit/audio_manager.h"
#include "levels/game_manager.h"
#include "levels/list/data_source_mgr.h"
#include "levels/list/list_item.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;
using Game::Controller::LevelControler;

// The one game of a one-part level: notes the record it was started with ("key name") and ends on demand.
class NotingGame : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(NotingGame, engine::Behaviour)

 public:
  void InitLevel(LevelAssetPtr data) override { level = std::move(data); }
  void StartGame() override {
    const std::string got = level ? level->assetReferences.RuntimeKey() + " " + level->levelName : "no record";
    if (starts != nullptr) starts->push_back(gameObject().transform().parent()->gameObject().name() + ": " + got);
  }
  void End() { GetComponent<Game::Asset::IPartialLevel>()->EndLevel(LevelResultPtr()); }

  LevelAssetPtr level;
  std::vector<std::string>* starts = nullptr;
};

// A level's game that takes the main camera away while it plays (it turns the scene's camera off for one of its
// own) and gives it back when it is destroyed.
class CameraTaker : public engine::Behaviour {
  ENGINE_COMPONENT(CameraTaker, engine::Behaviour)

 public:
  void Start() override {
    taken = Ref<engine::Camera>(engine::Camera::main());
    if (taken) taken->gameObject().SetActive(false);
  }
  void OnDestroy() override {
    if (taken) taken->gameObject().SetActive(true);
  }
  Ref<engine::Camera> taken;
};

// Notes at its Start whether there is a main camera and what else is under the level controller.
class StartLooker : public engine::Behaviour {
  ENGINE_COMPONENT(StartLooker, engine::Behaviour)

 public:
  void Start() override {
    sawCamera = engine::Camera::main() != nullptr;
    const engine::Transform* controller = transform().parent();
    siblings = controller != nullptr ? controller->childCount() - 1 : -1;
  }
  bool sawCamera = false;
  int siblings = -1;
};

class LevelControllerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 50.0;

  LevelControllerTest() : content(world) {
    engine::ContentSettings settings;
    settings.catalogueFile.clear();
    content.system().Configure(settings);
    for (const char* key : {"level/a", "level/b", "level/c"}) {
      content.AddPackage(key, [this, key] {
        ++built[key];
        return GameObject::Create(std::string("Level ") + key);
      });
    }
    for (const char* key : {"game/a", "game/b", "game/c", "game/d"}) {
      content.AddPackage(key, [this, key] { return GameLevel(key); });
    }

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    camera = cameraObject->AddComponent<engine::Camera>();
    audio = GameObject::Create("Audio")->AddComponent<Game::Asset::AudioManager>();

    GameObject* controllerObject = GameObject::Create("LevelControler");
    controllerObject->transform().SetPosition({0, 0, 0});
    controller = controllerObject->AddComponent<LevelControler>();
    for (auto* field : {&controller->courseMenu, &controller->termsMenu, &controller->levelMenu,
                        &controller->backBtn, &controller->scroolUi, &controller->GameUi,
                        &controller->uiBackgroundObg, &controller->loadingObj, &controller->loadingBackGround}) {
      *field = Ref<GameObject>(GameObject::Create("panel"));
    }
    controller->scroolUi->transform().SetParent(&controller->levelMenu->transform());  // as in the scene
    rows = GameObject::Create("Rows")->AddComponent<DataSourceMgr>();
    rows->hasStartInit = false;
    controller->dataSourceMgr = Ref<DataSourceMgr>(rows);
    row = GameObject::Create("Row")->AddComponent<ListItem>();
  }

  // One term of one item with the given level keys ("" for a level without content).
  void Term(const std::vector<std::string>& keys) {
    auto item = std::make_shared<ItemAsset>();
    for (const std::string& key : keys) {
      auto level = std::make_shared<LevelAsset>();
      level->assetReferences = engine::ContentReference(key);
      level->levelName = "0";
      item->levelAssets.push_back(level);
    }
    auto term = std::make_shared<TermAsset>();
    term->itemAssets.push_back(item);
    controller->StartScroolUi({term}, CourseName::Literature);
    controller->OnclickTermsMenuBtn(0);
  }
  // Clicks the top (bottom) level of list row `r`, as the row's button does.
  void Pick(int r, bool top = true) {
    ItemData* data = rows->GetItemDataById(r);
    ASSERT_NE(data, nullptr);
    row->counter = r;
    row->levelAsset1 = data->levelAsset1;
    row->levelAsset2 = data->levelAsset2;
    if (top) controller->OnclickLevelBtnUp(*row);
    else controller->OnclickLevelBtnDown(*row);
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }
  std::string Playing() const { return controller->level ? controller->level->name() : "none"; }

  // A level package root named `key`: the part sequencer and its first part, a NotingGame.
  GameObject* GameLevel(const std::string& key) {
    GameObject* root = GameObject::Create(key);
    auto* sequencer = root->AddComponent<Levels>();
    GameObject* part = GameObject::Create("Part");
    part->SetActive(false);
    part->transform().SetParent(&root->transform());
    auto* game = part->AddComponent<NotingGame>();
    game->starts = &starts;
    part->AddComponent<Game::Asset::PartialLevel>()->mono = Ref<engine::Component>(game);
    sequencer->firstObj = Ref<GameObject>(part);
    return root;
  }
  NotingGame* PlayingGame() const {
    return controller->level ? controller->level->GetComponentInChildren<NotingGame>() : nullptr;
  }
  // The menus as the scene starts: the course menu only.
  void AtTheCourseMenu() {
    for (auto* menu : {&controller->termsMenu, &controller->levelMenu, &controller->backBtn, &controller->GameUi,
                       &controller->loadingObj, &controller->loadingBackGround}) {
      (*menu)->SetActive(false);
    }
    controller->courseMenu->SetActive(true);
  }
  // Which of the menus, the back button and the in-level interface are shown, in that order.
  std::string Shown() const {
    std::string shown;
    const std::pair<const char*, const Ref<GameObject>*> panels[] = {
        {"course", &controller->courseMenu}, {"terms", &controller->termsMenu}, {"levels", &controller->levelMenu},
        {"list", &controller->scroolUi},     {"back", &controller->backBtn},    {"game", &controller->GameUi}};
    for (const auto& [name, panel] : panels) {
      if ((*panel)->activeInHierarchy()) shown += std::string(shown.empty() ? "" : " ") + name;
    }
    return shown;
  }

  std::vector<std::string> starts;  // "level: key name" for every game started, in order

  engine::LogCapture log;
  engine::World world;
  engine::ScriptedContentSystem content;
  std::map<std::string, int> built;
  engine::Camera* camera;
  Game::Asset::AudioManager* audio;
  LevelControler* controller;
  DataSourceMgr* rows;
  ListItem* row;
};

TEST_F(LevelControllerTest, APickLoadsTheLevelBehindTheLoadingScreenAndMarksItPlayed) {
  Term({"level/a", "level/b"});
  Frames(1);
  Pick(0);
  EXPECT_TRUE(controller->loadingObj->activeSelf());
  EXPECT_FALSE(controller->scroolUi->activeSelf());
  EXPECT_TRUE(rows->GetItemDataById(0)->levelAsset1->isPlayed);
  EXPECT_EQ(controller->currentLevelIndex, 1);
  Frames(2);
  EXPECT_EQ(Playing(), "Level level/a");
  EXPECT_FALSE(controller->loadingObj->activeSelf());
  EXPECT_TRUE(controller->GameUi->activeSelf());
  EXPECT_EQ(controller->level->transform().parent(), &controller->transform());
}

TEST_F(LevelControllerTest, TheEndOfALevelStartsTheNextInListOrderAndWrapsToTheFirst) {
  Term({"level/a", "level/b", "level/c"});  // row 0: a / b, row 1: c / (none)
  Frames(1);
  Pick(0, /*top=*/false);  // b
  Frames(2);
  camera->transform().SetPosition({3, 4, -2});
  camera->SetOrthographicSize(9);
  audio->PlaySFXClip(std::make_shared<engine::AudioClip>(), true);

  controller->EndLevel(0, nullptr);  // a missing result is fine
  EXPECT_EQ(camera->transform().position(), engine::Vector3(0, 0, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.5f);
  Frames(2);
  EXPECT_EQ(Playing(), "Level level/c");
  EXPECT_TRUE(rows->GetItemDataById(1)->levelAsset1->isPlayed);

  controller->EndLevel(0, nullptr);  // row 1's bottom slot has no level: back to the list
  Frames(2);
  EXPECT_EQ(Playing(), "none");
  EXPECT_TRUE(controller->scroolUi->activeSelf());

  controller->currentLevelIndex = 4;  // as if the last slot had played
  controller->EndLevel(0, nullptr);
  Frames(2);
  EXPECT_EQ(Playing(), "Level level/a") << "past the last row play wraps to the first level";
  EXPECT_EQ(controller->currentLevelIndex, 1);
}

TEST_F(LevelControllerTest, WithoutRowsTheEndOfALevelReturnsToTheList) {
  Frames(1);
  controller->levelReference = engine::ContentReference("level/a");
  controller->Init(0);
  Frames(2);
  controller->EndLevel(0, nullptr);
  Frames(1);
  EXPECT_TRUE(controller->scroolUi->activeSelf());
  EXPECT_TRUE(controller->uiBackgroundObg->activeSelf());
}

TEST_F(LevelControllerTest, ALevelOpenedDirectlyLoadsLikeAPickAndEndsBackAtTheMenu) {
  Term({"level/a", "level/b"});  // rows exist: the end of a level from the list would go on with the next one
  Frames(1);
  controller->PlayLevel("level/c", "7");
  EXPECT_TRUE(controller->loadingObj->activeSelf());
  ASSERT_NE(controller->levelAsset, nullptr);
  EXPECT_EQ(controller->levelAsset->assetReferences.RuntimeKey(), "level/c");
  EXPECT_EQ(controller->levelAsset->levelName, "7");
  EXPECT_NE(controller->levelAsset, rows->GetItemDataById(0)->levelAsset1) << "a record of its own";
  EXPECT_FALSE(rows->GetItemDataById(0)->levelAsset1->isPlayed) << "nothing in the list is marked";
  Frames(2);
  EXPECT_EQ(Playing(), "Level level/c");
  EXPECT_TRUE(controller->GameUi->activeSelf());

  controller->EndLevel(0, nullptr);
  Frames(2);
  EXPECT_EQ(Playing(), "none") << "no next level after a level opened directly";
  EXPECT_EQ(built["level/a"], 0);
  EXPECT_FALSE(controller->GameUi->activeSelf());
  EXPECT_TRUE(controller->scroolUi->activeSelf());

  Pick(0);  // a pick from the list afterwards goes on in list order again
  Frames(2);
  controller->EndLevel(0, nullptr);
  Frames(2);
  EXPECT_EQ(Playing(), "Level level/b");
}

TEST_F(LevelControllerTest, ALevelWithoutContentIsNotLoaded) {
  Term({"", "level/b"});
  Frames(1);
  Pick(0);
  Frames(2);
  EXPECT_EQ(Playing(), "none");
  EXPECT_FALSE(rows->GetItemDataById(0)->levelAsset1->isPlayed);
  EXPECT_TRUE(built.empty());
}

TEST_F(LevelControllerTest, BackWhilePlayingResetsAndShowsTheList) {
  Term({"level/a"});
  Frames(1);
  Pick(0);
  Frames(2);
  Ref<GameObject> playing = controller->level;
  camera->SetOrthographicSize(2);
  controller->OnclickBackBtn();
  Frames(1);
  EXPECT_FALSE(playing);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.5f);
  EXPECT_TRUE(controller->scroolUi->activeSelf());
  EXPECT_FALSE(controller->GameUi->activeSelf());

  controller->OnclickBackBtn();  // from the list to the terms menu
  EXPECT_FALSE(controller->levelMenu->activeSelf());
  EXPECT_TRUE(controller->termsMenu->activeSelf());
  controller->OnclickBackBtn();  // to the course menu
  EXPECT_TRUE(controller->courseMenu->activeSelf());
  EXPECT_FALSE(controller->backBtn->activeSelf());
}

TEST_F(LevelControllerTest, BackDuringLoadingShowsTheListAndTheLevelStillOpens) {
  Term({"level/a"});
  Frames(1);
  content.HoldAll();
  Pick(0);
  controller->OnclickBackBtn();
  EXPECT_TRUE(controller->scroolUi->activeSelf());
  EXPECT_TRUE(controller->loadingObj->activeSelf()) << "the loading indicator stays up";
  content.CompleteAll();
  Frames(2);
  EXPECT_EQ(Playing(), "Level level/a");
}

TEST_F(LevelControllerTest, ANewerPickSupersedesALevelStillLoading) {
  Term({"level/a", "level/b"});
  Frames(1);
  content.HoldAll();
  Pick(0, true);
  Pick(0, false);
  content.CompleteAll();
  Frames(3);
  EXPECT_EQ(Playing(), "Level level/b");
  EXPECT_EQ(controller->transform().childCount(), 1) << "the older arrival is released, never parented";
  EXPECT_EQ(world.GetService<engine::ContentSystem>().TrackedInstanceCount(), 1u);
}

TEST_F(LevelControllerTest, TheAdRuleIsAskedAtThePickAndAfterEveryEndEvenWithoutANextLevel) {
  GameManager* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  manager->userdata = Data::User::UserData::EmptyUser();  // one guest child
  manager->appConfig.isActiveGuestAd = true;
  manager->appConfig.adsGuestConfig = 1;
  GoogleAds::SetInterstitialUnitId("test-interstitial");
  GameObject::Create("Ads")->AddComponent<GoogleAds>();
  GameObject::Create("EventManager")->AddComponent<EventSender::EventManager>()->activityTimeInGame = 1;
  Term({"level/a"});  // row 0 has no bottom level: the next level is missing
  Frames(3);
  const auto ads = [this](const char* op) {
    int count = 0;
    for (const auto& record : world.GetService<analytics::SdkServices>().localAds()->Log().Records()) {
      if (record.op == op) ++count;
    }
    return count;
  };

  Pick(0);
  Frames(3);
  EXPECT_EQ(ads("Load"), 1) << "the pick asks for an interstitial";
  camera->SetOrthographicSize(7);
  controller->EndLevel(0, nullptr);
  Frames(2);
  EXPECT_TRUE(controller->scroolUi->activeSelf()) << "no next level: back to the list";
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.5f) << "the camera is reset all the same";
  EXPECT_EQ(ads("Show"), 1) << "and the ad rule still runs";
  GoogleAds::SetInterstitialUnitId("");
}

TEST_F(LevelControllerTest, ASecondControllerDestroysItsOwnObject) {
  auto* second = GameObject::Create("Second")->AddComponent<LevelControler>();
  Ref<GameObject> secondObject(&second->gameObject());
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(LevelControler::Instance(), controller);
}

// Opened directly over each menu state, the level stands as a row's level does (course and terms menus hidden,
// the back button shown) and, left by the back button or by its own end, gives back the menus it was opened over.
struct DirectStartCase {
  const char* name;
  const char* over;        // "course": the scene's start; "list": a term's list; "level": a row's level playing
  bool leftByBack;         // else the level ends
  const char* afterwards;  // Shown() once it is left
};

class DirectStart : public LevelControllerTest, public ::testing::WithParamInterface<DirectStartCase> {};

TEST_P(DirectStart, StandsAsARowsLevelAndGivesBackTheMenusItWasOpenedOver) {
  const DirectStartCase& c = GetParam();
  Term({"game/a", "game/b"});
  AtTheCourseMenu();
  if (std::string(c.over) != "course") {
    controller->OnclickLiteratureCourseMenuBtn();
    controller->OnclickTermsMenuBtn(0);
  }
  Frames(1);
  if (std::string(c.over) == "level") {
    Pick(0);
    Frames(3);
    ASSERT_EQ(Playing(), "game/a");
    camera->SetOrthographicSize(2);
  }
  controller->PlayLevel("game/c", "5");
  Frames(3);
  ASSERT_EQ(Playing(), "game/c");
  EXPECT_EQ(Shown(), "levels back game") << "the menus stand as for a row's level";
  if (std::string(c.over) == "level") {
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.5f) << "a level replaced is left as back leaves it";
  }
  if (c.leftByBack) {
    controller->OnclickBackBtn();
  } else {
    PlayingGame()->End();
  }
  Frames(2);
  EXPECT_EQ(Playing(), "none") << "no next level after a level opened directly";
  EXPECT_EQ(Shown(), c.afterwards);
  EXPECT_TRUE(controller->uiBackgroundObg->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    LevelControllerTest, DirectStart,
    ::testing::Values(DirectStartCase{"OverTheCourseMenuLeftByBack", "course", true, "course"},
                      DirectStartCase{"OverTheCourseMenuEnded", "course", false, "course"},
                      DirectStartCase{"OverTheListLeftByBack", "list", true, "levels list back"},
                      DirectStartCase{"OverARowsLevelEnded", "level", false, "levels list back"}),
    [](const ::testing::TestParamInfo<DirectStartCase>& param) { return std::string(param.param.name); });

// A level asked for while another plays or still loads, `GetParam()` frames after it: the old level goes as back
// ends it and the new one opens with its own record, round after round.
class Replacement : public LevelControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(Replacement, TheNewLevelOpensWithItsOwnRecordEveryTime) {
  AtTheCourseMenu();
  Frames(1);
  const std::vector<std::pair<std::string, std::string>> rounds = {
      {"game/a", "game/b"}, {"game/c", "game/d"}, {"game/b", "game/a"}};
  for (std::size_t round = 0; round < rounds.size(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto& [first, second] = rounds[round];
    controller->PlayLevel(first, "1");
    Frames(GetParam());
    controller->PlayLevel(second, std::to_string(round));
    Frames(3);
    ASSERT_EQ(Playing(), second);
    EXPECT_EQ(controller->transform().childCount(), 1);
    ASSERT_NE(PlayingGame(), nullptr);
    EXPECT_EQ(starts.back(), second + ": " + second + " " + std::to_string(round));
    EXPECT_EQ(&Levels::Instance()->gameObject(), controller->level.Get());
    EXPECT_EQ(Shown(), "levels back game");
  }
  for (const std::string& start : starts) {
    EXPECT_EQ(start.substr(start.find(' ') + 1, start.find(' ', start.find(' ') + 1) - start.find(' ') - 1),
              start.substr(0, start.find(':')))
        << "every game started with its own level's record: " << start;
  }
  EXPECT_EQ(world.GetService<engine::ContentSystem>().TrackedInstanceCount(), 1u);
  EXPECT_FALSE(log.Contains("is missing")) << log.Joined();
  controller->OnclickBackBtn();
  Frames(1);
  EXPECT_EQ(Shown(), "course") << "back to the menus the first direct level was opened over";
}

INSTANTIATE_TEST_SUITE_P(LevelControllerTest, Replacement, ::testing::Values(0, 1, 2, 5),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return param.param == 0 ? std::string("InOneFrame")
                                                   : std::to_string(param.param) + "FramesApart";
                         });

TEST_F(LevelControllerTest, ALevelThatEndsAgainWhileItIsReplacedStartsNothingMore) {
  Term({"game/a", "game/b", "game/c"});
  Frames(1);
  Pick(0);
  Frames(3);
  NotingGame* game = PlayingGame();
  ASSERT_NE(game, nullptr);
  game->End();
  game->End();  // a second end in the same frame: the next level is on its way already
  Frames(3);
  EXPECT_EQ(Playing(), "game/b") << "one next level, not the one after it";
  EXPECT_EQ(controller->currentLevelIndex, 2);
  EXPECT_EQ(starts.back(), "game/b: game/b 0");

  controller->PlayLevel("game/d", "9");
  PlayingGame()->End();  // the old level ends in the frame it is replaced
  Frames(3);
  EXPECT_EQ(Playing(), "game/d");
  EXPECT_EQ(starts.back(), "game/d: game/d 9");
  EXPECT_TRUE(controller->GameUi->activeSelf());
  EXPECT_FALSE(controller->scroolUi->activeSelf()) << "the list stays hidden under the new level";
}

// The level it replaces is gone before the new level starts, also when the new one was asked for between frames
// (its arrival then comes in the next frame's content pump, before that frame's deferred destroys): the old one's
// objects take no part in the new one's first frame, and a main camera it had taken is back.
TEST_F(LevelControllerTest, ALevelOpenedOverOneThatTookTheMainCameraStartsAloneAndFindsTheCamera) {
  StartLooker* looker = nullptr;
  content.AddPackage("game/taker", [] {
    GameObject* root = GameObject::Create("game/taker");
    root->AddComponent<CameraTaker>();
    return root;
  });
  content.AddPackage("game/looker", [&looker] {
    GameObject* root = GameObject::Create("game/looker");
    looker = root->AddComponent<StartLooker>();
    return root;
  });
  AtTheCourseMenu();
  Frames(1);
  controller->PlayLevel("game/taker", "0");
  Frames(3);
  ASSERT_EQ(Playing(), "game/taker");
  ASSERT_EQ(engine::Camera::main(), nullptr) << "the level took the camera";
  controller->PlayLevel("game/looker", "0");
  Frames(1);
  ASSERT_NE(looker, nullptr);
  EXPECT_TRUE(looker->sawCamera);
  EXPECT_EQ(looker->siblings, 0) << "the replaced level is gone";
  EXPECT_EQ(engine::Camera::main(), camera);
  EXPECT_EQ(world.GetService<engine::ContentSystem>().TrackedInstanceCount(), 1u);
}

}  // namespace
