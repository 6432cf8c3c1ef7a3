/*
 * Deals nine pictures onto cards and places, then leaves the dragging to the drag base. Start only
 * looks up the level part and passes the pictures on; StartGame does the rest, in an order that
 * matters: positions are recorded before the cards are mixed, and the base is started last. Update
 * then drives the base, and EndGame reports the end to the level part.
 */
#include "games/letters/first_word/first_word_part1.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "gamekit/scene/common.h"
#include "games/letters/reader/reader_parts.h"

#include <cstddef>
#include <utility>

namespace {

constexpr int kCards = 9;
constexpr int kSharedPlaces = 3;
constexpr int kCardOrder = 13;

// Swaps random pairs in place, so the list keeps the same values, each as often as before. Both
// picks may hit the same entry, and that swap then changes nothing; an empty list is left alone.
void Mix(std::vector<int>& list, int swaps) {
  const int n = static_cast<int>(list.size());
  for (int s = 0; s < swaps && n > 0; ++s) {
    const int a = engine::Random::Range(0, n);
    const int b = engine::Random::Range(0, n);
    std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
  }
}

engine::SpriteRenderer* PictureOf(const engine::GameObject& card) {
  const engine::GameObject* picture = reader::Child(card, 0);
  return picture != nullptr ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void FirstWordPart1::Describe(engine::TypeBuilder<FirstWordPart1>& t) {
  t.Field("isStarted", &FirstWordPart1::isStarted);
  t.Field("CardsPlace", &FirstWordPart1::CardsPlace);
  t.Field("cardsObj", &FirstWordPart1::cardsObj);
  t.Field("ipartial", &FirstWordPart1::ipartial);
  t.Field("spriteCards", &FirstWordPart1::spriteCards);
  t.Field("randomselect", &FirstWordPart1::randomselect);
  t.Field("rndomtemp", &FirstWordPart1::rndomtemp);
  t.Field("pos", &FirstWordPart1::pos);
  t.Method("StartGame", &FirstWordPart1::StartGame);
  t.Method("EndGame", &FirstWordPart1::EndGame);
}

void FirstWordPart1::Start() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  const engine::Transform* parent = transform().parent();
  if (auto* common = parent != nullptr ? parent->gameObject().GetComponent<Common>() : nullptr) {
    // StartGame shuffles indexes and not spriteCards, so the deal does not disturb the order
    // handed over here.
    common->sp = spriteCards;
  }
}

void FirstWordPart1::StartGame() {
  // The loops below index entries 0 to 8 without further length checks, so all four lists are
  // tested before anything is changed.
  if (cardsObj.size() < kCards || CardsPlace.size() < kCards || spriteCards.size() < kCards ||
      rightPlaces.size() < kCards) {
    warnings_.Warn(1, *this, "the part needs nine cards, places, pictures and place records");
    return;
  }
  for (int k = 0; k < kCards; ++k) {
    RightPlace shared;
    // Every record holds the same three places, so mixing cardsObj below cannot part a card from
    // its targets.
    for (int p = 0; p < kSharedPlaces; ++p) shared.rightPlace.push_back(CardsPlace[static_cast<std::size_t>(p)]);
    rightPlaces[static_cast<std::size_t>(k)] = std::move(shared);
    const engine::GameObject* card = cardsObj[static_cast<std::size_t>(k)].Get();
    // Read before cardsObj is mixed: pos[k] then serves as the fixed spot for whichever card lands
    // at k.
    pos[static_cast<std::size_t>(k)] = card != nullptr ? card->transform().position() : engine::Vector3::zero;
  }
  randomselect.clear();
  // Each index occurs once, so the first nine after mixing are nine different entries: of 12
  // pictures, nine are dealt and three stay out.
  for (int i = 0; i < static_cast<int>(spriteCards.size()); ++i) randomselect.push_back(i);
  Mix(randomselect, static_cast<int>(randomselect.size()));
  rndomtemp.assign(randomselect.begin(), randomselect.begin() + kCards);
  Mix(rndomtemp, kCards);
  for (int k = 0; k < kCards; ++k) {
    const engine::SpriteRef& sprite = spriteCards[static_cast<std::size_t>(randomselect[static_cast<std::size_t>(k)])];
    if (const engine::GameObject* card = cardsObj[static_cast<std::size_t>(k)].Get()) {
      if (engine::SpriteRenderer* picture = PictureOf(*card)) picture->SetSprite(sprite);
    }
    if (const engine::GameObject* place = CardsPlace[static_cast<std::size_t>(k)].Get()) {
      if (auto* renderer = place->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
    }
  }
  // The cards are mixed after they got their pictures, so each carries its picture along to its
  // new spot.
  for (int s = 0; s < kCards; ++s) {
    const int a = engine::Random::Range(0, kCards);
    const int b = engine::Random::Range(0, kCards);
    std::swap(cardsObj[static_cast<std::size_t>(a)], cardsObj[static_cast<std::size_t>(b)]);
  }
  for (int k = 0; k < kCards; ++k) {
    engine::GameObject* card = cardsObj[static_cast<std::size_t>(k)].Get();
    if (card == nullptr) continue;
    // A picture is drawn one order above its own card: the card at 0 gets 13 and 14, the card at 8
    // gets 21 and 22.
    if (auto* renderer = card->GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(k + kCardOrder);
    if (engine::SpriteRenderer* picture = PictureOf(*card)) picture->SetSortingOrder(k + kCardOrder + 1);
    card->transform().SetPosition(pos[static_cast<std::size_t>(k)]);
  }
  drags = engine::Ref<FirstWordPart1>(this);
  // This class overrides Start for its own lookups, so the base's version has to be called by
  // name.
  DragHandlerBase::Start();
  StartDrag();
}

void FirstWordPart1::Update() {
  if (isStarted) DragHandlerBase::Update();
}

void FirstWordPart1::NextDrag(int i) { engine::Debug::Log(std::to_string(i)); }

void FirstWordPart1::EndGame() {
  if (ended_) return;
  // Set before EndLevel, so a call that comes back here from it cannot report the end twice.
  ended_ = true;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(LevelResultPtr());
  gameObject().SetActive(false);
}
