/*
 * Plays the word-in-story game with scripted clips and checks it from the first scene to the
 * result. The fixture lays out a board of labels, two stories and a recording part; a test then
 * calls Start with a story index as the level name and steps frames while the scenes play by
 * themselves. Once the sentence is laid out, taps go straight to the word components, and the
 * result is read from the part. Clips need a few frames to arrive, so checks on a scene come after
 * those frames.
 */
#include "games/letters/word_in_story/dividur_wordin_sentense_onhandler.h"
#include "games/letters/word_in_story/dividur_wordin_sentense_onword.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/scripted_content_system.h"
#include "engine/engine.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/screen.h"
#include "engine/ui/flow_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"

namespace {

// Stands in for the level part: keeps the result the game hands back.
class RecordingPart : public engine::Behaviour, public Game::Asset::IPartialLevel {
  ENGINE_COMPONENT(RecordingPart, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<RecordingPart>&) {}
  void StartPartialGame(engine::Ref<Game::Controller::IassetReference>, int, LevelAssetPtr) override {}
  void Reset() override {}
  void InitAfterAsset() override {}
  // The count reveals a second ending, which the kept result alone would hide.
  void EndLevel(LevelResultPtr result) override {
    ++ends;
    last = std::move(result);
  }
  void EndLevel(bool) override {}

  int ends = 0;
  LevelResultPtr last;
};

const std::string kBeh = "\u0628";
const std::string kBaba = "\u0628\u0627\u0628\u0627";  // starts with beh
const std::string kBad = "\u0628\u062F";              // starts with beh, two letters
const std::string kSib = "\u0633\u06CC\u0628";        // does not
const std::string kAb = "\u0622\u0628";               // does not

class WordInStory : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 50.0;

  WordInStory() : content(world) {
    // The font sizes 53 and 62 expected below rest on this 16:9 ratio.
    engine::Screen::SetResolution(1600, 900);
    engine::ContentSettings settings;
    settings.catalogueFile.clear();
    content.system().Configure(settings);
    // The package builds no object; it is there to carry the clips that the scenes refer to as
    // story#scene0 and story#scene1.
    content.AddPackage("story", [] { return nullptr; });
    AddClip("scene0", 1.0f);
    AddClip("scene1", 2.0f);

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();

    engine::GameObject* board = engine::GameObject::Create("Board");
    board->AddComponent<engine::FlowLayoutGroup>();
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* label = engine::GameObject::Create("Word");
      label->transform().SetParent(&board->transform());
      label->AddComponent<engine::Text>()->SetRightToLeft(true);
      label->AddComponent<engine::LayoutElement>()->SetMinHeight(60.0f);
      label->AddComponent<engine::BoxCollider2D>();
      label->AddComponent<Dividur_WordinSentense_OnWord>();
    }
    engine::GameObject* gameObject = engine::GameObject::Create("Game");
    part = gameObject->AddComponent<RecordingPart>();
    game = gameObject->AddComponent<Dividur_WordinSentense_Onhandler>();
    game->BoardLayout_ = engine::Ref<engine::Transform>(&board->transform());
    Dividur_WordinSentense_Onhandler::WordInSentenses_Storys story;
    // The blanks around the letter must be trimmed by the game: with them left on, no word of the
    // sentence would start with it and the target count of 2 would fail.
    story.Harf = " " + kBeh + " ";
    story.secanses.push_back({engine::ContentReference("story#scene0"), kBaba + "  " + kSib});
    story.secanses.push_back({engine::ContentReference("story#scene1"), kSib + " " + kAb});
    story.Jomle = kBaba + " " + kSib + " " + kBad + " " + kAb;
    game->wordInSentenses_storys.push_back(story);
    // The push_back above stored a copy, so story 0 keeps both scenes.
    story.secanses.pop_back();  // story 1: one scene only
    game->wordInSentenses_storys.push_back(story);
  }
  // The resolution is set through a static call and would otherwise carry over into the next test.
  ~WordInStory() override { engine::Screen::Reset(); }

  void AddClip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    content.AddAsset("story", clip);
  }
  void Start(const std::string& levelName) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    game->InitLevel(level);
    game->StartGame();
  }
  void Seconds(double s) { world.StepFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
  engine::GameObject& Label(int i) { return game->BoardLayout_->GetChild(i)->gameObject(); }
  Dividur_WordinSentense_OnWord& Word(int i) { return *Label(i).GetComponent<Dividur_WordinSentense_OnWord>(); }
  engine::Text& LabelText(int i) { return *Label(i).GetComponent<engine::Text>(); }

  // The order matters: content is constructed from world, and the log, declared first, still
  // exists while the world is torn down.
  engine::LogCapture log;
  engine::World world;
  engine::ScriptedContentSystem content;
  RecordingPart* part = nullptr;
  Dividur_WordinSentense_Onhandler* game = nullptr;
};

TEST_F(WordInStory, ASceneWithDoubleBlanksHidesTheEmptyPartButCountsIt) {
  Start("0");
  EXPECT_EQ(game->SecansesCount, 2);
  world.StepFrames(3, kFrame);  // the clip arrives
  ASSERT_TRUE(game->SecansAudio);
  // Two blanks in a row split the text into three parts, the middle one empty. The 1 s clip is
  // shared among all three, so each gets a third of a second.
  EXPECT_EQ(game->WordsCount, 3.0f);
  EXPECT_FLOAT_EQ(game->WordOverSecond, 1.0f / 3.0f);
  EXPECT_TRUE(Label(0).activeSelf());
  EXPECT_FALSE(Label(1).activeSelf());  // the empty part between the blanks
  EXPECT_TRUE(Label(2).activeSelf());
  EXPECT_FALSE(Label(3).activeSelf());
  EXPECT_EQ(LabelText(0).text(), kBaba);
  EXPECT_EQ(LabelText(0).fontSize(), 53);  // 16:9 x 30
  EXPECT_EQ(Label(0).GetComponent<engine::LayoutElement>()->minWidth(), 120.0f);
  Seconds(0.5);
  EXPECT_GT(engine::Color32(LabelText(0).color()).r, 200) << "the first word lights up red";
  // The label's x scale is negative, so growing means falling below -1.
  EXPECT_LT(Label(0).transform().localScale().x, -1.0f) << "and grows";
  EXPECT_EQ(game->SecanseIndex, 0);
}

TEST_F(WordInStory, TheStoryPlaysToTheSentenceAndTheLastTargetEndsThePartWithTheMistakes) {
  Start("0");
  world.StepFrames(3, kFrame);
  Word(0).OnClickWord();  // a tap during the scenes is ignored
  EXPECT_EQ(game->Mistakes, 0);
  // The 2.2 s cover the 2 s of scene 0 and leave 0.2 s for the next clip to arrive.
  Seconds(2.2);  // scene 0: 1 s clip + 1 s, then scene 1 loads
  EXPECT_EQ(game->SecanseIndex, 1);
  EXPECT_EQ(LabelText(0).text(), kSib);
  Seconds(3.2);  // scene 1: 2 s clip + 1 s, then the sentence
  ASSERT_TRUE(game->sentenceLaidOut());
  // Of the sentence's four words, the first and the third start with the letter.
  EXPECT_EQ(game->AllTargetWords, 2);
  EXPECT_EQ(LabelText(0).fontSize(), 62);  // 16:9 x 35
  EXPECT_EQ(Word(2).Word, kBad);
  EXPECT_EQ(Label(2).GetComponent<engine::LayoutElement>()->minWidth(), 80.0f);
  // The collider has to match the label: the width of 80 just checked, and the minimum height of
  // 60 set in the fixture.
  EXPECT_EQ(Label(2).GetComponent<engine::BoxCollider2D>()->size().x, 80.0f);
  EXPECT_EQ(Label(2).GetComponent<engine::BoxCollider2D>()->size().y, 60.0f);

  Word(1).OnClickWord();
  Word(1).OnClickWord();  // every wrong tap counts
  Word(0).OnClickWord();
  Word(0).OnClickWord();  // a found word again changes nothing
  EXPECT_EQ(game->ClickedTargets, 1);
  EXPECT_TRUE(Word(0).Clicked);
  EXPECT_EQ(engine::Color32(LabelText(0).color()), engine::Color32(21, 130, 0, 255));
  EXPECT_FLOAT_EQ(Label(0).transform().localScale().x, -1.2f);
  Word(2).OnClickWord();
  EXPECT_EQ(game->ClickedTargets, 2);
  // The second target starts the wait for the ending: nothing after 5 s, one result by 6 s.
  Seconds(5.0);
  EXPECT_EQ(part->ends, 0);
  Seconds(1.0);
  ASSERT_EQ(part->ends, 1);
  ASSERT_TRUE(part->last);
  EXPECT_EQ(part->last->mistakeCount, 2);
  EXPECT_TRUE(part->last->isComplete);
  ASSERT_TRUE(part->last->levelAsset);
  EXPECT_EQ(part->last->levelAsset->hardshiplevel, Hardshiplevel::B);
}

TEST_F(WordInStory, AOneSceneStoryGoesFromItsSceneStraightToTheSentence) {
  Start("1");
  world.StepFrames(3, kFrame);
  EXPECT_EQ(game->SecansesCount, 1);
  EXPECT_FALSE(game->sentenceLaidOut());
  Seconds(2.1);  // 1 s clip + 1 s
  EXPECT_TRUE(game->sentenceLaidOut());
  EXPECT_EQ(game->SecanseIndex, 0);
  EXPECT_EQ(game->AllTargetWords, 2);
  EXPECT_EQ(LabelText(3).text(), kAb);
}

TEST_F(WordInStory, ALevelNameThatIsNotAStoryIndexIsLoggedOnceAndTheGameStaysIdle) {
  // The names cover a non-number, the first index past stories 0 and 1, a negative, trailing text
  // and a leading blank. All five starts use the same game, so a count of one means the message is
  // not repeated.
  for (const char* name : {"x", "2", "-1", "0x", " 1"}) {
    Start(name);
    Seconds(0.2);
  }
  EXPECT_EQ(log.Count("is not the index of a story"), 1);
  EXPECT_TRUE(content.Pending().empty());
  EXPECT_EQ(game->SecansesCount, 0);
}

TEST_F(WordInStory, AClipArrivingAfterTheGameIsDestroyedIsReleasedAndSkipped) {
  // Holding the clips keeps the load pending while the game is destroyed, so CompleteAll finishes
  // it for a game that is gone.
  content.HoldAll();
  Start("0");
  world.StepFrames(2, kFrame);
  ASSERT_FALSE(content.Pending().empty());
  engine::Object::DestroyImmediate(&game->gameObject());
  content.CompleteAll();
  world.StepFrames(3, kFrame);
  EXPECT_TRUE(content.Pending().empty());
  EXPECT_FALSE(log.Contains("exception"));
}

}  // namespace
