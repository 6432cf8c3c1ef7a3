// The level list: the rows built from a course's catalogue tree (full, short and empty terms), the symbol of each
// slot, how a row renders its two slots (played state, symbols, absent slots), the list driver over a real
// recycling list view (rows on demand, fading, the jump field) and the seam to the level controller.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/instantiate.h"
#include "engine/ui/ui.h"
#include "levels/list/data_source_mgr.h"
#include "levels/list/horizontal_gallery_demo_script.h"
#include "levels/list/level_row_handler.h"
#include "levels/list/level_rows.h"
#include "levels/list/list_item.h"

namespace {

using engine::SpriteRef;

// The views in these tests are stepped by hand with this frame length, so that nothing depends on
// real time.
constexpr double kFrame = 1.0 / 60.0;

// The number in a sprite's name is its position in the table. Expected results can then be written
// as names such as "bg4", which tell both the table and the index that was chosen.
std::vector<SpriteRef> Sprites(const std::string& prefix, int count) {
  std::vector<SpriteRef> out;
  for (int i = 0; i < count; ++i) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = prefix + std::to_string(i);
    out.push_back(sprite);
  }
  return out;
}

// A missing sprite reads as "-", so an expectation can demand that there is none without a
// separate null check.
std::string NameOf(const SpriteRef& sprite) { return sprite == nullptr ? "-" : sprite->name; }

// A term of `items` items; item i has levels[i] levels (levelsPerItem when levels is shorter). Each level carries
// levelName = its item number and levelserver = "item.level" so tests can tell the records apart.
std::shared_ptr<TermAsset> Term(int items, int levelsPerItem, std::vector<int> levels = {}) {
  auto term = std::make_shared<TermAsset>();
  for (int i = 0; i < items; ++i) {
    auto item = std::make_shared<ItemAsset>();
    // The list of counts may be shorter than the number of items. Term(3, 3, {3, 1, 3}) gives item
    // 1 a single level and the others three.
    const int count = i < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(i)] : levelsPerItem;
    for (int l = 0; l < count; ++l) {
      auto level = std::make_shared<LevelAsset>();
      level->levelName = std::to_string(i);
      level->levelserver = std::to_string(i) + "." + std::to_string(l);
      // A distinct content key for each level, in the same item and level numbering as
      // levelserver.
      level->assetReferences = engine::ContentReference("level/" + std::to_string(i) + "/" + std::to_string(l));
      item->levelAssets.push_back(level);
    }
    term->itemAssets.push_back(item);
  }
  return term;
}

// Turns a slot into text: "1.0" is the first level of item 1, and a null level is "absent".
std::string Slot(const std::shared_ptr<LevelAsset>& level) { return level == nullptr ? "absent" : level->levelserver; }

// ---- row data ------------------------------------------------------------------------------------------------

struct RowExpectation {
  // The position in the finished list of rows, counted from 0 across all terms.
  int row;
  // The numbers written on the two slots. They start at 1 and begin again with each term.
  std::string button1, button2;
  std::string top, bottom;  // "item.level" or "absent"
  std::string background1, background2, logo1, logo2;
};

struct RowsCase {
  const char* name;
  CourseName course;
  // A function and not a ready tree, so that a test builds its own levels when it runs. Building
  // rows writes into the levels, and a shared tree would carry those writes along.
  std::function<std::vector<std::shared_ptr<TermAsset>>()> terms;
  // The full number of rows is checked for each case, while the rows below are a sample of them.
  int rowCount;
  std::vector<RowExpectation> rows;
};

class LevelRowsTable : public ::testing::TestWithParam<RowsCase> {
 protected:
  engine::LogCapture log_;
};

// A row takes two neighbouring level positions of its term: row r holds 2r on top and 2r + 1
// below. With w levels in the first item, position p belongs to item p / w as level p % w, and its
// background is p % 8. For 12 levels, row 6 holds positions 12 and 13, which are levels 1.0 and
// 1.1 with backgrounds 4 and 5.
TEST_P(LevelRowsTable, BuildsTheRowsOfEveryTerm) {
  const RowsCase& c = GetParam();
  const std::vector<SpriteRef> backgrounds = Sprites("bg", 8);
  const std::vector<SpriteRef> logos = Sprites("logo", 19);
  const std::vector<SpriteRef> symbols = Sprites("sym", 40);
  const auto terms = c.terms();
  const auto rows = BuildLevelRows(terms, c.course, {backgrounds, logos, symbols});
  // ASSERT, since the checks below index into the rows and must not run on a list of another
  // length.
  ASSERT_EQ(static_cast<int>(rows.size()), c.rowCount);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The ids run on across terms, unlike the numbers on the slots.
    EXPECT_EQ(rows[i]->mId, static_cast<int>(i)) << "row ids are list positions";
    EXPECT_TRUE(rows[i]->isViible);
  }
  for (const RowExpectation& e : c.rows) {
    SCOPED_TRACE("row " + std::to_string(e.row));
    ASSERT_LT(e.row, c.rowCount);
    const ItemData& row = *rows[static_cast<std::size_t>(e.row)];
    EXPECT_EQ(row.button1, e.button1);
    EXPECT_EQ(row.button2, e.button2);
    EXPECT_EQ(Slot(row.levelAsset1), e.top);
    EXPECT_EQ(Slot(row.levelAsset2), e.bottom);
    // The flag follows the bottom slot alone: a row whose top level is absent but whose bottom one
    // exists would still set it.
    EXPECT_EQ(row.isshow, e.bottom != "absent");
    EXPECT_EQ(NameOf(row.backGround1), e.background1);
    EXPECT_EQ(NameOf(row.backGround2), e.background2);
    EXPECT_EQ(NameOf(row.LevelLogo1), e.logo1);
    EXPECT_EQ(NameOf(row.LevelLogo2), e.logo2);
  }
}

// Gives the lambdas below a plain vector result, so that a braced list of terms, null included,
// can be written in place.
std::vector<std::shared_ptr<TermAsset>> Terms(std::vector<std::shared_ptr<TermAsset>> terms) { return terms; }

// An odd number of levels leaves the last bottom slot absent: 25 items of 3 are 75 levels and make
// 38 rows. That slot still gets its number 76 and its background, but no logo. The item width
// comes from the first item, so a short item leaves holes and does not pull later items forward:
// in ShortItem, positions 4 and 5 are absent and 6 is still 2.0. Two numbers terms of 6 and 3
// levels give 75 and 38 rows, and the second takes its logos from 6 on.
INSTANTIATE_TEST_SUITE_P(
    Terms, LevelRowsTable,
    ::testing::Values(
        RowsCase{"LiteratureLetters", CourseName::Literature, [] { return Terms({Term(32, 12)}); }, 192,
                 {{0, "۱", "۲", "0.0", "0.1", "bg0", "bg1", "logo0", "logo1"},
                  {6, "۱۳", "۱۴", "1.0", "1.1", "bg4", "bg5", "logo0", "logo1"},
                  {3, "۷", "۸", "0.6", "0.7", "bg6", "bg7", "logo6", "logo7"},
                  {191, "۳۸۳", "۳۸۴", "31.10", "31.11", "bg6", "bg7", "logo10", "logo11"}}},
        RowsCase{"MathSumsOddCount", CourseName::Mathematics, [] { return Terms({Term(25, 3)}); }, 38,
                 {{1, "۳", "۴", "0.2", "1.0", "bg2", "bg3", "logo2", "logo0"},
                  {37, "۷۵", "۷۶", "24.2", "absent", "bg2", "bg3", "logo2", "-"}}},
        // Logos of a later term start after the earlier terms' level positions (6 numbers, then sums).
        RowsCase{"MathNumbersThenSums", CourseName::Mathematics, [] { return Terms({Term(25, 6), Term(25, 3)}); },
                 75 + 38, {{75, "۱", "۲", "0.0", "0.1", "bg0", "bg1", "logo6", "logo7"}}},
        RowsCase{"EmptyTermsGiveNoRows", CourseName::Literature,
                 [] { return Terms({nullptr, Term(0, 0), Term(2, 0), Term(1, 2)}); }, 1,
                 {{0, "۱", "۲", "0.0", "0.1", "bg0", "bg1", "logo0", "logo1"}}},
        // Item 1 has one level where the first has three: its missing levels are absent slots.
        RowsCase{"ShortItem", CourseName::Literature, [] { return Terms({Term(3, 3, {3, 1, 3})}); }, 5,
                 {{1, "۳", "۴", "0.2", "1.0", "bg2", "bg3", "logo2", "logo0"},
                  {2, "۵", "۶", "absent", "absent", "bg4", "bg5", "-", "-"},
                  {3, "۷", "۸", "2.0", "2.1", "bg6", "bg7", "logo0", "logo1"},
                  {4, "۹", "۱۰", "2.2", "absent", "bg0", "bg1", "logo2", "-"}}},
        RowsCase{"NullItemIsAbsent", CourseName::Literature,
                 [] {
                   auto term = Term(2, 2);
                   // The null goes between the two real items, so the term has three items and six
                   // positions. Positions 2 and 3 fall on the null item and are absent, and the
                   // item after it keeps its own place in row 2.
                   term->itemAssets.insert(term->itemAssets.begin() + 1, nullptr);
                   return Terms({term});
                 },
                 3, {{1, "۳", "۴", "absent", "absent", "bg2", "bg3", "-", "-"}}},
        RowsCase{"ScienceBuildsNone", CourseName::Science, [] { return Terms({Term(3, 3)}); }, 0, {}}),
    [](const ::testing::TestParamInfo<RowsCase>& param) { return std::string(param.param.name); });

TEST(LevelRows, LevelsGetTheirRowFieldsAndContentProblemsAreLoggedOncePerKind) {
  engine::LogCapture log;
  const std::vector<SpriteRef> none;
  // Item 1 has one level of three, so its levels 1 and 2 are the two missing ones that the log is
  // expected to count.
  auto literature = Term(3, 3, {3, 1, 3});
  auto sums = Term(2, 3);
  sums->itemAssets[1]->levelAssets[0]->levelName = "x";
  // With all three sprite tables empty the rows must still be built, just without pictures.
  const auto rows = BuildLevelRows({literature, sums}, CourseName::Mathematics, {none, none, none});
  // Nine positions make 5 rows and six make 3, so the second term begins at row 5.
  ASSERT_EQ(rows.size(), 5u + 3u);
  // Row 1 of the first term: the bottom level belongs to item 1, but carries the row's first item.
  EXPECT_EQ(rows[1]->levelAsset2->itemIndex, 0);
  // The count is the width of the first item, not the single level that item 1 really has.
  EXPECT_EQ(rows[1]->levelAsset2->levelCount, 3);
  // Row 6 is the second row of the second term. Its top slot is position 2, which is level 2 of
  // item 0.
  EXPECT_EQ(rows[6]->levelAsset1->termIndex, 1);
  EXPECT_EQ(rows[6]->levelAsset1->itemIndex, 0);
  // Both missing levels share one log line with a count and the first place found. The unused
  // bottom slot of row 4 is not among them: it lies past the last item, so the count is 2 and not
  // 3.
  EXPECT_EQ(log.Count("level missing from its item"), 1) << log.Joined();
  EXPECT_EQ(log.Count("background table shorter than 8"), 1) << log.Joined();
  EXPECT_TRUE(log.Contains("2 x level missing from its item (absent slot) (first: term 0 item 1 level 1)"))
      << log.Joined();
}

// ---- symbols -------------------------------------------------------------------------------------------------

struct SymbolCase {
  const char* name;
  CourseName course;
  int term;
  int item;
  std::string levelName;
  std::string first, second;  // sprite names, "-" for none
  // Set when both sprites together form one number.
  bool twoDigit;
};

class LevelSymbolTable : public ::testing::TestWithParam<SymbolCase> {};

// For Literature the level name is the index into the table. For the first two Mathematics terms
// the item number plus one is spelled in digits, whatever the level is called: item 11 is 12 and
// gives sprites 1 and 2. The third term adds the level name to 10, the position after the digits.
TEST_P(LevelSymbolTable, ChoosesTheSlotSymbol) {
  const SymbolCase& c = GetParam();
  // A table of 20 puts the first bad index at 20, which is what the cases past the table use:
  // level name "20" for a letter, and 10 + 10 for a shape.
  const std::vector<SpriteRef> symbols = Sprites("sym", 20);  // digits 0-9, shapes 10-19
  LevelAsset level;
  level.levelName = c.levelName;
  const LevelSymbol symbol = ChooseLevelSymbol(c.course, c.term, c.item, level, symbols);
  EXPECT_EQ(NameOf(symbol.first), c.first);
  EXPECT_EQ(NameOf(symbol.second), c.second);
  EXPECT_EQ(symbol.twoDigit, c.twoDigit);
}

// A level name must be a plain number from its first character to its last. A leading space, a
// minus sign, letters, or a value too large for a 32-bit int give no symbol, not a guess at one.
// The number 100 has three digits and there are two places, so it shows none instead of a part of
// itself.
INSTANTIATE_TEST_SUITE_P(
    Symbols, LevelSymbolTable,
    ::testing::Values(SymbolCase{"LetterByLevelName", CourseName::Literature, 0, 0, "3", "sym3", "-", false},
                      SymbolCase{"LetterNameNotANumber", CourseName::Literature, 0, 3, "Alef", "-", "-", false},
                      SymbolCase{"LetterNameEmpty", CourseName::Literature, 0, 3, "", "-", "-", false},
                      SymbolCase{"LetterNameWithSpace", CourseName::Literature, 0, 3, " 3", "-", "-", false},
                      SymbolCase{"LetterNameNegative", CourseName::Literature, 0, 3, "-1", "-", "-", false},
                      SymbolCase{"LetterPastTheTable", CourseName::Literature, 0, 3, "20", "-", "-", false},
                      SymbolCase{"LetterNameTooLarge", CourseName::Literature, 0, 3, "99999999999", "-", "-", false},
                      SymbolCase{"NumberSeven", CourseName::Mathematics, 0, 6, "ignored", "sym7", "-", false},
                      SymbolCase{"NumberNine", CourseName::Mathematics, 0, 8, "", "sym9", "-", false},
                      SymbolCase{"NumberTwelve", CourseName::Mathematics, 0, 11, "", "sym1", "sym2", true},
                      SymbolCase{"SumTwentyFive", CourseName::Mathematics, 1, 24, "", "sym2", "sym5", true},
                      SymbolCase{"NumberHundredHasNoDigits", CourseName::Mathematics, 0, 99, "", "-", "-", false},
                      SymbolCase{"ShapeAfterTheDigits", CourseName::Mathematics, 2, 3, "3", "sym13", "-", false},
                      SymbolCase{"ShapePastTheTable", CourseName::Mathematics, 2, 3, "10", "-", "-", false},
                      SymbolCase{"ShapeNameNotANumber", CourseName::Mathematics, 2, 0, "Moraba", "-", "-", false},
                      SymbolCase{"ScienceHasNone", CourseName::Science, 0, 0, "1", "-", "-", false}),
    [](const ::testing::TestParamInfo<SymbolCase>& param) { return std::string(param.param.name); });

// ---- row rendering -------------------------------------------------------------------------------------------

// A level row built by hand: every image of both slots, the texts, the masks and the two download widgets.
struct RowObjects {
  // These pointers do not own anything: the objects belong to the world and are valid as long as
  // the row lives. MakeRow fills in all of them; apart from this one they have no initial value,
  // so a RowObjects made elsewhere must not be read.
  ListItem* row = nullptr;
  engine::Image *background1, *logo1, *symbol1, *digit1a, *digit1b, *play1, *back1;
  engine::Image *background2, *logo2, *symbol2, *digit2a, *digit2b, *play2, *back2;
  engine::GameObject *mask1, *mask2;
  GameLevelDownloadItem *downloadTop, *downloadBot;
  engine::Button *topButton, *botButton;
};

// The image is returned and not its object, because most callers assign an image. Masks and
// buttons take the object from it.
engine::Image* ImageChild(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child->AddComponent<engine::Image>();
}

GameLevelDownloadItem* DownloadWidget(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* widget = engine::GameObject::Create(name);
  widget->transform().SetParent(&parent.transform(), false);
  auto* item = widget->AddComponent<GameLevelDownloadItem>();
  engine::GameObject* root = engine::GameObject::Create(name + "Root");
  root->transform().SetParent(&widget->transform(), false);
  // The widget's fields are set by hand to its own children, as the row gets one widget for each
  // slot and the two must not share parts.
  item->dowloaderRoot = engine::Ref<engine::GameObject>(root);
  item->downloadSlider = engine::Ref<engine::Image>(ImageChild(*root, name + "Bar"));
  engine::GameObject* button = engine::GameObject::Create(name + "Button");
  button->transform().SetParent(&root->transform(), false);
  item->downloadButton = engine::Ref<engine::Button>(button->AddComponent<engine::Button>());
  return item;
}

// Made inactive, filled, then activated, so that the row's Awake sees its fields (as a loaded template would).
RowObjects MakeRow(const std::string& name = "Row") {
  RowObjects o;
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  go->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 300});
  o.row = go->AddComponent<ListItem>();
  engine::GameObject* content = engine::GameObject::Create("Content");
  content->transform().SetParent(&go->transform(), false);
  // The parts of the row hang below this content object, which is also what the list driver fades
  // and scales. The row object itself keeps its size, so the layout of the list does not change
  // with the effect.
  o.row->mContentRootObj = engine::Ref<engine::GameObject>(content);
  o.background1 = ImageChild(*content, "Bg1");
  o.logo1 = ImageChild(*content, "Logo1");
  o.symbol1 = ImageChild(*content, "Sym1");
  o.digit1a = ImageChild(*content, "Sym1_1");
  o.digit1b = ImageChild(*content, "Sym1_2");
  o.play1 = ImageChild(*content, "Play1");
  o.back1 = ImageChild(*content, "Back1");
  o.background2 = ImageChild(*content, "Bg2");
  o.logo2 = ImageChild(*content, "Logo2");
  o.symbol2 = ImageChild(*content, "Sym2");
  o.digit2a = ImageChild(*content, "Sym2_1");
  o.digit2b = ImageChild(*content, "Sym2_2");
  o.play2 = ImageChild(*content, "Play2");
  o.back2 = ImageChild(*content, "Back2");
  o.mask1 = &ImageChild(*content, "Mask1")->gameObject();
  o.mask2 = &ImageChild(*content, "Mask2")->gameObject();
  o.downloadTop = DownloadWidget(*content, "DownloadTop");
  o.downloadBot = DownloadWidget(*content, "DownloadBot");
  o.topButton = ImageChild(*content, "TopButton")->gameObject().AddComponent<engine::Button>();
  o.botButton = ImageChild(*content, "BotButton")->gameObject().AddComponent<engine::Button>();

  ListItem& r = *o.row;
  auto ref = [](engine::Image* image) { return engine::Ref<engine::Image>(image); };
  r.backGrounds1 = ref(o.background1);
  r.LevelLogoes1 = ref(o.logo1);
  r.symbolIcons1 = ref(o.symbol1);
  r.symbolIcons1_1 = ref(o.digit1a);
  r.symbolIcons1_2 = ref(o.digit1b);
  r.playicon1 = ref(o.play1);
  r.backSymbol1 = ref(o.back1);
  r.backGrounds2 = ref(o.background2);
  r.LevelLogoes2 = ref(o.logo2);
  r.symbolIcons2 = ref(o.symbol2);
  r.symbolIcons2_1 = ref(o.digit2a);
  r.symbolIcons2_2 = ref(o.digit2b);
  r.playicon2 = ref(o.play2);
  r.backSymbol2 = ref(o.back2);
  r.maskImage1 = engine::Ref<engine::GameObject>(o.mask1);
  r.maskImage2 = engine::Ref<engine::GameObject>(o.mask2);
  r.levelDownloadTop = engine::Ref<GameLevelDownloadItem>(o.downloadTop);
  r.levelDownloadBot = engine::Ref<GameLevelDownloadItem>(o.downloadBot);
  r.topLevelButton = engine::Ref<engine::Button>(o.topButton);
  r.botLevelButton = engine::Ref<engine::Button>(o.botButton);
  // The red part differs from entry to entry, so a colour found on a background tells which one
  // was taken; entry 2 has red 0.2.
  for (int i = 0; i < 8; ++i) r.LevelColors.push_back(engine::Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f));
  r.playeIconSprite = Sprites("play", 1)[0];
  go->SetActive(true);
  return o;
}

// Looks at the object's own flag and not at its parents, so it tells what the row did to this
// image even if something above it were hidden.
bool Shown(const engine::Component* c) { return c->gameObject().activeSelf(); }

class ListRowTest : public ::testing::Test {
 protected:
  // Two levels of one row; the symbols are set by each test.
  std::shared_ptr<ItemData> RowData(bool topPlayed, bool bottomPlayed, bool withBottom = true) {
    auto data = std::make_shared<ItemData>();
    // The id, the tint index and the position passed to SetItemData are chosen to differ, so that
    // a mix-up between them shows.
    data->mId = 4;
    data->isViible = true;
    // The top slot takes the colour at this index and the bottom slot the next one, here 2 and 3.
    data->index = 2;
    data->button1 = "9";
    data->button2 = "10";
    data->levelAsset1 = std::make_shared<LevelAsset>();
    data->levelAsset1->isPlayed = topPlayed;
    data->levelAsset1->assetReferences = engine::ContentReference("level/top");
    // Without a bottom the level stays null and isshow is false, which is the form BuildLevelRows
    // gives to an absent bottom slot.
    if (withBottom) {
      data->levelAsset2 = std::make_shared<LevelAsset>();
      data->levelAsset2->isPlayed = bottomPlayed;
      data->levelAsset2->assetReferences = engine::ContentReference("level/bottom");
    }
    data->isshow = withBottom;
    return data;
  }

  engine::LogCapture log_;
  engine::World world_;
};

TEST_F(ListRowTest, PlayedStateOfEachSlot) {
  RowObjects o = MakeRow();
  // Copied before the row is filled, so the comparison does not depend on what the row does
  // afterwards.
  const engine::Color topTint = o.row->LevelColors[2];
  // One slot played and the other not, so a row that used the state of one slot for both would
  // fail.
  o.row->SetItemData(RowData(true, false), 7);

  EXPECT_EQ(o.row->counter, 4);
  // The counter comes from the id in the data, this index from the argument of the call.
  EXPECT_EQ(o.row->mItemDataIndex, 7);
  EXPECT_TRUE(o.row->isVisible);
  // Top: played.
  EXPECT_FALSE(Shown(o.play1));
  EXPECT_FALSE(o.mask1->activeSelf());
  EXPECT_EQ(o.back1->color(), ListItem::kPlayedSymbolBackColor);
  EXPECT_EQ(o.background1->color(), topTint) << "a played level keeps its row colour";
  // Bottom: not played.
  EXPECT_TRUE(Shown(o.play2));
  EXPECT_TRUE(o.mask2->activeSelf());
  EXPECT_EQ(o.back2->color(), engine::Color::white);
  EXPECT_EQ(o.background2->color(), engine::Color::white);
  EXPECT_EQ(o.play1->sprite(), o.row->playeIconSprite);
  EXPECT_EQ(o.play2->sprite(), o.row->playeIconSprite);

  // The same row object shows another row: the state follows the new data, nothing is left over.
  o.row->SetItemData(RowData(false, true), 8);
  EXPECT_TRUE(Shown(o.play1));
  EXPECT_TRUE(o.mask1->activeSelf());
  EXPECT_EQ(o.background1->color(), engine::Color::white);
  EXPECT_FALSE(Shown(o.play2));
  EXPECT_EQ(o.background2->color(), o.row->LevelColors[3]);
  EXPECT_EQ(o.downloadTop->levelAssetReference.RuntimeKey(), "level/top");
  EXPECT_EQ(o.downloadBot->levelAssetReference.RuntimeKey(), "level/bottom");
  EXPECT_EQ(o.row->levelAsset1->assetReferences.RuntimeKey(), "level/top") << "the row holds the shared record";
}

TEST_F(ListRowTest, SymbolsShowSingleTwoDigitOrNone) {
  RowObjects o = MakeRow();
  const auto sprites = Sprites("sym", 10);
  auto data = RowData(false, false);
  // With ismathSymbol1 set, these two sprites are the digits and go to the two small images.
  // Without it the first goes to the single image, as in the bottom slot here.
  data->symbolIcon1 = sprites[1];
  data->symbolIcon1_1 = sprites[2];
  data->ismathSymbol1 = true;
  data->symbolIcon2 = sprites[7];
  o.row->SetItemData(data, 0);
  // The single image must be off when the digits are on, as the three images of a slot belong to
  // the same place.
  EXPECT_FALSE(Shown(o.symbol1));
  ASSERT_TRUE(Shown(o.digit1a));
  ASSERT_TRUE(Shown(o.digit1b));
  EXPECT_EQ(o.digit1a->sprite(), sprites[1]);
  EXPECT_EQ(o.digit1b->sprite(), sprites[2]);
  ASSERT_TRUE(Shown(o.symbol2));
  EXPECT_EQ(o.symbol2->sprite(), sprites[7]);
  EXPECT_FALSE(Shown(o.digit2a));
  EXPECT_FALSE(Shown(o.digit2b));

  // A slot without a symbol (bad content) shows none of the three images.
  auto bad = RowData(false, false);
  bad->symbolIcon2 = sprites[3];
  // Filled again on the same row, so the digits of the first call have to be switched off and not
  // merely left unset.
  o.row->SetItemData(bad, 0);
  EXPECT_FALSE(Shown(o.symbol1));
  EXPECT_FALSE(Shown(o.digit1a));
  EXPECT_FALSE(Shown(o.digit1b));
  EXPECT_TRUE(Shown(o.symbol2));
}

TEST_F(ListRowTest, AnAbsentSlotIsHiddenAndHoldsAnEmptyLevel) {
  RowObjects o = MakeRow();
  auto data = RowData(false, false, /*withBottom=*/false);
  data->symbolIcon2 = Sprites("sym", 1)[0];  // stale data of an absent slot is not shown
  o.row->SetItemData(data, 0);
  EXPECT_TRUE(Shown(o.background1));
  EXPECT_FALSE(Shown(o.background2));
  EXPECT_FALSE(Shown(o.symbol2));
  EXPECT_FALSE(Shown(o.play2));
  EXPECT_FALSE(o.mask2->activeSelf());
  // The data has no bottom level, yet the row holds an empty one in its place. Code that reads the
  // row's level can then test its key without a null check first.
  ASSERT_NE(o.row->levelAsset2, nullptr);
  EXPECT_FALSE(o.row->levelAsset2->assetReferences.RuntimeKeyIsValid());
  // The download widget is cleared too; otherwise a recycled row could offer the level it showed
  // before.
  EXPECT_EQ(o.downloadBot->levelAssetReference.RuntimeKey(), "");

  // A row with both slots shows the bottom again; so does a top slot that comes back.
  o.row->SetItemData(RowData(false, false), 1);
  EXPECT_TRUE(Shown(o.background2));
  auto noTop = RowData(false, false);
  // Here the top is missing while isshow is true, so the top slot must depend on its own level and
  // not on that flag.
  noTop->levelAsset1 = nullptr;
  o.row->SetItemData(noTop, 2);
  EXPECT_FALSE(Shown(o.background1));
  EXPECT_TRUE(Shown(o.background2));
}

TEST_F(ListRowTest, StarClicksWrapFromFiveToZero) {
  RowObjects o = MakeRow();
  auto data = RowData(false, false);
  o.row->SetItemData(data, 0);
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    o.row->OnStarClicked();
    // The count is read from the data and not from the row. It is kept there so that it stays with
    // the level when the row object is used for another.
    seen.push_back(data->mStarCount);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

// ---- the seam to the level controller ----------------------------------------------------------------------

class StandInController : public engine::Behaviour, public ILevelRowHandler {
  ENGINE_COMPONENT(StandInController, engine::Behaviour)

 public:
  void OnclickLevelBtnUp(ListItem& row) override { calls.push_back("up " + std::to_string(row.counter)); }
  void OnclickLevelBtnDown(ListItem& row) override { calls.push_back("down " + std::to_string(row.counter)); }
  std::vector<std::string> calls;
};

// A component without the interface, for the refusal by Register.
class NotAController : public engine::Behaviour {
  ENGINE_COMPONENT(NotAController, engine::Behaviour)
};

TEST_F(ListRowTest, RowButtonsCallTheRegisteredController) {
  RowObjects o = MakeRow();
  // The counter is 4 from this call on, which is why the presses below are recorded as "up 4" and
  // "down 4".
  o.row->SetItemData(RowData(false, false), 0);
  auto* controller = engine::GameObject::Create("LevelControler")->AddComponent<StandInController>();
  // The row holds no pointer to the controller. It looks up the live handler when a button is
  // pressed, so registering after the row was made is enough.
  LevelRowHandlers::Register(controller);
  o.topButton->Press();
  o.botButton->Press();
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"up 4", "down 4"}));

  // A copy of the row (as the list view makes from its template) binds its own buttons to itself.
  engine::GameObject* copy = engine::Instantiate(&o.row->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* copiedRow = copy->GetComponent<ListItem>();
  ASSERT_NE(copiedRow, nullptr);
  ASSERT_NE(copiedRow->topLevelButton.Get(), o.topButton) << "references inside the copy point into the copy";
  auto copiedData = RowData(false, false);
  copiedData->mId = 9;
  copiedRow->SetItemData(copiedData, 9);
  copiedRow->topLevelButton->Press();
  EXPECT_EQ(controller->calls.back(), "up 9");
  // Two calls from the original and one from the copy. A fourth would mean that the press on the
  // copy had also reached the original row.
  EXPECT_EQ(controller->calls.size(), 3u);

  // A controller that is gone is never called; the click is logged instead.
  engine::Object::DestroyImmediate(&controller->gameObject());
  EXPECT_EQ(LevelRowHandlers::Live(), nullptr);
  o.topButton->Press();
  EXPECT_TRUE(log_.Contains("no level controller registered")) << log_.Joined();

  // A component that is not a controller is refused.
  LevelRowHandlers::Register(engine::GameObject::Create("Other")->AddComponent<NotAController>());
  EXPECT_EQ(LevelRowHandlers::Live(), nullptr);
  EXPECT_TRUE(log_.Contains("does not implement ILevelRowHandler"));

  auto* second = engine::GameObject::Create("Second")->AddComponent<StandInController>();
  LevelRowHandlers::Register(second);
  LevelRowHandlers::Unregister(controller);  // an earlier handler leaving does not clear the live one
  EXPECT_EQ(LevelRowHandlers::Live(), second);
  LevelRowHandlers::Unregister(second);
  EXPECT_EQ(LevelRowHandlers::Live(), nullptr);
}

// ---- the list driver over a real list view ------------------------------------------------------------------

TEST(FadeScale, ByDistanceFromTheSnapCentre) {
  struct Case {
    float distance;
    int offset;
    float scale;
  };
  // The scale is 1 minus the distance divided by the offset, but not below 0.4: 150 of 300 gives
  // 0.5, 180 just reaches 0.4, and 240 would give 0.2 and is held at 0.4. The sign of the distance
  // does not count. An offset of 0 or less switches the fading off, which also avoids the division
  // by 0.
  for (const Case& c : {Case{0, 300, 1.0f}, Case{150, 300, 0.5f}, Case{-150, 300, 0.5f}, Case{180, 300, 0.4f},
                        Case{240, 300, 0.4f}, Case{5000, 300, 0.4f}, Case{150, 0, 1.0f}, Case{150, -10, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.distance) + " / " + std::to_string(c.offset));
    EXPECT_FLOAT_EQ(HorizontalGalleryDemoScript::FadeScale(c.distance, c.offset), c.scale);
  }
}

// A horizontal list 500 wide with rows 100 wide, its data source and driver, the row template made by MakeRow.
class LevelListViewTest : public ::testing::Test {
 protected:
  // No frame is run here, unlike in a scene that is already up. Each test sets its driver options
  // and chooses its term first, and what depends on a first frame happens in its own step.
  void SetUp() override {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* listObject = engine::GameObject::Create("LevelList");
    auto* viewport = listObject->AddComponent<engine::RectTransform>();
    view_ = listObject->AddComponent<engine::LoopListView>();
    viewport->SetParent(&canvas->transform(), false);
    viewport->SetSizeDelta({500, 300});
    view_->SetArrangeType(engine::ListItemArrangeType::LeftToRight);
    // With no margin, the 500 of the view and rows of 100 give exactly five rows on screen.
    view_->SetRecycleMargin(0);
    view_->SetInertia(false);
    auto* content = engine::GameObject::Create("Content")->AddComponent<engine::RectTransform>();
    content->SetParent(viewport, false);
    content->SetAnchors({0, 0}, {1, 1});
    content->SetSizeDelta({0, 0});
    auto* rowTemplate = engine::GameObject::Create("LevelRow")->AddComponent<engine::RectTransform>();
    rowTemplate->SetParent(content, false);
    rowTemplate->SetSizeDelta({100, 300});
    view_->SetContent(content);
    // The factory stands in for copying the template and returns a fully wired row. The name must
    // be that of the template object above.
    view_->SetTemplateFactory("LevelRow", [] { return &MakeRow("LevelRowClone").row->gameObject(); });

    driver_ = listObject->AddComponent<HorizontalGalleryDemoScript>();
    source_ = listObject->AddComponent<DataSourceMgr>();
    driver_->mLoopListView = engine::Ref<engine::LoopListView>(view_);
    driver_->DS = engine::Ref<DataSourceMgr>(source_);
    source_->horizontalGallery = engine::Ref<HorizontalGalleryDemoScript>(driver_);
    source_->backGrounds = Sprites("bg", 8);
    // The prefixes differ between the courses, so the name of a sprite on a row tells which
    // course's table it came from.
    source_->LevelLogoesLiterature = Sprites("litlogo", 16);
    source_->symbolIconsLiterature = Sprites("letter", 32);
    source_->LevelLogoesMath = Sprites("mathlogo", 19);
    source_->symbolIconsMath = Sprites("digit", 20);

    engine::GameObject* input = engine::GameObject::Create("JumpInput");
    input->transform().SetParent(&canvas->transform(), false);
    jumpInput_ = input->AddComponent<engine::InputField>();
    engine::GameObject* button = engine::GameObject::Create("JumpButton");
    button->transform().SetParent(&canvas->transform(), false);
    button->AddComponent<engine::Image>();
    jumpButton_ = button->AddComponent<engine::Button>();
    driver_->mScrollToInput = engine::Ref<engine::InputField>(jumpInput_);
    driver_->mScrollToButton = engine::Ref<engine::Button>(jumpButton_);
  }

  // Takes the position in the list and gives null for a row that is not on screen, because the
  // view has no object for it.
  ListItem* ShownRow(int itemIndex) {
    engine::LoopListViewItem* item = view_->GetShownItemByItemIndex(itemIndex);
    return item == nullptr ? nullptr : item->GetComponent<ListItem>();
  }

  engine::LogCapture log_;
  engine::World world_;
  engine::LoopListView* view_ = nullptr;
  HorizontalGalleryDemoScript* driver_ = nullptr;
  DataSourceMgr* source_ = nullptr;
  engine::InputField* jumpInput_ = nullptr;
  engine::Button* jumpButton_ = nullptr;
};

TEST_F(LevelListViewTest, ATermChoiceShowsItsRowsRenderedOnDemand) {
  // 32 items of 12 levels are 384 levels, two to a row, which makes the 192 rows below.
  source_->UiLevelMaker({Term(32, 12)}, CourseName::Literature);
  world_.Step(kFrame);
  EXPECT_EQ(source_->TotalItemCount(), 192);
  EXPECT_EQ(view_->itemTotalCount(), 192);
  EXPECT_EQ(view_->ShownItemCount(), 5) << "only the rows the viewport needs";
  ListItem* first = ShownRow(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->button1.Get(), nullptr) << "this template has no texts; rendering skips them";
  // The same record and not an equal copy, so a change made through the row reaches the data
  // source.
  EXPECT_EQ(first->levelAsset1, source_->GetItemDataByIndex(0)->levelAsset1);
  EXPECT_EQ(NameOf(first->LevelLogoes1->sprite()), "litlogo0");
  EXPECT_EQ(NameOf(first->symbolIcons1->sprite()), "letter0");

  // Ids equal positions in a freshly built list, so both ways lead to the same entry. Asking past
  // either end gives null, and the driver in turn gives the view no row for it.
  EXPECT_EQ(source_->GetItemDataById(191), source_->GetItemDataByIndex(191).get());
  EXPECT_EQ(source_->GetItemDataById(192), nullptr);
  EXPECT_EQ(source_->GetItemDataByIndex(-1), nullptr);
  EXPECT_EQ(source_->GetItemDataByIndex(192), nullptr);
  EXPECT_EQ(driver_->OnGetItemByIndex(*view_, 192), nullptr);

  // Another course swaps the tables and rebuilds the rows.
  source_->UiLevelMaker({Term(25, 6)}, CourseName::Mathematics);
  world_.Step(kFrame);
  EXPECT_EQ(source_->TotalItemCount(), 75);
  ListItem* row = ShownRow(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(NameOf(row->LevelLogoes1->sprite()), "mathlogo0");
  // Literature took the sprite at the level name "0". The numbers term counts items from 1, so the
  // same first row now shows digit 1.
  EXPECT_EQ(NameOf(row->symbolIcons1->sprite()), "digit1") << "number 1 of the numbers term";
}

TEST_F(LevelListViewTest, RowsAwayFromTheCentreFadeAndShrink) {
  // The options are set before the rows are made, so that the first frame already uses them.
  driver_->ScaleOfset = 300;
  driver_->hasScale = true;
  source_->UiLevelMaker({Term(10, 2)}, CourseName::Literature);
  view_->MovePanelToItemIndex(2, 0.0f);
  world_.Step(kFrame);
  ASSERT_GT(view_->ShownItemCount(), 0);
  // Compares each shown row with the scale for its own distance, so that the loop holds wherever
  // the rows stand. The fixed numbers after it then pin down three of them.
  for (int i = 0; i < view_->ShownItemCount(); ++i) {
    engine::LoopListViewItem* item = view_->GetShownItemByIndex(i);
    SCOPED_TRACE("row " + std::to_string(item->itemIndex()));
    const float s = HorizontalGalleryDemoScript::FadeScale(item->distanceWithViewPortSnapCenter(), 300);
    engine::GameObject* content = item->GetComponent<ListItem>()->mContentRootObj.Get();
    ASSERT_NE(content->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(content->GetComponent<engine::CanvasGroup>()->alpha(), s);
    EXPECT_FLOAT_EQ(content->transform().localScale().x, s);
    EXPECT_FLOAT_EQ(content->transform().localScale().y, s);
    EXPECT_FLOAT_EQ(content->transform().localScale().z, 1.0f);
  }
  // The centre row (its centre 50 from the viewport's start + 200) is full size; the first shown one is 200 away.
  EXPECT_FLOAT_EQ(ShownRow(4)->mContentRootObj->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(ShownRow(2)->mContentRootObj->transform().localScale().x, 0.4f);
  EXPECT_FLOAT_EQ(ShownRow(3)->mContentRootObj->transform().localScale().x, 1.0f - 100.0f / 300.0f);
}

TEST_F(LevelListViewTest, TheJumpFieldIsCheckedBeforeTheListMoves) {
  source_->UiLevelMaker({Term(32, 12)}, CourseName::Literature);
  struct Case {
    const char* text;
    float scroll;  // expected scroll position after the jump (rows are 100 long)
    bool refused;
  };
  // The list goes to the row two below the number typed, so 50 gives 48 rows of 100, or 4800, and
  // 2 gives 0. Results outside the list are clamped to its ends. The valid 12 stands just before
  // the refused texts, so that staying at 1000 differs from a reset to 0. A text counts as a
  // number if the whole of it is one that fits: "3.5" is not cut to 3.
  for (const Case& c : {Case{"50", 4800, false}, Case{"2", 0, false}, Case{"1", 0, false}, Case{"-7", 0, false},
                        Case{"100000", view_->maxScrollPosition(), false}, Case{"12", 1000, false},
                        Case{"abc", 1000, true}, Case{"", 1000, true}, Case{"3.5", 1000, true},
                        Case{"99999999999", 1000, true}, Case{" 5", 1000, true}}) {
    SCOPED_TRACE(std::string("jump field \"") + c.text + "\"");
    // Cleared for each case, so a refusal from an earlier text is not found again for a valid one.
    log_.Clear();
    jumpInput_->SetText(c.text);
    jumpButton_->Press();
    EXPECT_FLOAT_EQ(view_->scrollPosition(), c.scroll);
    // The jump must be final at once; a snap still running would move the list away from the row
    // asked for.
    EXPECT_FALSE(view_->isSnapping());
    EXPECT_EQ(log_.Contains("does not hold a row number"), c.refused) << log_.Joined();
  }
}

TEST_F(LevelListViewTest, WithoutAViewTheDriverLogsAndDoesNothing) {
  // Emptied before the term is chosen, so the driver has to notice the missing view on its first
  // use.
  driver_->mLoopListView = {};
  source_->UiLevelMaker({Term(2, 2)}, CourseName::Literature);
  EXPECT_EQ(source_->TotalItemCount(), 2) << "the rows are still built";
  EXPECT_TRUE(log_.Contains("needs its list view")) << log_.Joined();
  // There is nothing to compare after this frame: the driver's own update just has to get through
  // without a view.
  world_.Step(kFrame);
}

}  // namespace
