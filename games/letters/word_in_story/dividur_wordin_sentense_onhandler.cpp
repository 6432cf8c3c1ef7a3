/*
 * Runs a story level as a chain of timed routines, then turns its board into a tapping exercise.
 * InitLevel picks the story and must come before StartGame, which loads scene 0. LoadScene stores
 * the clip and starts SetSecanses, which lays out the text, spreads the word highlights over the
 * narration and calls NewSecanse; that loads the next scene or starts SetJomle. The routines share
 * SecansAudio, WordsCount and WordOverSecond, so the text must be laid out before the pace is
 * worked out. CompleteWords reaches GameOver through a delayed call.
 */
#include "games/letters/word_in_story/dividur_wordin_sentense_onhandler.h"

#include <charconv>
#include <cmath>

#include "engine/content/content_system.h"
#include "engine/log.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/particle_system.h"
#include "engine/time.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "gamekit/audio_manager.h"
#include "games/letters/text/story_text.h"
#include "games/letters/word_in_story/dividur_wordin_sentense_onword.h"

namespace {

constexpr engine::Color32 kBlack{0, 0, 0, 255};
constexpr engine::Color32 kRed{255, 0, 0, 255};

// Each problem is one bit of warned_, so a new one needs the next free power of two.
enum Problem : unsigned { kBadIndex = 1u, kFewLabels = 2u, kNoCamera = 4u, kNoClip = 8u, kNoBoard = 16u };

// A small wait that always parks at least until the next frame.
engine::WaitForSeconds StepWait(float wordOverSecond) {
  // A fiftieth of the time one word gets: 0.5 s per word gives 0.01 s. Without narration the pace
  // is 0 and the wait is 0 too.
  const float seconds = wordOverSecond / 50.0f;
  return engine::WaitForSeconds(std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f);
}

// Covers a share of the remaining distance, not a fixed amount: at 60 frames per second about a
// third of it per call. WordColor and WordUp both call this on the same label, so their steps add
// up.
void StepColourTowardsRed(engine::Text& text) {
  text.SetColor(engine::Color32::LerpUnclamped(engine::Color32(text.color()), kRed, engine::Time::deltaTime() * 20.0f));
}

// Moves the scale's x and y towards the target's by at most twice the frame time; z becomes 0.
void StepScaleTowards(engine::Transform& transform, engine::Vector3 target) {
  const engine::Vector3 scale = transform.localScale();
  // The step is a length along the x-y diagonal, so x alone moves by less when both axes change.
  const float step = engine::Time::deltaTime() + engine::Time::deltaTime();
  const engine::Vector2 moved =
      engine::Vector2::MoveTowards(engine::Vector2(scale.x, scale.y), engine::Vector2(target.x, target.y), step);
  transform.SetLocalScale(engine::Vector3(moved.x, moved.y, 0.0f));
}

}  // namespace

void Dividur_WordinSentense_Onhandler::WordInSentenses_Storys::Secanses::Describe(
    engine::RecordBuilder<Secanses>& r) {
  r.Name("Secanses").Field("Audio", &Secanses::Audio).Field("DastanText", &Secanses::DastanText);
}

void Dividur_WordinSentense_Onhandler::WordInSentenses_Storys::Describe(
    engine::RecordBuilder<WordInSentenses_Storys>& r) {
  r.Name("WordInSentenses_Storys")
      .Field("Harf", &WordInSentenses_Storys::Harf)
      .Field("secanses", &WordInSentenses_Storys::secanses)
      .Field("Jomle", &WordInSentenses_Storys::Jomle);
}

void Dividur_WordinSentense_Onhandler::Describe(engine::TypeBuilder<Dividur_WordinSentense_Onhandler>& t) {
  using H = Dividur_WordinSentense_Onhandler;
  t.Field("partialLevel", &H::partialLevel);
  t.Field("Hand_Helper", &H::Hand_Helper);
  t.Field("wordInSentenses_storys", &H::wordInSentenses_storys);
  t.Field("BoardLayout_", &H::BoardLayout_);
  t.Field("WordFont", &H::WordFont);
  t.Field("ParticleJashn", &H::ParticleJashn);
  t.Field("HorofAudio", &H::HorofAudio);
  t.Field("RoPeydaKonim", &H::RoPeydaKonim);
  t.Field("KocholoDostDashtani", &H::KocholoDostDashtani);
  t.Field("DoneTask", &H::DoneTask);
  t.Field("RandomAfarin", &H::RandomAfarin);
  t.Field("cam", &H::cam);
  t.Field("WordsCount", &H::WordsCount);
  t.Field("WordOverSecond", &H::WordOverSecond);
  t.Field("intIndex", &H::intIndex);
  t.Field("SecansesCount", &H::SecansesCount);
  t.Field("SecanseIndex", &H::SecanseIndex);
  t.Field("levelAsset", &H::levelAsset);
  t.Field("levelResult", &H::levelResult);
  t.Field("SecansAudio", &H::SecansAudio);
  t.Field("ClickedTargets", &H::ClickedTargets);
  t.Field("AllTargetWords", &H::AllTargetWords);
  t.Field("Mistakes", &H::Mistakes);
  t.Method("StartGame", &H::StartGame);
  t.Method("NewSecanse", &H::NewSecanse);
  t.Method("Afarin", &H::Afarin);
  t.Method("CompleteWords", &H::CompleteWords);
  // CompleteWords calls GameOver through this string, so the two must stay the same.
  t.Method("GameOver", &H::GameOver);
  t.Method("SetWordBoxColliders", &H::SetWordBoxColliders);
}

void Dividur_WordinSentense_Onhandler::InitLevel(LevelAssetPtr data) {
  levelAsset = std::move(data);
  // Cleared first, so a second InitLevel with a bad name cannot keep the earlier verdict.
  indexValid_ = false;
  const std::string name = levelAsset ? levelAsset->levelName : std::string();
  int index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name has to be the number: "3" passes, while "3a", " 3" and "" leave intIndex at its
  // former value.
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) return;
  intIndex = index;
  // A number outside the list, or one whose story has no scenes, is stored in intIndex but stays
  // invalid.
  indexValid_ = index >= 0 && index < static_cast<int>(wordInSentenses_storys.size()) &&
                !wordInSentenses_storys[static_cast<std::size_t>(index)].secanses.empty();
}

// Checks the range on each call because intIndex is a public field and starts at 25, whatever the
// list holds. The pointer goes into the vector, so it must not be kept across a change of the
// list.
const Dividur_WordinSentense_Onhandler::WordInSentenses_Storys* Dividur_WordinSentense_Onhandler::Story() const {
  if (intIndex < 0 || intIndex >= static_cast<int>(wordInSentenses_storys.size())) return nullptr;
  return &wordInSentenses_storys[static_cast<std::size_t>(intIndex)];
}

void Dividur_WordinSentense_Onhandler::StartGame() {
  partialLevel = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  const WordInSentenses_Storys* story = Story();
  // Both tests are needed: after an unreadable name intIndex may still point at a real story.
  if (!indexValid_ || story == nullptr) {
    WarnOnce(kBadIndex, "the level name '" + (levelAsset ? levelAsset->levelName : std::string()) +
                            "' is not the index of a story with scenes; the game stays idle");
    return;
  }
  SecansesCount = static_cast<int>(story->secanses.size());
  LoadScene(0, false);
}

// Both ways in, with or without a clip, end in `begin`, so a scene runs the same steps either way.
// The first scene passes advance = false because SecanseIndex already stands at 0.
void Dividur_WordinSentense_Onhandler::LoadScene(int index, bool advance) {
  const WordInSentenses_Storys* story = Story();
  if (story == nullptr || index < 0 || index >= static_cast<int>(story->secanses.size())) return;
  auto begin = [this, index, advance](engine::AudioClipRef clip) {
    SecansAudio = std::move(clip);
    StartCoroutine(SetSecanses(index));
    // SetSecanses waits at least 1 s before it calls NewSecanse, so the raised index is in place
    // by then.
    if (advance) ++SecanseIndex;
  };
  const engine::ContentReference& reference = story->secanses[static_cast<std::size_t>(index)].Audio;
  auto* content = world().FindService<engine::ContentSystem>();
  if (content == nullptr || !reference.RuntimeKeyIsValid()) {
    WarnOnce(kNoClip, "scene " + std::to_string(index) + " has no narration to load; it runs without one");
    begin(nullptr);
    return;
  }
  // One load is held at a time: the former scene's clip is given back before the next is asked
  // for.
  if (clipLoad_) content->Release(clipLoad_);
  engine::ContentHandle<engine::AudioClipRef> load = content->LoadAssetAsync<engine::AudioClip>(reference);
  clipLoad_ = load;
  // The callback holds the game by Ref and the load by weak_ptr. `begin` captures a bare this, so
  // it may run only after the Ref has been found alive; a shared_ptr here would make the load own
  // itself through its own callback.
  load->Completed += [self = engine::Ref<Dividur_WordinSentense_Onhandler>(this), handle = std::weak_ptr(load),
                      begin](engine::ContentOperation<engine::AudioClipRef>& op) {
    Dividur_WordinSentense_Onhandler* game = self.Get();
    if (game == nullptr) {
      // The game is gone: give the clip back and do nothing else.
      engine::World* current = engine::World::Current();
      auto* system = current != nullptr ? current->FindService<engine::ContentSystem>() : nullptr;
      if (auto held = handle.lock(); held && system != nullptr) system->Release(held);
      return;
    }
    // A failed load only warns; the scene still starts below, so the story does not stop.
    if (op.Status() != engine::AsyncOperationStatus::Succeeded || !op.Result()) {
      game->WarnOnce(kNoClip, "a scene's narration failed to load; the scene runs without one");
    }
    begin(op.Result());
  };
}

// Gives back the clip of the last load asked for; a load that completes after the game has gone is
// dealt with in the callback of LoadScene.
void Dividur_WordinSentense_Onhandler::OnDestroy() {
  if (!clipLoad_) return;
  if (auto* content = world().FindService<engine::ContentSystem>()) content->Release(clipLoad_);
  clipLoad_.reset();
}

// Gives null for an index past the board's children and for a child without a Text, so callers can
// pass part numbers unchecked.
engine::Text* Dividur_WordinSentense_Onhandler::LabelText(int i) const {
  engine::Transform* board = BoardLayout_.Get();
  if (board == nullptr || i < 0 || i >= board->childCount()) return nullptr;
  return board->GetChild(i)->gameObject().GetComponent<engine::Text>();
}

// Hides the labels of the former text, then fills label i with part i. `eachShown` runs inside
// this call, after its label is active, and is not called at all without a board, so it may use
// BoardLayout_ and capture locals by reference.
template <class EachShown>
void Dividur_WordinSentense_Onhandler::LayOutText(const std::string& text, word_in_story::BoardText kind,
                                                  EachShown eachShown) {
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  engine::Transform* board = BoardLayout_.Get();
  if (board == nullptr) {
    WarnOnce(kNoBoard, "BoardLayout_ is not set; nothing is laid out");
  } else {
    for (int i = 0; i < board->childCount(); ++i) {
      engine::Transform* label = board->GetChild(i);
      // Only labels in view are reset; those already hidden keep the scale and position they have.
      if (!label->gameObject().activeInHierarchy()) continue;
      label->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
      if (auto* labelText = label->gameObject().GetComponent<engine::Text>()) labelText->SetColor(kBlack);
      // The x scale is -1 at rest, so code that scales a label has to keep that sign.
      label->SetLocalScale(engine::Vector3(-1.0f, 1.0f, 1.0f));
      label->gameObject().SetActive(false);
    }
  }
  WordsCount = 0.0f;
  const std::vector<std::string> parts = letters::SplitOnBlanks(text);
  float aspect = 1.0f;
  if (engine::Camera* camera = cam.Get()) {
    aspect = camera->aspect();
  } else {
    WarnOnce(kNoCamera, "no main camera; the font size takes an aspect of 1");
  }
  // The size depends on the count of all parts, empty ones included.
  const int fontSize = word_in_story::FontSizeFor(kind, aspect, static_cast<int>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // A blank part still uses up its number: "a  b" fills labels 0 and 2 and leaves label 1
    // hidden. SetWord counts the same way, so the highlights stay on the right labels.
    if (letters::TrimWhiteSpace(part).empty()) continue;
    if (board == nullptr) continue;
    if (static_cast<int>(i) >= board->childCount()) {
      WarnOnce(kFewLabels, "the board has " + std::to_string(board->childCount()) + " labels for a text of " +
                               std::to_string(parts.size()) + " parts; the rest is not shown");
      continue;
    }
    engine::GameObject& label = board->GetChild(static_cast<int>(i))->gameObject();
    if (auto* labelText = label.GetComponent<engine::Text>()) {
      labelText->SetFontSize(fontSize);
      labelText->SetText(part);
      labelText->SetFont(WordFont);
      labelText->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
      labelText->SetAlignment(engine::TextAnchor::MiddleCenter);
      labelText->SetColor(kBlack);
    }
    if (auto* element = label.GetComponent<engine::LayoutElement>()) {
      element->SetMinWidth(word_in_story::MinimumWidthFor(part));
    }
    label.SetActive(true);
    eachShown(static_cast<int>(i), part);
  }
  // Counts hidden and unplaced parts as well. SplitOnBlanks gives at least one part, so WordsCount
  // is at least 1 here and SetSecanses can divide by it.
  WordsCount += static_cast<float>(parts.size());
}

engine::Routine Dividur_WordinSentense_Onhandler::SetSecanses(int secanseIndex) {
  const WordInSentenses_Storys* story = Story();
  if (story == nullptr || secanseIndex < 0 || secanseIndex >= static_cast<int>(story->secanses.size())) co_return;
  LayOutText(story->secanses[static_cast<std::size_t>(secanseIndex)].DastanText, word_in_story::BoardText::Scene,
             [](int, const std::string&) {});
  const float length = SecansAudio ? SecansAudio->length : 0.0f;
  // A 6 s clip over 12 parts gives 0.5 s per part; the highlights then take as long as the
  // narration, and NewSecanse follows at 7 s.
  WordOverSecond = length / WordsCount;
  StartCoroutine(SetWord(static_cast<int>(std::floor(WordsCount))));
  StartCoroutine(PlaySoundMerrik({SecansAudio}, 0.0f, "Dialoge", 1.0f, 0.0f));
  co_await engine::WaitForSeconds(length + 1.0f);
  // NewSecanse stops all routines, this one among them, so it has to be the last step.
  NewSecanse();
}

// Starts the highlight of one label per beat without waiting for it to finish, so the animations
// of neighbouring words can overlap. A part without a usable label still takes its beat, which
// keeps the rest in time with the voice.
engine::Routine Dividur_WordinSentense_Onhandler::SetWord(int times) {
  for (int i = 0; i < times; ++i) {
    if (engine::Text* text = LabelText(i)) {
      StartCoroutine(WordColor(engine::Ref<engine::Text>(text)));
      StartCoroutine(WordUp(engine::Ref<engine::Text>(text)));
    }
    co_await engine::WaitForSeconds(WordOverSecond);
  }
}

// Takes a Ref rather than a pointer because the label may be destroyed between two steps; the loop
// then ends.
engine::Routine Dividur_WordinSentense_Onhandler::WordColor(engine::Ref<engine::Text> text) {
  while (engine::Text* label = text.Get()) {
    if (engine::Color32(label->color()) == kRed) co_return;
    StepColourTowardsRed(*label);
    co_await StepWait(WordOverSecond);
  }
}

engine::Routine Dividur_WordinSentense_Onhandler::WordUp(engine::Ref<engine::Text> text) {
  engine::Text* label = text.Get();
  if (label == nullptr) co_return;
  // Multiplying keeps the sign of x: a label at rest goes from -1 towards -1.2.
  const engine::Vector3 target = label->transform().localScale() * 1.2f;
  while ((label = text.Get()) != nullptr) {
    // Only x is measured, and 0.05 short of the target is near enough: from -1 the growth stops
    // once x is at or past about -1.15.
    if (std::fabs(label->transform().localScale().x - target.x) > 0.05f) {
      StepScaleTowards(label->transform(), target);
      StepColourTowardsRed(*label);
      co_await StepWait(WordOverSecond);
    } else {
      // Shrinking starts only after growing has ended; run together, the two would pull the same
      // scale in opposite directions.
      StartCoroutine(WordDown(text));
      co_return;
    }
  }
}

engine::Routine Dividur_WordinSentense_Onhandler::WordDown(engine::Ref<engine::Text> text) {
  engine::Text* label = text.Get();
  if (label == nullptr) co_return;
  // Measured from the scale WordUp ended with, not from the resting scale: from -1.15 the target
  // is about -1.05.
  const engine::Vector3 target = label->transform().localScale() / 1.1f;
  while ((label = text.Get()) != nullptr && std::fabs(label->transform().localScale().x - target.x) > 0.05f) {
    StepScaleTowards(label->transform(), target);
    co_await StepWait(WordOverSecond);
  }
}

void Dividur_WordinSentense_Onhandler::NewSecanse() {
  // Has to come before anything is started below, or the new routines would be stopped as well.
  StopAllCoroutines();
  auto* group = BoardLayout_.Get() != nullptr ? BoardLayout_->gameObject().GetComponent<engine::LayoutGroup>() : nullptr;
  // With 3 scenes, SecanseIndex 0 and 1 load scenes 1 and 2, and 2 goes on to the sentence.
  if (SecanseIndex < SecansesCount - 1) {
    if (group != nullptr) group->SetChildAlignment(engine::TextAnchor::UpperCenter);
    LoadScene(SecanseIndex + 1, true);
    return;
  }
  if (group != nullptr) group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  StartCoroutine(SetJomle());
  engine::AudioClipRef letterName;
  // HorofAudio runs parallel to the stories: entry i is the clip for story i. If the list is too
  // short, letterName stays null and adds no playing time to the sequence.
  if (intIndex >= 0 && intIndex < static_cast<int>(HorofAudio.size())) {
    letterName = HorofAudio[static_cast<std::size_t>(intIndex)];
  }
  StartCoroutine(PlaySoundMerrik({KocholoDostDashtani, letterName, RoPeydaKonim}, 0.1f, "Dialoge", 1.0f, 0.0f));
}

// Lays out the closing sentence, hands each label what it needs to judge a tap, and counts the
// words to find. AllTargetWords is added to and not reset, so this is meant to run once per game.
engine::Routine Dividur_WordinSentense_Onhandler::SetJomle() {
  const WordInSentenses_Storys* story = Story();
  if (story == nullptr) co_return;
  const std::string letter = letters::TrimWhiteSpace(story->Harf);
  Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get();
  // Capturing by reference is sound because LayOutText calls this before it returns, ahead of the
  // routine's first wait.
  LayOutText(story->Jomle, word_in_story::BoardText::Sentence, [&](int i, const std::string& part) {
    engine::Transform* label = BoardLayout_->GetChild(i);
    if (auto* word = label->gameObject().GetComponent<Dividur_WordinSentense_OnWord>()) {
      word->dividur_WordinSentense_Onhandler = engine::Ref<Dividur_WordinSentense_Onhandler>(this);
      word->CorrectChar = story->Harf;
      word->Word = part;
    }
    // The same test feeds the hint hand and the total, so the hand points only at words that
    // count. With a blank Harf the trimmed letter is empty and every shown word counts.
    if (letters::StartsWithUnderCulture(part, letter)) {
      if (hand != nullptr) hand->tapTruePositions.push_back({engine::Ref<engine::Transform>(label), false});
      ++AllTargetWords;
    }
  });
  // LayOutText resets only labels that were in view, so one shown again after being hidden gets
  // its resting scale here.
  if (engine::Transform* board = BoardLayout_.Get()) {
    for (int i = 0; i < board->childCount(); ++i) {
      engine::Transform* label = board->GetChild(i);
      if (label->gameObject().activeInHierarchy()) label->SetLocalScale(engine::Vector3(-1.0f, 1.0f, 1.0f));
    }
  }
  // Has to follow the layout, which sets the minimum widths the tap areas are made from.
  SetWordBoxColliders();
  if (hand != nullptr) {
    hand->scriptType = Memorize_HandHelper_OnHandler::ScriptType::Tap;
    // Restarted last, once the list of tap positions has been filled.
    hand->RestartHandTouch(7);
  }
  // Opens the labels for taps; by now the targets are counted and the colliders sized.
  sentenceLaidOut_ = true;
  co_await engine::WaitForSeconds(WordOverSecond * WordsCount);
}

// Gives each label a tap area of its layout minimum size. Hidden labels are sized too, and a child
// lacking either component is passed over.
void Dividur_WordinSentense_Onhandler::SetWordBoxColliders() {
  engine::Transform* board = BoardLayout_.Get();
  if (board == nullptr) return;
  for (int i = 0; i < board->childCount(); ++i) {
    engine::GameObject& label = board->GetChild(i)->gameObject();
    auto* element = label.GetComponent<engine::LayoutElement>();
    auto* collider = label.GetComponent<engine::BoxCollider2D>();
    if (element != nullptr && collider != nullptr) {
      collider->SetSize(engine::Vector2(element->minWidth(), element->minHeight()));
    }
  }
}

// Gives an index into RandomAfarin, or -1 for an empty list, which both callers take as nothing to
// say.
int Dividur_WordinSentense_Onhandler::DrawPraise() const {
  if (RandomAfarin.empty()) return -1;
  return engine::Random::Range(0, static_cast<int>(RandomAfarin.size()) - 1);
}

void Dividur_WordinSentense_Onhandler::Afarin() {
  // Also ends a spoken prompt still in progress, so its remaining clips do not cut into the
  // praise. This happens even when there is no praise to play.
  StopAllCoroutines();
  const int k = DrawPraise();
  if (k < 0) return;
  StartCoroutine(PlaySoundMerrik({RandomAfarin[static_cast<std::size_t>(k)]}, 0.1f, "Dialoge", 1.0f, 0.0f));
}

// Starts the celebration and sets the end of the part going. Missing particles, camera or praise
// skip only their own step; the delayed GameOver is asked for in every case.
void Dividur_WordinSentense_Onhandler::CompleteWords() {
  StopAllCoroutines();
  if (engine::GameObject* particles = ParticleJashn.Get()) {
    // Activated before Play, so the system is running in an active object.
    particles->SetActive(true);
    if (engine::Camera* camera = engine::Camera::main()) {
      // Viewport (0.5, 0.5) gives the middle of the view for x and (0.5, 1) its top edge for y; z
      // is put at 0. Without a camera the particles stay where they are.
      const float near = camera->nearClipPlane();
      const float x = camera->ViewportToWorldPoint(engine::Vector3(0.5f, 0.5f, near)).x;
      const float y = camera->ViewportToWorldPoint(engine::Vector3(0.5f, 1.0f, near)).y;
      particles->transform().SetPosition(engine::Vector3(x, y, 0.0f));
    }
    if (auto* system = particles->GetComponent<engine::ParticleSystem>()) system->Play();
  }
  const int k = DrawPraise();
  if (k >= 0) {
    StartCoroutine(PlaySoundMerrik({RandomAfarin[static_cast<std::size_t>(k)]}, 0.0f, "Dialoge", 1.0f, 0.0f));
  }
  Invoke("GameOver", 5.5f);
  // Goes out as "SFX" while the praise goes out as "Dialoge", so each stops only the source of its
  // own type.
  StartCoroutine(PlaySoundMerrik({DoneTask}, 0.0f, "SFX", 1.0f, 0.0f));
}

// Fills the result completely before EndLevel receives it. Without a partialLevel, which StartGame
// looks up, the result is only stored and logged.
void Dividur_WordinSentense_Onhandler::GameOver() {
  levelResult = std::make_shared<LevelResult>();
  levelResult->mistakeCount = Mistakes;
  levelResult->isComplete = true;
  // Written into the shared LevelAsset itself, so whoever else holds that asset sees the new band
  // too.
  if (levelAsset) levelAsset->hardshiplevel = Hardshiplevel::B;
  levelResult->levelAsset = levelAsset;
  engine::Debug::Log("word-in-story: the part ends with " + std::to_string(Mistakes) + " mistakes");
  if (Game::Asset::IPartialLevel* part = partialLevel.Get()) part->EndLevel(levelResult);
}

// Plays clips one after another. The arguments are taken by value because the routine outlives the
// call that started it. With a 0.1 s first delay and clips of 1.2, 0.5 and 2 s, they start at 0.1,
// 1.3 and 1.8 s.
engine::Routine Dividur_WordinSentense_Onhandler::PlaySoundMerrik(std::vector<engine::AudioClipRef> clips,
                                                                  float FirstDelayTime, std::string Type,
                                                                  float volume, float DelayBetwin) {
  co_await engine::WaitForSeconds(FirstDelayTime);
  // A single clip is started and the routine ends at once; nobody is told when the clip finishes.
  if (clips.size() < 2) {
    if (!clips.empty()) PlayClip(clips.front(), Type, volume);
    co_return;
  }
  for (const engine::AudioClipRef& clip : clips) {
    PlayClip(clip, Type, volume);
    // The wait comes from the clip's own length, not from the audio source, so the pace is the
    // same when there is no audio manager.
    co_await engine::WaitForSeconds((clip ? clip->length : 0.0f) + DelayBetwin);
  }
}

void Dividur_WordinSentense_Onhandler::PlayClip(const engine::AudioClipRef& clip, const std::string& type,
                                                float volume) {
  Game::Asset::AudioManager* manager = Game::Asset::AudioManager::Instance();
  if (manager == nullptr) return;
  // Stops what the source is playing before the new clip starts. The volume is a factor on the
  // present level, so repeated calls multiply; the calls in this class pass 1 and leave it
  // unchanged.
  auto quieten = [volume](engine::AudioSource* source) {
    if (source == nullptr) return;
    source->SetVolume(source->volume() * volume);
    source->Stop();
  };
  // The type strings are matched exactly, in this spelling; another string plays nothing and gives
  // no warning.
  if (type == "Dialoge") {
    quieten(manager->DialogueSource());
    manager->PlayDialogue(clip, false, false);
  } else if (type == "SFX") {
    quieten(manager->SFXAudioSource());
    manager->PlaySFXClip(clip, true);
  } else if (type == "Music") {
    quieten(manager->MusicAudioSource());
    manager->PlayBackgroundMusic(clip);
  }
}

// Logs the first message for each bit and drops later ones. A scene without a clip reference and a
// failed load share kNoClip, so only the first of the two is reported.
void Dividur_WordinSentense_Onhandler::WarnOnce(unsigned problem, const std::string& message) {
  if ((warned_ & problem) != 0) return;
  warned_ |= problem;
  engine::Debug::LogWarning(gameObject().Path() + ": " + message);
}
