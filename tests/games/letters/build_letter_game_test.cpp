// The tray build-the-letter game in a small world: the theme table, the parts laid out on the tray, a part dropped
// on its own piece out of turn (taken back, not counted, home again at 20 units/s), the letter built in turn, and
// the ending: complete, no mistakes, after the win clip, also without an audio manager.
#include "games/letters/build_letter/alphabet_theme_handler.h"
#include "games/letters/build_letter/build_letter_rules.h"
#include "games/letters/build_letter/memorize_alphabet_game.h"

#include "games/letters/support/build_letter_support.h"

#include "engine/assets/audio_clip.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"

#include <gtest/gtest.h>

namespace {

using build_letter_test::AddLetter;
using build_letter_test::Child;
using engine::GameObject;
using engine::Vector3;
using numbers_test::PartStub;

struct ThemeCase {
  int letter;
  int theme;  // -1: none
};

class TrayTheme : public testing::TestWithParam<ThemeCase> {};

TEST_P(TrayTheme, FollowsTheLetterNumber) {
  EXPECT_EQ(build_letter::TrayThemeOf(GetParam().letter).value_or(-1), GetParam().theme);
}

// Each theme is tested at its first and last letter, 0..7, 8..13, 14..18, 19..24 and 25..31, and
// the numbers just outside give none.
INSTANTIATE_TEST_SUITE_P(Letters, TrayTheme,
                         testing::Values(ThemeCase{0, 0}, ThemeCase{7, 0}, ThemeCase{8, 1}, ThemeCase{13, 1},
                                         ThemeCase{14, 2}, ThemeCase{18, 2}, ThemeCase{19, 3}, ThemeCase{24, 3},
                                         ThemeCase{25, 4}, ThemeCase{31, 4}, ThemeCase{32, -1}, ThemeCase{-1, -1}));

// With three clips just 0 and 1 may come up, yet a single clip must still give 0, so the last one
// is left out only when there are several.
TEST(SpokenClip, TheLastOfSeveralIsNeverDrawn) {
  EXPECT_EQ(build_letter::SpokenClipIndex(1), 0);
  for (int i = 0; i < 200; ++i) EXPECT_LT(build_letter::SpokenClipIndex(3), 2);
}

// Each theme holds a board with the anchor for the outline and a tray with the slots for the
// parts. The game sits on the root and takes its theme by child index, so the themes must be
// children 0 to 4.
class TrayBuildLetter : public testing::Test, public reader_test::ReaderFixture {
 protected:
  TrayBuildLetter() {
    AddLetter(content, "letter/3", 3, 3);
    AddLetter(content, "letter/1", 1, 1);
    GameObject* level = GameObject::Create("Level");
    root = MakeGameObject();
    root->transform().SetParent(&level->transform(), false);
    part = root->GetComponent<PartStub>();
    // The stage is child 0 of the fixture's object; the themes follow here as children 0 .. 4, so the stage moves
    // behind them.
    root->transform().GetChild(0)->SetSiblingIndex(5);
    for (int t = 0; t < 5; ++t) {
      GameObject* theme = Child(*root, "Theme " + std::to_string(t));
      theme->transform().SetSiblingIndex(t);
      // Switched off at first, so that an active theme 0 later shows that the game chose it.
      theme->SetActive(false);
      GameObject* board = Child(*theme, "Board", {0, 1, 0});
      GameObject* anchor = Child(*board, "Anchor");
      GameObject* tray = Child(*theme, "Tray", {0, -3, 0});
      GameObject* slots = Child(*tray, "Slots");
      // Slots at x = -4.65, -1.55, 1.55 and 4.65, centred on the tray. That is one more than the
      // three parts of letter 0, so the game has a spare slot to hide.
      for (int s = 0; s < 4; ++s) Child(*slots, "Slot " + std::to_string(s), {static_cast<float>(s) * 3.1f - 4.65f, 0, 0});
      auto* handler = theme->AddComponent<Memorize_AlphabetGame_ThemeHandler>();
      handler->WordTransparentPlace = engine::Ref<engine::Transform>(&anchor->transform());
      handler->WordDragPlace = engine::Ref<engine::Transform>(&slots->transform());
    }
    game = root->AddComponent<Memorize_AlphabetGame_Onhandler>();
    game->horofContentList = {engine::ContentReference("letter/3"), engine::ContentReference("letter/1")};
    auto win = std::make_shared<engine::AudioClip>();
    win->length = 2.0f;
    game->WinAudioClip = win;
  }

  void Start(const std::string& levelName) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    game->InitLevel(level);
    game->StartGame();
    // Nothing walks in here, so a tenth of a second is enough for the letter to load and the game
    // to start.
    Seconds(0.1);
  }
  // Parts are looked up in the full letter and pieces in the outline, by child index; both come
  // with the loaded letter, so call these after Start.
  GameObject* Part(int k) const { return &game->WordPerfabFull->GetChild(k)->gameObject(); }
  GameObject* Piece(int k) const { return &game->WordPerfabTransparent->GetChild(k)->gameObject(); }
  void Drop(int k, Vector3 to) {
    game->BeginDrag(Part(k)->transform().position());
    game->MoveDrag(to);
    game->EndDrag(to);
    Frame();
  }

  GameObject* root;
  PartStub* part;
  Memorize_AlphabetGame_Onhandler* game;
};

TEST_F(TrayBuildLetter, APartDroppedOutOfTurnGoesBackAndTheLetterIsBuiltInTurn) {
  Start("0");
  ASSERT_TRUE(game->isStarted);
  EXPECT_TRUE(root->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_LT(Vector3::Distance(Part(2)->transform().position(), game->TransformPoses[2]->position()), 1e-4f);
  EXPECT_TRUE(game->WordDragPlaceTransform->GetChild(2)->gameObject().activeSelf());
  EXPECT_FALSE(game->WordDragPlaceTransform->GetChild(3)->gameObject().activeSelf());
  EXPECT_TRUE(Piece(0)->activeSelf());
  EXPECT_FALSE(Piece(1)->activeSelf());
  EXPECT_NEAR(game->WordPerfabTransparent->localScale().x, 2.08f, 1e-5f);

  // Part 1 on its own (hidden) piece while part 0 is next: snapped, then taken back; the counter stays.
  const Vector3 home = Part(1)->transform().position();
  // The home position is read before this drop because the snap moves the part. After the drop's
  // frame the lock, the count and the enlarged scale are undone, and the following frame covers
  // 0.4 units of the way back.
  Drop(1, Piece(1)->transform().position());
  EXPECT_FALSE(game->isLocked(1));
  EXPECT_EQ(game->dragCounter(), 0);
  EXPECT_EQ(game->CurrentHarfPartIndex, 0);
  EXPECT_NEAR(Part(1)->transform().localScale().x, 1.0f, 1e-5f);
  EXPECT_FALSE(Piece(1)->activeSelf());
  const float away = Vector3::Distance(Part(1)->transform().position(), home);
  Frame();  // 20 units a second
  EXPECT_NEAR(Vector3::Distance(Part(1)->transform().position(), home), away - 20.0f / 50.0f, 1e-3f);
  Seconds(1.0);
  EXPECT_LE(Vector3::Distance(Part(1)->transform().position(), home), 0.01f);

  // 0.6 units off its piece: not placed, back home.
  Drop(0, Piece(0)->transform().position() + Vector3(0.6f, 0, 0));
  EXPECT_FALSE(game->isLocked(0));

  for (int k = 0; k < 3; ++k) {
    // Gives part 0, just dropped beside its piece, time to get home; at 20 units/s it can cover 10
    // units in this wait.
    Seconds(0.5);
    Drop(k, Piece(k)->transform().position());
    EXPECT_TRUE(game->isLocked(k)) << k;
    // A placed part takes on the outline's scale, 2.08, so the two match in size.
    EXPECT_NEAR(Part(k)->transform().localScale().x, 2.08f, 1e-4f);
  }
  EXPECT_TRUE(game->isEndGame);
  // The finished letter ends up directly under theme 0, the root's first child.
  EXPECT_EQ(game->WordPerfabFull->parent(), &root->transform().GetChild(0)->gameObject().transform());
  build_letter_test::ExpectOneCompleteResult(*this, *game, *part, 3.5, "0");  // 1.5 s, then the 2 s win clip
}

TEST_F(TrayBuildLetter, ALetterOfOnePartEndsWhenItIsPlaced) {
  Start("1");
  Drop(0, Piece(0)->transform().position());
  EXPECT_TRUE(game->isEndGame);
  // Just past the 3.5 s of the ending, so the single result must have arrived.
  Seconds(3.6);
  EXPECT_EQ(part->results.size(), 1u);
}

TEST_F(TrayBuildLetter, ALevelNameWithoutALetterIsLoggedOnceAndStaysIdle) {
  // The list holds two letters, so 2 is the first index past its end.
  Start("2");
  Seconds(1.0);
  EXPECT_FALSE(game->isStarted);
  EXPECT_EQ(log.Count("is not an index of horofContentList"), 1);
}

}  // namespace
