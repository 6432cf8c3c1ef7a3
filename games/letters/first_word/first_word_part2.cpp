/*
 * Copies the content's cards and targets into the drag base and starts it; from then on a
 * placement unlocks the card before it in the list. The base's lists are filled before Start and
 * StartDrag run, and Update stays idle until StartGame has got that far.
 */
#include "games/letters/first_word/first_word_part2.h"

#include "app/log_facade.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"

#include <string>

void FirstWordPart2::Describe(engine::TypeBuilder<FirstWordPart2>& t) {
  t.Field("Cardsobj", &FirstWordPart2::Cardsobj);
  t.Field("cardRightPlace", &FirstWordPart2::cardRightPlace);
  t.Field("ipartial", &FirstWordPart2::ipartial);
  t.Method("StartGame", &FirstWordPart2::StartGame);
  t.Method("EndGame", &FirstWordPart2::EndGame);
}

void FirstWordPart2::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  if (Cardsobj.empty() || cardRightPlace.size() < Cardsobj.size()) {
    warnings_.Warn(1, *this, "the part needs one target per card");
    return;
  }
  dragObjects = Cardsobj;
  rightPlaces.clear();
  // Each target gets its own record with a single entry, which gives a card one right place;
  // surplus targets get records too.
  for (const auto& place : cardRightPlace) {
    RightPlace own;
    own.rightPlace.push_back(place);
    rightPlaces.push_back(std::move(own));
  }
  drags = engine::Ref<FirstWordPart2>(this);
  Start();
  StartDrag();
  started_ = true;
}

void FirstWordPart2::Update() {
  if (started_) DragHandlerBase::Update();
}

void FirstWordPart2::NextDrag(int i) {
  engine::Debug::Log(std::to_string(i));
  // With three cards, placing 2 frees card 1 and placing 1 frees card 0; placing 0 has no earlier
  // card to free.
  if (i < 1 || i >= static_cast<int>(Cardsobj.size())) return;
  if (const engine::GameObject* card = Cardsobj[static_cast<std::size_t>(i - 1)].Get()) {
    if (auto* collider = card->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
  }
}

void FirstWordPart2::EndGame() {
  if (ended_) return;
  ended_ = true;
  LOG::Log("End Part 2");
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(LevelResultPtr());
  gameObject().SetActive(false);
}
