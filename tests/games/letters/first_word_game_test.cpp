// The first-word card parts in a small world: which cards the drag base may pick and when each part ends.
#include "games/letters/first_word/first_word_part1.h"
#include "games/letters/first_word/first_word_part2.h"
#include "games/letters/first_word/first_word_part3.h"
#include "games/letters/first_word/first_word_stages.h"

#include "games/letters/support/reader_fixture.h"

#include "engine/physics/shape_colliders2d.h"
#include "engine/assets/audio_clip.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/audio_manager.h"
#include "games/letters/reader/reader_parts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::GameObject;
using engine::Vector3;
using numbers_test::PartStub;

// The collider flag decides whether a drag can pick the card up. The picture must stay the first
// child: the stage test reads the shown sprite from child 0, not from the card's own renderer.
GameObject* Card(const std::string& name, Vector3 at, bool colliderOn) {
  GameObject* card = GameObject::Create(name);
  card->transform().SetPosition(at);
  card->AddComponent<engine::SpriteRenderer>();
  card->AddComponent<engine::BoxCollider2D>()->SetEnabled(colliderOn);
  GameObject* picture = GameObject::Create("Picture");
  picture->transform().SetParent(&card->transform(), false);
  picture->AddComponent<engine::SpriteRenderer>();
  return card;
}

class FirstWordParts : public testing::Test, public reader_test::ReaderFixture {
 protected:
  // Plays one whole drag. It starts at the card's present position, so the game has to find the
  // card by that point; a card whose collider is off is not picked and the drop moves nothing. The
  // closing frame lets the game act on the drop before the test looks at the result.
  template <class Game>
  void Drop(Game& game, const GameObject& card, Vector3 to) {
    game.BeginDrag(card.transform().position());
    game.MoveDrag(to);
    game.EndDrag(to);
    Frame();
  }
};

// Placing card i frees card i - 1; card 0 frees none; the part ends once, without a result, when all are placed.
TEST_F(FirstWordParts, EachPlacedCardFreesTheOneBeforeIt) {
  GameObject* root = MakeGameObject();
  // The fixture's object already carries the stub, whose results list gains an entry when the part
  // ends, so its size tells how often that happened.
  auto* part = root->GetComponent<PartStub>();
  auto* game = root->AddComponent<FirstWordPart2>();
  std::vector<GameObject*> cards, targets;
  for (int i = 0; i < 3; ++i) {
    // Only the last card starts with its collider on. Cards stand at x -3, 0 and 3 on y -2, each
    // with its target straight above on y 2, so no two drops share a point.
    cards.push_back(Card("Card " + std::to_string(i), {-3.0f + 3.0f * i, -2, 0}, i == 2));
    targets.push_back(GameObject::Create("Target " + std::to_string(i)));
    targets.back()->transform().SetPosition({-3.0f + 3.0f * i, 2, 0});
    game->Cardsobj.emplace_back(cards.back());
    game->cardRightPlace.emplace_back(targets.back());
  }
  game->StartGame();
  Frame();
  Drop(*game, *cards[0], targets[0]->transform().position());
  EXPECT_NE(cards[0]->transform().position(), targets[0]->transform().position());  // no collider: not picked
  // Placing card 2 switches on card 1 alone. Card 0 stays off until card 1 is placed, which forces
  // the order 2, 1, 0.
  Drop(*game, *cards[2], targets[2]->transform().position());
  EXPECT_TRUE(cards[1]->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(cards[0]->GetComponent<engine::BoxCollider2D>()->enabled());
  Drop(*game, *cards[1], targets[1]->transform().position());
  EXPECT_TRUE(cards[0]->GetComponent<engine::BoxCollider2D>()->enabled());
  // Two of the three cards are placed here, and freeing the last card must not count as the end.
  EXPECT_TRUE(part->results.empty());
  Drop(*game, *cards[0], targets[0]->transform().position());
  ASSERT_EQ(part->results.size(), 1u);
  // The single entry is a null pointer. By now the part's object is inactive and the colliders are
  // off again on all three cards, the placed ones included.
  EXPECT_EQ(part->results[0], nullptr);
  EXPECT_FALSE(root->activeSelf());
  for (GameObject* card : cards) EXPECT_FALSE(card->GetComponent<engine::BoxCollider2D>()->enabled());
}

// One setting of slot removal with the number of cards placed after nine drops and whether the
// part has ended by then.
struct SharedPlacesCase {
  bool removePlaces;
  int placedAfterNine;
  bool ends;
};

class FirstWordPart1Places : public FirstWordParts, public testing::WithParamInterface<SharedPlacesCase> {};

// Every card accepts the first three places: with slot removal off nine drops end the part; with it on only three
// cards can be placed and the part never ends.
TEST_P(FirstWordPart1Places, EveryCardSharesTheFirstThreePlaces) {
  const SharedPlacesCase& c = GetParam();
  GameObject* root = MakeGameObject();
  auto* part = root->GetComponent<PartStub>();
  auto* game = root->AddComponent<FirstWordPart1>();
  game->isStarted = true;
  game->AllowToRemovedRightPlace = c.removePlaces;
  std::vector<engine::Ref<GameObject>> pieces;
  for (int k = 0; k < 9; ++k) {
    GameObject* place = GameObject::Create("Place " + std::to_string(k));
    // Places run from x -6 to 6 in steps of 1.5 on y 3, and the cards use the same columns on y
    // -2, so a drag start point belongs to one card only.
    place->transform().SetPosition({-6.0f + 1.5f * k, 3, 0});
    place->AddComponent<engine::SpriteRenderer>();
    game->CardsPlace.emplace_back(place);
    GameObject* card = Card("Card " + std::to_string(k), {-6.0f + 1.5f * k, -2, 0}, true);
    game->cardsObj.emplace_back(card);
    // This separate list keeps the cards in the order they were made, and the drops below follow
    // it whatever the game does with its own lists.
    pieces.emplace_back(card);
    game->spriteCards.push_back(std::make_shared<engine::Sprite>());
  }
  game->dragObjects = pieces;
  // Nine empty entries, one for each card; the test only sizes the list and puts no place into it.
  game->rightPlaces.resize(9);
  game->StartGame();
  Frame();
  for (int k = 0; k < 9; ++k) {
    // The drops go to places 0, 1, 2, 0, 1, 2 and so on. With removal off each place takes three
    // cards, which makes nine. With removal on drops 0 to 2 use the places up and drops 3 to 8
    // find none left, so the count stays at 3.
    Drop(*game, *pieces[static_cast<std::size_t>(k)].Get(), game->CardsPlace[static_cast<std::size_t>(k % 3)]->transform().position());
  }
  EXPECT_EQ(game->placedCount(), c.placedAfterNine);
  EXPECT_EQ(part->results.size(), c.ends ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstWordPart1Places,
                         testing::Values(SharedPlacesCase{false, 9, true}, SharedPlacesCase{true, 3, false}));

// Stage n shows n cards, asks for one by picture and by spoken word, and moves on only when that
// card is picked. The sixth right pick wins and ends the part.
TEST_F(FirstWordParts, SixStagesOfPickingTheAskedCard) {
  GameObject* root = MakeGameObject();
  auto* part = root->GetComponent<PartStub>();
  auto* game = root->AddComponent<FirstWordPart3>();
  auto* audio = GameObject::Create("Audio")->AddComponent<Game::Asset::AudioManager>();
  auto* cue = GameObject::Create("Asked")->AddComponent<engine::SpriteRenderer>();
  game->askedPicture = engine::Ref<engine::SpriteRenderer>(cue);
  for (int i = 0; i < 6; ++i) {
    GameObject* box = Card("Box " + std::to_string(i), {}, true);
    box->transform().SetParent(&root->transform(), false);
    game->cardBoxes.emplace_back(box);
    game->cardSprite.push_back(std::make_shared<engine::Sprite>());
    auto clip = std::make_shared<engine::AudioClip>();
    // Clip i is named after sprite i, so a clip name found in the play history can be traced back
    // to its picture.
    clip->name = "word-" + std::to_string(i);
    clip->length = 1.0f;
    game->cardClips.push_back(clip);
  }
  // Each picture keeps its word through the shuffle.
  std::map<const engine::Sprite*, std::string> wordOf;
  // Filled before StartGame, while sprite and clip still share an index. The sprite's address
  // stays a valid key after the cards are shuffled, which an index would not.
  for (int i = 0; i < 6; ++i) wordOf[game->cardSprite[static_cast<std::size_t>(i)].get()] = "word-" + std::to_string(i);
  Frame();
  game->StartGame();
  EXPECT_EQ(game->answerIndex, 0);  // stage 1: the single card is the asked one
  EXPECT_TRUE(game->cardBoxes[0]->activeSelf());
  EXPECT_FALSE(game->cardBoxes[1]->activeSelf());
  EXPECT_EQ(game->cardBoxes[0]->transform().position(), Vector3(2.12f, -0.35f, 0));
  for (int stage = 1; stage <= 6; ++stage) {
    ASSERT_EQ(game->SelectedLevel, stage);
    const first_word::StageLayout layout = first_word::StageOf(stage);
    ASSERT_EQ(layout.places.size(), static_cast<std::size_t>(stage));
    // Box stage - 1 is the newest one in this stage, so its scale shows that the stage's layout
    // has reached the added card too.
    EXPECT_EQ(game->cardBoxes[static_cast<std::size_t>(stage - 1)]->transform().localScale().x, layout.scale);
    const int asked = game->answerIndex;
    // The asked card is shown and its word said.
    const auto* shown = reader::Child(*game->cardBoxes[static_cast<std::size_t>(asked)].Get(), 0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(cue->sprite(), shown->sprite()) << "stage " << stage;
    const auto& spoken = audio->DialogueSource()->playHistory();
    // Exactly one word is spoken for each stage. The wrong picks of earlier stages are covered by
    // this count as well, since an extra sound from one of them would make it too high.
    ASSERT_EQ(spoken.size(), static_cast<std::size_t>(stage));
    EXPECT_EQ(spoken.back().clipName, wordOf[shown->sprite().get()]) << "stage " << stage;
    if (stage > 1) {
      // Adding one and wrapping gives another card of the same stage: in stage 3 with card 2 asked
      // it picks card 0. In stage 1 it would give the asked card itself, hence the condition.
      game->OnclickCards((asked + 1) % stage);  // a wrong pick changes nothing
      EXPECT_EQ(game->SelectedLevel, stage);
      EXPECT_EQ(game->answerIndex, asked);
    }
    EXPECT_TRUE(part->results.empty());
    // No frame runs between this pick and the checks at the top of the loop, so the next stage
    // must be fully set up when the call returns.
    game->OnclickCards(asked);
  }
  EXPECT_TRUE(game->isWin);
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_EQ(part->results[0], nullptr);
  // A pick after the win must not report the end a second time.
  game->OnclickCards(0);
  EXPECT_EQ(part->results.size(), 1u);
}

}  // namespace
