/*
 * Sets up the balloon game for one letter and reports its result. InitLevel must supply the level
 * name before StartGame turns it into an index into spriteAndNames. Loading then runs as a chain
 * of callbacks: the letter's arrival fixes the balloon order and asks for the words and the other
 * letter, and each arrival fills the balloon at its index. The balloons poll loaded() before
 * accepting a choice and call EndCallGame when the part is over.
 */
#include "games/letters/balloon/word_bloob_game.h"

#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/audio_manager.h"
#include "games/letters/balloon/balloon_rules.h"
#include "games/letters/balloon/word_bloob_balloon.h"
#include "games/letters/build_letter/build_letter_rules.h"
#include "levels/prefab_maker.h"

#include <cstddef>
#include <utility>

namespace {

enum Problem : unsigned { kBadLevel = 1, kBadContent };

constexpr engine::Color kLetterTint{204.0f / 255.0f, 5.0f / 255.0f, 74.0f / 255.0f, 1.0f};
constexpr engine::Color kWordTint{13.0f / 255.0f, 15.0f / 255.0f, 99.0f / 255.0f, 1.0f};

// For i from 0 to n-1, j drawn from i up to but excluding n, entries i and j swapped.
template <typename T>
std::vector<T>& ShuffleInPlace(std::vector<T>& list) {
  // The list is changed in place and the same reference returned. With three entries the draws
  // come from 0 to 2, then 1 to 2, then 2 alone, so an entry may stay where it is.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(list.size()));
    std::swap(list[i], list[static_cast<std::size_t>(j)]);
  }
  return list;
}

// Null for an empty reference or an object without the component. StartGame rejects both, which is
// why the arrival callbacks use the result unchecked.
Memorize_WordBloob_Bloob* BalloonOf(const engine::Ref<engine::Transform>& t) {
  return t ? t->gameObject().GetComponent<Memorize_WordBloob_Bloob>() : nullptr;
}

// The letter under the balloon's first child, at its centre, its sprites above the balloons.
void PutLetter(engine::GameObject& letter, const engine::Transform& balloon, int baseOrder) {
  if (balloon.childCount() > 0) letter.transform().SetParent(balloon.GetChild(0), false);
  // Comes after the parenting, so that zero means the holder's centre.
  letter.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  for (engine::SpriteRenderer* sprite : letter.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    // Adding the same amount to each sprite keeps the letter's own layering: with a base of 10,
    // orders 0 and 2 become 11 and 13.
    sprite->SetSortingOrder(sprite->sortingOrder() + baseOrder + 1);
  }
  if (auto* own = letter.GetComponent<engine::SpriteRenderer>()) own->SetColor(kLetterTint);
  letter.SetActive(true);
}

}  // namespace

void Memorize_WordBloob_OnHandler::Describe(engine::TypeBuilder<Memorize_WordBloob_OnHandler>& t) {
  using G = Memorize_WordBloob_OnHandler;
  t.Field("partialLevel", &G::partialLevel);
  t.Field("Baloons", &G::Baloons);
  t.Field("spriteAndNames", &G::spriteAndNames);
  t.Field("BackGroundAudioClip", &G::BackGroundAudioClip);
  t.Field("StarCatchAudioClip", &G::StarCatchAudioClip);
  t.Field("WrongAudioCLip", &G::WrongAudioCLip);
  t.Field("Affarin", &G::Affarin);
  t.Field("StartDialoge", &G::StartDialoge);
  t.Field("BadkonakBetrkonim", &G::BadkonakBetrkonim);
  t.Field("levelResult", &G::levelResult);
  t.Field("levelAsset", &G::levelAsset);
  t.Field("intIndex", &G::intIndex);
  t.Field("Hand_Helper", &G::Hand_Helper);
  t.Field("Rainbow", &G::Rainbow);
  t.Field("Speed", &G::Speed);
  t.Field("ScaleAfterClick", &G::ScaleAfterClick);
  t.Field("Mistakes", &G::Mistakes);
  t.Method("StartGame", &G::StartGame);
  t.Method("EndCallGame", &G::EndCallGame);
}

void Memorize_WordBloob_OnHandler::InitLevel(LevelAssetPtr data) {
  // The name is copied before the move below empties data. Null data keeps the earlier name but
  // still clears levelAsset.
  if (data != nullptr) levelName_ = data->levelName;
  levelAsset = std::move(data);
}

void Memorize_WordBloob_OnHandler::StartGame() {
  partialLevel = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // The list size is passed in as the bound for the index, so a name that gives no valid entry
  // stops the start here, before anything is requested.
  const auto n = balloon::LetterIndexOf(levelName_, spriteAndNames.size());
  if (!n) {
    warnings_.Warn(kBadLevel, *this, "level name \"" + levelName_ + "\" is not a letter index of spriteAndNames");
    return;
  }
  intIndex = *n;
  bool balloonsOk = Baloons.size() == static_cast<std::size_t>(balloon::kBalloonCount);
  // The order of the tests matters: BalloonOf is null for an empty reference, so b is dereferenced
  // only when it is set.
  for (const auto& b : Baloons) balloonsOk = balloonsOk && BalloonOf(b) != nullptr && b->childCount() > 0;
  if (!balloonsOk || spriteAndNames[static_cast<std::size_t>(intIndex)].KalematAssetReffrense.size() <
                         static_cast<std::size_t>(balloon::kWordCount)) {
    warnings_.Warn(kBadContent, *this, "the game needs four balloons with a letter holder and three words a letter");
    return;
  }
  // Set only after all checks have passed, so a rejected level leaves started() false.
  started_ = true;
  PrefabMaker(engine::Ref<engine::Component>(this), [this](engine::GameObject* letter) { OnLetterArrived(*letter); },
              spriteAndNames[static_cast<std::size_t>(intIndex)].Harf, {0.0f, 0.0f}, false);
  if (Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get()) {
    // The hand starts in tap mode here, while OnWordArrived adds its targets one at a time as the
    // words come in.
    hand->scriptType = hints::ScriptType::Tap;
    hand->RestartHandTouch(static_cast<int>(balloon::kHandWait));
  }
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayBackgroundMusic(BackGroundAudioClip);
  balloon::Speak(StartDialoge, false);
}

void Memorize_WordBloob_OnHandler::OnLetterArrived(engine::GameObject& letter) {
  // Read before the shuffle, so the base order comes from the balloon listed first in the scene
  // and not from a random one. It is kept for the other letter, which arrives later.
  const auto* firstSprite = Baloons[0]->gameObject().GetComponent<engine::SpriteRenderer>();
  baseOrder_ = firstSprite != nullptr ? firstSprite->sortingOrder() : 0;
  // From here on an index into Baloons means a role: 0 to 2 carry the level's letter and 3 the
  // other one. Another shuffle after this point would break the pairing with words still loading.
  ReshuffleTransform(Baloons);
  for (int k = 0; k < balloon::kWordCount; ++k) {
    // The arrived instance serves balloon 0 and only two clones are made, so no spare letter is
    // left over.
    engine::GameObject& copy = k == 0 ? letter : *engine::Instantiate(&letter);
    PutLetter(copy, *Baloons[static_cast<std::size_t>(k)], baseOrder_);
  }
  auto& words = spriteAndNames[static_cast<std::size_t>(intIndex)].KalematAssetReffrense;
  // The first three entries are used after the shuffle, so a letter with five words shows a random
  // three of them. The stored list itself is reordered.
  Reshuffle(words);
  for (int k = 0; k < balloon::kWordCount; ++k) {
    // k is captured by value so that each callback keeps its own balloon, in whatever order the
    // words arrive.
    PrefabMaker(engine::Ref<engine::Component>(this), [this, k](engine::GameObject* word) { OnWordArrived(k, *word); },
                words[static_cast<std::size_t>(k)], {0.0f, 0.0f}, true);
  }
  const int other = balloon::DrawOtherLetter(intIndex);
  if (static_cast<std::size_t>(other) >= spriteAndNames.size()) {
    warnings_.Warn(kBadContent, *this, "the other letter has no entry in spriteAndNames");
    // The words are already on their way, but otherArrived_ stays false, so loaded() never turns
    // true and no balloon can be chosen.
    return;
  }
  PrefabMaker(engine::Ref<engine::Component>(this),
              [this](engine::GameObject* o) { OnOtherLetterArrived(*o); },
              spriteAndNames[static_cast<std::size_t>(other)].Harf, {0.0f, 0.0f}, true);
}

void Memorize_WordBloob_OnHandler::OnWordArrived(int k, engine::GameObject& word) {
  word.transform().SetParent(&transform(), true);
  Memorize_WordBloob_Bloob* b = BalloonOf(Baloons[static_cast<std::size_t>(k)]);
  // Without this component the balloon keeps the picture and clip it already has.
  if (const auto* kalame = word.GetComponent<Memorize_WordBloob_Kalame>()) {
    b->SpriteAlakolang = kalame->spr;
    b->AudioAlakolang = kalame->Audio;
  }
  b->WordFariName = engine::Ref<engine::GameObject>(&word);
  b->isWrong = false;
  for (engine::SpriteRenderer* sprite : word.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    sprite->SetColor(kWordTint);
  }
  // The word stays hidden under the game until the balloon is shot and WordToBoard shows it.
  word.SetActive(false);
  if (Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get()) {
    // Only balloons with a word are added, so the hand never points at the other-letter balloon.
    hand->tapTruePositions.push_back({Baloons[static_cast<std::size_t>(k)], false});
  }
  // Counted last, when the balloon is fully set up, because loaded() opens the game to choices on
  // this number.
  ++wordsArrived_;
}

void Memorize_WordBloob_OnHandler::OnOtherLetterArrived(engine::GameObject& letter) {
  const engine::Ref<engine::Transform>& last = Baloons[static_cast<std::size_t>(balloon::kBalloonCount - 1)];
  PutLetter(letter, *last, baseOrder_);
  // Until this is set the balloon looks like any other; loaded() waits for this arrival too, so it
  // cannot be chosen in the meantime.
  BalloonOf(last)->isWrong = true;
  otherArrived_ = true;
}

void Memorize_WordBloob_OnHandler::EndCallGame() {
  // The part gets one result, even if the end is called again.
  if (ended_) return;
  ended_ = true;
  // Stored before it is handed over, so levelResult holds the outcome even when there is no part
  // to notify.
  levelResult = balloon::ResultFor(levelAsset, Mistakes);
  if (Game::Asset::IPartialLevel* part = partialLevel.Get()) part->EndLevel(levelResult);
}

std::vector<engine::ContentReference>& Memorize_WordBloob_OnHandler::Reshuffle(
    std::vector<engine::ContentReference>& list) {
  return ShuffleInPlace(list);
}

std::vector<engine::Ref<engine::Transform>>& Memorize_WordBloob_OnHandler::ReshuffleTransform(
    std::vector<engine::Ref<engine::Transform>>& list) {
  return ShuffleInPlace(list);
}
