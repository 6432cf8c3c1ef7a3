/*
 * Carries one letter balloon from the first tap until its letter sits in a word on the board.
 * Mouse callbacks choose the balloon and fire at it, Update moves first the balloon and then its
 * letter, and the arrow's contact links the two by putting the word on the board and bursting the
 * balloon. The bool flags record the stage reached, and balloons under BloobsParent read one
 * another's flags to tell whether something is in play or the part is over. Landing schedules the
 * reset, which either ends the part or clears the board for the next balloon.
 */
#include "games/letters/balloon/word_bloob_balloon.h"

#include "engine/camera.h"
#include "engine/math/quaternion.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "gamekit/audio_manager.h"
#include "games/letters/balloon/word_bloob_game.h"
#include "games/letters/build_letter/build_letter_rules.h"

#include <cmath>
#include <cstddef>

namespace {

// 180 divided by pi: atan2 answers in radians, while the aim is built in degrees.
constexpr float kDegrees = 57.29578f;
constexpr float kAimOffset = 5.0f;
constexpr float kWordScale = 20.0f;

// Fetched on each use and tested by the callers, so without an audio manager the balloon simply
// stays silent.
Game::Asset::AudioManager* Audio() { return Game::Asset::AudioManager::Instance(); }

void Effect(const engine::AudioClipRef& clip) {
  if (auto* audio = Audio()) audio->PlaySFXClip(clip, true);
}

void PlayParticles(engine::GameObject& object) {
  // Activation comes first so that the particle system is live when Play reaches it.
  object.SetActive(true);
  if (auto* particles = object.GetComponent<engine::ParticleSystem>()) particles->Play();
}

// A missing animator counts as not being in the state, so without a table animator OnMouseUp sees
// a board that is not idle.
bool InState(const engine::Ref<engine::Animator>& animator, std::string_view state) {
  const engine::Animator* a = animator.Get();
  return a != nullptr && a->GetCurrentAnimatorStateInfo(0).IsName(state);
}

engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

// Depth is left out, so a letter and a word on different z planes can still meet: (0, 0, 0) and
// (3, 4, 9) are 5 apart.
float Distance2D(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void Memorize_WordBloob_Bloob::Describe(engine::TypeBuilder<Memorize_WordBloob_Bloob>& t) {
  using B = Memorize_WordBloob_Bloob;
  t.Field("memorize_WordBloob_OnHandler", &B::memorize_WordBloob_OnHandler);
  t.Field("BloobTarget", &B::BloobTarget);
  t.Field("WordFari", &B::WordFari);
  t.Field("ArrowScript", &B::ArrowScript);
  t.Field("Janivar", &B::Janivar);
  t.Field("Sine_Janivar", &B::Sine_Janivar);
  t.Field("TableAnimator", &B::TableAnimator);
  t.Field("ObjectAnimator", &B::ObjectAnimator);
  t.Field("BloobsParent", &B::BloobsParent);
  t.Field("BloobDestroyColor", &B::BloobDestroyColor);
  t.Field("ParticleStartProof", &B::ParticleStartProof);
  t.Field("ParticleStartOutline", &B::ParticleStartOutline);
  t.Field("WordFariName", &B::WordFariName);
  t.Field("BloobSelectAudio", &B::BloobSelectAudio);
  t.Field("BloobDestroyAudio", &B::BloobDestroyAudio);
  t.Field("isWrong", &B::isWrong);
  t.Field("isFirstClicked", &B::isFirstClicked);
  t.Field("IsDestroyed", &B::IsDestroyed);
  t.Field("IsWordChildParentChanged", &B::IsWordChildParentChanged);
  t.Field("IsCompleted", &B::IsCompleted);
  t.Field("SpriteAlakolang", &B::SpriteAlakolang);
  t.Field("AudioAlakolang", &B::AudioAlakolang);
  t.Field("ChildWord", &B::ChildWord);
  t.Field("CharAsliPosition", &B::CharAsliPosition);
  t.Field("CharAsliScale", &B::CharAsliScale);
  t.Field("Speed", &B::Speed);
  t.Field("ScaleAfterClick", &B::ScaleAfterClick);
  t.Field("ChildWordLastpos", &B::ChildWordLastpos);
  // These three names are the strings passed to Invoke in Burst, Land and EndCheck, so a rename
  // has to touch both places.
  t.Method("PlayKalameAudio", &B::PlayKalameAudio);
  t.Method("ResetTable", &B::ResetTable);
  t.Method("EndGameCall", &B::EndGameCall);
}

void Memorize_WordBloob_Bloob::Start() {
  // The first child is taken as the letter holder, so child order matters; PutLetter in the game
  // hangs the letter under that same child.
  if (transform().childCount() > 0) ChildWord = engine::Ref<engine::GameObject>(&transform().GetChild(0)->gameObject());
  // The game's tuning replaces the balloon's own values; without a game the balloon keeps the ones
  // it has.
  if (const Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get()) {
    Speed = game->Speed;
    ScaleAfterClick = game->ScaleAfterClick;
  }
}

// Signed height left to climb: a balloon at y 1 with its target at y 4 gives 3. A missing target
// gives 0, which reads as nothing left to climb.
float Memorize_WordBloob_Bloob::GapToTarget() const {
  return BloobTarget ? BloobTarget->position().y - transform().position().y : 0.0f;
}

std::vector<Memorize_WordBloob_Bloob*> Memorize_WordBloob_Bloob::Balloons() const {
  return BloobsParent ? BloobsParent->GetComponentsInChildren<Memorize_WordBloob_Bloob>(true)
                      : std::vector<Memorize_WordBloob_Bloob*>{};
}

// One balloon's own flags cannot answer this, so the flags of all balloons are gathered, together
// with whether a word still hangs on the board.
bool Memorize_WordBloob_Bloob::InPlay() const {
  std::vector<balloon::BalloonFlags> all;
  for (const Memorize_WordBloob_Bloob* b : Balloons()) all.push_back(b->flags());
  return balloon::InPlay(all, WordFari && WordFari->childCount() > 0);
}

void Memorize_WordBloob_Bloob::OnMouseDown() {
  Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get();
  if (game != nullptr) {
    if (Memorize_HandHelper_OnHandler* hand = game->Hand_Helper.Get()) {
      hand->RestartHandTouch(static_cast<int>(balloon::kHandWait));
    }
  }
  // Each way out of OnMouseUp has to undo this growth, by dividing by the same factor or by
  // setting a fixed scale; otherwise repeated taps would compound it, 1.1 and then 1.21.
  transform().SetLocalScale(transform().localScale() * balloon::kPressScale);
  Effect(BloobSelectAudio);
  engine::Animator* animal = AnimatorOf(Janivar);
  // True only when the animator exists. The SetTrigger call below has no null check of its own and
  // relies on PressShoots refusing an animal that is not idle.
  const bool animalIdle = animal != nullptr && animal->GetCurrentAnimatorStateInfo(0).IsName("Idle");
  if (!balloon::PressShoots(flags(), GapToTarget(), animalIdle) || !Sine_Janivar) return;
  const engine::Vector3 d = transform().position() - Sine_Janivar->position();
  // The angle runs from the pivot to the balloon, less the fixed offset: a balloon 3 right and 3
  // up lies at 45 degrees, so the pivot turns to 40.
  Sine_Janivar->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * kDegrees - kAimOffset));
  animal->SetTrigger("Attack");
}

void Memorize_WordBloob_Bloob::OnMouseUp() {
  Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get();
  // Tested before any choosing, so the other-letter balloon can never become the chosen one; it
  // speaks and returns to its size before the press.
  if (isWrong) {
    if (game != nullptr) balloon::Speak(game->WrongAudioCLip, true);
    transform().SetLocalScale(transform().localScale() / balloon::kPressScale);
    return;
  }
  // False without a game, and ReleaseChooses needs it to be true; that is why the branch below
  // uses game without testing it again.
  const bool loaded = game != nullptr && game->loaded();
  if (balloon::ReleaseChooses(flags(), InPlay(), InState(TableAnimator, "Table_idle"), loaded)) {
    // A fixed scale replaces the division here: it drops the press growth and gives Update a known
    // start for growing to ScaleAfterClick.
    transform().SetLocalScale({1.0f, 1.0f, 0.0f});
    isFirstClicked = true;
    balloon::Speak(game->BadkonakBetrkonim, true);
    if (Memorize_HandHelper_OnHandler* hand = game->Hand_Helper.Get()) {
      // From now on the only useful tap is on this balloon, so it becomes the hand's single target
      // in place of all the waiting ones.
      hand->tapTruePositions.clear();
      hand->tapTruePositions.push_back({engine::Ref<engine::Transform>(&transform()), false});
      hand->scriptType = hints::ScriptType::Tap;
      hand->RestartHandTouch(static_cast<int>(balloon::kHandWait));
    }
    return;
  }
  transform().SetLocalScale(transform().localScale() / balloon::kPressScale);
}

void Memorize_WordBloob_Bloob::Update() {
  // Serves as a fraction for the lerps and as a distance for the scale moves. At Speed 5 and a
  // 0.02 s frame it is 0.1: a tenth of the remaining way, and 0.1 units of scale.
  const float step = engine::Time::deltaTime() * Speed;
  // The lerp covers a share of what is left, so the gap shrinks without reaching zero; the
  // threshold is what ends the climb and lets the balloon rest at its spot.
  if (isFirstClicked && !IsDestroyed && GapToTarget() > balloon::kFiringGap) {
    transform().SetPosition(engine::Vector3::LerpUnclamped(transform().position(), BloobTarget->position(), step));
    transform().SetLocalScale(
        engine::Vector3::MoveTowards(transform().localScale(), {ScaleAfterClick, ScaleAfterClick, 0.0f}, step));
    return;
  }
  // Past this line the balloon has burst and its letter is in flight. Land sets
  // IsWordChildParentChanged, so the landing happens once per shot.
  if (!IsDestroyed || IsWordChildParentChanged || !WordFari || WordFari->childCount() == 0 || !ChildWord) return;
  engine::Transform& holder = ChildWord->transform();
  const engine::Transform* word = WordFari->GetChild(0);
  // This measures to the word's origin, while the letter heads for its own slot inside the word. A
  // slot far from the origin may never come this close, so the check for a stalled letter below is
  // the second way to land.
  if (Distance2D(holder.position(), word->position()) < balloon::kLandingDistance) {
    Land();
  } else if (!(holder.localPosition() == ChildWordLastpos)) {
    // Stored before the move, so the next frame compares against where this one began; if they are
    // equal, the lerp no longer moves the letter and it has arrived.
    ChildWordLastpos = holder.localPosition();
    holder.SetLocalPosition(engine::Vector3::LerpUnclamped(holder.localPosition(), CharAsliPosition, step));
    holder.SetLocalScale(engine::Vector3::MoveTowards(holder.localScale(), CharAsliScale, step));
  } else {
    Land();
  }
}

// Ends the flight from wherever the letter is: it snaps to the exact slot, then gives way to the
// word's own letter, which was hidden there.
void Memorize_WordBloob_Bloob::Land() {
  engine::Transform& holder = ChildWord->transform();
  holder.SetLocalScale(CharAsliScale);
  holder.SetLocalPosition(CharAsliPosition);
  if (engine::GameObject* outline = ParticleStartOutline.Get()) {
    // Read after the snap above, so the effect appears at the slot and not at the last flight
    // position.
    outline->transform().SetPosition(holder.position());
    PlayParticles(*outline);
  }
  if (const Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get()) Effect(game->StarCatchAudioClip);
  ChildWord->SetActive(false);
  if (engine::GameObject* word = WordFariName.Get()) {
    if (word->transform().childCount() > 0) word->transform().GetChild(0)->gameObject().SetActive(true);
  }
  Invoke("ResetTable", balloon::kResetTableDelay);
  IsWordChildParentChanged = true;
  // Nothing in this class clears this flag again, unlike the other progress flags; it keeps a
  // spent balloon out of the later hand targets.
  IsCompleted = true;
}

void Memorize_WordBloob_Bloob::OnTriggerEnter2D(engine::Collider2D* other) {
  const Memorize_WordBloob_Arrow* arrow = ArrowScript.Get();
  // Contacts are matched by game object, so other colliders passing through the balloon do
  // nothing.
  if (other == nullptr || arrow == nullptr || &other->gameObject() != &arrow->gameObject()) return;
  // The helpers called below use WordFari, WordFariName and ChildWord without checks, so they must
  // all be present before anything changes.
  if (!balloon::ShotCounts(flags()) || !WordFari || !WordFariName || !ChildWord) return;
  const engine::Vector3 at = transform().position();
  if (engine::GameObject* proof = ParticleStartProof.Get()) {
    proof->transform().SetPosition({at.x, at.y, proof->transform().position().z});
    const engine::Vector3 local = proof->transform().localPosition();
    // The effect takes the balloon's x and y, then its local z is flattened so that it lies in its
    // parent's plane.
    proof->transform().SetLocalPosition({local.x, local.y, 0.0f});
    PlayParticles(*proof);
  }
  ArrowScript->transform().SetLocalPosition(ArrowScript->FirstPos);
  // With the arrow back at its first position and the attack off, the next shot starts from the
  // same state as this one.
  ArrowScript->StartAttack = false;
  if (engine::Animator* animal = AnimatorOf(Janivar)) animal->SetTrigger("Jump");
  // This must run before Burst: it takes the letter out of the balloon, and Burst then switches on
  // whichever child has become the first.
  WordToBoard();
  Burst();
  if (ObjectAnimator && ObjectAnimator->childCount() > 0) {
    if (auto* image = ObjectAnimator->GetChild(0)->gameObject().GetComponent<engine::Image>()) {
      image->SetSprite(SpriteAlakolang);
      image->SetEnabled(true);
    }
    if (auto* frame = ObjectAnimator->gameObject().GetComponent<engine::Animator>()) frame->SetTrigger("Start");
  }
}

void Memorize_WordBloob_Bloob::WordToBoard() {
  engine::GameObject& word = *WordFariName;
  word.SetActive(true);
  if (word.transform().childCount() > 0) {
    const engine::Transform* own = word.transform().GetChild(0);
    // The slot is kept in the word's local space. The flying letter is parented to the same word
    // below, so these values stay right however the word is moved or scaled.
    CharAsliPosition = own->localPosition();
    CharAsliScale = own->localScale();
  }
  word.transform().SetParent(WordFari.Get(), true);
  word.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  WordFari->gameObject().SetActive(true);
  // Set after the reparenting, because keeping the world transform there rewrites the local
  // position and scale.
  word.transform().SetLocalScale({kWordScale, kWordScale, 0.0f});
  if (word.transform().childCount() > 0) word.transform().GetChild(0)->gameObject().SetActive(false);
  ChildWord->transform().SetParent(&word.transform(), true);
  // The flight starts at the balloon's centre, whatever offset the letter had inside the balloon.
  ChildWord->transform().SetPosition(transform().position());
}

void Memorize_WordBloob_Bloob::Burst() {
  Effect(BloobDestroyAudio);
  // The word is spoken a second after the burst sound ends: a 0.8 s clip gives 1.8 s, and a
  // missing clip gives 1 s.
  Invoke("PlayKalameAudio", (BloobDestroyAudio ? BloobDestroyAudio->length : 0.0f) + 1.0f);
  // Set before the target list is rebuilt, so this balloon is left out of it, and it opens the
  // flight branch in Update.
  IsDestroyed = true;
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  if (auto* box = GetComponent<engine::BoxCollider2D>()) engine::Object::Destroy(box);
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    sprite->SetColor(BloobDestroyColor);
    engine::Object::Destroy(sprite);
  }
  isFirstClicked = false;
  const Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get();
  Memorize_HandHelper_OnHandler* hand = game != nullptr ? game->Hand_Helper.Get() : nullptr;
  if (hand == nullptr) return;
  hand->tapTruePositions.clear();
  for (Memorize_WordBloob_Bloob* b : Balloons()) {
    // Only untouched letter balloons remain as targets. Earlier spent ones have IsDestroyed
    // cleared again by ResetTable, so IsCompleted is what excludes them.
    if (b->IsDestroyed || b->isFirstClicked || b->isWrong || b->IsCompleted) continue;
    hand->tapTruePositions.push_back({engine::Ref<engine::Transform>(&b->transform()), false});
  }
  hand->scriptType = hints::ScriptType::Tap;
  hand->RestartHandTouch(static_cast<int>(balloon::kHandWait));
  // The hand stays off while the letter flies and the word is shown; BoardWait turns it on again.
  hand->DisableHandHelper();
}

void Memorize_WordBloob_Bloob::PlayKalameAudio() {
  if (auto* audio = Audio()) audio->PlayDialogue(AudioAlakolang, false, false);
}

void Memorize_WordBloob_Bloob::ResetTable() {
  bool over = false;
  EndCheck(over);
  // When the part is over the last word stays on the board, and the hand is not enabled again.
  if (over) return;
  const Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get();
  if (WordFari && WordFari->childCount() > 0) {
    if (engine::Animator* table = TableAnimator.Get()) table->SetTrigger("StartTable");
    if (game != nullptr && game->Hand_Helper) game->Hand_Helper->DisableHandHelper();
    StartCoroutine(BoardWait());
    engine::Transform* word = WordFari->GetChild(0);
    word->gameObject().SetActive(false);
    // Hiding the word is not enough: moving it out of WordFari lowers the child count, which
    // InPlay reads as a word on the board.
    word->SetParent(WordFari->parent(), true);
    WordFari->gameObject().SetActive(false);
  }
  IsDestroyed = false;
  if (Sine_Janivar) Sine_Janivar->SetLocalRotation(engine::Quaternion::identity);
  if (ObjectAnimator) {
    if (auto* frame = ObjectAnimator->gameObject().GetComponent<engine::Animator>()) frame->SetTrigger("Delete");
  }
}

engine::Routine Memorize_WordBloob_Bloob::BoardWait() {
  const engine::Animator* table = TableAnimator.Get();
  // Half the length of the table's current state, so 1 s for a 2 s state; without an animator
  // there is no delay.
  co_await engine::WaitForSeconds(table != nullptr ? table->GetCurrentAnimatorStateInfo(0).length / 2.0f : 0.0f);
  for (Memorize_WordBloob_Bloob* b : Balloons()) {
    // Picks out the balloons that have landed, so one that has not landed keeps its flags.
    if (!b->IsWordChildParentChanged) continue;
    b->IsWordChildParentChanged = false;
    // Cleared along with the landing flag: a balloon still marked destroyed but not landed would
    // enter the flight branch once another word is on the board.
    b->IsDestroyed = false;
    b->isFirstClicked = false;
  }
  const Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get();
  if (game != nullptr && game->Hand_Helper) {
    game->Hand_Helper->EnableHandHelper();
    game->Hand_Helper->RestartHandTouch(static_cast<int>(balloon::kHandWait));
  }
}

// Reports through over, and when true also starts the finale, so it should run once per landing;
// ResetTable is its only caller.
void Memorize_WordBloob_Bloob::EndCheck(bool& over) {
  std::vector<balloon::BalloonFlags> all;
  for (const Memorize_WordBloob_Bloob* b : Balloons()) all.push_back(b->flags());
  over = balloon::PartOver(all);
  if (!over) return;
  const Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get();
  if (engine::GameObject* rainbow = game != nullptr ? game->Rainbow.Get() : nullptr) {
    rainbow->SetActive(true);
    if (const engine::Camera* camera = engine::Camera::main()) {
      const float near = camera->nearClipPlane();
      // Centre of the view across, top edge up, on the z 0 plane: an upright orthographic camera
      // at the origin with half-height 5 puts the rainbow at (0, 5, 0).
      rainbow->transform().SetPosition({camera->ViewportToWorldPoint({0.5f, 0.5f, near}).x,
                                        camera->ViewportToWorldPoint({0.5f, 1.0f, near}).y, 0.0f});
    }
    PlayParticles(*rainbow);
  }
  if (game != nullptr) balloon::Speak(game->Affarin, false);
  if (engine::Animator* animal = AnimatorOf(Janivar)) animal->SetTrigger("Dance1");
  Invoke("EndGameCall", balloon::kEndDelay);
}

void Memorize_WordBloob_Bloob::EndGameCall() {
  if (Memorize_WordBloob_OnHandler* game = memorize_WordBloob_OnHandler.Get()) game->EndCallGame();
}
