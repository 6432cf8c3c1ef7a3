/*
 * Runs a letter puzzle from level name to result, leaving placement and presentation to virtual
 * steps. StartGame asks for the letter's content, whose arrival sizes the per-part lists;
 * SetPartsAndShowTray fills them, and Play opens the per-frame work. From then on index k means
 * the same part in dragObjects, locked, colliders, rightPlaces and TransformPoses, and
 * CurrentHarfPartIndex is the part whose turn it is. EndDrag judges each drop and moves the turn
 * on, or starts the ending once all parts are locked.
 */
#include "games/letters/build_letter/build_letter_game.h"

#include "app/log_facade.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "games/letters/build_letter/build_letter_rules.h"
#include "games/letters/build_letter/letter_narration.h"
#include "games/letters/reader/reader_parts.h"
#include "levels/prefab_maker.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Kinds passed to Warn. A new one has to stay below kThemeProblem (8), where the themes' kinds
// begin.
enum Problem : unsigned { kBadLevel = 1, kBadLetter };

constexpr float kHomeSpeed = 20.0f;
constexpr float kAtHome = 0.01f;
// TrayThemeOf has the same upper limit written out, so the two change together.
constexpr int kLastLetter = 31;
constexpr float kSmallestCollider = 3.0f;
constexpr int kPartOrder = 6;

// Activates the object first, so that one kept hidden until now can play. Without a particle
// system it is just shown.
void PlayParticles(engine::GameObject& object) {
  object.SetActive(true);
  if (auto* particles = object.GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

// The name is read before level is moved from. A null level leaves HarfIndex at its earlier value
// but still clears levelAsset.
void BuildLetterGame::InitLevel(LevelAssetPtr level) {
  if (level != nullptr) HarfIndex = level->levelName;
  levelAsset = std::move(level);
}

void BuildLetterGame::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  selectedIndex = -1;
  const auto n = reader::LevelIndexOf(HarfIndex, horofContentList.size());
  // Both limits count: in a list of 40 entries, index 35 is still refused because it is above 31.
  if (!n || *n > kLastLetter) {
    Warn(kBadLevel, "level name \"" + HarfIndex + "\" is not an index of horofContentList (a letter 0..31)");
    return;
  }
  // A theme that refuses stops the start before any content is requested or any sound begins.
  if (!PrepareTheme(*n)) return;
  PrefabMaker(engine::Ref<engine::Component>(this), [this](engine::GameObject* letter) { OnLetterArrived(*letter); },
              horofContentList[static_cast<std::size_t>(*n)], {999.0f, 999.0f}, true);
  // The drag base gets its handler before its Start runs. Themes leave that Start to this method.
  drags = engine::Ref<BuildLetterGame>(this);
  DragHandlerBase::Start();
  StartCoroutine(PlaySoundMerrik({BackGroundAudioClip}, 0.0f, "Music", nullptr, 0.0f, 100.0f));
  // SpokenClipIndex gives 0 for an empty list too, so the emptiness test is what keeps the index
  // valid.
  if (!StartDialogeSounds.empty()) {
    const int pick = build_letter::SpokenClipIndex(static_cast<int>(StartDialogeSounds.size()));
    StartCoroutine(PlaySoundMerrik({StartDialogeSounds[static_cast<std::size_t>(pick)]}, 0.0f, "Dialoge", nullptr,
                                   0.0f, 100.0f));
  }
}

// Checks the content before changing the outline or any list, so a refused letter leaves
// PartCount() at 0 and play never opens. Child 0 is the outline and child 1 holds the parts,
// matched by child index.
void BuildLetterGame::OnLetterArrived(engine::GameObject& letter) {
  engine::Transform& root = letter.transform();
  root.SetParent(transform().parent(), true);
  engine::GameObject* outline = reader::Child(letter, 0);
  engine::GameObject* parts = reader::Child(letter, 1);
  const int pieces = outline != nullptr ? outline->transform().childCount() : 0;
  if (outline == nullptr || parts == nullptr || pieces == 0 || pieces != parts->transform().childCount() ||
      pieces > kMostParts) {
    Warn(kBadLetter, "the letter needs as many parts as outline pieces, at most " + std::to_string(kMostParts));
    return;
  }
  if (!Holds(pieces)) return;
  for (engine::SpriteRenderer* sprite : outline->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    sprite->SetColor(SpriteTransparentColor);
  }
  outline->transform().SetLocalScale(outline->transform().localScale() * MaxMultiPlyScaleAfterDrag);
  WordPerfabTransparent = engine::Ref<engine::Transform>(&outline->transform());
  WordPerfabFull = engine::Ref<engine::Transform>(&parts->transform());

  // PartCount() is the size of dragObjects, so it is right from here on, though the entries stay
  // empty until SetPartsAndShowTray.
  dragObjects.assign(static_cast<std::size_t>(pieces), {});
  locked.assign(static_cast<std::size_t>(pieces), false);
  colliders.assign(static_cast<std::size_t>(pieces), {});
  rightPlaces.assign(static_cast<std::size_t>(pieces), {});
  for (int k = 0; k < pieces; ++k) {
    engine::GameObject* piece = reader::Child(*outline, k);
    // One accepted place per part: part k fits only outline piece k.
    rightPlaces[static_cast<std::size_t>(k)].rightPlace = {engine::Ref<engine::GameObject>(piece)};
    if (k > 0) piece->SetActive(false);
  }
  CurrentHarfPartIndex = 0;
  outline->transform().SetParent(OutlineParent(), true);
  outline->transform().SetLocalPosition(engine::Vector3::zero);
  // Together with the earlier factor this makes 1.3 x 1.6 = 2.08 by default, the same as
  // kDragScale, so a picked part matches its piece. Other values in these two fields need a
  // matching kDragScale.
  outline->transform().SetLocalScale(outline->transform().localScale() * ScaleWordTransparentAfterMultiPly);
  Arrived(parts->transform());
}

// Also registered as a callable method, hence the guard: before the letter has arrived
// WordPerfabFull is empty and nothing happens.
void BuildLetterGame::SetPartsAndShowTray() {
  const engine::Transform* parts = WordPerfabFull.Get();
  if (parts == nullptr) return;
  HarfFullList.clear();
  TransformPoses.clear();
  // The parts first: a theme may take them out of their container as it puts them home.
  for (int k = 0; k < PartCount(); ++k) HarfFullList.emplace_back(parts->GetChild(k));
  for (int k = 0; k < PartCount(); ++k) {
    engine::GameObject& part = HarfFullList[static_cast<std::size_t>(k)]->gameObject();
    auto* collider = part.GetComponent<engine::BoxCollider2D>();
    if (collider == nullptr) collider = part.AddComponent<engine::BoxCollider2D>();
    const engine::Vector2 size = collider->size();
    // Each side is raised on its own: 1.2 x 4 becomes 3 x 4, which keeps thin strokes easy to pick
    // up.
    collider->SetSize({std::max(size.x, kSmallestCollider), std::max(size.y, kSmallestCollider)});
    colliders[static_cast<std::size_t>(k)] = engine::Ref<engine::Collider2D>(collider);
    dragObjects[static_cast<std::size_t>(k)] = engine::Ref<engine::GameObject>(&part);
    if (auto* sprite = part.GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(kPartOrder);
    // Added even when PutHome returns null, so that index k stays aligned; GlideHome skips a part
    // without a home.
    TransformPoses.emplace_back(PutHome(k, part));
  }
  Present();
}

void BuildLetterGame::Play() {
  isStarted = true;
  StartDrag();
  SetNewObjectToHandHelper();
}

// Nothing is dragged or glides before Play. While NoOneDraged is false every loose part pauses
// where it is, not only the one held.
void BuildLetterGame::Update() {
  if (!isStarted) return;
  DragHandlerBase::Update();
  if (NoOneDraged) GlideHome();
}

// Moves each unlocked part by at most one step, 0.4 units in a frame of 0.02 s, keeping its own z.
// The arrival test measures to the home point while the movement goes to HomeOf(k), which a theme
// may place elsewhere.
void BuildLetterGame::GlideHome() {
  const float step = kHomeSpeed * engine::Time::deltaTime();
  for (int k = 0; k < PartCount(); ++k) {
    engine::GameObject* part = reader::PieceAt(dragObjects, k);
    const engine::Transform* home =
        static_cast<std::size_t>(k) < TransformPoses.size() ? TransformPoses[static_cast<std::size_t>(k)].Get() : nullptr;
    if (part == nullptr || home == nullptr || isLocked(k)) continue;
    engine::Vector3 at = part->transform().position();
    const engine::Vector3 point{home->position().x, home->position().y, at.z};
    if (engine::Vector3::Distance(at, point) <= kAtHome) continue;
    const engine::Vector3 target = HomeOf(k);
    part->transform().SetPosition(engine::Vector3::MoveTowards(at, {target.x, target.y, at.z}, step));
  }
}

// selectedIndex is read after the base call. A touch that picks nothing still pauses the gliding,
// and a placed part is neither enlarged nor given a sound.
void BuildLetterGame::BeginDrag(engine::Vector3 touchPos) {
  DragHandlerBase::BeginDrag(touchPos);
  if (Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get()) hand->DisableHandHelper();
  NoOneDraged = false;
  engine::GameObject* part = reader::PieceAt(dragObjects, selectedIndex);
  if (part == nullptr || isLocked(selectedIndex)) return;
  StartCoroutine(PlaySoundMerrik({DragPick}, 0.0f, "SFX", nullptr, 0.0f, 100.0f));
  part->transform().SetLocalScale(part->transform().localScale() * build_letter::kDragScale);
}

// Takes one off the base's counter when i is ahead of the turn: with the turn at 1, i = 3 lowers
// it and i = 1 does not.
void BuildLetterGame::NextDrag(int i) {
  if (CurrentHarfPartIndex < i) --counter;
}

// The index and the part's free state are saved first, because the base call may lock the part. A
// part locked in turn keeps its dragged size; one locked out of turn is unlocked, then treated
// like a missed drop. With the turn at 0, part 2 dropped on piece 2 is released again.
void BuildLetterGame::EndDrag(engine::Vector3 touchPos) {
  if (Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get()) hand->DisableHandHelper();
  const int picked = selectedIndex;
  const bool wasFree = reader::PieceAt(dragObjects, picked) != nullptr && !isLocked(picked);
  DragHandlerBase::EndDrag(touchPos);
  NoOneDraged = true;
  LOG::Log("End Drag counter  ---->  ", counter);
  if (engine::GameObject* part = wasFree ? reader::PieceAt(dragObjects, picked) : nullptr) {
    if (isLocked(picked) && picked == CurrentHarfPartIndex) {
      Celebrate(*part);
    } else {
      if (isLocked(picked)) {
        LOG::Log("End Drag CurrentHarfPartIndex != selectedIndex");
        // Undoes the whole placement: unlocked so it can glide, collider on so it can be picked
        // again, and its place marked unused.
        locked[static_cast<std::size_t>(picked)] = false;
        if (engine::Collider2D* collider = colliders[static_cast<std::size_t>(picked)].Get()) collider->SetEnabled(true);
        rightPlaces[static_cast<std::size_t>(picked)].selectedRightPlace = -1;
      }
      LOG::Log("!locked[selectedIndex]");
      part->transform().SetLocalScale(part->transform().localScale() / build_letter::kDragScale);
      StartCoroutine(PlaySoundMerrik({DragDown}, 0.0f, "SFX", nullptr, 0.0f, 100.0f));
    }
  }
  // all_of is true for an empty list, so the count test keeps a game without parts from ending.
  const bool allPlaced = PartCount() > 0 && std::all_of(locked.begin(), locked.end(), [](bool b) { return b; });
  if (allPlaced) {
    EndGame();
  } else {
    AddNewTransparentWord();
  }
  selectedIndex = -1;
  SetNewObjectToHandHelper();
}

void BuildLetterGame::Celebrate(engine::GameObject& part) {
  if (engine::GameObject* poof = StarPoof.Get()) {
    poof->transform().SetPosition(part.transform().position());
    PlayParticles(*poof);
  }
  StartCoroutine(PlaySoundMerrik({StarPoofAudioClip}, 0.0f, "SFX", nullptr, 0.0f, 100.0f));
  if (!AfarinSounds.empty()) {
    const int pick = build_letter::SpokenClipIndex(static_cast<int>(AfarinSounds.size()));
    StartCoroutine(PlaySoundMerrik({AfarinSounds[static_cast<std::size_t>(pick)]}, 0.0f, "Dialoge", nullptr, 0.0f,
                                   100.0f));
  }
}

// Moves the turn on only when the current part is locked, so calling it after a missed drop
// changes nothing. Placing part 0 makes the index 1 and shows piece 1.
void BuildLetterGame::AddNewTransparentWord() {
  if (!isLocked(CurrentHarfPartIndex)) return;
  ++CurrentHarfPartIndex;
  engine::Debug::Log(std::to_string(CurrentHarfPartIndex));
  const engine::Transform* outline = WordPerfabTransparent.Get();
  if (outline != nullptr && CurrentHarfPartIndex < outline->childCount()) {
    outline->GetChild(CurrentHarfPartIndex)->gameObject().SetActive(true);
  }
}

// Demonstrates the first unlocked part only. With every part locked, or before the letter arrives,
// it just switches the hand off.
void BuildLetterGame::SetNewObjectToHandHelper() {
  Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get();
  if (hand == nullptr) return;
  hand->DisableHandHelper();
  for (int k = 0; k < PartCount(); ++k) {
    if (isLocked(k)) continue;
    engine::GameObject* part = reader::PieceAt(dragObjects, k);
    engine::GameObject* piece = rightPlaces[static_cast<std::size_t>(k)].rightPlace.empty()
                                    ? nullptr
                                    : rightPlaces[static_cast<std::size_t>(k)].rightPlace[0].Get();
    if (part == nullptr || piece == nullptr) return;
    hints::DragTruePositions demonstration;
    demonstration.from = engine::Ref<engine::Transform>(&part->transform());
    demonstration.to = engine::Ref<engine::Transform>(&piece->transform());
    hand->dragTruePositions = {demonstration};
    hand->scriptType = hints::ScriptType::Drag;
    hand->EnableHandHelper();
    hand->RestartHandTouch(7);
    return;
  }
}

// Swaps each position with a random one from itself to the end; Range excludes its upper bound.
// For three entries the draws are from 0..2, 1..2 and 2.
void BuildLetterGame::Reshuffle(std::vector<engine::Ref<engine::Transform>>& list) {
  for (std::size_t p = 0; p < list.size(); ++p) {
    const auto q = static_cast<std::size_t>(engine::Random::Range(static_cast<int>(p), static_cast<int>(list.size())));
    std::swap(list[p], list[q]);
  }
}

engine::Routine BuildLetterGame::PlaySoundMerrik(std::vector<engine::AudioClipRef> audios, float FirstDelayTime,
                                                 std::string Type, std::function<void()> action, float DelayBetwin,
                                                 float volume) {
  return build_letter::Narrate(std::move(audios), FirstDelayTime, std::move(Type), std::move(action), DelayBetwin,
                               volume);
}

// Needs a valid k with a home set; GlideHome checks both before calling.
engine::Vector3 BuildLetterGame::HomeOf(int k) const {
  return TransformPoses[static_cast<std::size_t>(k)]->position();
}

void BuildLetterGame::EndGame() {
  // Every drop after the last part is placed finds all parts locked and calls this again, so the
  // flag keeps the ending to one run.
  if (isEndGame) return;
  isEndGame = true;
  Leave();
  if (Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get()) hand->DisableHandHelper();
  if (engine::GameObject* rainbow = RainBow.Get()) {
    // Without a main camera the rainbow plays where it already stands.
    if (const engine::Camera* camera = engine::Camera::main()) {
      const float x = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}).x;
      const float y = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
      rainbow->transform().SetPosition({x, y, 0.0f});
    }
    PlayParticles(*rainbow);
  }
  // Finish is the routine's completion callback, so the result is reported only after the clip's
  // time has passed.
  StartCoroutine(PlaySoundMerrik({WinAudioClip}, WinDelay(), "Dialoge", [this] { Finish(); }, 0.0f, 100.0f));
}

// The result stays in levelResult even when ipartial is empty and there is no one to tell.
void BuildLetterGame::Finish() {
  auto result = std::make_shared<LevelResult>();
  result->mistakeCount = Mistakes;
  result->isComplete = true;
  result->levelAsset = levelAsset;
  levelResult = result;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
