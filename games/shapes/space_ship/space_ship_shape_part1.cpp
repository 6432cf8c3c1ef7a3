/*
 * Runs a matching game in rounds: the child drags one shape onto the open picture that shows the
 * same sprite. Each round SetTrueSprite picks the answer and SetPicShape fills the other pictures
 * from what it leaves in indexList, so the two must run in that order. While dragging, MoveDrag
 * finds the picture under the finger and SelcetButton judges it; a match starts NextLevel, which
 * closes the round and sets up the next or ends the part. roundRunning_ blocks further choices in
 * between, and levelNum selects the round's number of pictures.
 */
#include "games/shapes/space_ship/space_ship_shape_part1.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/math/color.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/transform.h"

void SpaceShipShapePart1::Describe(engine::TypeBuilder<SpaceShipShapePart1>& t) {
  using Self = SpaceShipShapePart1;
  t.Field("ipartial", &Self::ipartial);
  t.Field("imageShape", &Self::imageShape);
  t.Field("spriteShapes", &Self::spriteShapes);
  t.Field("indexList", &Self::indexList);
  t.Field("nameShape", &Self::nameShape);
  t.Field("listTrueIndex", &Self::listTrueIndex);
  t.Field("trueIndex", &Self::trueIndex);
  t.Field("setbool", &Self::setbool);
  t.Field("currentImage", &Self::currentImage);
  t.Field("shapeNumCh", &Self::shapeNumCh);
  t.Field("rand", &Self::rand);
  t.Field("randImge", &Self::randImge);
  t.Field("levelNum", &Self::levelNum);
  t.Field("subLevelNum", &Self::subLevelNum);
  t.Field("cImage", &Self::cImage);
  t.Field("startMove", &Self::startMove);
  t.Field("startmove", &Self::startmove);
  t.Field("endMovePos", &Self::endMovePos);
  t.Field("beginDrag", &Self::beginDrag);
  t.Field("startDrag", &Self::startDrag);
  t.Field("result", &Self::result);
  t.Method("StartGame", &Self::StartGame);
  t.Method("SetObjectsToList", &Self::SetObjectsToList);
  t.Method("SetTrueSprite", &Self::SetTrueSprite);
  t.Method("SetPicShape", &Self::SetPicShape);
  t.Method("SelcetButton", &Self::SelcetButton);
  t.Routine("NextLevel", &Self::NextLevel);
}

void SpaceShipShapePart1::InitLevel(LevelAssetPtr level) {
  result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(level);
}

// Checks what the rounds rely on and logs the first problem. A round's answer is not used as an
// answer again, so 5 rounds need at least 5 shapes. Each open picture shows a different shape, so
// a round may not open more pictures than there are shapes.
bool SpaceShipShapePart1::CheckDesignerData() {
  const int pictures = static_cast<int>(imageShape.size());
  const int shapes = static_cast<int>(spriteShapes.size());
  std::string problem;
  if (currentImage.Get() == nullptr) {
    problem = "currentImage is missing";
  } else if (dragObjects.empty() || dragObjects[0].Get() != &currentImage->gameObject()) {
    problem = "drag object 0 is not currentImage's object";
  } else if (shapeNumCh.empty()) {
    problem = "shapeNumCh has no rounds";
  } else if (shapes < static_cast<int>(shapeNumCh.size())) {
    problem = "fewer shapes (" + std::to_string(shapes) + ") than rounds (" + std::to_string(shapeNumCh.size()) + ")";
  }
  for (std::size_t r = 0; problem.empty() && r < shapeNumCh.size(); ++r) {
    const int n = shapeNumCh[r];
    if (n < 1 || n > pictures || n > shapes) {
      problem = "round " + std::to_string(r) + " opens " + std::to_string(n) + " pictures (" +
                std::to_string(pictures) + " pictures, " + std::to_string(shapes) + " shapes)";
    }
  }
  for (int i = 0; problem.empty() && i < pictures; ++i) {
    if (imageShape[static_cast<std::size_t>(i)].Get() == nullptr) problem = "picture " + std::to_string(i) + " is missing";
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": SpaceShipShapePart1 cannot start: " + problem);
  return false;
}

void SpaceShipShapePart1::StartGame() {
  if (result == nullptr) result = std::make_shared<LevelResult>();
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  if (!CheckDesignerData()) return;  // stays idle: no drag input
  drags = engine::Ref<SpaceShipShapePart1>(this);
  // Update passes frames to the drag base only when this is set, so a failed check above leaves
  // dragging off.
  startDrag = true;
  DragHandlerBase::Start();
  StartDrag();
  SetTrueSprite();
  SetPicShape();
  subLevelNum = static_cast<int>(spriteShapes.size()) - 1;
  for (int i = 0; i < OpenCount(); ++i) SetPicture(i, true);
}

// Gives 0 for a levelNum outside the rounds, which turns the loops over open pictures into no-ops.
int SpaceShipShapePart1::OpenCount() const {
  if (levelNum < 0 || levelNum >= static_cast<int>(shapeNumCh.size())) return 0;
  return std::min(shapeNumCh[static_cast<std::size_t>(levelNum)], static_cast<int>(imageShape.size()));
}

// Opening resets the colour to white. Closing leaves it, so a green or red picture keeps its
// colour until a later round opens it.
void SpaceShipShapePart1::SetPicture(int i, bool open) {
  engine::SpriteRenderer* picture = imageShape[static_cast<std::size_t>(i)].Get();
  if (picture == nullptr) return;
  if (open) picture->SetColor(engine::Color::white);
  if (auto* animator = picture->GetComponent<engine::Animator>()) animator->SetBool("startAnim", open);
}

void SpaceShipShapePart1::SetShapeCollider(bool enabled) {
  if (engine::SpriteRenderer* shape = currentImage.Get()) {
    if (auto* collider = shape->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
  }
}

void SpaceShipShapePart1::SetObjectsToList() {
  indexList.clear();
  for (int i = 0; i < static_cast<int>(spriteShapes.size()); ++i) indexList.push_back(i);
}

// Picks a shape that has not been an answer yet and a picture to show it. Example: 5 shapes and
// listTrueIndex {2} leave {0, 1, 3, 4}; rand 2 gives trueIndex 3, and indexList ends as {0, 1, 4,
// 2} for SetPicShape.
void SpaceShipShapePart1::SetTrueSprite() {
  const int n = OpenCount();
  SetObjectsToList();
  for (int named : listTrueIndex) indexList.erase(std::remove(indexList.begin(), indexList.end(), named), indexList.end());
  if (indexList.empty() || n < 1) return;  // ruled out by the start check
  rand = engine::Random::Range(0, static_cast<int>(indexList.size()));
  randImge = engine::Random::Range(0, n);
  // rand is a position in indexList, not a shape number; the two differ as soon as an earlier
  // answer has been taken out.
  trueIndex = indexList[static_cast<std::size_t>(rand)];
  imageShape[static_cast<std::size_t>(randImge)]->SetSprite(spriteShapes[static_cast<std::size_t>(trueIndex)]);
  if (rightPlaces.empty()) rightPlaces.resize(1);
  std::vector<engine::Ref<engine::GameObject>>& targets = rightPlaces[0].rightPlace;
  if (targets.empty()) targets.resize(1);
  targets[0] = engine::Ref<engine::GameObject>(&gameObject());
  indexList.erase(indexList.begin() + rand);
  // Earlier answers come back as fillers for the other pictures. This has to happen before the new
  // answer joins listTrueIndex, or it would return as well and two pictures could show the right
  // shape.
  indexList.insert(indexList.end(), listTrueIndex.begin(), listTrueIndex.end());
  listTrueIndex.push_back(trueIndex);
  currentImage->SetSprite(spriteShapes[static_cast<std::size_t>(trueIndex)]);
}

// Removes each shape it uses, so no two open pictures look alike. With as many pictures as shapes,
// indexList holds n - 1 entries for the n - 1 pictures other than randImge, which is just enough.
void SpaceShipShapePart1::SetPicShape() {
  const int n = OpenCount();
  for (int i = 0; i < n; ++i) {
    rand = engine::Random::Range(0, static_cast<int>(indexList.size()));
    // The answer's picture is skipped after the draw, so a round takes one draw for each open
    // picture whichever of them holds the answer.
    if (i == randImge || indexList.empty()) continue;
    imageShape[static_cast<std::size_t>(i)]->SetSprite(spriteShapes[static_cast<std::size_t>(indexList[static_cast<std::size_t>(rand)])]);
    indexList.erase(indexList.begin() + rand);
  }
}

void SpaceShipShapePart1::BeginDrag(engine::Vector3 touchPos) {
  DragHandlerBase::BeginDrag(touchPos);
  beginDrag = true;
}

// Looks beneath the dragged shape, which covers the picture under the finger. It goes on only if
// the shape itself is hit, switches the shape's collider off, asks again at the same point and
// compares the result with the pictures' colliders.
void SpaceShipShapePart1::MoveDrag(engine::Vector3 touchPos) {
  DragHandlerBase::MoveDrag(touchPos);
  if (!beginDrag || colliders.empty()) return;
  const engine::Vector2 at{touchPos.x, touchPos.y};
  const engine::Collider2D* shape = colliders[0].Get();
  if (shape == nullptr || engine::Physics2D::OverlapPoint(at) != shape) return;
  // All early returns lie above this line, so the collider is switched on again at the end
  // whenever it was switched off here.
  SetShapeCollider(false);
  const engine::Collider2D* under = engine::Physics2D::OverlapPoint(at);
  const int tested = std::min(kTestedPictures, static_cast<int>(imageShape.size()));
  for (int i = 0; i < tested && under != nullptr; ++i) {
    const engine::SpriteRenderer* picture = imageShape[static_cast<std::size_t>(i)].Get();
    if (picture != nullptr && picture->GetComponent<engine::Collider2D>() == under) SelcetButton(i);
  }
  SetShapeCollider(true);
}

void SpaceShipShapePart1::EndDrag(engine::Vector3 touchPos) {
  DragHandlerBase::EndDrag(touchPos);
  // Nothing needs undoing unless the base class has locked the shape during this release.
  if (locked.empty() || !locked[0]) return;
  // The snap onto the game's own object put the shape home: it stays free to drag.
  locked[0] = false;
  if (!rightPlaces.empty()) rightPlaces[0].selectedRightPlace = -1;
  // Takes back one count for the released lock and stops at 0.
  counter = std::max(0, counter - 1);
  if (!colliders.empty()) {
    if (engine::Collider2D* collider = colliders[0].Get()) collider->SetEnabled(true);
  }
}

// Compares sprites, because a picture does not store which shape it was given. A wrong picture
// turns red and stops its animation, and the round goes on; a right one takes the shape onto
// itself and ends the round.
void SpaceShipShapePart1::SelcetButton(int index) {
  if (roundRunning_ || index < 0 || index >= static_cast<int>(imageShape.size())) return;
  engine::SpriteRenderer* picture = imageShape[static_cast<std::size_t>(index)].Get();
  engine::SpriteRenderer* shape = currentImage.Get();
  if (picture == nullptr || shape == nullptr) return;
  const bool right = trueIndex >= 0 && trueIndex < static_cast<int>(spriteShapes.size()) &&
                     picture->sprite() == spriteShapes[static_cast<std::size_t>(trueIndex)];
  if (!right) {
    picture->SetColor(engine::Color::red);
    if (auto* animator = picture->GetComponent<engine::Animator>()) animator->SetBool("startAnim", false);
    return;
  }
  shape->SetColor(engine::Color::green);
  picture->SetColor(engine::Color::green);
  shape->transform().SetPosition(picture->transform().position());
  // Set here as well as in the routine, so the remaining pictures in MoveDrag's loop cannot start
  // a second NextLevel.
  roundRunning_ = true;
  // The routine is started by name, so this text must match the one registered in Describe.
  StartCoroutine("NextLevel");
  // MoveDrag stops testing pictures until the next BeginDrag sets this again.
  beginDrag = false;
  isBegin = false;
}

void SpaceShipShapePart1::UnlockSelected() {
  if (selectedIndex >= 0 && selectedIndex < static_cast<int>(locked.size())) locked[static_cast<std::size_t>(selectedIndex)] = false;
}

// Leaves the green match on view for a second, closes the pictures, then either ends the part or
// waits another second and builds the next round.
engine::Routine SpaceShipShapePart1::NextLevel() {
  roundRunning_ = true;
  co_await engine::WaitForSeconds(1.0f);
  // Must run before levelNum goes up, since OpenCount depends on it. With shapeNumCh {2, 3} this
  // closes 2 pictures, and the loop further down opens 3.
  for (int i = 0; i < OpenCount(); ++i) SetPicture(i, false);
  engine::Debug::Log("aa");
  // With three rounds, levelNum 2 is the last one. The test sits before the increment, so levelNum
  // stays a valid index.
  if (levelNum >= static_cast<int>(shapeNumCh.size()) - 1) {
    engine::Debug::Log("winnn");
    co_await engine::WaitForSeconds(0.5f);
    if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(result);
    UnlockSelected();
    co_return;  // the last round: selections stay ignored
  }
  ++levelNum;
  co_await engine::WaitForSeconds(1.0f);
  SetTrueSprite();
  SetPicShape();
  SetShapeCollider(true);
  if (engine::SpriteRenderer* shape = currentImage.Get()) shape->SetColor(engine::Color::white);
  for (int i = 0; i < OpenCount(); ++i) {
    SetPicture(i, true);
    if (engine::SpriteRenderer* shape = currentImage.Get()) SetMove(&shape->gameObject(), kShapeHome);
  }
  UnlockSelected();
  // Cleared last, so a choice cannot be judged while the pictures still change their sprites.
  roundRunning_ = false;
}

// Holds one move at a time: a new call replaces the object and target of a slide still under way.
void SpaceShipShapePart1::SetMove(engine::GameObject* ObjMove, engine::Vector3 endMove) {
  startmove = engine::Ref<engine::GameObject>(ObjMove);
  endMovePos = endMove;
  startMove = true;
}

void SpaceShipShapePart1::Update() {
  // The drag runs before the slide, so while a slide is active its position is the one that stands
  // at the end of this step.
  if (startDrag) DragHandlerBase::Update();
  if (!startMove) return;
  engine::GameObject* moving = startmove.Get();
  if (moving == nullptr) {
    startMove = false;
    return;
  }
  const engine::Vector3 at = moving->transform().position();
  if (at != endMovePos) {
    // Moves by a share of the remaining distance in each frame, so the slide slows down near its
    // end. A share of one half, for example, would leave 2 and then 1 of 4 units. startMove stays
    // set until the positions compare equal.
    moving->transform().SetPosition(engine::Vector3::Lerp(at, endMovePos, kSlideShare));
  } else {
    startMove = false;
  }
}
