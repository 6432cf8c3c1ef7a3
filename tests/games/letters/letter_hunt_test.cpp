/*
 * Plays a word hunt on a right-to-left label through injected touches. Make builds the label and
 * the hunt and must come first in a test, because both pointers are null until then. The tap
 * helpers turn a character index into a screen point and step the world, and the hunt answers
 * through the characters' colours, its two counters and the log. Right words count down to the end
 * of the hunt, while wrong taps count up.
 */
#include "games/letters/letter_hunt/word_start_detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/ui.h"

namespace {

using engine::Color32;

// The four colours all differ, so a character's colour alone tells whether it is plain, marked,
// found or wrong.
const Color32 kText{0, 0, 0, 255};
const Color32 kMarked{0, 0, 255, 255};
const Color32 kFound{0, 200, 0, 255};
const Color32 kWrong{255, 0, 0, 255};

// An overlay canvas with one right-to-left label carrying the hunt.
class LetterHunt : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // The letter and the colours are set before the one frame stepped at the end, after which the
  // tests expect the first letters to be marked. A test that changes them later has to allow for
  // that.
  WordStartDetector* Make(const std::string& value, const std::string& letter) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    text = label->AddComponent<engine::Text>();
    engine::RectTransform& rect = text->rectTransform();
    rect.SetParent(&canvas->transform(), false);
    // With both anchors in the same corner the size delta is the label's full size and the
    // anchored position a plain offset from that corner.
    rect.SetAnchors(engine::Vector2::zero, engine::Vector2::zero);
    rect.SetSizeDelta({900, 120});
    rect.SetAnchoredPosition({500, 300});
    text->SetRightToLeft(true);
    text->SetFontSize(48);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText(value);
    hunt = label->AddComponent<WordStartDetector>();
    hunt->DetectedChar = letter;
    hunt->TextBeforeClick = kText;
    hunt->WordCharBeforeClick = kMarked;
    hunt->WordColorIfTrue = kFound;
    hunt->WordColorIfFalse = kWrong;
    world.StepFrames(1, kFrame);
    return hunt;
  }

  // A touch on the glyph of logical character `character`, as the child taps: down, a frame, up, a frame.
  void TapCharacter(int character) {
    // A character without a glyph, such as a blank, gives -1. The assertion then leaves only this
    // helper, so the test goes on without the tap.
    const int vertex = text->FirstVertexOf(character);
    ASSERT_GE(vertex, 0) << "character " << character << " has a glyph";
    const auto& v = text->vertices();
    // Vertices 0 and 2 are opposite corners of the glyph's quad, so half their sum is its centre.
    const engine::Vector3 local = (v[static_cast<std::size_t>(vertex)].position +
                                   v[static_cast<std::size_t>(vertex) + 2].position) * 0.5f;
    // On an overlay canvas world positions are screen pixels, so x and y can be used as the touch
    // point. The local name hides the fixture's world inside this helper only.
    const engine::Vector3 world = text->rectTransform().TransformPoint(local);
    TapScreen({world.x, world.y});
  }
  void TapScreen(engine::Vector2 point) {
    engine::Input::InjectTouchDown(0, point);
    world.StepFrames(1, kFrame);
    engine::Input::InjectTouchUp(0);
    world.StepFrames(1, kFrame);
  }
  Color32 ColourOf(int character) const { return Color32(text->CharacterColor(character)); }
  // Words are numbered in reading order, so word 0 is the first in the string even though it is
  // drawn furthest right.
  const platform::RtlWord& Word(int i) const { return text->layout().words[static_cast<std::size_t>(i)]; }

  engine::LogCapture log;
  engine::World world;
  engine::Text* text = nullptr;
  WordStartDetector* hunt = nullptr;
};

// baba, sib, boz, ketab: the first and the third start with beh.
const std::string kFourWords = "\u0628\u0627\u0628\u0627 \u0633\u06CC\u0628 \u0628\u0632 \u06A9\u062A\u0627\u0628";
const std::string kBeh = "\u0628";

TEST_F(LetterHunt, MarksTheRightWordsThenCountsTapsUntilTheLastRightWordIsFound) {
  Make(kFourWords, kBeh);
  EXPECT_EQ(hunt->TrueWordsCount, 2);
  EXPECT_EQ(ColourOf(Word(0).firstCharacter), kMarked);
  EXPECT_EQ(ColourOf(Word(2).firstCharacter), kMarked);
  EXPECT_EQ(ColourOf(Word(1).firstCharacter), kText);
  // Only the first letter is marked; the second keeps the plain colour.
  EXPECT_EQ(ColourOf(Word(0).firstCharacter + 1), kText);

  // Two different letters of one wrong word are tapped. Each tap counts although the word is
  // already coloured, so the mistakes reach 2.
  TapCharacter(Word(1).lastCharacter);  // sib: wrong, twice
  TapCharacter(Word(1).firstCharacter);
  EXPECT_EQ(hunt->WrongClickedCount, 2);
  for (int c = Word(1).firstCharacter; c <= Word(1).lastCharacter; ++c) EXPECT_EQ(ColourOf(c), kWrong) << c;
  EXPECT_EQ(ColourOf(Word(1).lastCharacter + 1), kText) << "the blank after the word keeps its colour";
  EXPECT_EQ(ColourOf(Word(2).firstCharacter), kMarked);

  TapCharacter(Word(0).lastCharacter);  // baba, on any of its letters
  EXPECT_EQ(ColourOf(Word(0).firstCharacter), kFound);
  EXPECT_EQ(hunt->TrueWordsCount, 1);
  TapCharacter(Word(0).firstCharacter);  // found already: nothing changes, not wrong
  EXPECT_EQ(hunt->TrueWordsCount, 1);
  EXPECT_EQ(hunt->WrongClickedCount, 2);
  EXPECT_FALSE(log.Contains("All Word CLicked"));

  TapCharacter(Word(2).firstCharacter);  // boz: the last one
  // The second right word brings the count from 1 to 0. That closes the hunt to further taps and
  // logs the end once, with the two mistakes made before.
  EXPECT_EQ(hunt->TrueWordsCount, 0);
  EXPECT_FALSE(hunt->CanClickOnWord);
  EXPECT_EQ(log.Count("All Word CLicked\n\rMistakeCount : 2"), 1);
  TapCharacter(Word(3).firstCharacter);  // after the end nothing is taken
  EXPECT_EQ(hunt->WrongClickedCount, 2);
  EXPECT_EQ(ColourOf(Word(3).firstCharacter), kText);
}

TEST_F(LetterHunt, APressOnABlankOrBesideTheTextDoesNothingAndAWrongLastWordStaysInTheText) {
  Make(kFourWords, kBeh);
  TapScreen({20, 20});  // far beside the text
  EXPECT_EQ(hunt->WrongClickedCount, 0);
  const auto& layout = text->layout();
  const int blankIndex = Word(1).lastCharacter + 1;
  // A blank belongs to no word and has no glyph, so TapCharacter cannot aim at it. The point has
  // to be worked out from the letters on both sides.
  ASSERT_EQ(layout.characters[static_cast<std::size_t>(blankIndex)].word, -1);
  EXPECT_EQ(text->FirstVertexOf(blankIndex), -1);
  // Between sib's leftmost ink and boz's rightmost ink (right to left: boz lies left of sib).
  const auto& v = text->vertices();
  // The start values lie far outside the label, so the first letter looked at replaces them.
  float sibLeft = 1e9f, bozRight = -1e9f, middleY = 0;
  for (int c = Word(1).firstCharacter; c <= Word(1).lastCharacter; ++c) {
    const auto at = static_cast<std::size_t>(text->FirstVertexOf(c));
    sibLeft = std::min(sibLeft, v[at].position.x);
    middleY = (v[at].position.y + v[at + 1].position.y) / 2;
  }
  for (int c = Word(2).firstCharacter; c <= Word(2).lastCharacter; ++c) {
    bozRight = std::max(bozRight, v[static_cast<std::size_t>(text->FirstVertexOf(c)) + 2].position.x);
  }
  // The middle of the gap only lies between the words if there is a gap, so this is checked before
  // the point is built.
  ASSERT_LT(bozRight, sibLeft);
  const engine::Vector3 gap = text->rectTransform().TransformPoint({(sibLeft + bozRight) / 2, middleY, 0});
  // The point hits no character although a word is near. An unchanged count after the tap
  // therefore shows that the hunt needs a touch on a character and does not settle for the nearest
  // word.
  ASSERT_EQ(text->CharacterAtScreenPoint({gap.x, gap.y}, nullptr), -1);
  ASSERT_GE(text->WordNearestScreenPoint({gap.x, gap.y}, nullptr), 0) << "a word is near";
  TapScreen({gap.x, gap.y});
  EXPECT_EQ(hunt->WrongClickedCount, 0);
  EXPECT_EQ(hunt->TrueWordsCount, 2);
  // No blank follows this word, so colouring must stop at the end of the text.
  TapCharacter(Word(3).firstCharacter);  // the last word, wrong: colours up to its own last letter only
  EXPECT_EQ(hunt->WrongClickedCount, 1);
  EXPECT_EQ(ColourOf(Word(3).lastCharacter), kWrong);
  EXPECT_EQ(hunt->TrueWordsCount, 2);
}

// The right words are given as indexes in reading order, counted from 0.
struct RightWordsCase {
  const char* name;
  const char* text;
  const char* letter;
  std::vector<int> rightWords;
};

class LetterHuntRightWords : public LetterHunt, public testing::WithParamInterface<RightWordsCase> {};

// Letters are drawn in joined forms, so a word's shaped text has to be mapped back to base letters
// before its start is compared.
TEST_P(LetterHuntRightWords, AreThoseWhoseMappedTextStartsWithTheLetter) {
  Make(GetParam().text, GetParam().letter);
  std::vector<int> marked;
  // Collects the marked words by colour and compares the whole list, so a missing mark and a
  // surplus one both fail.
  for (int i = 0; i < static_cast<int>(text->layout().words.size()); ++i) {
    if (ColourOf(Word(i).firstCharacter) == kMarked) marked.push_back(i);
  }
  EXPECT_EQ(marked, GetParam().rightWords);
  EXPECT_EQ(hunt->TrueWordsCount, static_cast<int>(GetParam().rightWords.size()));
}

// Lam followed by alef is drawn as one joined form, yet the word must still count as starting with
// lam. Keheh and kaf, like the two yehs, can look alike but are different characters, so only the
// exact one matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterHuntRightWords,
    testing::Values(
        RightWordsCase{"LamAlefStartsWithLam", "\u0644\u0627\u0644\u0647 \u0633\u06CC\u0628 \u0644\u0628", "\u0644", {0, 2}},
        RightWordsCase{"KehehIsNotKaf", "\u06A9\u062A\u0627\u0628 \u0643\u062A\u0627\u0628", "\u06A9", {0}},
        RightWordsCase{"KafIsNotKeheh", "\u06A9\u062A\u0627\u0628 \u0643\u062A\u0627\u0628", "\u0643", {1}},
        RightWordsCase{"FarsiYehIsNotYeh", "\u06CC\u062E \u064A\u062E", "\u06CC", {0}},
        RightWordsCase{"NoRightWord", "\u0633\u06CC\u0628 \u062F\u0627\u0631", "\u0628", {}}),
    [](const testing::TestParamInfo<RightWordsCase>& c) { return std::string(c.param.name); });

// The hunt ends when a tap on a right word brings the count to 0. Here the count is 0 from the
// start and no such word exists, so wrong taps keep being counted and the hunt stays open.
TEST_F(LetterHunt, WithoutRightWordsTheHuntNeverEnds) {
  Make("\u0633\u06CC\u0628 \u062F\u0627\u0631", kBeh);
  TapCharacter(Word(0).firstCharacter);
  TapCharacter(Word(1).firstCharacter);
  EXPECT_EQ(hunt->WrongClickedCount, 2);
  EXPECT_TRUE(hunt->CanClickOnWord);
  EXPECT_FALSE(log.Contains("All Word CLicked"));
}

}  // namespace
