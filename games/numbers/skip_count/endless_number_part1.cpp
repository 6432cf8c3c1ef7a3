/*
 * Runs a level in which numerals are dragged back to their silhouettes. StartGame chooses the
 * numbers, lays out the pairs and starts StartHelper, which wakes the numerals and then sets
 * scatterNumbers. Update glides them apart and sets hasStarted, which lets the inherited drag
 * handling run. EndGame starts the celebration and the run towards the centre, and Finish and
 * GoNext then report the result. Entry i of the numeral, silhouette, start position and right
 * place lists belongs to the same number, so their order must stay in step. InitLevel must come
 * before StartGame, which reads levelIndex.
 */
#include "games/numbers/skip_count/endless_number_part1.h"

#include "app/log_facade.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "gamekit/audio_manager.h"
#include "gamekit/scatter/letter_scatter.h"
#include "games/numbers/level_number.h"
#include "games/numbers/number_game_parts.h"
#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/number_shadow.h"
#include "games/numbers/numeral/numeral_parts.h"
#include "games/numbers/numeral/numeral_poses.h"
#include "games/numbers/ratio_bucket.h"
#include "games/numbers/skip_count/skip_count_choice.h"
#include "games/numbers/skip_count/skip_count_layout.h"
#include "levels/game_manager.h"

#include <cstddef>

namespace {

// Each problem has its own key, which is handed to warnings_ together with the message.
enum Problem : unsigned { kNoBoard = 1, kNoTemplate, kTooManyNumbers };

constexpr float kWakeSeconds = 2.0f;
constexpr float kEndingPause = 0.5f;
constexpr float kCelebrationSeconds = 2.0f;
constexpr float kMachineSpeed = 10.0f;
// Distance, in world units, below which a numeral counts as having reached its destination.
constexpr float kArrived = 1e-5f;
constexpr engine::Vector2 kNumeralCollider{4.0f, 4.0f};
constexpr int kMachines = 4;

// The point near the centre where a numeral of that first digit ends the run.
engine::Vector3 Destination(char firstDigit) {
  switch (firstDigit) {
    case '1': return {-1.1f, 1.0f, 0.0f};
    case '2': return {-1.25f, 1.0f, 0.0f};
    case '3': return {-1.35f, 1.0f, 0.0f};
    case '4': return {-1.5f, 0.75f, 0.0f};
    case '5': return {-1.0f, 0.0f, 0.0f};
    case '6': return {-1.5f, -1.0f, 0.0f};
    case '7': return {-0.85f, -0.9f, 0.0f};
    case '8': return {-1.0f, 1.0f, 0.0f};
    case '9': return {-0.5f, -1.0f, 0.0f};
    // Any other character, such as the 0 of a numeral named for zero, leads to the origin.
    default: return {0.0f, 0.0f, 0.0f};
  }
}

}  // namespace

// The strings are the names under which the members are registered, so renaming a member in C++
// must not change its string by accident.
void EndlessNumberPart1::Describe(engine::TypeBuilder<EndlessNumberPart1>& t) {
  t.Field("ipartial", &EndlessNumberPart1::ipartial);
  t.Field("levelIndex", &EndlessNumberPart1::levelIndex);
  t.Field("currentNumbers", &EndlessNumberPart1::currentNumbers);
  t.Field("currentShadows", &EndlessNumberPart1::currentShadows);
  t.Field("numbersParent", &EndlessNumberPart1::numbersParent);
  t.Field("shadowsParent", &EndlessNumberPart1::shadowsParent);
  t.Field("winStars", &EndlessNumberPart1::winStars);
  t.Field("starEffect", &EndlessNumberPart1::starEffect);
  t.Field("lerpSpeed", &EndlessNumberPart1::lerpSpeed);
  t.Field("currentNumber", &EndlessNumberPart1::currentNumber);
  t.Field("numberPrefab", &EndlessNumberPart1::numberPrefab);
  t.Field("shadowPrefab", &EndlessNumberPart1::shadowPrefab);
  t.Field("BackGroundMusic", &EndlessNumberPart1::BackGroundMusic);
  t.Field("lettersStartPos", &EndlessNumberPart1::lettersStartPos);
  t.Field("lettersRandomPos", &EndlessNumberPart1::lettersRandomPos);
  t.Field("lettersNewPos", &EndlessNumberPart1::lettersNewPos);
  t.Field("eyeControlList", &EndlessNumberPart1::eyeControlList);
  t.Field("ourNumbers", &EndlessNumberPart1::ourNumbers);
  t.Field("randomSelect", &EndlessNumberPart1::randomSelect);
  t.Field("RandomGod", &EndlessNumberPart1::RandomGod);
  t.Field("m_Timer", &EndlessNumberPart1::m_Timer);
  t.Field("SRRatio", &EndlessNumberPart1::SRRatio);
  t.Field("scatterNumbers", &EndlessNumberPart1::scatterNumbers);
  t.Field("hasStarted", &EndlessNumberPart1::hasStarted);
  t.Field("levelResult", &EndlessNumberPart1::levelResult);
  t.Method("StartGame", &EndlessNumberPart1::StartGame);
  t.Method("EndGame", &EndlessNumberPart1::EndGame);
  t.Method("Finish", &EndlessNumberPart1::Finish);
  t.Method("GoNext", &EndlessNumberPart1::GoNext);
  t.Method("GodPlan", &EndlessNumberPart1::GodPlan);
  t.Method("GenerateRandomPosForLetters", &EndlessNumberPart1::GenerateRandomPosForLetters);
}

void EndlessNumberPart1::InitLevel(LevelAssetPtr level) {
  // The name is copied first because the next line moves the level pointer away. A null level
  // leaves levelIndex empty.
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = numbers::ResultFor(std::move(level));
}

void EndlessNumberPart1::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  drags = engine::Ref<EndlessNumberPart1>(this);
  selectedIndex = -1;
  const auto n = numbers::LevelNumberOrEnd(*this, levelIndex, warnings_, ipartial);
  // Without a usable number nothing has been built yet, so leaving here starts no layout,
  // coroutine or music.
  if (!n) return;
  currentNumber = *n;
  GodPlan();
  // The ratio has to be known before LayOut, because both the positions and the scales of the
  // numerals depend on its bucket. Without a GameManager, SRRatio keeps the value it had.
  if (const GameManager* manager = GameManager::Instance()) SRRatio = manager->SRRatio;
  // When the layout fails, StartHelper is not started, so scatterNumbers is not set and dragging
  // stays off.
  if (!LayOut()) return;
  GenerateRandomPosForLetters();
  StartCoroutine(StartHelper());
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayBackgroundMusic(BackGroundMusic);
}

bool EndlessNumberPart1::LayOut() {
  numbersParent = engine::Ref<engine::GameObject>(numbers::BoardChild(gameObject(), 0));
  shadowsParent = engine::Ref<engine::GameObject>(numbers::BoardChild(gameObject(), 1));
  if (!numbersParent || !shadowsParent) {
    warnings_.Warn(kNoBoard, *this, "child 0 needs the numerals' and the silhouettes' parents");
    return false;
  }
  if (!numberPrefab || !shadowPrefab) {
    warnings_.Warn(kNoTemplate, *this, "numberPrefab or shadowPrefab is missing");
    return false;
  }
  // All places are worked out before the loop, since each depends on the total count as well as on
  // the number's own first digit and index.
  const std::vector<engine::Vector3> places = StartPositions();
  for (std::size_t i = 0; i < ourNumbers.size(); ++i) {
    const std::string value = std::to_string(ourNumbers[i]);
    engine::GameObject* numeral = engine::Instantiate(numberPrefab, &numbersParent->transform(), false);
    // The numeral joins the list before it is scaled, because StartScales looks it up there by
    // index. Were it added later, the index would be out of range and the scale would fall back to
    // 1.
    currentNumbers.emplace_back(numeral);
    numeral->transform().SetLocalPosition(places[i]);
    numeral->transform().SetLocalScale(StartScales(static_cast<int>(i)));
    numeral->SetName(numbers::NumeralName(ourNumbers[i]));
    if (auto* number = numeral->GetComponent<Number>()) number->number = value;
    numbers::AddTrigger(*numeral, kNumeralCollider);

    engine::GameObject* shadow = engine::Instantiate(shadowPrefab, &shadowsParent->transform(), false);
    shadow->SetName("Shadow " + value);
    // The silhouette copies the numeral's local place and scale after those are set, so the two
    // start out matching.
    shadow->transform().SetLocalPosition(numeral->transform().localPosition());
    shadow->transform().SetLocalScale(numeral->transform().localScale());
    if (auto* outline = shadow->GetComponent<NumberShadow>()) outline->number = value;
    currentShadows.emplace_back(shadow);
  }
  winStars = engine::Ref<engine::GameObject>(numbers::BoardChild(gameObject(), 2));
  numbers::SetShown(winStars, false);
  // The star effect is optional: a missing child 3, or one without a particle system, does not
  // make the layout fail.
  if (const engine::GameObject* effect = numbers::BoardChild(gameObject(), 3)) {
    starEffect = engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
  }
  dragObjects = currentNumbers;
  rightPlaces.clear();
  lettersStartPos.clear();
  for (std::size_t i = 0; i < currentNumbers.size(); ++i) {
    // World positions are stored here, while the layout above set local ones. They are the
    // starting points of the glide in Update.
    lettersStartPos.push_back(currentNumbers[i]->transform().position());
    RightPlace place;
    // Each numeral gets one right place, the silhouette with its own index. For numbers 12, 9 and
    // 6, the numeral 9 at index 1 is paired with silhouette 1.
    place.rightPlace.push_back(currentShadows[i]);
    rightPlaces.push_back(std::move(place));
  }
  return true;
}

// ---- the choice of the numbers --------------------------------------------------------------------------------

void EndlessNumberPart1::GodPlan() {
  // The draw gives 0 or 1, as the upper bound is excluded. ChooseListMaker takes it along with the
  // level's number, so currentNumber must be set before GodPlan runs.
  RandomGod = engine::Random::Range(0, 2);
  const skip_count::ListMaker maker = skip_count::ChooseListMaker(currentNumber, RandomGod);
  using Kind = skip_count::ListMaker::Kind;
  switch (maker.kind) {
    case Kind::CountDown: FinalAlgoritim(); break;
    case Kind::StepTwo: Algoritim18(); break;
    case Kind::FixedList:
      switch (maker.value) {
        case 1: Algoritim1(); break;
        case 2: Algoritim2(); break;
        case 3: Algoritim3(); break;
        case 4: Algoritim4(); break;
        // Any fixed list value other than 1 to 4 ends up with list 5.
        default: Algoritim5(); break;
      }
      break;
    case Kind::Step:
      // The value is the step, not the number in the method's name: a step of 15 calls Algoritim6,
      // while a step of 5 calls Algoritim15.
      switch (maker.value) {
        case 15: Algoritim6(); break;
        case 13: Algoritim7(); break;
        case 12: Algoritim8(); break;
        case 11: Algoritim9(); break;
        case 10: Algoritim10(); break;
        case 9: Algoritim11(); break;
        case 8: Algoritim12(); break;
        case 7: Algoritim13(); break;
        case 6: Algoritim14(); break;
        case 5: Algoritim15(); break;
        // Steps not named above fall back to Algoritim17, which counts down by 3.
        default: Algoritim17(); break;
      }
      break;
  }
  LOG::Log("God Plan Finished!");
}

void EndlessNumberPart1::FinalAlgoritim() { skip_count::AppendCountDown(currentNumber, ourNumbers); }
void EndlessNumberPart1::Algoritim1() { skip_count::AppendFixedList(currentNumber, 1, ourNumbers); }
void EndlessNumberPart1::Algoritim2() { skip_count::AppendFixedList(currentNumber, 2, ourNumbers); }
void EndlessNumberPart1::Algoritim3() { skip_count::AppendFixedList(currentNumber, 3, ourNumbers); }
void EndlessNumberPart1::Algoritim4() { skip_count::AppendFixedList(currentNumber, 4, ourNumbers); }
void EndlessNumberPart1::Algoritim5() { skip_count::AppendFixedList(currentNumber, 5, ourNumbers); }
void EndlessNumberPart1::Algoritim6() { skip_count::AppendStepDown(currentNumber, 15, ourNumbers); }
void EndlessNumberPart1::Algoritim7() { skip_count::AppendStepDown(currentNumber, 13, ourNumbers); }
void EndlessNumberPart1::Algoritim8() { skip_count::AppendStepDown(currentNumber, 12, ourNumbers); }
void EndlessNumberPart1::Algoritim9() { skip_count::AppendStepDown(currentNumber, 11, ourNumbers); }
void EndlessNumberPart1::Algoritim10() { skip_count::AppendStepDown(currentNumber, 10, ourNumbers); }
void EndlessNumberPart1::Algoritim11() { skip_count::AppendStepDown(currentNumber, 9, ourNumbers); }
void EndlessNumberPart1::Algoritim12() { skip_count::AppendStepDown(currentNumber, 8, ourNumbers); }
void EndlessNumberPart1::Algoritim13() { skip_count::AppendStepDown(currentNumber, 7, ourNumbers); }
void EndlessNumberPart1::Algoritim14() { skip_count::AppendStepDown(currentNumber, 6, ourNumbers); }
void EndlessNumberPart1::Algoritim15() { skip_count::AppendStepDown(currentNumber, 5, ourNumbers); }
void EndlessNumberPart1::Algoritim17() { skip_count::AppendStepDown(currentNumber, 3, ourNumbers); }
void EndlessNumberPart1::Algoritim18() { skip_count::AppendStepTwo(currentNumber, ourNumbers); }

// ---- layout ---------------------------------------------------------------------------------------------------

std::vector<engine::Vector3> EndlessNumberPart1::StartPositions() const {
  std::vector<engine::Vector3> places;
  const int count = static_cast<int>(ourNumbers.size());
  for (int i = 0; i < count; ++i) {
    places.push_back(NumbersPositions(count, numbers::FirstDigit(ourNumbers[static_cast<std::size_t>(i)]), i));
  }
  return places;
}

engine::Vector3 EndlessNumberPart1::StartScales(int index) const {
  // An index outside the list gives the neutral scale of 1 instead of reading past the end.
  if (index < 0 || static_cast<std::size_t>(index) >= currentNumbers.size()) return {1.0f, 1.0f, 1.0f};
  return numbers::ScaledBy(currentNumbers[static_cast<std::size_t>(index)], NumberScaleIndex());
}

// For example, a 4:3 screen has a ratio of about 1.333 and gives 0.75, while 16:9, about 1.778,
// matches no bucket and gives 0.9.
float EndlessNumberPart1::NumberScaleIndex() const { return numbers::NumberScaleFactor(numbers::BucketOf(SRRatio)); }

engine::Vector3 EndlessNumberPart1::NumbersPositions(int numbersCount, int firstNumber, int index) const {
  return skip_count::NumbersPositions(numbersCount, firstNumber, index, numbers::BucketOf(SRRatio));
}

void EndlessNumberPart1::GenerateRandomPosForLetters() {
  // This check only warns; the scatter below still runs with the full count.
  if (currentNumbers.size() > static_cast<std::size_t>(scatter::kSlotCount)) {
    warnings_.Warn(kTooManyNumbers, *this, "more numerals than scatter places");
  }
  scatter::Scatter(currentNumbers.size(), lettersRandomPos, randomSelect, lettersNewPos);
  // The scattered targets are adjusted afterwards, with the numerals at hand, before the glide
  // uses them.
  numbers::KeepInView(currentNumbers, lettersNewPos);
}

// ---- play -----------------------------------------------------------------------------------------------------

engine::Routine EndlessNumberPart1::StartHelper() {
  // The numerals rest for two seconds, stay awake with their silhouettes hidden for two more, then
  // close their eyes and stop dancing. Only then may the scatter begin, about four seconds after
  // the start.
  co_await engine::WaitForSeconds(kWakeSeconds);
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->InitAfterAsset();
  Start();
  StartDrag();
  for (std::size_t i = 0; i < currentNumbers.size(); ++i) {
    numbers::SetShown(currentShadows[i], false);
    if (const engine::GameObject* numeral = currentNumbers[i].Get()) {
      numerals::OpenEyes(*numeral);
      numerals::SetDigitsMove(*numeral, true);
    }
  }
  co_await engine::WaitForSeconds(kWakeSeconds);
  for (std::size_t i = 0; i < currentNumbers.size(); ++i) {
    numbers::SetShown(currentShadows[i], true);
    if (const engine::GameObject* numeral = currentNumbers[i].Get()) {
      numerals::CloseEyes(*numeral);
      numerals::SetDigitsMove(*numeral, false);
    }
  }
  scatterNumbers = true;
}

void EndlessNumberPart1::Update() {
  // This test comes before the glide, so dragging begins on the frame after the one in which the
  // glide ends.
  if (hasStarted) DragHandlerBase::Update();
  if (scatterNumbers &&
      scatter::GlideStep(currentNumbers, lettersStartPos, lettersNewPos, m_Timer, lerpSpeed, engine::Time::deltaTime())) {
    // Clearing the flag stops further glide steps, which would otherwise keep pulling the numerals
    // back from the player's hand.
    scatterNumbers = false;
    hasStarted = true;
  }
}

void EndlessNumberPart1::BeginDrag(engine::Vector3 touchPos) {
  // The base call comes first because selectedIndex is read right after it. A negative index means
  // that nothing was picked up.
  DragHandlerBase::BeginDrag(touchPos);
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= currentNumbers.size()) return;
  const engine::GameObject* picked = currentNumbers[static_cast<std::size_t>(selectedIndex)].Get();
  if (picked == nullptr) return;
  // The numerals set watching are noted in eyeControlList, which EndDrag uses to stop them again.
  numbers::WatchOthers(currentNumbers, *picked, eyeControlList);
  numbers::LiftNumeral(*picked, true);
}

void EndlessNumberPart1::EndDrag(engine::Vector3 touchPos) {
  DragHandlerBase::EndDrag(touchPos);
  // The index is copied and cleared at once, so a second EndDrag without a new pick returns early
  // and does not lower the numeral's sorting orders twice.
  const int picked = selectedIndex;
  selectedIndex = -1;
  if (picked < 0 || static_cast<std::size_t>(picked) >= currentNumbers.size()) return;
  numbers::StopWatching(eyeControlList);
  const engine::GameObject* dragged = currentNumbers[static_cast<std::size_t>(picked)].Get();
  if (dragged == nullptr) return;
  numbers::LiftNumeral(*dragged, false);
  // The base EndDrag has already run, so the lock state tells whether this drop put the numeral in
  // its place.
  if (isLocked(picked)) numbers::CelebratePlacement(*dragged, starEffect.Get());
}

// ---- the end --------------------------------------------------------------------------------------------------

void EndlessNumberPart1::EndGame() {
  // Repeated calls are ignored, so only one Ending coroutine, and one set of machines, is started.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(Ending());
}

engine::Routine EndlessNumberPart1::Ending() {
  std::vector<engine::Vector3> destinations;
  for (const auto& numeral : currentNumbers) {
    // A missing numeral still adds an entry, which keeps destinations[i] in line with
    // currentNumbers[i]. The digit is read from the name given in LayOut, so 4 and 45 share a
    // destination.
    destinations.push_back(numeral ? Destination(numbers::FirstDigitOfName(*numeral.Get())) : engine::Vector3::zero);
  }
  co_await engine::WaitForSeconds(kEndingPause);
  numbers::SetShown(winStars, true);
  for (std::size_t i = 0; i < currentNumbers.size(); ++i) {
    numbers::SetShown(currentShadows[i], false);
    if (const engine::GameObject* numeral = currentNumbers[i].Get()) {
      numerals::ShowOpenEyes(*numeral);
      numerals::SetDigitsMove(*numeral, true);
    }
  }
  co_await engine::WaitForSeconds(kCelebrationSeconds);
  numbers::SetShown(winStars, false);
  for (const auto& ref : currentNumbers) {
    if (const engine::GameObject* numeral = ref.Get()) {
      numerals::CloseEyes(*numeral);
      numerals::SetDigitsMove(*numeral, false);
    }
  }
  // Numeral i is moved by machine i + 1, and there are four machines at most.
  for (std::size_t i = 0; i < currentNumbers.size() && i < kMachines; ++i) {
    StartMachine(i, currentNumbers[i], destinations[i]);
  }
}

void EndlessNumberPart1::StartMachine(std::size_t index, engine::Ref<engine::GameObject> numeral,
                                      engine::Vector3 destination) {
  switch (index) {
    case 0: StartCoroutine(GoToZeroMachine1(std::move(numeral), destination)); break;
    case 1: StartCoroutine(GoToZeroMachine2(std::move(numeral), destination)); break;
    case 2: StartCoroutine(GoToZeroMachine3(std::move(numeral), destination)); break;
    case 3: StartCoroutine(GoToZeroMachine4(std::move(numeral), destination)); break;
    default: break;
  }
}

engine::Routine EndlessNumberPart1::GoToZeroMachine1(engine::Ref<engine::GameObject> numeral, engine::Vector3 to) {
  return NumberMachine(1, std::move(numeral), to);
}
engine::Routine EndlessNumberPart1::GoToZeroMachine2(engine::Ref<engine::GameObject> numeral, engine::Vector3 to) {
  return NumberMachine(2, std::move(numeral), to);
}
engine::Routine EndlessNumberPart1::GoToZeroMachine3(engine::Ref<engine::GameObject> numeral, engine::Vector3 to) {
  return NumberMachine(3, std::move(numeral), to);
}
engine::Routine EndlessNumberPart1::GoToZeroMachine4(engine::Ref<engine::GameObject> numeral, engine::Vector3 to) {
  return NumberMachine(4, std::move(numeral), to);
}

engine::Routine EndlessNumberPart1::NumberMachine(int machine, engine::Ref<engine::GameObject> numeral,
                                                  engine::Vector3 destination) {
  // The reference is read again on each pass, so the loop ends if the numeral is destroyed on the
  // way.
  while (engine::GameObject* carried = numeral.Get()) {
    engine::Transform& t = carried->transform();
    // Speed times frame time gives an even pace: at 0.02 seconds a frame the numeral moves 0.2
    // units, so 5 units take half a second. MoveTowards does not overshoot, so the arrival test
    // below is met.
    t.SetPosition(engine::Vector3::MoveTowards(t.position(), destination, kMachineSpeed * engine::Time::deltaTime()));
    if (engine::Vector3::Distance(t.position(), destination) < kArrived) {
      // Only the machine whose number equals the count ends the level: with three numerals,
      // machine 3 calls Finish and machines 1 and 2 just stop.
      if (machine == static_cast<int>(currentNumbers.size())) Finish();
      co_return;
    }
    // Control goes back to the engine between steps; without this the whole way would be covered
    // in a single call.
    co_await nullptr;
  }
}

void EndlessNumberPart1::Finish() {
  // The guard keeps a second call from reporting the level's end again.
  if (finished_) return;
  finished_ = true;
  // The loop starts at 1, so the first numeral stays visible while the others are hidden.
  for (std::size_t i = 1; i < currentNumbers.size(); ++i) numbers::SetShown(currentNumbers[i], false);
  GoNext();
}

void EndlessNumberPart1::GoNext() {
  // Uses the part found in StartGame and the result made in InitLevel. Without a part nothing is
  // reported.
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
