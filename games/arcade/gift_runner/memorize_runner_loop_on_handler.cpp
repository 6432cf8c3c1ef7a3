/*
 * Runs the rounds as a loop between two methods: SetNextGift fills a gift and sets CanLoop, and
 * Update scrolls until that gift's layer arrives, then clears CanLoop and counts the round. The
 * scene then waits until the item's Memorize_RunnerLoop_WordHandler accepts a drop and calls
 * SetNextGift again. LoopName ties the two together: "1" means tile 2 arrives next, "2" means tile
 * 1. StartGame must pass its checks first, because later methods use the theme's tiles, pet and
 * gift lists without testing them. The items load one after the other, so the wrong one, if drawn,
 * exists before the first round.
 */
#include "games/arcade/gift_runner/memorize_runner_loop_on_handler.h"

#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "gamekit/play_sound_merrik.h"
#include "games/arcade/by_kind.h"
#include "games/arcade/gift_runner/gift_runner_rules.h"
#include "games/arcade/gift_runner/memorize_runner_loop_gift_handler.h"
#include "games/arcade/gift_runner/memorize_runner_loop_word_handler.h"
#include "levels/list/level_number.h"
#include "levels/prefab_maker.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

enum Problem : unsigned { kBadLevel = 1, kNoWrongItem, kBadTheme };

constexpr float kThemeDelay = 0.02f;
constexpr float kEndDelay = 4.0f;
constexpr int kItemOrder = 25;
constexpr int kHandWait = 7;
constexpr engine::Color kItemTint{0.0f, 50.0f / 255.0f, 152.0f / 255.0f, 1.0f};

engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Alphabet items get the tint on one sprite renderer only, Number items on all of theirs; Shape
// items keep their own colours.
void Tint(engine::GameObject& item, Memorize_RunnerLoop_OnHandler::RunnerType type) {
  using Type = Memorize_RunnerLoop_OnHandler::RunnerType;
  if (type == Type::Alphabet) {
    if (auto* sprite = item.GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetColor(kItemTint);
  } else if (type == Type::Number) {
    for (auto* sprite : item.GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetColor(kItemTint);
  }
}

// ThemeIsUsable uses this to reject gifts without a handler at the start; SetNextGift and Arrive
// still test the result for null.
Memorize_RunnerLoop_GiftHandler* GiftHandlerOf(const engine::Ref<engine::GameObject>& gift) {
  return gift ? gift->GetComponentInChildren<Memorize_RunnerLoop_GiftHandler>(true) : nullptr;
}

}  // namespace

void Memorize_RunnerLoop_OnHandler::Describe(engine::TypeBuilder<Memorize_RunnerLoop_OnHandler>& t) {
  using G = Memorize_RunnerLoop_OnHandler;
  t.Field("Hand_Helper", &G::Hand_Helper);
  t.Field("partialLevel", &G::partialLevel);
  t.Field("runnerType", &G::runnerType);
  t.Field("ThemeScrList", &G::ThemeScrList);
  t.Field("ThemeScr", &G::ThemeScr);
  t.Field("Loop1Childs", &G::Loop1Childs);
  t.Field("Loop2Childs", &G::Loop2Childs);
  t.Field("BigStar", &G::BigStar);
  t.Field("Rainbow", &G::Rainbow);
  t.Field("StartDialogeShape", &G::StartDialogeShape);
  t.Field("StartDialogeNumber", &G::StartDialogeNumber);
  t.Field("StartDialogeALphabet", &G::StartDialogeALphabet);
  t.Field("BackGroundMusic", &G::BackGroundMusic);
  t.Field("Accending", &G::Accending);
  t.Field("Deccending", &G::Deccending);
  t.Field("Affarin", &G::Affarin);
  t.Field("AlphabestAudio", &G::AlphabestAudio);
  t.Field("NumbersAudio", &G::NumbersAudio);
  t.Field("ShapesAudio", &G::ShapesAudio);
  t.Field("LoopName", &G::LoopName);
  t.Field("CanLoop", &G::CanLoop);
  t.Field("IsFirstLooped", &G::IsFirstLooped);
  t.Field("MaxLevelsCount", &G::MaxLevelsCount);
  t.Field("WrongLevelIndex", &G::WrongLevelIndex);
  t.Field("CurrentLevelIndex", &G::CurrentLevelIndex);
  t.Field("Mistakes", &G::Mistakes);
  t.Field("FalseIndex", &G::FalseIndex);
  t.Field("intIndex", &G::intIndex);
  t.Field("AlphabetList", &G::AlphabetList);
  t.Field("NumbersList", &G::NumbersList);
  t.Field("ShapeList", &G::ShapeList);
  t.Field("levelAsset", &G::levelAsset);
  t.Field("levelResult", &G::levelResult);
  t.Field("cam", &G::cam);
  t.Field("LevelObject", &G::LevelObject);
  t.Field("FalseObject", &G::FalseObject);
  t.Field("WordInWordPos", &G::WordInWordPos);
  t.Method("StartGame", &G::StartGame);
  t.Method("SetThemeObjects", &G::SetThemeObjects);
  // The names "SetThemeObjects" and "EndCallGame" are also passed to Invoke as strings further
  // down, so a rename has to change both places.
  t.Method("SetNextGift", &G::SetNextGift);
  t.Method("EndCallGame", &G::EndCallGame);
}

// The three lists go to ByKind in the order of RunnerType: Alphabet, Number, Shape. NameClips and
// OpeningClips keep the same order, so that content, names and opening clip belong to one kind.
const std::vector<engine::ContentReference>& Memorize_RunnerLoop_OnHandler::ContentList() const {
  return arcade::ByKind(runnerType, AlphabetList, NumbersList, ShapeList);
}

const std::vector<engine::AudioClipRef>& Memorize_RunnerLoop_OnHandler::NameClips() const {
  return arcade::ByKind(runnerType, AlphabestAudio, NumbersAudio, ShapesAudio);
}

const std::vector<engine::AudioClipRef>& Memorize_RunnerLoop_OnHandler::OpeningClips() const {
  return arcade::ByKind(runnerType, StartDialogeALphabet, StartDialogeNumber, StartDialogeShape);
}

// The clip lists run parallel to the content lists: the item at content index 5 is named by clip
// 5. A clip list shorter than the content list, or a negative index, gives a null clip, which the
// word handler's Speak skips.
engine::AudioClipRef Memorize_RunnerLoop_OnHandler::ItemName(bool isTrue) const {
  const auto& clips = NameClips();
  const int index = isTrue ? intIndex : FalseIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) return {};
  return clips[static_cast<std::size_t>(index)];
}

// ---- start ----------------------------------------------------------------------------------------------------

void Memorize_RunnerLoop_OnHandler::InitLevel(LevelAssetPtr data) {
  // The name is copied out first because the next line moves from data.
  levelName_ = data != nullptr ? data->levelName : std::string();
  levelAsset = std::move(data);
  // A name that gives no number becomes -1: ThemeFor then finds no theme, and StartGame logs the
  // level and stops.
  intIndex = ParseLevelNumber(levelName_).value_or(-1);
}

// Checks what the later code takes for granted: StartGame and SetThemeObjects use both tiles
// directly, OnItemArrived uses the pet, and the gift draws index their lists, which therefore must
// not be empty. A new unchecked use of a theme field needs its test here.
bool Memorize_RunnerLoop_OnHandler::ThemeIsUsable() const {
  const Memorize_RunnerLoop_ThemeHandler* theme = ThemeScr.Get();
  if (theme == nullptr || !theme->Loop1 || !theme->Loop2 || !theme->PetFriend || !theme->TrashLoop1 ||
      !theme->TrashLoop2 || theme->GiftObjectsLoop1.empty() || theme->GiftObjectsLoop2.empty()) {
    return false;
  }
  const int layers = theme->Loop1->childCount();
  // Layers are paired by index across the two tiles, so the counts must match; the last pair is
  // the one that carries the gifts.
  if (layers < 1 || theme->Loop2->childCount() != layers) return false;
  for (int i = 0; i < layers; ++i) {
    if (theme->Loop1->GetChild(i)->gameObject().GetComponent<engine::RectTransform>() == nullptr ||
        theme->Loop2->GetChild(i)->gameObject().GetComponent<engine::RectTransform>() == nullptr) {
      return false;
    }
  }
  for (const auto* gifts : {&theme->GiftObjectsLoop1, &theme->GiftObjectsLoop2}) {
    for (const auto& gift : *gifts) {
      const Memorize_RunnerLoop_GiftHandler* handler = GiftHandlerOf(gift);
      if (handler == nullptr || !handler->WordPos) return false;
    }
  }
  return true;
}

void Memorize_RunnerLoop_OnHandler::StartGame() {
  partialLevel = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  const auto kind = static_cast<gift_runner::Kind>(runnerType);
  // When no theme fits the index, or ThemeScrList is too short for it, ThemeScr keeps the value
  // set on the object. Shape index 4 lies past 3 but within 5, so it takes theme 1, the second
  // entry.
  if (const std::optional<int> theme = gift_runner::ThemeFor(kind, intIndex);
      theme && static_cast<std::size_t>(*theme) < ThemeScrList.size()) {
    ThemeScr = ThemeScrList[static_cast<std::size_t>(*theme)];
  }
  const std::vector<engine::ContentReference>& list = ContentList();
  if (intIndex < 0 || static_cast<std::size_t>(intIndex) >= list.size()) {
    warnings_.Warn(kBadLevel, *this, "level name \"" + levelName_ + "\" is not an index of the content list");
    return;
  }
  // Tested after the theme is chosen but before anything is shown, drawn or loaded, so unusable
  // data leaves the scene as it was.
  if (!ThemeIsUsable()) {
    warnings_.Warn(kBadTheme, *this,
                   "the theme needs two tiles of the same UI layers, gifts with a WordPos on each tile, two bins "
                   "and the pet");
    return;
  }
  ThemeScr->gameObject().SetActive(true);
  if (const std::optional<int> wrong = gift_runner::DrawFalseIndex(intIndex, static_cast<int>(list.size()))) {
    FalseIndex = *wrong;
  } else {
    noWrongItem_ = true;
    FalseIndex = intIndex;
    warnings_.Warn(kNoWrongItem, *this, "the content list holds no wrong item for this level; every round brings the level item");
  }
  // Both lists are described fields and may already hold entries; index i must mean the same layer
  // in both.
  Loop1Childs.clear();
  Loop2Childs.clear();
  for (int i = 0; i < ThemeScr->Loop1->childCount(); ++i) {
    Loop1Childs.emplace_back(ThemeScr->Loop1->GetChild(i)->gameObject().GetComponent<engine::RectTransform>());
    Loop2Childs.emplace_back(ThemeScr->Loop2->GetChild(i)->gameObject().GetComponent<engine::RectTransform>());
  }
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  Invoke("SetThemeObjects", kThemeDelay);
  // Rounds are numbered from 1 here, so 0 matches none and FalseObject is never asked for. With
  // MaxLevelsCount 4 the draw gives 1, 2 or 3, so the fourth round brings the level item.
  WrongLevelIndex = noWrongItem_ ? 0 : gift_runner::DrawWrongRound(MaxLevelsCount);
  PrefabMaker(engine::Ref<engine::Component>(this), [this](engine::GameObject* item) { OnItemArrived(*item, true); },
              list[static_cast<std::size_t>(intIndex)], {0.0f, 0.0f}, false);
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayBackgroundMusic(BackGroundMusic);
}

// Measures `ahead` in world units and puts `behind` half a width past its right edge. With the
// right edge at 10 and a width of 20, `behind` goes to x 20, so the edges meet if it is equally
// wide and its pivot is in the middle. It takes over the y of `ahead` and keeps its own z.
void Memorize_RunnerLoop_OnHandler::PlaceAfter(engine::RectTransform& ahead, engine::RectTransform& behind) {
  engine::Vector3 corners[4];
  ahead.GetWorldCorners(corners);
  const float width = corners[2].x - corners[1].x;
  behind.SetPosition({corners[2].x + width * 0.5f, ahead.position().y, behind.position().z});
}

void Memorize_RunnerLoop_OnHandler::SetThemeObjects() {
  if (!ThemeScr) return;
  // Tile 1 has to be in place first, because the loop below measures its layers in world space to
  // place those of tile 2.
  ThemeScr->Loop1->SetLocalPosition({0.0f, 0.0f, 0.0f});
  for (std::size_t i = 0; i < Loop1Childs.size() && i < Loop2Childs.size(); ++i) {
    if (Loop1Childs[i] && Loop2Childs[i]) PlaceAfter(*Loop1Childs[i], *Loop2Childs[i]);
  }
  SetShown(ThemeScr->TrashLoop1, false);
  SetShown(ThemeScr->TrashLoop2, true);
  for (const auto& gift : ThemeScr->GiftObjectsLoop1) SetShown(gift, false);
  for (const auto& gift : ThemeScr->GiftObjectsLoop2) SetShown(gift, false);
  const auto& gifts = ThemeScr->GiftObjectsLoop2;
  // This gift only fills the view until the first round: SetNextGift hides the tile's gifts and
  // draws again. Unlike that draw, this one can also take the last gift.
  SetShown(gifts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(gifts.size())))], true);
}

// Runs once per item. The level item's arrival asks for the wrong item, which comes back here with
// isTrue false; that second arrival, or the first when noWrongItem_ is set, starts the opening.
void Memorize_RunnerLoop_OnHandler::OnItemArrived(engine::GameObject& item, bool isTrue) {
  (isTrue ? LevelObject : FalseObject) = engine::Ref<engine::GameObject>(&item);
  Tint(item, runnerType);
  item.transform().SetParent(&transform(), true);
  for (auto* sprite : item.GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetSortingOrder(kItemOrder);
  auto* word = item.AddComponent<Memorize_RunnerLoop_WordHandler>();
  auto* box = item.GetComponent<engine::BoxCollider2D>();
  // A box already on the item is kept. The word handler compares touch hits with this one
  // collider, so the same box has to be stored in boxCollider2D below.
  if (box == nullptr) box = item.AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  // SatlTransform is not set here, since the bin changes with the tile; SetNextGift sets it for
  // each round.
  word->IsTrueOne = isTrue;
  word->OnHandler = engine::Ref<Memorize_RunnerLoop_OnHandler>(this);
  word->JanivarTransform = engine::Ref<engine::Transform>(&ThemeScr->PetFriend->transform());
  word->boxCollider2D = engine::Ref<engine::BoxCollider2D>(box);
  if (!isTrue || noWrongItem_) {
    PlayOpening();
    return;
  }
  PrefabMaker(engine::Ref<engine::Component>(this), [this](engine::GameObject* o) { OnItemArrived(*o, false); },
              ContentList()[static_cast<std::size_t>(FalseIndex)], {0.0f, 0.0f}, false);
}

void Memorize_RunnerLoop_OnHandler::PlayOpening() {
  const auto& clips = OpeningClips();
  // An empty list gives -1, and a null clip is passed on instead of indexing the list.
  // SetNextGift, handed over as the callback, starts the first round.
  const int pick = gift_runner::AllButLastIndex(static_cast<int>(clips.size()));
  engine::AudioClipRef clip = pick >= 0 ? clips[static_cast<std::size_t>(pick)] : engine::AudioClipRef{};
  StartCoroutine(Game::Asset::PlaySoundMerrik({}, {clip}, 0.0f, "Dialoge", [this] { SetNextGift(); }, 0.0f, 100.0f));
}

// ---- rounds ---------------------------------------------------------------------------------------------------

void Memorize_RunnerLoop_OnHandler::SetNextGift() {
  if (Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get()) hand->DisableHandHelper();
  if (!ThemeScr || ended_) return;
  // Update raises CurrentLevelIndex when a gift arrives, not when its item is dropped. With
  // MaxLevelsCount 4, rounds are prepared at 0 to 3, and the call after the fourth drop finds 4
  // and goes on to the ending.
  if (CurrentLevelIndex < MaxLevelsCount) {
    // CurrentLevelIndex counts from 0 and WrongLevelIndex from 1: with WrongLevelIndex 2 the wrong
    // item comes at index 1, the second round.
    const bool wrongRound = CurrentLevelIndex + 1 == WrongLevelIndex;
    engine::GameObject* item = (wrongRound ? FalseObject : LevelObject).Get();
    // The round is set up on the tile that arrives next, not on the one in view, so gift, bin and
    // item must all come from that tile.
    const bool onTile2 = LoopName == "1";
    const auto& gifts = onTile2 ? ThemeScr->GiftObjectsLoop2 : ThemeScr->GiftObjectsLoop1;
    const engine::Ref<engine::GameObject>& bin = onTile2 ? ThemeScr->TrashLoop2 : ThemeScr->TrashLoop1;
    // With three gifts this takes index 0 or 1. It cannot be -1, because ThemeIsUsable refused
    // empty gift lists.
    const engine::Ref<engine::GameObject>& gift =
        gifts[static_cast<std::size_t>(gift_runner::AllButLastIndex(static_cast<int>(gifts.size())))];
    Memorize_RunnerLoop_GiftHandler* slot = GiftHandlerOf(gift);
    if (item == nullptr || slot == nullptr || !slot->WordPos) return;
    engine::Transform& wordPos = *slot->WordPos;
    // Items of earlier rounds may still hang in this slot. They are hidden and made undraggable
    // before the new item is switched on, since that item may be one of them.
    for (int c = 0; c < wordPos.childCount(); ++c) {
      engine::GameObject& child = wordPos.GetChild(c)->gameObject();
      child.SetActive(false);
      if (auto* other = child.GetComponent<Memorize_RunnerLoop_WordHandler>()) {
        other->CanDrag = false;
        other->IsInCenter = false;
      }
    }
    for (const auto& g : gifts) SetShown(g, false);
    // The word handler's NewLoop disables the sprites after an accepted drop, and the level item
    // is used in several rounds, so they are enabled again here.
    for (auto* sprite : item->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetEnabled(true);
    auto* word = item->GetComponent<Memorize_RunnerLoop_WordHandler>();
    if (word != nullptr && bin) word->SatlTransform = engine::Ref<engine::Transform>(&bin->transform());
    item->SetActive(true);
    item->transform().SetParent(&wordPos, false);
    item->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // OnMouseDown ignores an item whose IsInCenter is set, so without this reset a reused item
    // could not be tapped again.
    if (word != nullptr) word->IsInCenter = false;
    SetShown(gift, true);
    SetShown(slot->Particle, true);
    if (engine::Animator* animator = AnimatorOf(gift)) animator->SetBool("IsOpen", false);
    SetShown(bin, true);
    CanLoop = true;
    if (engine::Animator* pet = AnimatorOf(ThemeScr->PetFriend)) pet->SetBool("Run", true);
    return;
  }
  const int praise = gift_runner::AllButLastIndex(static_cast<int>(Affarin.size()));
  if (auto* audio = Game::Asset::AudioManager::Instance(); audio != nullptr && praise >= 0) {
    audio->PlayDialogue(Affarin[static_cast<std::size_t>(praise)], false, false);
  }
  if (engine::Transform* rainbow = Rainbow.Get()) {
    if (const engine::Camera* camera = cam.Get()) {
      const float near = camera->nearClipPlane();
      // The rainbow goes to the middle of the view's width at its top edge. Without a camera it is
      // shown where it stands.
      const float x = camera->ViewportToWorldPoint({0.5f, 0.5f, near}).x;
      const float y = camera->ViewportToWorldPoint({0.5f, 1.0f, near}).y;
      rainbow->SetPosition({x, y, 0.0f});
    }
    rainbow->gameObject().SetActive(true);
    if (auto* effect = rainbow->gameObject().GetComponent<engine::ParticleSystem>()) effect->Play();
  }
  if (engine::Animator* pet = AnimatorOf(ThemeScr->PetFriend)) pet->SetTrigger("Dance1");
  // CanLoop is not set on this path, so the scene stands still through praise and dance until the
  // end is reported.
  Invoke("EndCallGame", kEndDelay);
}

void Memorize_RunnerLoop_OnHandler::Update() {
  if (!CanLoop || !ThemeScr || !cam) return;
  const float dt = engine::Time::deltaTime();
  const std::size_t layers = std::min(Loop1Childs.size(), Loop2Childs.size());
  for (std::size_t i = 0; i < layers; ++i) {
    // Layers 0, 1 and 2 move at about 0.17, 1 and 1.83 units per second, so later layers pass
    // faster. At 0.02 s per frame, layer 1 moves 0.02 units.
    const float step = gift_runner::LayerSpeed(static_cast<int>(i)) * dt;
    if (Loop1Childs[i]) Loop1Childs[i]->Translate(-step, 0.0f, 0.0f, engine::Space::World);
    if (Loop2Childs[i]) Loop2Childs[i]->Translate(-step, 0.0f, 0.0f, engine::Space::World);
  }
  const float centre = cam->transform().position().x + gift_runner::kCentreMargin;
  // All layers have moved before any is compared, so PlaceAfter measures both tiles at the same
  // moment and leaves no gap of one step.
  for (std::size_t i = 0; i < layers; ++i) {
    engine::RectTransform* tile1 = Loop1Childs[i].Get();
    engine::RectTransform* tile2 = Loop2Childs[i].Get();
    if (tile1 == nullptr || tile2 == nullptr) continue;
    const bool last = i + 1 == layers;
    if (tile1->position().x < centre) {
      // Layers before the last only leapfrog: the tile that reached the centre gets the other one
      // placed behind it. The last layer alone decides arrivals, and LoopName lets each tile
      // arrive once per turn.
      if (!last) {
        PlaceAfter(*tile1, *tile2);
      } else if (LoopName == "2") {
        // Tile 2 has to move away before LoopName becomes "1". Otherwise the tile 2 test below
        // could pass in the same frame and count a second arrival.
        PlaceAfter(*tile1, *tile2);
        Arrive(true);
        LoopName = "1";
        // Tile 2's arrival sets IsFirstLooped. Were tile 1 to arrive before that, the scene would
        // neither stop nor count a round.
        if (IsFirstLooped) {
          CanLoop = false;
          ++CurrentLevelIndex;
        }
      }
    }
    if (tile2->position().x < centre) {
      if (!last) {
        PlaceAfter(*tile2, *tile1);
      } else if (LoopName == "1") {
        PlaceAfter(*tile2, *tile1);
        Arrive(false);
        CanLoop = false;
        LoopName = "2";
        IsFirstLooped = true;
        ++CurrentLevelIndex;
      }
    }
  }
}

void Memorize_RunnerLoop_OnHandler::Arrive(bool onTile1) {
  const auto& gifts = onTile1 ? ThemeScr->GiftObjectsLoop1 : ThemeScr->GiftObjectsLoop2;
  for (const auto& gift : gifts) {
    // SetNextGift hides the tile's other gifts, so the active one is the gift of this round.
    if (!gift || !gift->activeSelf()) continue;
    if (engine::Animator* animator = AnimatorOf(gift)) animator->SetBool("IsOpen", true);
    if (const Memorize_RunnerLoop_GiftHandler* slot = GiftHandlerOf(gift); slot != nullptr && slot->WordPos) {
      // Hidden children are items of earlier rounds and are passed over; the search starts at the
      // end, where a newly parented item normally stands.
      for (int c = slot->WordPos->childCount() - 1; c >= 0; --c) {
        engine::Transform* child = slot->WordPos->GetChild(c);
        if (child->gameObject().activeSelf()) {
          WordInWordPos = engine::Ref<engine::Transform>(child);
          break;
        }
      }
    }
    if (engine::Animator* pet = AnimatorOf(ThemeScr->PetFriend)) pet->SetBool("Run", false);
    if (Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get()) {
      hand->EnableHandHelper();
      // The hint first asks for a tap on the item; once the item has glided to the centre, the
      // word handler replaces it with a drag hint.
      hand->tapTruePositions.assign(1, {WordInWordPos, false});
      hand->scriptType = hints::ScriptType::Tap;
      hand->RestartHandTouch(kHandWait);
    }
  }
}

void Memorize_RunnerLoop_OnHandler::EndCallGame() {
  if (ended_) return;
  // Set before the report, so a second call does nothing and SetNextGift starts no further round.
  ended_ = true;
  levelResult = std::make_shared<LevelResult>();
  levelResult->mistakeCount = Mistakes;
  levelResult->isComplete = true;
  // Written to the level asset itself, which the result then points to. EndLevel comes last
  // because it is handed the filled result.
  if (levelAsset != nullptr) levelAsset->hardshiplevel = Hardshiplevel::B;
  levelResult->levelAsset = levelAsset;
  if (Game::Asset::IPartialLevel* part = partialLevel.Get()) part->EndLevel(levelResult);
}
