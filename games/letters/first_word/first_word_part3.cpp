/*
 * Runs a quiz as a loop driven by taps. StartGame(index) shuffles the pictures, paints the boxes,
 * draws the answer, lays the boxes out and announces what is asked. A tap comes in through
 * FirstWorClickPart3 and OnclickCards; the right one raises SelectedLevel, and SetNewLevel starts
 * the next stage or ends the part. One index names a box, its picture, its clip and the answer, so
 * these lists have to stay in step.
 */
#include "games/letters/first_word/first_word_part3.h"

#include "app/log_facade.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "gamekit/audio_manager.h"
#include "games/letters/first_word/first_word_stages.h"
#include "games/letters/reader/reader_parts.h"

#include <cstddef>
#include <utility>

namespace {

constexpr int kStages = 6;
engine::Ref<FirstWordPart3> liveInstance;

}  // namespace

void FirstWordPart3::Describe(engine::TypeBuilder<FirstWordPart3>& t) {
  t.Field("cardSprite", &FirstWordPart3::cardSprite);
  t.Field("cardBoxes", &FirstWordPart3::cardBoxes);
  t.Field("cardClips", &FirstWordPart3::cardClips);
  t.Field("askedPicture", &FirstWordPart3::askedPicture);
  t.Field("answerIndex", &FirstWordPart3::answerIndex);
  t.Field("SelectedLevel", &FirstWordPart3::SelectedLevel);
  t.Field("ipartial", &FirstWordPart3::ipartial);
  t.Field("isWin", &FirstWordPart3::isWin);
  t.Method("StartGame", static_cast<void (FirstWordPart3::*)()>(&FirstWordPart3::StartGame));
  t.Method("OnclickCards", &FirstWordPart3::OnclickCards);
  t.Method("SetNewLevel", &FirstWordPart3::SetNewLevel);
  t.Method("EndPart3", &FirstWordPart3::EndPart3);
}

FirstWordPart3* FirstWordPart3::Instance() { return liveInstance.Get(); }

void FirstWordPart3::Start() {
  // The first part to get here becomes the live one; a later one removes its own object and leaves
  // the live reference alone.
  if (Instance() == nullptr) {
    liveInstance = engine::Ref<FirstWordPart3>(this);
  } else if (Instance() != this) {
    engine::Object::Destroy(&gameObject());
  }
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
}

void FirstWordPart3::StartGame() {
  // StartGame may run before Start, and taps reach the part only through Instance(), so the live
  // reference is claimed here as well.
  if (Instance() == nullptr) liveInstance = engine::Ref<FirstWordPart3>(this);
  StartCoroutine(FirstStage());
}

engine::Routine FirstWordPart3::FirstStage() {
  StartGame(1);
  co_await engine::WaitForSeconds(1.0f);
}

bool FirstWordPart3::HasContent() {
  if (cardBoxes.size() >= kStages && cardSprite.size() >= kStages) return true;
  warnings_.Warn(1, *this, "the part needs six card boxes and six pictures");
  return false;
}

void FirstWordPart3::StartGame(int index) {
  if (isWin || !HasContent()) return;
  // Shuffled before the boxes are painted, since box i takes whatever picture now stands at i.
  SetRandom();
  for (int i = 0; i < index && i < kStages; ++i) {
    const engine::GameObject* box = cardBoxes[static_cast<std::size_t>(i)].Get();
    const engine::GameObject* picture = box != nullptr ? reader::Child(*box, 0) : nullptr;
    if (auto* renderer = picture != nullptr ? picture->GetComponent<engine::SpriteRenderer>() : nullptr) {
      renderer->SetSprite(cardSprite[static_cast<std::size_t>(i)]);
    }
  }
  LOG::Log(index);
  // Drawn only among the boxes this stage shows: stage 3 gives 0, 1 or 2. AnnounceAnswer reads the
  // result, so it has to come later.
  answerIndex = engine::Random::Range(0, index);
  SetLevelAct3(index);
  AnnounceAnswer();
}

void FirstWordPart3::AnnounceAnswer() {
  const auto asked = static_cast<std::size_t>(answerIndex);
  // The cue and the spoken word are independent: either can be absent and the other still runs.
  if (engine::SpriteRenderer* cue = askedPicture.Get(); cue != nullptr && asked < cardSprite.size()) {
    cue->SetSprite(cardSprite[asked]);
  }
  auto* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr && asked < cardClips.size() && cardClips[asked]) audio->PlayDialogue(cardClips[asked], false, false);
}

void FirstWordPart3::SetRandom() {
  const int n = static_cast<int>(cardSprite.size());
  for (int s = 0; s < n; ++s) {
    const int a = engine::Random::Range(0, n);
    const int b = engine::Random::Range(0, n);
    std::swap(cardSprite[static_cast<std::size_t>(a)], cardSprite[static_cast<std::size_t>(b)]);
    // Clips make the same swaps, so a word follows its picture. The length test also keeps a
    // picture's index from running past the end of a shorter clip list.
    if (cardClips.size() == cardSprite.size()) {
      std::swap(cardClips[static_cast<std::size_t>(a)], cardClips[static_cast<std::size_t>(b)]);
    }
  }
}

void FirstWordPart3::SetLevelAct3(int index) {
  const first_word::StageLayout stage = first_word::StageOf(index);
  // All boxes are hidden first, so those the stage does not use stay off; an index outside 1 to 6
  // has no places and shows none.
  for (const auto& ref : cardBoxes) {
    if (engine::GameObject* box = ref.Get()) box->SetActive(false);
  }
  for (std::size_t i = 0; i < stage.places.size() && i < cardBoxes.size(); ++i) {
    engine::GameObject* box = cardBoxes[i].Get();
    if (box == nullptr) continue;
    box->transform().SetLocalScale({stage.scale, stage.scale, stage.scale});
    box->SetActive(true);
    // The scale is set for every stage alike, but the place of stage 1 is a world position, while
    // later ones are relative to the box's parent.
    if (index == 1) {
      box->transform().SetPosition(stage.places[i]);
    } else {
      box->transform().SetLocalPosition(stage.places[i]);
    }
  }
}

void FirstWordPart3::OnclickCards(int i) {
  // answerIndex is -1 until a first stage has been set up, so earlier taps are ignored, as are
  // those after the end.
  if (isWin || answerIndex == -1) return;
  // A wrong pick leaves the answer and the stage as they are, so the player can try again.
  if (i != answerIndex) {
    LOG::Log("Lose");
    return;
  }
  LOG::Log("Win");
  ++SelectedLevel;
  SetNewLevel();
}

void FirstWordPart3::SetNewLevel() {
  if (isWin) return;
  // SelectedLevel starts at 1 for the first stage. A right pick in stage 5 makes it 6, which is
  // still played; the next makes it 7, which ends the part.
  if (SelectedLevel < kStages + 1) {
    StartGame(SelectedLevel);
  } else {
    EndPart3();
  }
}

void FirstWordPart3::EndPart3() {
  LOG::Log("End Part 3");
  // Set before the level is told, so a tap or stage start arriving during EndLevel is already
  // refused.
  isWin = true;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(LevelResultPtr());
  gameObject().SetActive(false);
}

void FirstWorClickPart3::OnMouseDown() {
  // index has to equal this box's position in cardBoxes, because it is compared with the answer;
  // with no live part the press does nothing.
  if (FirstWordPart3* game = FirstWordPart3::Instance()) game->OnclickCards(index);
}
