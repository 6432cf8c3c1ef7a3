// The colour-the-picture game on its packages: a world with a camera (100 pixels a unit), the package's part
// started as the part sequencer starts it, touches as the driver gives them (so each piece hears both the press
// through its collider and the click of its UI button), and a sink for the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/collider2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/colour_picture/colour_rules.h"
#include "games/shapes/colour_picture/piesespaint_part1.h"
#include "games/shapes/colour_picture/shapes_color_game_instancer.h"
#include "games/shapes/colour_picture/shapes_color_game_part1.h"
#include "games/shapes/support/shapes_world.h"

namespace {

class ColourPictureTest : public ::testing::Test {
 protected:
  // Builds the term's package and starts its part with the level name, as the part sequencer does.
  void Start(const std::string& term, const std::string& levelName, const nlohmann::json* package = nullptr) {
    const nlohmann::json json =
        package != nullptr ? *package : ShapesWorld::PackageJson("shapes/colour-picture-" + term + ".package.json");
    engine::GameObject* part = w.StartPart(json, "Game", levelName);
    ASSERT_NE(part, nullptr);
    entry = part->GetComponent<ShapesColorGameInstancer>();
    ASSERT_NE(entry, nullptr);
    play = entry->pass.Get();
    ASSERT_NE(play, nullptr);
  }
  piesespaintPart1* Piece(int k) const {
    engine::Transform* piece = entry->transform().Find("Picture(Clone)/Piece" + std::to_string(k));
    return piece != nullptr ? piece->GetComponent<piesespaintPart1>() : nullptr;
  }
  engine::Vector3 PencilAt(int i) const { return play->Pencils[static_cast<std::size_t>(i)]->transform().position(); }
  engine::Vector3 SymbolOf(const engine::GameObject& object) const {
    return object.transform().GetChild(0)->position();
  }
  void Tap(engine::Vector3 at) {
    w.Down(at);
    w.Up();
  }
  void TapPencil(int i) { Tap(PencilAt(i)); }
  void TapPiece(int k) { Tap(Piece(k)->transform().position()); }
  const engine::SpriteRenderer* Hand() const { return play->helpingHand.Get(); }

  ShapesWorld w;
  ShapesColorGameInstancer* entry = nullptr;
  ShapesColorGamePart1* play = nullptr;
};

// Group 0 of the numbers' table: pieces 0..3 want red, yellow, blue, red (colours 0, 1, 2, 0).
TEST_F(ColourPictureTest, OneTapActsOnAPieceOnceThoughItsPressAndItsButtonClickBothArrive) {
  Start("sums", "0");
  ASSERT_EQ(play->totallPaintPiese, 4);
  ASSERT_EQ(Piece(0)->colorIndex, 0);
  TapPencil(0);
  ASSERT_NE(play->currentTitle, nullptr);
  EXPECT_EQ(play->currentTitle->index, 0);

  TapPiece(0);  // right: coloured once, not a second time (which would count as "already coloured")
  EXPECT_TRUE(Piece(0)->isColored);
  EXPECT_EQ(Piece(0)->image->sprite(), Piece(0)->coloredSprite);
  EXPECT_EQ(play->totallPaintPiese, 3);
  EXPECT_EQ(play->Mistakes, 0);
  EXPECT_FALSE(play->ignoreInput) << "released";

  TapPiece(0);  // coloured already: one mistake
  EXPECT_EQ(play->Mistakes, 1);
  TapPiece(1);  // another colour: one mistake
  EXPECT_EQ(play->Mistakes, 2);
  EXPECT_EQ(play->totallPaintPiese, 3);

  // The button alone acts too: with its collider gone, the press hits nothing and the click colours the piece.
  engine::Object::DestroyImmediate(Piece(3)->GetComponent<engine::Collider2D>());
  TapPiece(3);
  EXPECT_TRUE(Piece(3)->isColored);
  EXPECT_EQ(play->totallPaintPiese, 2);
  EXPECT_EQ(play->Mistakes, 2);
}

TEST_F(ColourPictureTest, PencilsSelectMoveAndDeselectAndPiecesShowTheirColoursSymbol) {
  Start("sums", "0");
  for (int k = 0; k < 4; ++k) {
    const engine::SpriteRenderer* symbol = Piece(k)->transform().GetChild(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(symbol->sprite(), play->titleSprite[static_cast<std::size_t>(Piece(k)->colorIndex)]) << "piece " << k;
  }
  const engine::Image* pencilSymbol = play->Pencils[2]->transform().GetChild(0)->GetComponent<engine::Image>();
  EXPECT_EQ(pencilSymbol->sprite(), play->titleSprite[2]);
  EXPECT_TRUE(pencilSymbol->preserveAspect());

  auto selected = [&](int i) { return play->titles[static_cast<std::size_t>(i)].animator->GetBool("Selected"); };
  TapPencil(1);
  EXPECT_TRUE(selected(1));
  TapPencil(2);  // moves the selection
  EXPECT_FALSE(selected(1));
  EXPECT_TRUE(selected(2));
  EXPECT_EQ(play->currentTitle->index, 2);
  TapPencil(2);  // deselects
  EXPECT_FALSE(selected(2));
  EXPECT_EQ(play->currentTitle, nullptr);
  TapPiece(2);  // no pencil: nothing, and no mistake
  EXPECT_FALSE(Piece(2)->isColored);
  EXPECT_EQ(play->Mistakes, 0);
}

// The count handed back is the one at the last right tap; taps during the win sequence still count but are not
// reported. The praise object shows at the top centre of the view; the part ends 4 s later, once.
TEST_F(ColourPictureTest, TheResultHoldsTheMistakesOfTheLastRightTap) {
  Start("sums", "0");
  TapPencil(0);
  TapPiece(1);
  TapPiece(0);
  TapPiece(3);
  TapPencil(1);
  TapPiece(1);
  TapPencil(2);
  TapPiece(2);
  EXPECT_EQ(play->totallPaintPiese, 0);
  engine::Transform* praise = entry->transform().Find("Praise(Clone)");
  ASSERT_NE(praise, nullptr);
  EXPECT_LT(engine::Vector3::Distance(praise->position(), {0, 5, 0}), 1e-4f);
  TapPiece(2);
  TapPiece(0);
  EXPECT_EQ(play->Mistakes, 3);
  w.Seconds(3.8f);
  EXPECT_TRUE(w.sink->results.empty());
  w.Seconds(0.3f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 1);
  EXPECT_FALSE(w.sink->results[0]->isComplete);
  EXPECT_EQ(w.sink->results[0]->levelAsset->levelName, "0");
  w.Seconds(5.0f);
  EXPECT_EQ(w.sink->results.size(), 1u);
}

TEST_F(ColourPictureTest, TheHintShowsAfterFourIdleSecondsAndAPressHidesIt) {
  engine::GameObject::Create("Audio")->AddComponent<Game::Asset::AudioManager>();
  Start("sums", "0");
  EXPECT_TRUE(play->isGameRunning);
  ASSERT_NE(Hand(), nullptr);
  w.Seconds(3.9f);
  EXPECT_FALSE(Hand()->enabled());
  w.Seconds(0.2f);
  EXPECT_TRUE(Hand()->enabled());
  w.Down(Piece(0)->transform().position());
  EXPECT_FALSE(Hand()->enabled()) << "hidden at the press";
  w.Up();

  // With the blue pencil selected: the hand shows that pencil, then 2 s later the only blue piece (piece 2).
  TapPencil(2);
  w.Seconds(4.1f);
  ASSERT_TRUE(Hand()->enabled());
  EXPECT_LT(engine::Vector3::Distance(Hand()->transform().position(), SymbolOf(*play->Pencils[2])), 1e-4f);
  w.Seconds(2.0f);
  EXPECT_LT(engine::Vector3::Distance(Hand()->transform().position(), SymbolOf(Piece(2)->gameObject())), 1e-4f);
  // It points at the symbol and leaves most of it seen: the symbol is what the child matches with the pencil.
  const engine::Bounds symbol =
      Piece(2)->transform().GetChild(0)->GetComponent<engine::SpriteRenderer>()->bounds();
  const engine::Bounds hand = Hand()->bounds();
  const engine::Vector3 low = engine::Vector3::Max(symbol.min(), hand.min());
  const engine::Vector3 high = engine::Vector3::Min(symbol.max(), hand.max());
  const float covered = std::max(0.0f, high.x - low.x) * std::max(0.0f, high.y - low.y);
  EXPECT_LE(covered, 0.3f * symbol.size().x * symbol.size().y) << "of the symbol's box under the hand";
  w.Seconds(2.0f);
  EXPECT_LT(engine::Vector3::Distance(Hand()->transform().position(), SymbolOf(*play->Pencils[2])), 1e-4f);
}

TEST_F(ColourPictureTest, WithoutTheAudioServiceThereIsNoIntroAndNoHintButPlayGoesOn) {
  Start("sums", "0");
  EXPECT_FALSE(play->isGameRunning);
  w.Seconds(10.0f);
  EXPECT_FALSE(Hand()->enabled());
  TapPencil(0);
  TapPiece(0);
  EXPECT_TRUE(Piece(0)->isColored);
}

// The level name goes through the package's index table: 25 is group 5 of the letters' table (its pieces start
// with colour 5 mod 3 = 2) and group 4 of the numbers' (colour 1).
TEST_F(ColourPictureTest, TheModePicksTheTable) {
  Start("words", "25");
  EXPECT_EQ(Piece(0)->colorIndex, 2);
  engine::Object::DestroyImmediate(&entry->transform().parent()->gameObject());
  w.Frames();
  Start("sums", "25");
  EXPECT_EQ(Piece(0)->colorIndex, 1);
}

// Levels the tables or the package cannot show: one warning, no picture; the play component then finds no
// pieces, says so once and stays idle.
TEST_F(ColourPictureTest, ALevelWithoutAPictureLogsAndStaysIdle) {
  struct Case {
    const char* term;
    const char* levelName;
    const char* warning;
  };
  for (const Case& c : {Case{"sums", "26", "level 26 has no picture group"},
                        Case{"sums", "x", "the level name is not a number"},
                        Case{"shapes", "12", "group 2 is not in inputs (2)"},
                        Case{"words", "32", "level 32 has no picture group"}}) {
    SCOPED_TRACE(std::string(c.term) + " " + c.levelName);
    w.log.Clear();
    Start(c.term, c.levelName);
    EXPECT_EQ(Piece(0), nullptr);
    EXPECT_EQ(w.log.Count(c.warning), 1) << w.log.Joined();
    EXPECT_EQ(w.log.Count("ShapesColorGamePart1 cannot start"), 1) << w.log.Joined();
    EXPECT_TRUE(play->idle());
    TapPencil(0);
    EXPECT_EQ(play->currentTitle, nullptr);
    engine::Object::DestroyImmediate(&entry->transform().parent()->gameObject());
    w.Frames();
  }
}

// A group shorter than five draws among the pictures it has; an empty group shows none.
TEST_F(ColourPictureTest, ShortGroupsAreDrawnWithinTheirLength) {
  nlohmann::json package = ShapesWorld::PackageJson("shapes/colour-picture-shapes.package.json");
  nlohmann::json& inputs = package["objects"][0]["children"][0]["components"][1]["fields"]["inputs"];
  inputs[0]["pictures"] = nlohmann::json::array({inputs[0]["pictures"][3]});
  inputs[1]["pictures"] = nlohmann::json::array();
  for (int run = 0; run < 5; ++run) {
    Start("shapes", "1", &package);
    EXPECT_NE(Piece(0), nullptr);
    engine::Object::DestroyImmediate(&entry->transform().parent()->gameObject());
    w.Frames();
  }
  w.log.Clear();
  Start("shapes", "5", &package);
  EXPECT_EQ(w.log.Count("group 1 has no pictures"), 1) << w.log.Joined();
}

// Designer data that cannot be played: one warning naming the object; no tap does anything.
TEST_F(ColourPictureTest, BadDesignerDataLogsOnceAndTakesNoInput) {
  const nlohmann::json original = ShapesWorld::PackageJson("shapes/colour-picture-sums.package.json");
  struct Case {
    const char* what;
    void (*change)(nlohmann::json&);
  };
  const Case cases[] = {
      {"a piece wants a colour no pencil has",
       [](nlohmann::json& p) {
         for (auto& picture : p["prefabs"]) {
           if (picture["name"] == "Picture") picture["children"][0]["components"][3]["fields"]["colorIndex"] = 3;
         }
       }},
      {"fewer symbols than colours",
       [](nlohmann::json& p) { p["objects"][0]["children"][0]["children"][0]["components"][2]["fields"]["titleSprite"].erase(0); }},
      {"more pieces to colour than the picture has",
       [](nlohmann::json& p) { p["objects"][0]["children"][0]["children"][0]["components"][2]["fields"]["totallPaintPiese"] = 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json package = original;
    c.change(package);
    w.log.Clear();
    Start("sums", "0", &package);
    EXPECT_EQ(w.log.Count("ShapesColorGamePart1 cannot start"), 1) << w.log.Joined();
    EXPECT_TRUE(play->idle());
    TapPencil(0);
    TapPiece(0);
    TapPiece(1);
    EXPECT_EQ(play->Mistakes, 0);
    EXPECT_FALSE(Piece(0)->isColored);
    engine::Object::DestroyImmediate(&entry->transform().parent()->gameObject());
    w.Frames();
  }
}

// The words term's package on paper: every letter level of the alphabet draws from a group whose drawn pictures
// show that level's letter (26 and 27 draw from group 5 or 6: both must show it).
TEST(ColourPictureWords, EveryLettersLevelDrawsPicturesThatShowItsLetter) {
  const nlohmann::json package = ShapesWorld::PackageJson("shapes/colour-picture-words.package.json");
  std::map<std::string, std::string> images;  // sprite name -> its picture file
  for (const nlohmann::json& asset : package["assets"]) images[asset.value("name", "")] = asset.value("image", "");
  std::map<std::string, const nlohmann::json*> prefabs;
  for (const nlohmann::json& prefab : package["prefabs"]) prefabs["#" + prefab.value("id", "")] = &prefab;
  const nlohmann::json& inputs = package["objects"][0]["children"][0]["components"][1]["fields"]["inputs"];
  // The letters the drawn pictures of group g show, as the code points of their outline pictures.
  auto shown = [&](int g) {
    std::u32string letters;
    const nlohmann::json& pictures = inputs[static_cast<std::size_t>(g)]["pictures"];
    for (std::size_t r = 0; r < pictures.size() && r < colour_picture::kPicturesDrawn; ++r) {
      for (const nlohmann::json& piece : (*prefabs.at(pictures[r]["prefab"].get<std::string>()))["children"]) {
        const std::string image = images[piece["components"][0]["fields"]["sprite"]["asset"].get<std::string>()];
        letters += static_cast<char32_t>(std::stoul(image.substr(image.rfind('-') + 1), nullptr, 16));
      }
    }
    return letters;
  };
  const std::u32string alphabet = U"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";
  for (int level = 0; level < static_cast<int>(alphabet.size()); ++level) {
    for (int drawn : {5, 6}) {
      const std::optional<int> group = colour_picture::PictureGroup(colour_picture::Mode::Alphabet, level,
                                                                    [drawn](int, int) { return drawn; });
      ASSERT_TRUE(group.has_value()) << level;
      EXPECT_NE(shown(*group).find(alphabet[static_cast<std::size_t>(level)]), std::u32string::npos)
          << "level " << level << ", group " << *group;
    }
  }
}

}  // namespace
