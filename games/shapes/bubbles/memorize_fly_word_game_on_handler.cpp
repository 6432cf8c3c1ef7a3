/*
 * Runs a round of popping bubbles, from choosing the shape to reporting the result. InitLevel
 * picks the shape and must come before StartGame, which checks the scene, measures the liquid and
 * starts the NewBloobs routine. A bubble's parent is its state: Spawn moves it from
 * StartBloobTransform (idle) to AreaBloobTransform (in flight), and the bubble moves itself back.
 * Right pops enter through TrueClickChecked, which starts a LiquidPush and lets CheckGameCompleted
 * decide whether the closing sounds and then GameOver follow. Mistakes is raised by the bubbles
 * and read only in GameOver.
 */
#include "games/shapes/bubbles/memorize_fly_word_game_on_handler.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "games/shapes/common/effects.h"
#include "engine/ui/rect_transform.h"
#include "games/shapes/bubbles/bubble_rules.h"
#include "levels/list/level_number.h"

// StartRectBounds is left out of this list because StartGame works it out anew from the start
// transform.
void Memorize_FlyWordGame_OnHandler::Describe(engine::TypeBuilder<Memorize_FlyWordGame_OnHandler>& t) {
  using Self = Memorize_FlyWordGame_OnHandler;
  t.Field("ListBloobs", &Self::ListBloobs);
  t.Field("Velocity", &Self::Velocity);
  t.Field("StartBloobTransformList", &Self::StartBloobTransformList);
  t.Field("MaxBloobInArea", &Self::MaxBloobInArea);
  t.Field("AreaBloobTransform", &Self::AreaBloobTransform);
  t.Field("Bubble_Destroy_AudioClip", &Self::Bubble_Destroy_AudioClip);
  t.Field("StarPoof_AudioClip", &Self::StarPoof_AudioClip);
  t.Field("Task_Done_AudioClip", &Self::Task_Done_AudioClip);
  t.Field("AfarinSounds", &Self::AfarinSounds);
  t.Field("Mostatil_FirstAudio", &Self::Mostatil_FirstAudio);
  t.Field("Moraba_FirstAudio", &Self::Moraba_FirstAudio);
  t.Field("Mosalas_FirstAudio", &Self::Mosalas_FirstAudio);
  t.Field("Dayere_FirstAudio", &Self::Dayere_FirstAudio);
  t.Field("Nimdayere_FirstAudio", &Self::Nimdayere_FirstAudio);
  t.Field("SixZeli_FirstAudio", &Self::SixZeli_FirstAudio);
  t.Field("FiveZeli_FirstAudio", &Self::FiveZeli_FirstAudio);
  t.Field("Lozi_FirstAudio", &Self::Lozi_FirstAudio);
  t.Field("Star_FirstAudio", &Self::Star_FirstAudio);
  t.Field("Ghalb_FirstAudio", &Self::Ghalb_FirstAudio);
  t.Field("Ballons", &Self::Ballons);
  t.Field("StartBloobTransform", &Self::StartBloobTransform);
  t.Field("BloobIndex", &Self::BloobIndex);
  t.Field("displayCamera", &Self::displayCamera);
  t.Field("Mistakes", &Self::Mistakes);
  t.Field("ObjectAsli", &Self::ObjectAsli);
  t.Field("CorrectCount", &Self::CorrectCount);
  t.Field("CorrectClicks", &Self::CorrectClicks);
  t.Field("StarPoof", &Self::StarPoof);
  t.Field("Rain", &Self::Rain);
  t.Field("CanClickNewBloobs", &Self::CanClickNewBloobs);
  t.Field("levelResult", &Self::levelResult);
  t.Field("levelAsset", &Self::levelAsset);
  t.Field("First_Y_LocalScale_Baloon", &Self::First_Y_LocalScale_Baloon);
  t.Field("Steps", &Self::Steps);
  t.Field("partialLevel", &Self::partialLevel);
  t.Method("StartGame", &Self::StartGame);
  t.Method("TrueClickChecked", &Self::TrueClickChecked);
  t.Method("CheckGameCompleted", &Self::CheckGameCompleted);
  t.Method("GameOver", &Self::GameOver);
}

void Memorize_FlyWordGame_OnHandler::InitLevel(LevelAssetPtr data) {
  levelAsset = std::move(data);
  if (levelAsset == nullptr) return;
  // A name without a number, or a number without a target shape, leaves BloobIndex at the value it
  // already had.
  if (auto number = ParseLevelNumber(levelAsset->levelName)) {
    if (auto target = shape_bubbles::TargetForLevel(*number)) BloobIndex = *target;
  }
}

const std::vector<engine::AudioClipRef>* Memorize_FlyWordGame_OnHandler::IntroClips(int shape) const {
  using Clips = std::vector<engine::AudioClipRef> Memorize_FlyWordGame_OnHandler::*;
  // The position in this table is the shape index, so the order must match the BloobIndex values
  // used in ListBloobs and Ballons. Shape 0 gives SixZeli_FirstAudio, shape 7 gives
  // Mostatil_FirstAudio and shape 9 gives Star_FirstAudio.
  static constexpr std::array<Clips, shape_bubbles::kShapeCount> kIntro{
      &Memorize_FlyWordGame_OnHandler::SixZeli_FirstAudio,  &Memorize_FlyWordGame_OnHandler::Dayere_FirstAudio,
      &Memorize_FlyWordGame_OnHandler::FiveZeli_FirstAudio, &Memorize_FlyWordGame_OnHandler::Ghalb_FirstAudio,
      &Memorize_FlyWordGame_OnHandler::Lozi_FirstAudio,     &Memorize_FlyWordGame_OnHandler::Moraba_FirstAudio,
      &Memorize_FlyWordGame_OnHandler::Mosalas_FirstAudio,  &Memorize_FlyWordGame_OnHandler::Mostatil_FirstAudio,
      &Memorize_FlyWordGame_OnHandler::Nimdayere_FirstAudio, &Memorize_FlyWordGame_OnHandler::Star_FirstAudio};
  if (shape < 0 || shape >= shape_bubbles::kShapeCount) return nullptr;
  return &(this->*kIntro[static_cast<std::size_t>(shape)]);
}

void Memorize_FlyWordGame_OnHandler::StartGame() {
  partialLevel = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  if (displayCamera.Get() == nullptr) displayCamera = engine::Ref<engine::Camera>(engine::Camera::main());
  // An index below 0 or past the end of Ballons gives no balloon, which the check below turns into
  // a warning.
  engine::GameObject* balloon =
      BloobIndex >= 0 && BloobIndex < static_cast<int>(Ballons.size()) ? Ballons[static_cast<std::size_t>(BloobIndex)].Get()
                                                                      : nullptr;
  auto* liquidOwner = balloon != nullptr ? balloon->GetComponentInChildren<Memorize_FlyWordGame_Baloon>(true) : nullptr;
  // All of this is tested before the balloon is shown or a routine starts. The later code relies
  // on it: Steps needs the liquid's owner, and Spawn and TargetInFlight dereference the two areas
  // without a test of their own.
  if (liquidOwner == nullptr || liquidOwner->LiqiudTransform.Get() == nullptr || StartBloobTransform.Get() == nullptr ||
      AreaBloobTransform.Get() == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": Memorize_FlyWordGame_OnHandler cannot start: shape " +
                              std::to_string(BloobIndex) +
                              " has no balloon with its liquid, or the start area or flight area is missing");
    return;
  }
  balloon->SetActive(true);
  // Read once, before any push, as the base from which every later liquid target is counted.
  First_Y_LocalScale_Baloon = liquidOwner->LiqiudTransform->localScale().y;
  // The scale gained per right pop. With the default limits 0.1 and 0.85 and a CorrectCount of 5
  // it is 0.75 / 5 = 0.15. CorrectCount must not be 0.
  Steps = (liquidOwner->MinMaxLiquid.y - liquidOwner->MinMaxLiquid.x) / CorrectCount;
  engine::Transform& start = *StartBloobTransform.Get();
  StartBloobTransformList.clear();
  for (int i = 0; i < start.childCount(); ++i) StartBloobTransformList.emplace_back(start.GetChild(i));
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&start)) {
    const engine::Rect r = rect->rect();
    // Bounds takes a centre and a size, while the rectangle gives a corner and a size. With x = -3
    // and width 10 the centre is 2, so the bounds run from -3 to 7. The values are local to the
    // start transform.
    StartRectBounds = engine::Bounds({r.x + r.width / 2, r.y + r.height / 2, 0}, {r.width, r.height, 0});
  } else {
    // A plain transform has no rectangle, so bubbles are released from its local origin.
    StartRectBounds = engine::Bounds({0, 0, 0}, {0, 0, 0});
  }
  if (const auto* intro = IntroClips(BloobIndex); intro != nullptr && !intro->empty()) {
    const int r = shape_bubbles::AllButLast(static_cast<int>(intro->size()),
                                            [](int a, int b) { return engine::Random::Range(a, b); });
    StartCoroutine(PlaySoundMerrik({(*intro)[static_cast<std::size_t>(r)]}, 0, "Dialoge", {}, 0, 100));
  }
  started_ = true;
  StartCoroutine(NewBloobs());
}

bool Memorize_FlyWordGame_OnHandler::TargetInFlight() const {
  const engine::Transform& area = *AreaBloobTransform.Get();
  for (int i = 0; i < area.childCount(); ++i) {
    // Popped bubbles count too: they keep their BloobIndex and stay under the area until they
    // leave the view, so the next bubble of the level's shape waits for that.
    const auto* bubble = area.GetChild(i)->gameObject().GetComponent<Memorize_FlyWordGame_Object>();
    if (bubble != nullptr && bubble->BloobIndex == BloobIndex) return true;
  }
  return false;
}

engine::Routine Memorize_FlyWordGame_OnHandler::NewBloobs() {
  while (true) {
    // Both areas are looked up again on each pass, since either may have gone during the wait;
    // Spawn needs them to be there.
    engine::Transform* area = AreaBloobTransform.Get();
    if (area == nullptr || StartBloobTransform.Get() == nullptr) co_return;
    // With a limit of 7 and no bubble leaving, releases fall at 0, 1.2, 2.4 and so on up to 7.2
    // seconds, and the look at 8.4 finds the area full. A Spawn that releases nothing still costs
    // the 1.2 second gap.
    if (area->childCount() < MaxBloobInArea) {
      Spawn();
      co_await engine::WaitForSeconds(kSpawnGap);
      continue;
    }
    co_await engine::WaitForSeconds(kFullCheck);
    if (!CanClickNewBloobs) co_return;
  }
}

void Memorize_FlyWordGame_OnHandler::Spawn() {
  engine::Transform& pool = *StartBloobTransform.Get();
  if (pool.childCount() == 0) return;  // every bubble is in flight: the next check tries again
  spawnShapes_.clear();
  // Entry i of spawnShapes_ is the shape of ListBloobs[i], so the candidates found from it are
  // positions in ListBloobs, not shape numbers.
  for (const ListBloob& entry : ListBloobs) spawnShapes_.push_back(entry.BloobIndex);
  std::vector<int>& candidates = spawnCandidates_;
  shape_bubbles::SpawnCandidates(spawnShapes_, BloobIndex, TargetInFlight(), candidates);
  if (candidates.empty()) return;
  // The upper end of the integer Range is exclusive, so the draw stays within candidates; the list
  // must not be empty here.
  const ListBloob& pick = ListBloobs[static_cast<std::size_t>(
      candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))])];
  engine::GameObject& object = pool.GetChild(0)->gameObject();
  auto* bubble = object.GetComponent<Memorize_FlyWordGame_Object>();
  if (bubble == nullptr) {
    // Left where it is, it would be child 0 again at each later spawn and hold back the bubbles
    // behind it.
    object.transform().SetParent(nullptr, true);  // not a bubble: out of the pool for good
    engine::Debug::LogWarning(object.Path() + ": an idle bubble without Memorize_FlyWordGame_Object");
    return;
  }
  object.SetActive(true);
  bubble->IsStartGoing = true;
  bubble->velocity = engine::Random::Range(Velocity.x, Velocity.y);
  // The point is local to the start transform, so it must be set while the bubble is still its
  // child; the move to the flight area comes last.
  const engine::Vector3 at = RandomPointInBounds(StartRectBounds);
  object.transform().SetLocalPosition({at.x, at.y, 0});
  auto* renderer = object.GetComponent<engine::SpriteRenderer>();
  if (renderer != nullptr) renderer->SetSprite(pick.BloobSprite);
  bubble->DestroySpriteColor = pick.BloobDestroyColor;
  bubble->BloobIndex = pick.BloobIndex;
  // Added after the sprite has been set, and only if there is none, so that a bubble never carries
  // two.
  if (object.GetComponent<engine::PolygonCollider2D>() == nullptr) object.AddComponent<engine::PolygonCollider2D>();
  if (renderer != nullptr) {
    // Undoes the transparency left by an earlier pop.
    engine::Color colour = renderer->color();
    colour.a = 1.0f;
    renderer->SetColor(colour);
  }
  // From here on the bubble counts towards MaxBloobInArea and is seen by TargetInFlight. The true
  // argument keeps it where it was placed.
  object.transform().SetParent(AreaBloobTransform.Get(), true);
}

engine::Vector3 Memorize_FlyWordGame_OnHandler::RandomPointInBounds(const engine::Bounds& bounds) {
  const engine::Vector3 min = bounds.min();
  const engine::Vector3 max = bounds.max();
  return {engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y), 0.0f};
}

void Memorize_FlyWordGame_OnHandler::TrueClickChecked() {
  // Raised first, because both the liquid target and the completion test below use the new count.
  CorrectClicks += 1.0f;
  for (const engine::Ref<engine::GameObject>& balloon : Ballons) {
    engine::GameObject* b = balloon.Get();
    if (b == nullptr || !b->activeSelf()) continue;
    auto* owner = b->GetComponentInChildren<Memorize_FlyWordGame_Baloon>(true);
    if (owner == nullptr) continue;
    if (owner->LiqiudTransform.Get() != nullptr) {
      // The target is counted from the starting height, not the current one, so a quick second pop
      // loses nothing while the first push is still running. From a start of 0.1 with steps of
      // 0.15, the second pop aims at 0.1 + 2 * 0.15 = 0.4.
      StartCoroutine(LiquidPush(owner->LiqiudTransform, First_Y_LocalScale_Baloon + CorrectClicks * Steps));
    }
    if (engine::Transform* khers = owner->KhersPos.Get()) {
      if (auto* animator = khers->gameObject().GetComponentInChildren<engine::Animator>()) animator->SetTrigger("win");
    }
  }
  CheckGameCompleted();
}

engine::Routine Memorize_FlyWordGame_OnHandler::LiquidPush(engine::Ref<engine::Transform> Liquid, float yTarget) {
  while (engine::Transform* liquid = Liquid.Get()) {
    const engine::Vector3 scale = liquid->localScale();
    // Pushes can overlap on one liquid. An earlier one ends here as soon as a later one has lifted
    // the scale past its lower target.
    if (scale.y >= yTarget) co_return;
    // The liquid covers this share of the remaining gap each frame, so it slows as it nears the
    // target: a gap of 0.15 at 0.02 seconds per frame gives a rise of 0.003. The cap at 1 keeps a
    // long frame from overshooting.
    const float t = std::min(1.0f, engine::Time::deltaTime());
    liquid->SetLocalScale({scale.x, scale.y + (yTarget - scale.y) * t, scale.z});
    co_await engine::NextFrame{};
  }
}

void Memorize_FlyWordGame_OnHandler::CheckGameCompleted() {
  // Exact comparison works because the count grows in whole steps, so CorrectCount must be a whole
  // number. A further right pop gives 6 against 5 and does not start the ending twice.
  if (CorrectClicks != CorrectCount) return;
  CanClickNewBloobs = false;
  shape_games::PlayEffectAt(Rain.Get(), shape_games::ViewTopCentre(displayCamera.Get()));
  const int r = shape_bubbles::AllButLast(static_cast<int>(AfarinSounds.size()),
                                          [](int a, int b) { return engine::Random::Range(a, b); });
  // A negative r means there was nothing to choose from, and the praise is then a null clip.
  const engine::AudioClipRef praise = r >= 0 ? AfarinSounds[static_cast<std::size_t>(r)] : nullptr;
  // GameOver is handed over as the routine's action instead of being called here, so the level
  // does not end in the same call as the last pop.
  StartCoroutine(PlaySoundMerrik({Task_Done_AudioClip, praise}, 0, "Dialoge", [this] { GameOver(); }, 0, 100));
}

void Memorize_FlyWordGame_OnHandler::GameOver() {
  levelResult = std::make_shared<LevelResult>();
  levelResult->isComplete = true;
  levelResult->levelAsset = levelAsset;
  levelResult->mistakeCount = Mistakes;
  // The reference was fetched in StartGame; without a level part the result is still kept in
  // levelResult.
  if (Game::Asset::IPartialLevel* part = partialLevel.Get()) part->EndLevel(levelResult);
}
