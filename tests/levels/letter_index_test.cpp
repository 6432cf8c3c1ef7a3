// The letter index over an older level list (a real recycling view of named rows): the letter slide and its
// distance, the row-number read from the shown rows' names, row taps and their spoken names (row 0, the last row,
// past the end), the return to the list, the text reads; and the two small list helpers, the Literature term
// highlight and the course gallery's opening slide.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "levels/list/cource_scrool.h"
#include "levels/list/data_source_mgr.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "levels/list/letter_index_audio.h"
#include "levels/list/list_item.h"
#include "levels/list/scrool_index_controler.h"
#include "levels/list/scrooll_to_word.h"

namespace {

using Game::Asset::ScroollToWord;

// The tests advance the world by hand in frames of this length, so waits and slides are counted in
// frames and do not depend on the clock of the machine.
constexpr double kFrame = 1.0 / 60.0;

// Records what the letter index asks of the audio object.
class RecordingAudio : public engine::Behaviour, public ILetterIndexAudio {
  ENGINE_COMPONENT(RecordingAudio, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<RecordingAudio>& /*t*/) {}
  // The clip is dereferenced here, so the letter index must not ask for music or speech without
  // one. Each call becomes one text, a verb and the clip's name, which lets a test compare kind,
  // order and number of calls in a single vector.
  void PlayBackgroundMusic(engine::AudioClipRef clip) override { calls.push_back("music " + clip->name); }
  void PlayDialogueOnce(engine::AudioClipRef clip) override { calls.push_back("say " + clip->name); }
  void StopBackgroundMusic() override { calls.push_back("stop music"); }
  std::vector<std::string> calls;
};

// The length is set by hand without sound data, because the wait after a row tap is derived from
// it.
engine::AudioClipRef Clip(const std::string& name, float length) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

// A row of the older level list: a ListItem in mode Game with a name text.
ListItem* MakeNamedRow(const std::string& name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 300});
  auto* row = object->AddComponent<ListItem>();
  // Mode Game matches the scroolMode that SetUp gives the data source.
  row->scroolMode = ScroolMode::Game;
  engine::GameObject* text = engine::GameObject::Create("Name");
  text->transform().SetParent(&object->transform(), false);
  // The name shown to the player lives in this text, not in the name of the object. The letter
  // index reads its row number from here.
  row->mNameText = engine::Ref<engine::Text>(text->AddComponent<engine::Text>());
  return row;
}

// 40 rows "Level 1" .. "Level 40" in a view 500 wide (rows 100 wide), and the letter index over them. Words:
// rows 0-16 start with alef, 17-31 with be, 32-39 with pe.
class LetterIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* listObject = engine::GameObject::Create("List");
    auto* viewport = listObject->AddComponent<engine::RectTransform>();
    viewport->SetParent(&canvas->transform(), false);
    viewport->SetSizeDelta({500, 300});
    view_ = listObject->AddComponent<engine::LoopListView>();
    view_->SetArrangeType(engine::ListItemArrangeType::LeftToRight);
    // With a margin of 0 and a view of 500, exactly the five rows of 100 that fit are kept, so the
    // second shown row is row 1 at the start. Inertia is off so that the list moves just when a
    // test or the code under test moves it.
    view_->SetRecycleMargin(0);
    view_->SetInertia(false);
    content_ = engine::GameObject::Create("Content")->AddComponent<engine::RectTransform>();
    content_->SetParent(viewport, false);
    content_->SetAnchors({0, 0}, {1, 1});
    auto* rowTemplate = engine::GameObject::Create("NamedRow")->AddComponent<engine::RectTransform>();
    rowTemplate->SetParent(content_, false);
    rowTemplate->SetSizeDelta({100, 300});
    view_->SetContent(content_);
    // The factory is registered under the name of the template object above. It builds a complete
    // named row for the view, since the template itself carries a size and no ListItem.
    view_->SetTemplateFactory("NamedRow", [] { return &MakeNamedRow("NamedRowClone")->gameObject(); });

    auto* driver = listObject->AddComponent<HorizontalGalleryDemoScript>();
    source_ = listObject->AddComponent<DataSourceMgr>();
    driver->mLoopListView = engine::Ref<engine::LoopListView>(view_);
    driver->DS = engine::Ref<DataSourceMgr>(source_);
    // The driver and the data source point at each other, and both links must be set before the
    // first step.
    source_->horizontalGallery = engine::Ref<HorizontalGalleryDemoScript>(driver);
    source_->scroolMode = ScroolMode::Game;
    AddRows(40);

    audio_ = engine::GameObject::Create("Audio")->AddComponent<RecordingAudio>();
    // The audio must be registered before the first step, because the letter index asks for its
    // music and its welcome when it starts.
    LetterIndexAudio::Register(audio_);

    engine::GameObject* indexObject = engine::GameObject::Create("LetterIndex");
    index_ = indexObject->AddComponent<ScroollToWord>();
    index_->content = engine::Ref<engine::RectTransform>(content_);
    index_->loplistView = engine::Ref<engine::LoopListView>(view_);
    // High enough for a slide to end well within the 300 frames that the tests allow for it.
    index_->speed = 20000;
    // One word for each row, in row order: the position of a word in this list is the row that its
    // letter leads to. The first rows of the three letters are therefore 0, 17 and 32.
    for (int i = 0; i < 40; ++i) index_->LevelWords.push_back(i < 17 ? "اسب" : i < 32 ? "بابا" : "پا");
    // Three clips for forty rows, so most rows have no spoken name. The different lengths show in
    // the test of taps that the wait follows the clip that was chosen.
    index_->levelNames = {Clip("name1", 1.0f), Clip("name2", 2.0f), Clip("name3", 3.0f)};
    index_->backgroundMusic = Clip("music", 60.0f);
    index_->welcomeVoice = Clip("welcome", 2.0f);
    contentObj_ = engine::GameObject::Create("ListPanel");
    gameObj_ = engine::GameObject::Create("GamePanel");
    gameObj_->SetActive(false);
    index_->contentobj = engine::Ref<engine::GameObject>(contentObj_);
    index_->gameObj = engine::Ref<engine::GameObject>(gameObj_);
    world_.Step(kFrame);  // Start everywhere: the list shows rows 0-4
  }

  // TearDown runs before the world member is destroyed, so the registration is gone before the
  // audio object is.
  void TearDown() override { LetterIndexAudio::Unregister(audio_); }

  // The position i counts the rows on screen, not those of the list: after a scroll, Shown(1) is
  // another row than list row 1.
  ListItem* Shown(int i) { return view_->GetShownItemByIndex(i)->GetComponent<ListItem>(); }
  // Rows "Level N" up to `count` in all.
  void AddRows(int count) {
    // Starts at the present size, so a second call adds to the list: AddRows(200) after SetUp
    // appends 160 rows, named "Level 41" to "Level 200". The ids and the names count from 1, the
    // list positions from 0.
    for (int i = static_cast<int>(source_->mItemDataList.size()); i < count; ++i) {
      auto row = std::make_shared<ItemData>();
      row->mId = i + 1;
      row->mName = "Level " + std::to_string(i + 1);
      row->isViible = true;
      source_->mItemDataList.push_back(row);
    }
  }
  // The half rounds to the nearest frame. Without it, 0.2 seconds could come out a hair below 12
  // frames and be cut to 11.
  void Seconds(double s) { world_.StepFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  engine::LogCapture log_;
  engine::World world_;
  engine::LoopListView* view_ = nullptr;
  engine::RectTransform* content_ = nullptr;
  DataSourceMgr* source_ = nullptr;
  RecordingAudio* audio_ = nullptr;
  ScroollToWord* index_ = nullptr;
  engine::GameObject* contentObj_ = nullptr;
  engine::GameObject* gameObj_ = nullptr;
};

TEST(LetterIndexRules, SlideDistanceByRows) {
  struct Case {
    int rows;
    float distance;
  };
  // A row counts 150 and the distance stops growing at 20 rows: 15 rows give 2250, while 20, 21
  // and 30 all give 3000. The sign of the row count does not matter, as the direction is kept
  // apart from the distance.
  for (const Case& c : {Case{0, 0}, Case{1, 150}, Case{15, 2250}, Case{20, 3000}, Case{21, 3000}, Case{30, 3000},
                        Case{-15, 2250}}) {
    SCOPED_TRACE(c.rows);
    EXPECT_FLOAT_EQ(ScroollToWord::SlideDistance(c.rows), c.distance);
  }
}

TEST(LetterIndexRules, TheRowNumberInARowsName) {
  struct Case {
    const char* name;
    std::optional<int> id;
  };
  // In each name that yields a number, the digits begin at the seventh code point and run to the
  // end. "Level 3b" is refused as a whole and not read as 3, and a name that ends before its
  // digits gives no number instead of 0, which is a valid result of its own.
  for (const Case& c : {Case{"Level 1", 1}, Case{"Level 12", 12}, Case{"Stage 30", 30}, Case{"Level 0", 0},
                        Case{"", std::nullopt}, Case{"Level", std::nullopt}, Case{"Level ", std::nullopt},
                        Case{"Level x", std::nullopt}, Case{"Level 3b", std::nullopt},
                        Case{"مرحله 7", 7},  // six Persian letters and a space are six code points, not bytes
                        Case{"مرحله", std::nullopt}}) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    EXPECT_EQ(ScroollToWord::IdFromRowName(c.name), c.id);
  }
}

TEST_F(LetterIndexTest, StartShowsTheWhiteLettersAndPlaysTheWelcome) {
  // The fixture already has a letter index that started in SetUp. This second one starts in the
  // step below, and becomes the instance because it was created later.
  ScroollToWord* other = engine::GameObject::Create("Other")->AddComponent<ScroollToWord>();
  // More images than white sprites, 26 against 20, so a loop over the images alone would read past
  // the end of the sprites.
  for (int i = 0; i < 26; ++i) {
    engine::GameObject* letter = engine::GameObject::Create("Letter");
    other->imgChar.emplace_back(letter->AddComponent<engine::Image>());
  }
  for (int i = 0; i < 20; ++i) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "white" + std::to_string(i);
    other->whiteChar.push_back(sprite);
  }
  other->welcomeVoice = Clip("hello", 1.0f);
  // Removes what the fixture's own index asked for when it started. What remains after the step
  // comes from the second one.
  audio_->calls.clear();
  world_.Step(kFrame);
  EXPECT_EQ(ScroollToWord::Instance(), other) << "the last one created";
  EXPECT_EQ(other->imgChar[19]->sprite()->name, "white19");
  EXPECT_EQ(other->imgChar[20]->sprite(), nullptr) << "only as far as the white sprites go";
  EXPECT_EQ(audio_->calls, std::vector<std::string>{"say hello"}) << "no music set: none played";
}

TEST_F(LetterIndexTest, ALetterSlidesTheListToTheFirstWordWithIt) {
  EXPECT_EQ(Shown(1)->mNameText->text(), "Level 2");
  struct Case {
    const char* letter;
    bool slides;
    int target;
    bool positive;
    float distance;
  };
  // The list shows "Level 2" in second place, so distances count from 2: row 17 is 15 rows on and
  // gives 2250, row 32 is 30 rows on and gives the capped 3000, and row 0 is 2 rows back and gives
  // 300. A letter that begins no word, or an empty one, must not start a slide.
  for (const Case& c : {Case{"ب", true, 17, true, 2250}, Case{"پا", true, 32, true, 3000},
                        Case{"ا", true, 0, false, 300}, Case{"ز", false, 0, false, 0}, Case{"", false, 0, false, 0}}) {
    SCOPED_TRACE(std::string("letter \"") + c.letter + "\"");
    // Clears the target and the position that the previous case left, so that an old value cannot
    // pass for a new result.
    index_->LastPos = 0;
    index_->LastId = 0;
    const float x = content_->anchoredPosition().x;
    index_->OnclickMovie(c.letter);
    EXPECT_EQ(index_->currentId, 2) << "read from the second shown row";
    EXPECT_EQ(index_->isSliding(), c.slides);
    if (!c.slides) continue;
    EXPECT_EQ(index_->LastId, c.target);
    EXPECT_EQ(index_->isPosetive, c.positive);
    // Moving on to later rows shifts the content to the left, so the end position lies below the
    // start; going back it lies above.
    EXPECT_FLOAT_EQ(index_->LastPos, c.positive ? x - c.distance : x + c.distance);
    // The frame limit keeps a slide that does not end from hanging the test.
    for (int frame = 0; frame < 300 && index_->isSliding(); ++frame) world_.Step(kFrame);
    // The next case expects "Level 2" in second place again, and the step lets the view lay out
    // its rows before they are read.
    view_->MovePanelToItemIndex(0, 0.0f);  // back to the start for the next case
    world_.Step(kFrame);
  }
  EXPECT_TRUE(log_.Contains("without a letter")) << log_.Joined();
}

TEST_F(LetterIndexTest, TheSlideEndsWithAJumpToTheTargetRow) {
  index_->OnclickMovie("ب");
  for (int frame = 0; frame < 300 && index_->isSliding(); ++frame) world_.Step(kFrame);
  EXPECT_FALSE(index_->isSliding());
  // The slide covers 150 for each row while the rows are 100 wide, and it is capped, so its own
  // end position is not the start of row 17. The final jump puts the list there exactly.
  EXPECT_FLOAT_EQ(view_->scrollPosition(), view_->ItemStart(17));

  index_->speed = 0;  // a slide that could never arrive jumps at once
  index_->OnclickMovie("پ");
  // One step has to be enough here: with a speed of 0 the content would stand still and the slide
  // would stay active.
  world_.Step(kFrame);
  EXPECT_FALSE(index_->isSliding());
  EXPECT_FLOAT_EQ(view_->scrollPosition(), view_->ItemStart(32));
}

TEST_F(LetterIndexTest, AnUnreadableRowNameKeepsTheLastRowNumber) {
  // The first three names hold no readable number: nothing, fewer characters than the part before
  // the digits, and a letter where a digit is needed. The readable name comes last and shows that
  // the text of the second row really is what is read.
  for (const char* name : {"", "Lvl", "Level x", "Level 12"}) {
    SCOPED_TRACE(std::string("second row named \"") + name + "\"");
    // A value that none of the names contains, so a kept 9 can be told from a number that was
    // read.
    index_->currentId = 9;
    Shown(1)->mNameText->SetText(name);
    index_->OnclickMovie("ب");
    EXPECT_EQ(index_->currentId, std::string(name) == "Level 12" ? 12 : 9);
    // Brings the list back to row 0 before the next name is written into the second shown row.
    index_->EnableMenu(0);
  }
  // Without a view there is no shown row to ask, and the click must still leave the last row
  // number alone.
  index_->loplistView = {};
  index_->currentId = 5;
  index_->OnclickMovie("ب");
  EXPECT_EQ(index_->currentId, 5) << "no view: nothing to read";
  EXPECT_TRUE(log_.Contains("no row number shown")) << log_.Joined();
}

TEST_F(LetterIndexTest, ARowTapSaysItsNameThenShowsTheGame) {
  struct Case {
    int counter;
    const char* said;  // nullptr: no clip
    double wait;
  };
  // Row counters start at 1 here, so counter 1 takes the first clip and counter 3 the last. 0, 4
  // and -2 lie outside the three clips and say nothing. The wait is the clip's length plus 0.25
  // seconds, as in 2 + 0.25 for the second clip, and just the 0.25 without a clip.
  for (const Case& c : {Case{1, "say name1", 1.25}, Case{3, "say name3", 3.25}, Case{0, nullptr, 0.25},
                        Case{4, nullptr, 0.25}, Case{-2, nullptr, 0.25}}) {
    SCOPED_TRACE("row counter " + std::to_string(c.counter));
    audio_->calls.clear();
    ListItem* row = MakeNamedRow("Tapped");
    row->counter = c.counter;
    index_->OnclickLevels(&row->gameObject());
    EXPECT_TRUE(index_->isClicked);
    std::vector<std::string> expected;
    if (c.said != nullptr) expected.push_back(c.said);
    EXPECT_EQ(audio_->calls, expected);
    // Stops a tenth of a second before the end of the wait; the 0.2 seconds that follow pass it by
    // as much. The change of panels is thus pinned to the wait within 0.1 seconds on either side.
    Seconds(c.wait - 0.1);
    EXPECT_FALSE(gameObj_->activeSelf()) << "still saying the name";
    Seconds(0.2);
    EXPECT_TRUE(gameObj_->activeSelf());
    EXPECT_FALSE(contentObj_->activeSelf());
    // The music is stopped when the game appears, not at the tap: the first comparison of calls,
    // before the wait, holds no stop.
    expected.push_back("stop music");
    EXPECT_EQ(audio_->calls, expected);

    // Going back must undo the tap in full, since the next case of this loop taps again on the
    // same index. It also moves the list to the row it is given.
    index_->EnableMenu(6);
    EXPECT_FALSE(index_->isClicked);
    EXPECT_TRUE(contentObj_->activeSelf());
    EXPECT_FALSE(gameObj_->activeSelf());
    EXPECT_FLOAT_EQ(view_->scrollPosition(), view_->ItemStart(6));
    EXPECT_EQ(audio_->calls.back(), "music music");
  }
  EXPECT_TRUE(log_.Contains("row 0 has no spoken name")) << log_.Joined();
  EXPECT_TRUE(log_.Contains("row 4 has no spoken name")) << log_.Joined();
}

TEST_F(LetterIndexTest, FurtherTapsWaitForTheListToComeBack) {
  ListItem* row = MakeNamedRow("Tapped");
  row->counter = 2;
  index_->OnclickLevels(&row->gameObject());
  // Drops the "say name2" of the first tap. The vector is then free for what the taps after it
  // cause.
  audio_->calls.clear();
  index_->OnclickLevels(&row->gameObject());
  // The second clip lasts 2 seconds and the wait adds 0.25, so after 3 seconds the game is
  // showing. The tap that follows must still be ignored, because the menu has not been enabled
  // again.
  Seconds(3.0);
  index_->OnclickLevels(&row->gameObject());
  EXPECT_EQ(audio_->calls, std::vector<std::string>{"stop music"}) << "only the first tap's end";

  // Back to the list while a tap still waits: the game never shows over the list.
  index_->EnableMenu(0);
  index_->OnclickLevels(&row->gameObject());
  // Enabling the menu has to cancel the pending wait. If it just cleared isClicked, the wait would
  // run out during the next 3 seconds and bring up the game panel.
  index_->EnableMenu(0);
  Seconds(3.0);
  EXPECT_TRUE(contentObj_->activeSelf());
  EXPECT_FALSE(gameObj_->activeSelf());

  // A tapped object that is no list row changes nothing.
  index_->OnclickLevels(engine::GameObject::Create("NotARow"));
  index_->OnclickLevels(nullptr);
  // Had either tap been accepted, isClicked would stay set and block the taps on real rows until
  // the menu is enabled again.
  EXPECT_FALSE(index_->isClicked);
}

TEST_F(LetterIndexTest, TextReadsOfRows) {
  ListItem* named = MakeNamedRow("Named");
  named->mNameText->SetText("Level 7");
  ListItem* textless = MakeNamedRow("Textless");
  textless->mNameText = {};
  // GetIdLevel returns the text as shown, not a number. A row without a text, an object that is no
  // row and a null object each give an empty string.
  EXPECT_EQ(index_->GetIdLevel(&named->gameObject()), "Level 7");
  EXPECT_EQ(index_->GetIdLevel(&textless->gameObject()), "");
  EXPECT_EQ(index_->GetIdLevel(engine::GameObject::Create("Plain")), "");
  EXPECT_EQ(index_->GetIdLevel(nullptr), "");
  // SetId returns the position of the first word that begins with the letter, and -1 when there is
  // none, since 0 is a real row.
  EXPECT_EQ(index_->SetId(U'ب'), 17);
  EXPECT_EQ(index_->SetId(U'ا'), 0);
  EXPECT_EQ(index_->SetId(U'ز'), -1);
  index_->LevelWords = {"", "", "پا"};
  EXPECT_EQ(index_->SetId(U'پ'), 2) << "empty words are skipped";
}

// ---- course gallery slide ------------------------------------------------------------------------------------

TEST_F(LetterIndexTest, TheCourseGallerySlidesOnceThenShowsRowZero) {
  struct Case {
    const char* name;
    float speed;
    int framesAtMost;
  };
  // The first case needs several frames for its slide. With no speed the slide could not advance,
  // so it must be over after at most one further frame.
  for (const Case& c : {Case{"sliding", 6000, 60}, Case{"no speed", 0, 1}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* mask = engine::GameObject::Create("Mask");
    auto* slide = engine::GameObject::Create("Gallery")->AddComponent<CourceScrool>();
    slide->content = engine::Ref<engine::RectTransform>(content_);
    slide->loplistView = engine::Ref<engine::LoopListView>(view_);
    slide->maskObj = engine::Ref<engine::GameObject>(mask);
    slide->speed = c.speed;
    world_.Step(kFrame);  // Start: the list jumps to row 100 (clamped to its end); then the first slide step
    if (c.speed > 0) {
      // The 40 rows are 4000 long and the view is 500, so the list ends at 3500. The bound of 3000
      // proves the jump to the end and leaves room for the slide step that has already run in the
      // same frame.
      EXPECT_GT(view_->scrollPosition(), 3000.0f);
    }
    int frames = 0;
    // The frame limit ends the loop even if the flag stays set; the check after it then fails
    // instead of the test hanging.
    while (slide->isScrooling && frames < c.framesAtMost) {
      world_.Step(kFrame);
      ++frames;
    }
    EXPECT_FALSE(slide->isScrooling);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FLOAT_EQ(view_->scrollPosition(), 0.0f);
    // Both cases drive the same list view, so the first slide is removed before the second one is
    // created. The step lets the destruction take effect.
    engine::Object::Destroy(&slide->gameObject());
    world_.Step(kFrame);
  }
}

// ---- Literature term highlight -----------------------------------------------------------------------------------

TEST(TermHighlight, TheSecondTermFromRow190) {
  engine::LogCapture log;
  engine::World world;
  // None of the four colours is white, the colour of an untouched image. A button that is still
  // white was therefore not painted, and no two colours can be confused.
  const engine::Color select{1, 0, 0, 1}, deselect{0, 0, 1, 1}, fontSelect{1, 1, 0, 1}, fontDeselect{0, 1, 0, 1};
  struct Case {
    const char* name;
    CourseName course;
    int previousIndex;
    int selectorBefore;
    int selectorAfter;
    bool firstHighlighted;
    bool painted;
  };
  // Row 190 is the first of the second term, so 189 selects term 1 and 190 selects term 2.
  // Painting happens on a change of selector: at row 10 with selector 1 nothing changes and
  // nothing is painted. Another course is left alone even at row 300.
  for (const Case& c : {Case{"first term", CourseName::Literature, 0, 0, 1, true, true},
                        Case{"row 189", CourseName::Literature, 189, 2, 1, true, true},
                        Case{"row 190", CourseName::Literature, 190, 1, 2, false, true},
                        Case{"first term already shown", CourseName::Literature, 10, 1, 1, false, false},
                        Case{"mathematics", CourseName::Mathematics, 300, 0, 0, false, false}}) {
    SCOPED_TRACE(c.name);
    auto* highlight = engine::GameObject::Create("Terms")->AddComponent<ScroolIndexControler>();
    auto image = [] { return engine::GameObject::Create("Btn")->AddComponent<engine::Image>(); };
    auto text = [] { return engine::GameObject::Create("Txt")->AddComponent<engine::Text>(); };
    highlight->LiteratureBtn1 = engine::Ref<engine::Image>(image());
    highlight->LiteratureBtn2 = engine::Ref<engine::Image>(image());
    highlight->LiteratureTxt1 = engine::Ref<engine::Text>(text());
    highlight->LiteratureTxt2 = engine::Ref<engine::Text>(text());
    highlight->colorSelect = select;
    highlight->colorDeselect = deselect;
    highlight->colorFontSelect = fontSelect;
    highlight->colorFontDeselect = fontDeselect;
    highlight->courseName = c.course;
    // No list is linked in this test, so the row index stays as set here and the step works from
    // it.
    highlight->previousIndex = c.previousIndex;
    highlight->selector = c.selectorBefore;
    world.Step(kFrame);
    EXPECT_EQ(highlight->selector, c.selectorAfter);
    if (!c.painted) {
      EXPECT_EQ(highlight->LiteratureBtn1->color(), engine::Color::white) << "nothing painted";
      continue;
    }
    EXPECT_EQ(highlight->LiteratureBtn1->color(), c.firstHighlighted ? select : deselect);
    EXPECT_EQ(highlight->LiteratureBtn2->color(), c.firstHighlighted ? deselect : select);
    EXPECT_EQ(highlight->LiteratureTxt1->color(), c.firstHighlighted ? fontSelect : fontDeselect);
    EXPECT_EQ(highlight->LiteratureTxt2->color(), c.firstHighlighted ? fontDeselect : fontSelect);
  }
}

// Linked to the list, the highlight follows the row at the list's snap point: the words term from row 190 on, the
// letters term again back at the start.
TEST_F(LetterIndexTest, TheTermHighlightFollowsItsList) {
  // The data source and the view keep separate counts. Raising the first alone would leave the
  // view at its 40 rows, and row 192 could not be reached.
  AddRows(200);
  view_->SetListItemCount(200);
  auto* highlight = engine::GameObject::Create("Terms")->AddComponent<ScroolIndexControler>();
  auto button = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Image>(); };
  highlight->LiteratureBtn1 = engine::Ref<engine::Image>(button("Btn1"));
  highlight->LiteratureBtn2 = engine::Ref<engine::Image>(button("Btn2"));
  highlight->colorSelect = {0.45f, 0.45f, 0.6f, 1};
  highlight->colorDeselect = engine::Color::white;
  highlight->loopListView = engine::Ref<engine::LoopListView>(view_);
  world_.Step(kFrame);
  // A row below 190 is all that is asked, not an exact one, because which row counts as current
  // depends on the snap point of the view.
  EXPECT_LT(highlight->previousIndex, 190);
  EXPECT_EQ(highlight->selector, 1);
  EXPECT_EQ(highlight->LiteratureBtn1->color(), highlight->colorSelect);

  // 200 rows of 100 in a view of 500 end at 19500, and row 192 starts at 19200, so the jump is not
  // clamped and each row on screen is past 190.
  view_->MovePanelToItemIndex(192);
  // Two frames, so that the highlight sees the new row even if it is updated before the list
  // within a frame.
  world_.StepFrames(2, kFrame);
  EXPECT_GE(highlight->previousIndex, 190);
  EXPECT_EQ(highlight->selector, 2);
  EXPECT_EQ(highlight->LiteratureBtn1->color(), engine::Color::white);
  EXPECT_EQ(highlight->LiteratureBtn2->color(), highlight->colorSelect);

  view_->MovePanelToItemIndex(0);
  world_.StepFrames(2, kFrame);
  EXPECT_EQ(highlight->selector, 1);
  EXPECT_EQ(highlight->LiteratureBtn1->color(), highlight->colorSelect);
  EXPECT_EQ(highlight->LiteratureBtn2->color(), engine::Color::white);
}

}  // namespace
