/*
 * Carries a shape jigsaw from its level data to its result. InitLevel has to run before StartGame,
 * because it turns the level name into the template index. StartGame hands SetUp to PrefabMaker as
 * a callback; SetUp fills the per-piece lists and lets the derived game arrange the homes. From
 * then on Update drives the drag base and the glide, and each release compares a piece's placed
 * state before and after the base handles it. Once every piece is placed, GameOver is scheduled,
 * and it passes EndGameCall to its closing sounds as their action.
 */
#include "games/shapes/jigsaw/shape_jigsaw_core.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "games/shapes/common/effects.h"
#include "games/shapes/jigsaw/memorize_ashkal_puzzle_shape.h"
#include "levels/list/level_number.h"
#include "levels/prefab_maker.h"

void ShapeJigsawCore::InitLevel(LevelAssetPtr data) {
  levelAsset = std::move(data);
  // -1 covers both a missing level and a name that gives no number, and StartGame's range check
  // turns it away. Without this reset the field's default of 0 would pick the first template.
  indexTheme = -1;
  if (levelAsset != nullptr) indexTheme = ParseLevelNumber(levelAsset->levelName).value_or(-1);
}

void ShapeJigsawCore::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  if (indexTheme < 0 || indexTheme >= static_cast<int>(ShapeTemplateList.size())) {
    Warn("the level's shape " + std::to_string(indexTheme) + " has no template in ShapeTemplateList (" +
         std::to_string(ShapeTemplateList.size()) + ")");
  } else {
    PrefabMaker(engine::Ref<engine::Component>(this), [this](engine::GameObject* shape) { SetUp(shape); },
                ShapeTemplateList[static_cast<std::size_t>(indexTheme)], {0, 0}, true);
  }
  // Runs for a rejected index too: the music still plays, but no template is set up, so OpenPlay
  // is not reached.
  drags = engine::Ref<ShapeJigsawCore>(this);
  DragHandlerBase::Start();
  StartCoroutine(PlaySoundMerrik({BackGroundAudioClip}, 0, "Music", {}, 0, 100));
}

void ShapeJigsawCore::Warn(const std::string& problem) {
  // One flag serves all problems, so only the first one met by this component is logged.
  if (warned_) return;
  warned_ = true;
  engine::Debug::LogWarning(gameObject().Path() + ": " + GetTypeInfo().name + " cannot start: " + problem);
}

void ShapeJigsawCore::SetUp(engine::GameObject* shape) {
  engine::Transform& root = shape->transform();
  root.SetParent(transform().parent(), true);
  // The child count is tested first because GetChild(0) and GetChild(1) are dereferenced right
  // after it. Equal counts matter because slot i and piece i share an index in every list below.
  if (root.childCount() < 3 || root.GetChild(0)->childCount() != root.GetChild(1)->childCount()) {
    Warn("the shape template needs a silhouette, pieces of the same count and the whole shape");
    return;
  }
  if (auto* named = shape->GetComponent<Memorize_AshkalPuzzle_Shape>()) ShapeAudioClip = named->ShapeClip;
  engine::Transform* silhouette = root.GetChild(0);
  engine::Transform* pieces = root.GetChild(1);
  engine::Transform* whole = root.GetChild(2);
  WordPerfabAsli = engine::Ref<engine::Transform>(whole);
  WordPerfabTransparent = engine::Ref<engine::Transform>(silhouette);
  // BeginDrag enlarges a picked piece by the same factor and a placed piece keeps that size, so
  // piece and slot match only while both use this value.
  silhouette->SetLocalScale(silhouette->localScale() * MaxMultiPlyScaleAfterDrag);
  WordPerfabFull = engine::Ref<engine::Transform>(pieces);
  if (HidesPiecesGroupRenderer()) {
    if (auto* renderer = pieces->gameObject().GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
  }
  const int count = pieces->childCount();
  // These four vectors run in parallel, one entry per piece. PieceCount() is the size of
  // dragObjects, so the loops over pieces do nothing until this point.
  dragObjects.assign(static_cast<std::size_t>(count), {});
  locked.assign(static_cast<std::size_t>(count), false);
  rightPlaces.assign(static_cast<std::size_t>(count), {});
  colliders.assign(static_cast<std::size_t>(count), {});
  HarfTransparentList.clear();
  HarfFullList.clear();
  for (int i = 0; i < count; ++i) {
    engine::Transform* slot = silhouette->GetChild(i);
    HarfTransparentList.emplace_back(slot);
    rightPlaces[static_cast<std::size_t>(i)].rightPlace = {engine::Ref<engine::GameObject>(&slot->gameObject())};
  }
  if (engine::Transform* place = WordTransparentPlace.Get()) {
    silhouette->SetParent(place, true);
    silhouette->SetLocalPosition({0, 0, 0});
    whole->SetPosition(place->position());
  }
  for (int i = 0; i < count; ++i) {
    engine::Transform* piece = pieces->GetChild(i);
    colliders[static_cast<std::size_t>(i)] =
        engine::Ref<engine::Collider2D>(piece->gameObject().GetComponent<engine::Collider2D>());
    dragObjects[static_cast<std::size_t>(i)] = engine::Ref<engine::GameObject>(&piece->gameObject());
    HarfFullList.emplace_back(piece);
  }
  // Has to come after the lists are filled: ArrangeHomes may move pieces through dragObjects and
  // open play at once.
  if (!ArrangeHomes(count)) return;
}

void ShapeJigsawCore::OpenPlay() {
  isStarted = true;
  selectedIndex = -1;
  StartDrag();
}

void ShapeJigsawCore::Shuffle(std::vector<engine::Ref<engine::Transform>>& places) {
  const int count = static_cast<int>(places.size());
  for (int i = 0; i < count; ++i) {
    // The upper bound is exclusive. With three places, i = 0 draws from 0 to 2, i = 1 from 1 to 2
    // and i = 2 swaps with itself, which gives 3 x 2 x 1 = 6 equally likely orders.
    const int j = engine::Random::Range(i, count);
    std::swap(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(j)]);
  }
}

void ShapeJigsawCore::Update() {
  if (isStarted) DragHandlerBase::Update();
  // Glides() is asked after the base's update, so a change to NoOneDraged made during that update
  // already counts in this frame.
  if (Glides()) GlideHome();
}

void ShapeJigsawCore::GlideHome() {
  // Scaling by the frame time keeps the speed independent of the frame rate: at 0.05 s a frame the
  // step is 1 unit, so a piece 5 units from home needs about 5 frames.
  const float step = kGlideSpeed * engine::Time::deltaTime();
  for (int i = 0; i < PieceCount(); ++i) {
    engine::GameObject* piece = dragObjects[static_cast<std::size_t>(i)].Get();
    if (piece == nullptr || IsPlaced(i) || i >= static_cast<int>(TransformPoses.size())) continue;
    if (TransformPoses[static_cast<std::size_t>(i)].Get() == nullptr) continue;
    const engine::Vector3 home = HomeOf(i);
    const engine::Vector3 at = piece->transform().position();
    // Depth is left out of the distance; otherwise a home at another z would never count as
    // reached, since the move below puts the piece at z 0.
    if (std::hypot(home.x - at.x, home.y - at.y) <= kAtHome) continue;
    const engine::Vector3 next = engine::Vector3::MoveTowards({at.x, at.y, 0}, {home.x, home.y, 0}, step);
    piece->transform().SetPosition(next);
  }
}

void ShapeJigsawCore::Play(const engine::AudioClipRef& clip, const char* type) {
  StartCoroutine(PlaySoundMerrik({clip}, 0, type, {}, 0, 100));
}

void ShapeJigsawCore::BeginDrag(engine::Vector3 touchPos) {
  // The base call comes first because the pick is made there: this file itself only ever sets
  // selectedIndex to -1. A press that picks nothing still clears NoOneDraged, which pauses the
  // glide, but plays no sound and scales nothing.
  DragHandlerBase::BeginDrag(touchPos);
  NoOneDraged = false;
  if (selectedIndex >= 0 && selectedIndex < PieceCount() && !IsPlaced(selectedIndex)) {
    Play(Drag_Up_AudioCLip, "SFX");
    engine::Transform& piece = dragObjects[static_cast<std::size_t>(selectedIndex)]->transform();
    piece.SetLocalScale(piece.localScale() * MaxMultiPlyScaleAfterDrag);
  }
}

void ShapeJigsawCore::EndDrag(engine::Vector3 touchPos) {
  // The selection and its unplaced state are taken before the base call, because that call can
  // lock the piece. A piece unplaced here and placed afterwards has just landed; one still
  // unplaced was dropped elsewhere.
  const int selected = selectedIndex;
  const bool wasUnplaced = selected >= 0 && selected < PieceCount() && !IsPlaced(selected) &&
                           dragObjects[static_cast<std::size_t>(selected)].Get() != nullptr;
  DragHandlerBase::EndDrag(touchPos);
  NoOneDraged = true;
  if (wasUnplaced) {
    engine::GameObject& piece = *dragObjects[static_cast<std::size_t>(selected)].Get();
    if (IsPlaced(selected)) {
      shape_games::PlayEffectAt(StarPoofParticle.Get(), piece.transform().position());
      Play(StarPoofAudioClip, "SFX");
      if (!AfarinSounds.empty()) {
        // The max keeps the range from being empty for a single clip: size 1 gives Range(0, 1), so
        // index 0, while size 5 gives Range(0, 4), so index 0 to 3.
        const int r = engine::Random::Range(0, std::max(1, static_cast<int>(AfarinSounds.size()) - 1));
        Play(AfarinSounds[static_cast<std::size_t>(r)], "Dialoge");
      }
    } else {
      Play(Drag_Down_AudioCLip, "SFX");
      // Undoes the enlargement from BeginDrag, for example 1 to 1.3 and back to 1. A piece that
      // was placed skips this and stays enlarged to fit its slot.
      piece.transform().SetLocalScale(piece.transform().localScale() / MaxMultiPlyScaleAfterDrag);
      ++Mistakes;
    }
  }
  bool allPlaced = true;
  for (int i = 0; i < PieceCount(); ++i) allPlaced = allPlaced && IsPlaced(i);
  // This check runs on every release, even one that held no piece. All pieces stay placed during
  // the delay, so without isInvokeGameOver each further tap would schedule GameOver again.
  if (isStarted && allPlaced && !isInvokeGameOver) {
    Invoke("GameOver", kGameOverDelay);
    isInvokeGameOver = true;
  }
  // Cleared last, so AfterRelease finds no selection and NoOneDraged already true.
  selectedIndex = -1;
  AfterRelease();
}

void ShapeJigsawCore::GameOver() {
  if (engine::Transform* silhouette = WordPerfabTransparent.Get()) silhouette->gameObject().SetActive(false);
  if (engine::Transform* pieces = WordPerfabFull.Get()) pieces->gameObject().SetActive(false);
  engine::Transform* place = WordTransparentPlace.Get();
  if (engine::Transform* whole = WordPerfabAsli.Get()) {
    // Reparenting comes before the scaling below because a local scale is relative to the parent.
    if (place != nullptr) whole->SetParent(place, true);
    whole->gameObject().SetActive(true);
    whole->SetLocalScale(whole->localScale() * (2.0f * MaxMultiPlyScaleAfterDrag));
  }
  if (place != nullptr) {
    if (auto* animator = place->gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(true);
  }
  shape_games::PlayEffectAt(RainBowParticle.Get(), shape_games::ViewTopCentre(engine::Camera::main()));
  StartCoroutine(PlaySoundMerrik({Done_TasK_AudioClip, ShapeAudioClip}, 0, "Dialoge", [this] { EndGameCall(); }, 0, 100));
}

void ShapeJigsawCore::EndGameCall() {
  levelResult = std::make_shared<LevelResult>();
  levelResult->mistakeCount = Mistakes;
  levelResult->isComplete = true;
  levelResult->levelAsset = levelAsset;
  // Written through the pointer after the result has been given the asset, but before EndLevel, so
  // the receiver finds the band already set.
  if (levelAsset != nullptr) levelAsset->hardshiplevel = Hardshiplevel::B;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
