#pragma once
// SpaceShipShapePart1: the space-ship shape rounds. A shape (currentImage, drag object 0) waits at the top; each
// round opens the first shapeNumCh[round] pictures, one of which shows the shape. Dragging the shape over a wrong
// picture turns that picture red and closes it; over the right one both turn green, the shape settles on the
// picture, the drag ends and the round routine NextLevel runs: 1 s later the pictures close; after the last round
// the part ends 0.5 s later (no mistakes counted, no sound, no hint); otherwise 1 s later the next round is dealt
// and the shape slides back to (0, 4, 0), 0.08 of the remaining way per frame.
//
// Dealing (SetTrueSprite, SetPicShape): each round names a shape no earlier round named, on a random open
// picture; the other open pictures show distinct other shapes (earlier named ones may come back as distractors).
//
// Frame step: the drag base's touch reader (while startDrag), then the slide. Selection (MoveDrag, after the
// base moved the shape): only while beginDrag and with drag object 0's collider under the finger; the shape's own
// collider is switched off for the look-up of the picture under the finger (pictures 0..4) and on again.
//
// Decisions (docs/space-ships.md): selections are ignored while NextLevel runs, so a round never advances twice;
// the release snap of the drag base onto the game's own object (the shape's home) never leaves the shape locked.
// Designer data is checked at StartGame (see the doc); data that cannot be played is logged once and the game
// stays idle (no drag input).
//
// Designer fields: the drag base's, then the field list of Describe, in declaration order. Entry points:
// StartGame, SetObjectsToList, SetTrueSprite, SetPicShape, SelcetButton (int); routine NextLevel.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/game_object.h"
#include "engine/math/vector3.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "engine/ui/text.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"

class SpaceShipShapePart1 : public DragHandler<SpaceShipShapePart1>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(SpaceShipShapePart1, DragHandler<SpaceShipShapePart1>)

 public:
  static void Describe(engine::TypeBuilder<SpaceShipShapePart1>& t);

  // Where the shape slides back to between rounds.
  static constexpr engine::Vector3 kShapeHome{0.0f, 4.0f, 0.0f};
  static constexpr float kSlideShare = 0.08f;
  // The pictures the selection looks at, whatever the round's count.
  static constexpr int kTestedPictures = 5;

  void InitLevel(LevelAssetPtr level) override;
  void StartGame() override;
  void EndGame() override {}
  void NextDrag(int /*i*/) override {}

  void SetObjectsToList();
  void SetTrueSprite();
  void SetPicShape();
  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override;
  // The base's release, except that the shape is never left locked on the game's own object.
  void EndDrag(engine::Vector3 touchPos) override;
  void SelcetButton(int index);
  engine::Routine NextLevel();
  void SetMove(engine::GameObject* ObjMove, engine::Vector3 endMove);

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::vector<engine::Ref<engine::SpriteRenderer>> imageShape;
  std::vector<engine::SpriteRef> spriteShapes;
  std::vector<int> indexList;
  std::vector<engine::Ref<engine::Text>> nameShape;
  std::vector<int> listTrueIndex;
  int trueIndex = 0;
  bool setbool = false;
  engine::Ref<engine::SpriteRenderer> currentImage;
  std::vector<int> shapeNumCh;
  int rand = 0;
  int randImge = 0;
  int levelNum = 0;
  int subLevelNum = 0;
  engine::Ref<engine::GameObject> cImage;
  bool startMove = false;
  engine::Ref<engine::GameObject> startmove;
  engine::Vector3 endMovePos;
  bool beginDrag = false;
  bool startDrag = false;
  LevelResultPtr result;

 protected:
  void Update() override;

 private:
  bool CheckDesignerData();
  int OpenCount() const;
  // Colours picture i white and opens or closes it ("startAnim").
  void SetPicture(int i, bool open);
  void SetShapeCollider(bool enabled);
  void UnlockSelected();

  bool roundRunning_ = false;
};
