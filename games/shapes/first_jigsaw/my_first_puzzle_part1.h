#pragma once
// MyFirstPuzzlePart1: the first jigsaw. The pieces first show the finished picture (flying in from `destination`
// 0.1 s apart when startAnim, else as the designer laid them), leave for `destination` after 2 s, and then, part
// by part (`parts`: pieces per part), the part's slots switch on and its pieces come to the entry points to be
// dragged into place: one at a time to destinationEnter[0] (Queue; RandomQueue shuffles each part's entry order)
// or countEnter at once, piece i to destinationEnter[i] (Together). A drop elsewhere sends the piece back to its
// entry point and counts nothing. The part ends, with no result, when every piece is placed; the next part's
// slots appear 0.5 s after a part is done and its first piece 0.5 s later. Drag input is read (startDrag) from
// the first entry on, and a touch picks up only a piece that has been brought in, has come to its entry point and
// is not placed yet: the preview's pieces, the ones still waiting off screen, the one still riding in from there
// and the placed ones cannot be taken.
//
// Designer data is checked at start (parts adding up to the pieces, a slot per piece, the entry points the order
// needs, countEnter within them); data that does not fit is logged once and the game stays idle.
//
// Fields: type, startAnim, startDrag, ipartial, piesesPuzzle, destination, destinationEnter, currentDragObj,
// indexList, parts, indexPart, plus, countEnter. Entry points: StartGame, RandomObj, SetNextDragObj.

#include <vector>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/type_info.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"

enum class TypePuzzle { Queue = 0, RandomQueue = 1, Together = 2 };
ENGINE_ENUM_NAMES(TypePuzzle, {TypePuzzle::Queue, "Queue"}, {TypePuzzle::RandomQueue, "RandomQueue"},
                  {TypePuzzle::Together, "Together"})

class MyFirstPuzzlePart1 : public DragHandler<MyFirstPuzzlePart1>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(MyFirstPuzzlePart1, DragHandler<MyFirstPuzzlePart1>)

 public:
  static void Describe(engine::TypeBuilder<MyFirstPuzzlePart1>& t);

  void InitLevel(LevelAssetPtr /*data*/) override {}
  void StartGame() override;
  void EndGame() override;
  void NextDrag(int /*i*/) override {}
  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void RandomObj();
  void SetNextDragObj();

  TypePuzzle type = TypePuzzle::Queue;
  bool startAnim = false;
  bool startDrag = false;
  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::vector<engine::Ref<engine::GameObject>> piesesPuzzle;
  engine::Ref<engine::GameObject> destination;
  std::vector<engine::Ref<engine::GameObject>> destinationEnter;
  int currentDragObj = 0;
  std::vector<int> indexList;
  std::vector<int> parts;
  int indexPart = 0;
  int plus = 0;
  int countEnter = 1;

 protected:
  void Update() override;

 private:
  engine::Routine animationM();
  engine::Routine nextPart();
  bool CheckDesignerData();
  // Piece object `piece` enters to `entry`; missing ones do nothing.
  static void Enter(engine::GameObject* piece, engine::GameObject* entry);
  // The piece rides in to be dragged: once its ride has ended, until it is placed, a touch on it picks it up.
  void BringIn(engine::GameObject* piece, engine::GameObject* entry);
  // A piece riding in has come once its glide is over (it ends on the entry point after a second).
  void NoteArrivals();
  // Only a piece brought in, come to its entry point and not yet placed is taken; the others wait off the view
  // with their colliders on, and the one riding in starts beyond the view's corner.
  bool TakesPiece(std::size_t i) const override { return i < pieces_.size() && pieces_[i] == PieceState::In; }
  void ShowSlotsUpTo(int count);
  int DragIndexOf(const engine::GameObject* piece) const;

  // Per piece in drag order: Out (waiting, in the preview, or placed), RidingIn (brought in, still on its way), In.
  enum class PieceState { Out, RidingIn, In };
  std::vector<PieceState> pieces_;
  bool picked_ = false;
  bool ended_ = false;
};
