/*
 * Runs a jigsaw whose pieces come in part by part, on top of the drag handling of DragHandlerBase.
 * StartGame starts animationM, which shows the pieces, sends them off and brings in the first ones
 * before startDrag lets dragging begin. From then on EndDrag drives the game: a locked piece calls
 * the next one or the next part, a missed one glides back. piesesPuzzle holds the order of entry
 * and dragObjects the fixed order, and pieces_ follows the fixed one.
 */
#include "games/shapes/first_jigsaw/my_first_puzzle_part1.h"

#include <cstddef>
#include <numeric>
#include <string>

#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "games/shapes/first_jigsaw/animation_pieces_part1.h"

void MyFirstPuzzlePart1::Describe(engine::TypeBuilder<MyFirstPuzzlePart1>& t) {
  using Self = MyFirstPuzzlePart1;
  t.Field("type", &Self::type);
  t.Field("startAnim", &Self::startAnim);
  t.Field("startDrag", &Self::startDrag);
  t.Field("ipartial", &Self::ipartial);
  t.Field("piesesPuzzle", &Self::piesesPuzzle);
  t.Field("destination", &Self::destination);
  t.Field("destinationEnter", &Self::destinationEnter);
  t.Field("currentDragObj", &Self::currentDragObj);
  t.Field("indexList", &Self::indexList);
  t.Field("parts", &Self::parts);
  t.Field("indexPart", &Self::indexPart);
  t.Field("plus", &Self::plus);
  t.Field("countEnter", &Self::countEnter);
  t.Method("StartGame", &Self::StartGame);
  t.Method("RandomObj", &Self::RandomObj);
  t.Method("SetNextDragObj", &Self::SetNextDragObj);
}

// Reports the first problem found. The routines rely on it for unchecked access to parts[0],
// destinationEnter[0] and each piece's first slot, and the matching sum keeps plus within the
// number of pieces.
bool MyFirstPuzzlePart1::CheckDesignerData() {
  const int pieces = static_cast<int>(piesesPuzzle.size());
  std::string problem;
  if (parts.empty() || std::accumulate(parts.begin(), parts.end(), 0) != pieces) {
    problem = "parts do not add up to the " + std::to_string(pieces) + " pieces";
  } else if (static_cast<int>(rightPlaces.size()) < pieces) {
    problem = "rightPlaces has fewer entries than pieces";
  } else if (destination.Get() == nullptr || destinationEnter.empty() || destinationEnter[0].Get() == nullptr) {
    problem = "destination or destinationEnter[0] is missing";
  } else if (type == TypePuzzle::Together &&
             (static_cast<int>(destinationEnter.size()) < pieces || countEnter < 1 || countEnter > pieces)) {
    problem = "Together needs an entry point per piece and countEnter within them";
  }
  for (int i = 0; problem.empty() && i < pieces; ++i) {
    const RightPlace& slots = rightPlaces[static_cast<std::size_t>(i)];
    if (piesesPuzzle[static_cast<std::size_t>(i)].Get() == nullptr || slots.rightPlace.empty() ||
        slots.rightPlace.front().Get() == nullptr) {
      problem = "piece " + std::to_string(i) + " or its first slot is missing";
    }
  }
  // The sum alone is not enough: parts {5, -1} add up to 4 pieces but cannot be played.
  for (int p : parts) {
    if (problem.empty() && p < 1) problem = "a part without pieces";
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": MyFirstPuzzlePart1 cannot start: " + problem);
  return false;
}

void MyFirstPuzzlePart1::StartGame() {
  // Done before the check, which tests countEnter for Together only.
  if (type == TypePuzzle::Queue || type == TypePuzzle::RandomQueue) countEnter = 1;
  if (!CheckDesignerData()) return;
  // A copy, because RandomObj reorders piesesPuzzle later; dragObjects keeps the order that
  // matches rightPlaces.
  dragObjects = piesesPuzzle;
  StartCoroutine(animationM());
  drags = engine::Ref<MyFirstPuzzlePart1>(this);
  DragHandlerBase::Start();
  StartDrag();
  // Filling this after animationM was started is in time, since that routine waits several seconds
  // before its first BringIn.
  pieces_.assign(dragObjects.size(), PieceState::Out);
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
}

void MyFirstPuzzlePart1::Update() {
  // Comes before the drag handling, so a piece that has landed already counts as In when this
  // frame's touch is handled.
  NoteArrivals();
  if (startDrag) DragHandlerBase::Update();
}

void MyFirstPuzzlePart1::NoteArrivals() {
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (pieces_[i] != PieceState::RidingIn) continue;
    engine::GameObject* piece = dragObjects[i].Get();
    const auto* motion = piece != nullptr ? piece->GetComponent<AnimationPiecesPart1>() : nullptr;
    // Arrival is read from the cleared glide flag. A piece without a motion component counts as
    // arrived at once, as it has no flag to wait for.
    if (motion == nullptr || !motion->setAnim2) pieces_[i] = PieceState::In;
  }
}

// Starts the glide without touching pieces_. The opening show uses it directly, and so does a
// missed drop, where the piece stays In while it glides back.
void MyFirstPuzzlePart1::Enter(engine::GameObject* piece, engine::GameObject* entry) {
  if (piece == nullptr || entry == nullptr) return;
  if (auto* motion = piece->GetComponent<AnimationPiecesPart1>()) motion->SetAnimEnterScene(entry);
}

// Looks the piece up in dragObjects, because its place in piesesPuzzle may differ after a shuffle:
// a piece drawn to place 0 may still have state index 2.
void MyFirstPuzzlePart1::BringIn(engine::GameObject* piece, engine::GameObject* entry) {
  const int index = DragIndexOf(piece);
  if (index >= 0) pieces_[static_cast<std::size_t>(index)] = PieceState::RidingIn;
  Enter(piece, entry);
}

// The count runs from the first piece, not from the current part, so slots of earlier parts are
// simply activated again.
void MyFirstPuzzlePart1::ShowSlotsUpTo(int count) {
  for (int i = 0; i < count && i < static_cast<int>(rightPlaces.size()); ++i) {
    const RightPlace& slots = rightPlaces[static_cast<std::size_t>(i)];
    if (!slots.rightPlace.empty()) {
      if (engine::GameObject* slot = slots.rightPlace.front().Get()) slot->SetActive(true);
    }
  }
}

// Plays the opening and hands over to the drag phase. With startAnim, the pieces gather at
// destination and fly to their slots 0.1 s apart; without it they start from where they stand.
engine::Routine MyFirstPuzzlePart1::animationM() {
  const std::size_t pieces = piesesPuzzle.size();
  if (startAnim) {
    const engine::Vector3 gathering = destination->transform().position();
    for (const auto& piece : piesesPuzzle) {
      if (engine::GameObject* p = piece.Get()) p->transform().SetPosition(gathering);
    }
    for (std::size_t i = 0; i < pieces; ++i) {
      co_await engine::WaitForSeconds(0.1f);
      Enter(piesesPuzzle[i].Get(), rightPlaces[i].rightPlace.front().Get());
    }
  }
  // Longer than the 1 s glide, so the last piece has reached its slot before the pieces are sent
  // off.
  co_await engine::WaitForSeconds(2.0f);
  for (const auto& piece : piesesPuzzle) {
    engine::GameObject* p = piece.Get();
    auto* motion = p != nullptr ? p->GetComponent<AnimationPiecesPart1>() : nullptr;
    if (motion != nullptr && destination.Get() != nullptr) motion->SetAnimExitScene(destination.Get());
  }
  // The exit takes 0.6 + 1 = 1.6 s. This wait and the 0.5 s below make 2 s, so it is over before
  // BringIn restarts the motion of a piece.
  co_await engine::WaitForSeconds(1.5f);
  // From here on plus is the end index of the current part in piesesPuzzle; RandomObj needs it set
  // first.
  plus = parts[0];
  if (type == TypePuzzle::RandomQueue) RandomObj();
  ShowSlotsUpTo(plus);
  co_await engine::WaitForSeconds(0.5f);
  if (type == TypePuzzle::Together) {
    for (int i = 0; i < countEnter; ++i) {
      BringIn(piesesPuzzle[static_cast<std::size_t>(i)].Get(), destinationEnter[static_cast<std::size_t>(i)].Get());
    }
  } else {
    SetNextDragObj();
  }
  startDrag = true;
}

// Shuffles the entry order within the current part only. With parts {2, 3}, indexPart 1 and plus
// 5, start is 2 and places 2 to 4 are redrawn. It has to run before pieces of the part are placed,
// because EndDrag lowers the part's count and start is derived from it.
void MyFirstPuzzlePart1::RandomObj() {
  if (indexPart < 0 || indexPart >= static_cast<int>(parts.size())) return;
  const int start = plus - parts[static_cast<std::size_t>(indexPart)];
  if (start < 0 || plus > static_cast<int>(piesesPuzzle.size())) return;
  indexList.clear();
  for (int i = start; i < plus; ++i) indexList.push_back(i);
  // The draw reads from this copy, because places already written no longer hold their old piece.
  // Erasing each drawn index uses every piece exactly once.
  const std::vector<engine::Ref<engine::GameObject>> before = piesesPuzzle;
  for (int k = start; k < plus; ++k) {
    const int pick = engine::Random::Range(0, static_cast<int>(indexList.size()));
    piesesPuzzle[static_cast<std::size_t>(k)] = before[static_cast<std::size_t>(indexList[static_cast<std::size_t>(pick)])];
    indexList.erase(indexList.begin() + pick);
  }
}

// currentDragObj equals the number of pieces placed so far, so after the last one it is past the
// end and nothing comes in.
void MyFirstPuzzlePart1::SetNextDragObj() {
  if (currentDragObj < 0 || currentDragObj >= static_cast<int>(piesesPuzzle.size())) return;
  BringIn(piesesPuzzle[static_cast<std::size_t>(currentDragObj)].Get(), destinationEnter[0].Get());
}

int MyFirstPuzzlePart1::DragIndexOf(const engine::GameObject* piece) const {
  for (std::size_t i = 0; i < dragObjects.size(); ++i) {
    if (dragObjects[i].Get() == piece) return static_cast<int>(i);
  }
  return -1;
}

// picked_ records whether this touch took a piece, so that EndDrag does not act on a selectedIndex
// left from an earlier drag.
void MyFirstPuzzlePart1::BeginDrag(engine::Vector3 touchPos) {
  picked_ = false;
  // Only a piece brought in, come to its entry point and not yet placed is taken (TakesPiece).
  DragHandlerBase::BeginDrag(touchPos);
  picked_ = isBegin && selectedIndex >= 0 && selectedIndex < static_cast<int>(dragObjects.size());
  if (!picked_) return;
  if (engine::GameObject* piece = dragObjects[static_cast<std::size_t>(selectedIndex)].Get()) {
    // Stops a glide still under way, such as the return after a miss, which would otherwise pull
    // the piece away from the finger.
    if (auto* motion = piece->GetComponent<AnimationPiecesPart1>()) motion->setAnim2 = false;
  }
}

void MyFirstPuzzlePart1::EndDrag(engine::Vector3 touchPos) {
  DragHandlerBase::EndDrag(touchPos);
  // Tested after the base call, so once the game has ended no further piece or part is started.
  if (!picked_ || ended_) return;
  picked_ = false;
  const auto index = static_cast<std::size_t>(selectedIndex);
  engine::GameObject* piece = dragObjects[index].Get();
  // locked marks a piece as placed. Setting it to Out also takes it out of the pieces that
  // NoteArrivals watches.
  if (index < locked.size() && locked[index]) {
    pieces_[index] = PieceState::Out;
    ++currentDragObj;
    if (indexPart >= static_cast<int>(parts.size())) return;
    int& left = parts[static_cast<std::size_t>(indexPart)];
    // The entry in parts is used up as a countdown: parts {2, 3} become {0, 3} after two
    // placements, then indexPart moves to 1 and nextPart starts.
    --left;
    if (left < 1) {
      ++indexPart;
      if (indexPart < static_cast<int>(parts.size())) StartCoroutine(nextPart());
    } else if (type != TypePuzzle::Together) {
      SetNextDragObj();
    }
    return;
  }
  // In Together a piece returns to the entry point with its own index; the queue types share entry
  // 0.
  const std::size_t entry = type == TypePuzzle::Together ? index : 0;
  if (entry < destinationEnter.size()) Enter(piece, destinationEnter[entry].Get());
}

// indexPart already names the new part, whose count is still untouched, so plus grows by its full
// size: with parts {2, 3}, from 2 to 5. The shuffle comes before SetNextDragObj, which reads the
// new order.
engine::Routine MyFirstPuzzlePart1::nextPart() {
  co_await engine::WaitForSeconds(0.5f);
  plus += parts[static_cast<std::size_t>(indexPart)];
  ShowSlotsUpTo(plus);
  co_await engine::WaitForSeconds(0.5f);
  if (type == TypePuzzle::RandomQueue) RandomObj();
  SetNextDragObj();
}

// Ends the level part at most once, and passes on an empty result.
void MyFirstPuzzlePart1::EndGame() {
  if (ended_) return;
  ended_ = true;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(LevelResultPtr{});
}
