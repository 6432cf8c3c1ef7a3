/*
 * Runs a listening game in rounds: a voice names a shape and the player taps the board showing it.
 * InitLevel reads the level's own shape, StartGame checks the data, and MyInitGame deals and opens
 * the first round. A right tap in SelcetButton hands over to NextLevel, which closes the boards
 * and then deals again or ends the level. levelNum picks the round and trueIndex the answer, while
 * isFirstPartOfGame and roundRoutineRunning_ keep taps and the idle hint off between rounds.
 * AssignSprites has to come before OpenBoards so that boards open on their new pictures.
 */
#include "games/shapes/hear_and_tap/shapes_game_select_part1.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "gamekit/audio_manager.h"
#include "gamekit/feed_the_aliens_helpers.h"
#include "games/shapes/common/effects.h"
#include "games/shapes/hear_and_tap/animation_runner.h"
#include "games/shapes/hear_and_tap/hear_and_tap_rules.h"
#include "levels/list/level_number.h"

namespace {

constexpr int kBoardsClosed = 4;  // NextLevel closes the first four boards whatever the round's count

}  // namespace

void ShapesGameSelectPart1::Describe(engine::TypeBuilder<ShapesGameSelectPart1>& t) {
  using Self = ShapesGameSelectPart1;
  t.Field("ipartial", &Self::ipartial);
  t.Field("Mistakes", &Self::Mistakes);
  t.Field("imageShape", &Self::imageShape);
  t.Field("imageShapeAnimators", &Self::imageShapeAnimators);
  t.Field("inputs", &Self::inputs);
  t.Field("lables", &Self::lables);
  t.Field("trueIndex", &Self::trueIndex);
  t.Field("shapeNumCh", &Self::shapeNumCh);
  t.Field("levelNum", &Self::levelNum);
  t.Field("setNativSize", &Self::setNativSize);
  t.Field("sceneAnimator", &Self::sceneAnimator);
  t.Field("pass", &Self::pass);
  t.Field("termSpriteIndex", &Self::termSpriteIndex);
  t.Field("result", &Self::result);
  t.Field("startDialog", &Self::startDialog);
  t.Field("tashvighs", &Self::tashvighs);
  t.Field("wins", &Self::wins);
  t.Field("Eshtebahs", &Self::Eshtebahs);
  t.Field("tashvigh", &Self::tashvigh);
  t.Field("helpingHand", &Self::helpingHand);
  t.Field("currentScoreBoard", &Self::currentScoreBoard);
  t.Field("ScoreBoardAnimator", &Self::ScoreBoardAnimator);
  t.Field("backgroundMusic", &Self::backgroundMusic);
  t.Field("tabloUpSFX", &Self::tabloUpSFX);
  t.Field("tabloDownSFX", &Self::tabloDownSFX);
  t.Field("correctSFX", &Self::correctSFX);
  t.Field("inCorrectSFX", &Self::inCorrectSFX);
  t.Field("TouchTime", &Self::TouchTime);
  t.Field("isFirstPartOfGame", &Self::isFirstPartOfGame);
  t.Method("StartGame", &Self::StartGame);
  t.Method("SelcetButton", &Self::SelcetButton);
  t.Method("setScoreBoardSprite", &Self::setScoreBoardSprite);
  t.Routine("MyInitGame", &Self::MyInitGame);
  t.Routine("NextLevel", &Self::NextLevel);
}

void ShapesGameSelectPart1::InitLevel(LevelAssetPtr level) {
  const std::optional<int> number = level != nullptr ? ParseLevelNumber(level->levelName) : std::nullopt;
  // Kept apart from termSpriteIndex because the fallback 0 is also a valid index; without the flag
  // CheckDesignerData could not tell a bad name from level 0.
  levelNameIsNumber_ = number.has_value();
  termSpriteIndex = number.value_or(0);
  result = std::make_shared<LevelResult>();
  // The move comes last, since the level's name is read from the same pointer above.
  result->levelAsset = std::move(level);
}

void ShapesGameSelectPart1::StartGame() {
  imageShapeAnimators.clear();
  imageShapeAnimators.reserve(imageShape.size());
  // One entry is added per board, null where there is no image or animator, so that the same index
  // fits both imageShape and imageShapeAnimators.
  for (const engine::Ref<engine::Image>& image : imageShape) {
    engine::Animator* animator =
        image.Get() != nullptr ? image->gameObject().GetComponentInParent<engine::Animator>(true) : nullptr;
    imageShapeAnimators.emplace_back(animator);
  }
  // Covers a start without InitLevel, as NextLevel writes the mistake count through this pointer.
  if (result == nullptr) result = std::make_shared<LevelResult>();
  TouchTime = engine::Time::time();
  if (!CheckDesignerData()) return;  // stays idle: isFirstPartOfGame holds every tap and the hint off
  StartCoroutine(MyInitGame());
}

// Reports the first problem found; each loop stops as soon as the text is filled. With 4 boards
// and shapeNumCh of 2, 3, 5 the message says that round 2 opens 5 boards of 4. Rounds, boards and
// shapes are counted from 0 in these messages.
bool ShapesGameSelectPart1::CheckDesignerData() {
  std::string problem;
  if (!levelNameIsNumber_) {
    problem = "the level name is not a number";
  } else if (termSpriteIndex < 0 || termSpriteIndex >= static_cast<int>(inputs.size())) {
    problem = "the level's shape " + std::to_string(termSpriteIndex) + " is not an index of inputs (" +
              std::to_string(inputs.size()) + ")";
  } else if (shapeNumCh.empty()) {
    problem = "shapeNumCh lists no round";
  }
  for (std::size_t r = 0; r < shapeNumCh.size() && problem.empty(); ++r) {
    if (shapeNumCh[r] < 1 || shapeNumCh[r] > static_cast<int>(imageShape.size())) {
      problem = "round " + std::to_string(r) + " opens " + std::to_string(shapeNumCh[r]) + " boards of " +
                std::to_string(imageShape.size());
    }
  }
  for (std::size_t i = 0; i < imageShape.size() && problem.empty(); ++i) {
    if (imageShape[i].Get() == nullptr) problem = "board " + std::to_string(i) + " has no image";
  }
  // Every shape needs a sprite because taps and the hint find the answer by comparing sprites.
  for (std::size_t i = 0; i < inputs.size() && problem.empty(); ++i) {
    if (inputs[i].sprite == nullptr) problem = "shape " + std::to_string(i) + " has no sprite";
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": ShapesGameSelectPart1 cannot start: " + problem);
  return false;
}

engine::Routine ShapesGameSelectPart1::MyInitGame() {
  // Set for the whole opening, including the wait for the spoken introduction, so no tap is judged
  // before a round has been dealt.
  roundRoutineRunning_ = true;
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr) audio->PlayBackgroundMusic(backgroundMusic);
  if (!startDialog.empty() && audio != nullptr) {
    const engine::AudioClipRef clip =
        startDialog[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(startDialog.size())))];
    audio->PlayDialogue(clip, false, false);
    // Waits out the clip so the first shape's name is not spoken over the introduction; a null
    // clip waits 0 s.
    co_await engine::WaitForSeconds(clip != nullptr ? clip->length : 0.0f);
  }
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  AssignSprites();
  // False leaves the buttons as they are: it is a right tap that switches them off, so only later
  // rounds need them switched on.
  OpenBoards(false);
  isFirstPartOfGame = false;
  roundRoutineRunning_ = false;
  co_await engine::NextFrame{};
}

// The number of boards in the current round, limited to the boards that exist, so callers can
// index imageShape with anything below it. With shapeNumCh of 2, 3, 4 and levelNum 1 it is 3; a
// levelNum outside the list gives 0 and the callers' loops do nothing.
int ShapesGameSelectPart1::OpenCount() const {
  if (levelNum < 0 || levelNum >= static_cast<int>(shapeNumCh.size())) return 0;
  return std::clamp(shapeNumCh[static_cast<std::size_t>(levelNum)], 0, static_cast<int>(imageShape.size()));
}

// Deals the current round, so levelNum must already be right. Example: order 2, 0, 1 with own
// shape 5 puts shape 5 on board 2. A draw of 0.5 then names the shape on board 0, the second
// visited, while 0.125 names shape 5.
void ShapesGameSelectPart1::AssignSprites() {
  const int n = OpenCount();
  const std::vector<int> order = FeedTheAliensHelpers::ShuffleIndexes(n);
  const float v = engine::Random::value();
  const hear_and_tap::RoundDeal deal = hear_and_tap::DealRound(order, static_cast<int>(inputs.size()), termSpriteIndex,
                                                               v, [](int m) { return engine::Random::Range(0, m); });
  if (deal.repeated) {
    engine::Debug::LogWarning(gameObject().Path() + ": ShapesGameSelectPart1 has fewer shapes (" +
                              std::to_string(inputs.size()) + ") than boards (" + std::to_string(n) +
                              "); a shape shows twice");
  }
  // Cleared first so that a deal without a valid named shape leaves -1, which both SelcetButton
  // and UpdateHint refuse.
  trueIndex = -1;
  if (deal.named >= 0 && deal.named < static_cast<int>(inputs.size())) {
    trueIndex = deal.named;
    const engine::AudioClipRef& name = inputs[static_cast<std::size_t>(trueIndex)].audio;
    if (name != nullptr && Game::Asset::AudioManager::Instance() != nullptr) {
      // The name is spoken from its own coroutine, so the caller goes on to open the boards
      // without waiting for the delay.
      StartCoroutine(PlayDialogWithDelay(kNameDelay, name));
    }
  }
  for (std::size_t b = 0; b < deal.shapes.size(); ++b) {
    const int shape = deal.shapes[b];
    engine::Image* image = imageShape[b].Get();
    if (image == nullptr || shape < 0 || shape >= static_cast<int>(inputs.size())) continue;
    image->SetSprite(inputs[static_cast<std::size_t>(shape)].sprite);
    image->SetPreserveAspect(true);
  }
}

void ShapesGameSelectPart1::OpenBoards(bool enableButtons) {
  const int n = OpenCount();
  for (int b = 0; b < n; ++b) {
    engine::Image* image = imageShape[static_cast<std::size_t>(b)].Get();
    if (image == nullptr) continue;
    if (enableButtons) {
      if (auto* button = image->GetComponent<engine::Button>()) button->SetEnabled(true);
    }
    // White removes the green or red tint a tap left on the board in an earlier round.
    image->SetColor(engine::Color::white);
    SetStartAnim(imageShapeAnimators[static_cast<std::size_t>(b)], true);
  }
  PlayEffect(tabloUpSFX);
}

// The flag does two jobs: it drives the board's animation, and UpdateHint reads it back to tell
// whether the board is still open.
void ShapesGameSelectPart1::SetStartAnim(const engine::Ref<engine::Animator>& animator, bool open) {
  if (engine::Animator* a = animator.Get()) a->SetBool("startAnim", open);
}

void ShapesGameSelectPart1::PlayEffect(const engine::AudioClipRef& clip) {
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlaySFXClip(clip, true);
}

// The clip is taken by value so the coroutine holds its own reference across the wait. The audio
// manager is looked up after the wait, not before, because it may have changed meanwhile.
engine::Routine ShapesGameSelectPart1::PlayDialogWithDelay(float delay, engine::AudioClipRef dialog) {
  co_await engine::WaitForSeconds(delay);
  auto* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr && dialog != nullptr) audio->PlayDialogue(dialog, false, false);
}

// Handles a tap on board `index`. A wrong tap closes that board and leaves the round running; a
// right one locks the round and starts NextLevel. The index is checked before the locks, so a
// wrongly wired button is reported, once, even when taps are being ignored.
void ShapesGameSelectPart1::SelcetButton(int index) {
  if (index < 0 || index >= static_cast<int>(imageShape.size()) ||
      imageShape[static_cast<std::size_t>(index)].Get() == nullptr) {
    if (!warnedIndex_) {
      engine::Debug::LogWarning(gameObject().Path() + ": ShapesGameSelectPart1 has no board " + std::to_string(index) +
                                " (" + std::to_string(imageShape.size()) + " boards); the tap is ignored");
      warnedIndex_ = true;
    }
    return;
  }
  if (isFirstPartOfGame || roundRoutineRunning_) return;
  if (const AnimationRunner* runner = pass.Get(); runner != nullptr && runner->HoldsInput()) return;
  if (trueIndex < 0 || trueIndex >= static_cast<int>(inputs.size())) return;
  if (engine::SpriteRenderer* hand = helpingHand.Get()) hand->SetEnabled(false);
  engine::Image& board = *imageShape[static_cast<std::size_t>(index)];
  const engine::SpriteRef& named = inputs[static_cast<std::size_t>(trueIndex)].sprite;
  // Compares pictures, not board numbers, so when a shape had to be dealt twice either board
  // showing it counts as right.
  if (board.sprite() == named) {
    // Locked before anything else happens, so a second tap cannot start another NextLevel and skip
    // a round.
    roundRoutineRunning_ = true;
    Play_AudioClipContainer(tashvighs);
    PlayEffect(correctSFX);
    const int n = OpenCount();
    for (int b = 0; b < n; ++b) {
      engine::Image* image = imageShape[static_cast<std::size_t>(b)].Get();
      if (auto* button = image != nullptr ? image->GetComponent<engine::Button>() : nullptr) button->SetEnabled(false);
    }
    // Stored before the animations are triggered, because setScoreBoardSprite, called from an
    // animation event, shows whatever is held here.
    currentScoreBoard = named;
    if (engine::Animator* a = ScoreBoardAnimator.Get()) a->SetTrigger("Correct");
    board.SetColor(engine::Color::green);
    if (engine::Animator* a = sceneAnimator.Get()) a->SetTrigger("Correct");
    StartCoroutine(NextLevel());
    return;
  }
  board.SetColor(engine::Color::red);
  // Closing the wrong board also takes it out of the hint's search.
  SetStartAnim(imageShapeAnimators[static_cast<std::size_t>(index)], false);
  if (engine::Animator* a = sceneAnimator.Get()) a->SetTrigger("InCorrect");
  ++Mistakes;
  Play_AudioClipContainer(Eshtebahs);
  PlayEffect(inCorrectSFX);
}

// Finishes a round after a right tap. With three rounds, levelNum 0 and 1 lead to another deal and
// 2 ends the level. The next deal comes at least 2 s after the tap, the end of the level 6 s after
// it (1 + 2 + 3).
engine::Routine ShapesGameSelectPart1::NextLevel() {
  roundRoutineRunning_ = true;
  co_await engine::WaitForSeconds(1.0f);
  // Limits the count for scenes with fewer than four boards, which would otherwise be indexed past
  // the end.
  const std::size_t closed = std::min<std::size_t>(kBoardsClosed, imageShapeAnimators.size());
  for (std::size_t b = 0; b < closed; ++b) {
    SetStartAnim(imageShapeAnimators[b], false);
    PlayEffect(tabloDownSFX);
  }
  if (levelNum >= static_cast<int>(shapeNumCh.size()) - 1) {
    if (tashvigh) {
      engine::Instantiate(tashvigh,
                          FeedTheAliensHelpers::MakeZ_Zero(shape_games::ViewTopCentre(engine::Camera::main())),
                          engine::Quaternion::identity, &transform());
    }
    co_await engine::WaitForSeconds(2.0f);
    Play_AudioClipContainer(wins);
    co_await engine::WaitForSeconds(3.0f);
    // The mistakes are copied just before the result is handed over, so the count covers all
    // rounds.
    result->mistakeCount = Mistakes;
    if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(result);
    co_return;  // the game is over: taps stay ignored
  }
  // Raised before AssignSprites and OpenBoards, which both take their board count from it through
  // OpenCount.
  ++levelNum;
  // Gives the animators time to enter the closing state; polled too early, the check below could
  // find nothing closing yet.
  co_await engine::WaitForSeconds(1.0f);
  // True while at least one board is in its closing animation. Boards without an animator or
  // controller count as closed, so they cannot hold up the loop.
  const auto anyClosing = [this] {
    for (const engine::Ref<engine::Animator>& animator : imageShapeAnimators) {
      const engine::Animator* a = animator.Get();
      if (a != nullptr && a->hasController() && a->GetCurrentAnimatorStateInfo(0).IsName("CloseAnimation")) return true;
    }
    return false;
  };
  while (anyClosing()) co_await engine::WaitForEndOfFrame{};
  AssignSprites();
  OpenBoards(true);
  // Released last, so taps count only once the new boards are dealt and their buttons are on
  // again.
  roundRoutineRunning_ = false;
}

void ShapesGameSelectPart1::Play_AudioClipContainer(const AudioClipContainerRef& inp) {
  auto* audio = Game::Asset::AudioManager::Instance();
  // An empty container is turned away here, before a random clip is asked for.
  if (audio == nullptr || inp == nullptr || inp->Length() == 0) return;
  audio->PlayDialogue(inp->GetRandomAudioClip(), false, false);
}

// Puts the last rightly tapped shape on the current round's label. The label is chosen by levelNum
// at the time of the call, so in every round but the last the animation event has to arrive before
// NextLevel raises it, 1 s after the tap.
void ShapesGameSelectPart1::setScoreBoardSprite() {
  engine::Image* label = levelNum >= 0 && levelNum < static_cast<int>(lables.size())
                             ? lables[static_cast<std::size_t>(levelNum)].Get()
                             : nullptr;
  if (label == nullptr) {
    if (!warnedLabel_) {
      engine::Debug::LogWarning(gameObject().Path() + ": ShapesGameSelectPart1 has no score label for round " +
                                std::to_string(levelNum));
      warnedLabel_ = true;
    }
    return;
  }
  label->SetSprite(currentScoreBoard);
  label->SetPreserveAspect(true);
}

bool ShapesGameSelectPart1::InputHeld() const { return engine::Input::GetMouseButton(0); }

// Keeps the idle clock. A held press keeps restarting it, and so does each frame in which input is
// locked, so the hint's waiting time starts from the moment play is open again.
void ShapesGameSelectPart1::Update() {
  const float now = engine::Time::time();
  if (InputHeld()) TouchTime = now;
  const AnimationRunner* runner = pass.Get();
  if ((runner != nullptr && runner->HoldsInput()) || isFirstPartOfGame || roundRoutineRunning_) {
    TouchTime = now;
    return;
  }
  UpdateHint();
}

// One clock times both phases: idle time until the hand appears, then how long it stays. If the
// waits were 10 s and 3 s, the hand would show after 10 idle seconds, hide 3 s later and show
// again 10 s after that. Hiding works only while HelpingTime is the shorter of the two, as the
// first branch wins otherwise.
void ShapesGameSelectPart1::UpdateHint() {
  engine::SpriteRenderer* hand = helpingHand.Get();
  const float now = engine::Time::time();
  if (now - TouchTime > static_cast<float>(HelpingHandWaitTime)) {
    // Restarted before the checks, so when there is nothing to point at the next try comes a full
    // waiting period later.
    TouchTime = now;
    if (hand == nullptr || trueIndex < 0 || trueIndex >= static_cast<int>(inputs.size())) return;
    const engine::SpriteRef& named = inputs[static_cast<std::size_t>(trueIndex)].sprite;
    const int n = OpenCount();
    for (int b = 0; b < n; ++b) {
      const engine::Image* image = imageShape[static_cast<std::size_t>(b)].Get();
      const engine::Animator* animator = imageShapeAnimators[static_cast<std::size_t>(b)].Get();
      // A board with no animator or controller has no flag to read and is taken as open.
      const bool open = animator == nullptr || !animator->hasController() || animator->GetBool("startAnim");
      if (image == nullptr || !open || image->sprite() != named) continue;
      hand->transform().SetPosition(FeedTheAliensHelpers::MakeZ_Zero(image->transform().position()));
      hand->SetEnabled(true);
      // Stops at the first match, so a shape dealt twice gets the hand on its lowest-numbered open
      // board.
      break;
    }
  } else if (now - TouchTime > static_cast<float>(HelpingTime) && hand != nullptr && hand->enabled()) {
    hand->SetEnabled(false);
    // Restarts the wait, so the next hint is timed from when the hand went away.
    TouchTime = now;
  }
}
