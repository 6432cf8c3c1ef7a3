// The drag-to-place base: picking under the finger, the inclusive placement tolerance, several placements in one
// release, the end-of-game test, striking taken slots, the touch reader, and the safety rules for missing
// colliders, destroyed pieces and a cancel that would place a piece twice.
#include "gamekit/drag/drag_handler.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class PlaceGame : public DragHandler<PlaceGame>, public IDragHandler {
  ENGINE_COMPONENT(PlaceGame, DragHandler<PlaceGame>)

 public:
  void EndGame() override { ++endGames; }
  void NextDrag(int i) override {
    placed.push_back(i);
    if (postponeEnd) --counter;
  }
  void Setup() {
    drags = Ref<PlaceGame>(this);
    Start();
    StartDrag();
  }
  void Frame() { DragHandlerBase::Update(); }

  using DragHandlerBase::AllowToRemovedRightPlace;
  using DragHandlerBase::counter;
  using DragHandlerBase::dragObjects;
  using DragHandlerBase::isBegin;
  using DragHandlerBase::locked;
  using DragHandlerBase::oneOnASlot;
  using DragHandlerBase::rightPlaces;
  using DragHandlerBase::selectedIndex;
  using DragHandlerBase::transferX;

  std::vector<int> placed;
  int endGames = 0;
  bool postponeEnd = false;

 protected:
  void Update() override {}  // the test drives the frame step through Frame()
};

class DragHandlerTest : public ::testing::Test {
 public:
  DragHandlerTest() {
    engine::Screen::SetResolution(1000, 1000);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    game = GameObject::Create("Game")->AddComponent<PlaceGame>();
  }
  ~DragHandlerTest() override { engine::Screen::Reset(); }

  GameObject* Piece(Vector3 at, bool collider = true) {
    GameObject* piece = GameObject::Create("Piece" + std::to_string(game->dragObjects.size()));
    piece->transform().SetPosition(at);
    if (collider) piece->AddComponent<engine::BoxCollider2D>();
    game->dragObjects.emplace_back(piece);
    return piece;
  }
  Ref<GameObject> Slot(Vector3 at) {
    GameObject* slot = GameObject::Create("Slot");
    slot->transform().SetPosition(at);
    return Ref<GameObject>(slot);
  }
  void Places(std::vector<std::vector<Ref<GameObject>>> lists) {
    for (auto& list : lists) {
      RightPlace place;
      place.rightPlace = std::move(list);
      game->rightPlaces.push_back(place);
    }
  }
  engine::Vector2 Screen(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Frame() {
    world.Step(1.0 / 50.0);
    game->Frame();
  }

  engine::LogCapture log;
  engine::World world;
  engine::Camera* camera;
  PlaceGame* game;
};

TEST_F(DragHandlerTest, TheToleranceIsInclusiveOnBothAxes) {
  struct Case {
    const char* name;
    Vector3 drop;
    bool placed;
  };
  const Case cases[] = {
      {"exactly at both limits", {2.5f, 1.5f, 0}, true},
      {"on the slot", {2.0f, 1.0f, 0}, true},
      {"just beyond x", {2.51f, 1.0f, 0}, false},
      {"just beyond y", {2.0f, 0.49f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->dragObjects.clear();
    game->rightPlaces.clear();
    game->placed.clear();
    game->counter = 0;
    GameObject* piece = Piece(c.drop);
    Places({{Slot({2.0f, 1.0f, 0})}});
    game->Setup();
    game->EndDrag({});
    EXPECT_EQ(game->locked[0], c.placed);
    EXPECT_EQ(game->rightPlaces[0].selectedRightPlace, c.placed ? 0 : -1);
    EXPECT_EQ(piece->transform().position(), c.placed ? Vector3(2.0f, 1.0f, 0) : c.drop);
    EXPECT_EQ(piece->GetComponent<engine::BoxCollider2D>()->enabled(), !c.placed);
  }
}

TEST_F(DragHandlerTest, OneReleasePlacesEveryPieceInReachLowerIndexFirstThenEndsTheGame) {
  Piece({5, 5, 0});
  Piece({-3, 0, 0});
  Piece({3, 0, 0});
  Places({{Slot({5, 5, 0})}, {Slot({-3, 0.2f, 0})}, {Slot({3, 0, 0})}});
  game->Setup();
  game->locked[0] = true;  // already placed earlier
  game->counter = 1;

  game->BeginDrag({5, 5, 0});
  EXPECT_FALSE(game->isBegin) << "a locked piece is never picked";
  game->EndDrag({5, 5, 0});
  EXPECT_EQ(game->placed, (std::vector<int>{1, 2}));
  EXPECT_EQ(game->counter, 3);
  EXPECT_EQ(game->endGames, 1);
  game->EndDrag({});
  EXPECT_EQ(game->endGames, 2) << "every later release ends the game again";
}

TEST_F(DragHandlerTest, WithoutSlotsNothingIsPlacedAndWithoutPiecesTheGameEndsAtOnce) {
  Piece({0, 0, 0});
  game->Setup();
  game->EndDrag({});
  EXPECT_TRUE(game->placed.empty());
  EXPECT_EQ(game->endGames, 0);

  game->dragObjects.clear();
  game->Setup();
  game->EndDrag({});
  EXPECT_EQ(game->endGames, 1);
}

TEST_F(DragHandlerTest, AGameThatLowersTheCountInNextDragNeverEnds) {
  Piece({0, 0, 0});
  Piece({1, 0, 0});
  Places({{Slot({0, 0, 0})}, {Slot({1, 0, 0})}});
  game->postponeEnd = true;
  game->Setup();
  game->EndDrag({});
  EXPECT_EQ(game->placed.size(), 2u);
  EXPECT_EQ(game->endGames, 0);
}

TEST_F(DragHandlerTest, ATakenSlotIsStruckFromTheOtherLists) {
  const Ref<GameObject> a = Slot({0, 0, 0});
  const Ref<GameObject> b = Slot({4, 0, 0});
  Piece({0, 0, 0});
  Piece({-4, 3, 0});
  Piece({-4, -3, 0});
  Places({{a, b}, {a, b}, {a, b}});
  game->AllowToRemovedRightPlace = true;
  game->Setup();
  game->EndDrag({});
  EXPECT_EQ(game->rightPlaces[1].rightPlace, (std::vector<Ref<GameObject>>{b}));

  game->dragObjects[1]->transform().SetPosition({4, 0, 0});
  game->EndDrag({});
  EXPECT_TRUE(game->locked[1]);
  EXPECT_TRUE(game->rightPlaces[2].rightPlace.empty()) << "the third piece can no longer be placed";
  game->dragObjects[2]->transform().SetPosition({4, 0, 0});
  game->EndDrag({});
  EXPECT_FALSE(game->locked[2]);
}

TEST_F(DragHandlerTest, WithOneOnASlotASlotAPlacedPieceHoldsTakesNoOther) {
  const Ref<GameObject> a = Slot({0, 0, 0});
  const Ref<GameObject> b = Slot({4, 0, 0});
  Piece({0, 0, 0});
  Piece({0, 0, 0});
  Places({{a, b}, {a, b}});
  game->oneOnASlot = true;
  game->Setup();
  game->EndDrag({});
  EXPECT_TRUE(game->locked[0]);
  EXPECT_FALSE(game->locked[1]) << "a is taken";
  game->CancelDrag({0, 0, 0});
  EXPECT_FALSE(game->locked[1]) << "nor by a cancel";
  game->dragObjects[1]->transform().SetPosition({4, 0, 0});
  game->EndDrag({});
  EXPECT_TRUE(game->locked[1]);
  EXPECT_EQ(game->rightPlaces[1].selectedRightPlace, 1);
  EXPECT_EQ(game->endGames, 1);
}

// Where colliders overlap at the touch, the piece drawn on top there is taken: by what each object (with its
// children) draws at that point, higher sorting order first, then nearer the camera, then made later.
struct OverlapCase {
  const char* name;
  std::function<void(class DragHandlerTest&)> build;
  int taken;  // the piece taken by a touch at the origin (-1: none)
};

class DragHandlerPick : public DragHandlerTest, public testing::WithParamInterface<OverlapCase> {};

// A square sprite of `units` on the object (or a new child of it), in the given sorting order.
void Draw(GameObject& object, float units, int order, bool onChild = false, Vector3 at = {}) {
  GameObject* holder = &object;
  if (onChild) {
    holder = GameObject::Create("Picture");
    holder->transform().SetParent(&object.transform(), false);
    holder->transform().SetLocalPosition(at);
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = sprite->height = units * 100.0f;
  auto* renderer = holder->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(order);
}

TEST_P(DragHandlerPick, TheTouchTakesThePieceDrawnOnTopThere) {
  GetParam().build(*this);
  game->Setup();
  game->BeginDrag({0, 0, 0});
  EXPECT_EQ(game->isBegin ? game->selectedIndex : -1, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, DragHandlerPick,
    testing::Values(
        OverlapCase{"HigherOrderMadeFirst",
                    [](DragHandlerTest& w) {
                      Draw(*w.Piece({0, 0, 0}), 1, 5);
                      Draw(*w.Piece({0.3f, 0, 0}), 1, 4);
                    },
                    0},
        OverlapCase{"EqualOrderMadeLater",
                    [](DragHandlerTest& w) {
                      Draw(*w.Piece({0, 0, 0}), 1, 5);
                      Draw(*w.Piece({0.3f, 0, 0}), 1, 5);
                    },
                    1},
        OverlapCase{"EqualOrderNearerTheCamera",
                    [](DragHandlerTest& w) {
                      Draw(*w.Piece({0, 0, -1}), 1, 5);
                      Draw(*w.Piece({0.3f, 0, 0}), 1, 5);
                    },
                    0},
        // The later piece's halo (order 4, a child) lies at the touch under the first piece's tile (order 5).
        OverlapCase{"ANeighboursHaloUnderTheTile",
                    [](DragHandlerTest& w) {
                      Draw(*w.Piece({0, 0, 0}), 1, 5, true);
                      GameObject* other = w.Piece({0.6f, 0, 0});
                      other->GetComponent<engine::BoxCollider2D>()->SetSize({1.4f, 1.4f});
                      Draw(*other, 1, 5, true);
                      Draw(*other, 1.4f, 4, true);
                    },
                    0},
        // A collider that draws nothing (an area, a slot) made after the piece does not take its touch.
        OverlapCase{"AColliderThatDrawsNothingOverThePiece",
                    [](DragHandlerTest& w) {
                      Draw(*w.Piece({0, 0, 0}), 1, 1);
                      GameObject::Create("Area")->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
                    },
                    0},
        // What a piece carries (a child with a collider of its own, drawn over it: the water in a container) is
        // the piece: a touch on it takes the piece.
        OverlapCase{"WhatThePieceCarries",
                    [](DragHandlerTest& w) {
                      GameObject* container = w.Piece({0.3f, 0, 0});
                      Draw(*container, 1, 1);
                      GameObject* drop = GameObject::Create("Drop");
                      drop->transform().SetParent(&container->transform(), false);
                      drop->transform().SetPosition({0, 0, 0});
                      drop->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
                      Draw(*drop, 0.2f, 2);
                    },
                    0},
        // A piece under another piece in the hierarchy stays a piece of its own: a touch on it takes it.
        OverlapCase{"APieceUnderAnotherPiece",
                    [](DragHandlerTest& w) {
                      GameObject* holder = w.Piece({0.3f, 0, 0});
                      Draw(*holder, 1, 1);
                      GameObject* inner = w.Piece({0, 0, 0});
                      inner->transform().SetParent(&holder->transform(), true);
                      inner->GetComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
                      Draw(*inner, 0.2f, 2);
                    },
                    1},
        // A picture drawn over the piece at the touch hides it.
        OverlapCase{"APictureDrawnOverThePiece",
                    [](DragHandlerTest& w) {
                      Draw(*w.Piece({0, 0, 0}), 1, 1);
                      GameObject* cover = GameObject::Create("Cover");
                      cover->AddComponent<engine::BoxCollider2D>();
                      Draw(*cover, 1, 2);
                    },
                    -1}),
    [](const testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.name); });

TEST_F(DragHandlerTest, TheReaderPicksMovesAndReleasesWithTheFinger) {
  GameObject* piece = Piece({-2, 0, 0});
  Places({{Slot({2, 1, 0})}});
  game->transferX = -0.5f;
  game->Setup();

  engine::Input::InjectTouchDown(0, Screen({-2, 0, 0}));
  Frame();
  EXPECT_TRUE(game->isBegin);
  EXPECT_NEAR(piece->transform().position().x, -2.5f, 1e-4f) << "the piece sits beside the finger";
  engine::Input::InjectTouchMove(0, Screen({2.5f, 1, 0}));
  Frame();
  EXPECT_NEAR(piece->transform().position().x, 2.0f, 1e-4f);
  engine::Input::InjectTouchUp(0);
  Frame();
  EXPECT_FALSE(game->isBegin);
  EXPECT_EQ(game->placed, (std::vector<int>{0}));
  EXPECT_EQ(game->endGames, 1);
}

TEST_F(DragHandlerTest, ATouchThatBeganBeforeTheReaderRanIsIgnoredToItsEnd) {
  GameObject* piece = Piece({0, 0, 0});
  game->Setup();
  engine::Input::InjectTouchDown(0, Screen({0, 0, 0}));
  world.Step(1.0 / 50.0);  // the reader does not run in this frame
  engine::Input::InjectTouchMove(0, Screen({3, 3, 0}));
  Frame();
  EXPECT_EQ(piece->transform().position(), Vector3(0, 0, 0));
  engine::Input::InjectTouchUp(0);
  Frame();
  EXPECT_TRUE(game->placed.empty());

  engine::Input::InjectTouchDown(0, Screen({0, 0, 0}));
  Frame();
  EXPECT_TRUE(game->isBegin) << "the next touch that begins picks normally";
}

// What the driver's check-screen is told a child can drag: the unlocked pieces with a live collider, and only in a
// frame whose step ran the touch reader (a game holding it back, as while its pieces walk in, offers none).
TEST_F(DragHandlerTest, DraggablePiecesAreTheUnlockedOnesWhileTheReaderRuns) {
  Piece({2, 1, 0});  // lies on its slot
  GameObject* free = Piece({-2, 0, 0});
  Piece({0, 3, 0}, /*collider=*/false);
  GameObject* disabled = Piece({0, -3, 0});
  disabled->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  Places({{Slot({2, 1, 0})}, {Slot({5, 5, 0})}, {Slot({6, 6, 0})}, {Slot({7, 7, 0})}});
  game->Setup();
  auto draggable = [this] {
    std::vector<GameObject*> out;
    game->DraggablePieces(out);
    return out;
  };

  world.Step(1.0 / 50.0);  // the game holds the reader back
  EXPECT_TRUE(draggable().empty());
  Frame();
  game->EndDrag({});  // the first piece is placed and locked
  EXPECT_EQ(draggable(), (std::vector<GameObject*>{free}));
  world.Step(1.0 / 50.0);
  EXPECT_TRUE(draggable().empty()) << "a frame without the reader";
}

TEST_F(DragHandlerTest, MissingCollidersDestroyedPiecesAndCancelAreSafe) {
  GameObject* bare = Piece({0, 0, 0}, /*collider=*/false);
  GameObject* doomed = Piece({3, 0, 0});
  GameObject* twice = Piece({-3, 0, 0});
  Places({{Slot({0, 0, 0})}, {Slot({3, 0, 0})}, {Slot({-3, 0, 0}), Slot({-3.2f, 0, 0})}});
  game->Setup();

  game->BeginDrag({7, 7, 0});  // empty space
  EXPECT_FALSE(game->isBegin) << "a piece without a collider is not picked on empty space";
  EXPECT_EQ(bare->transform().position(), Vector3(0, 0, 0));

  engine::Object::DestroyImmediate(doomed);
  game->BeginDrag({3, 0, 0});
  game->MoveDrag({3, 1, 0});
  game->CancelDrag({-3, 0, 0});
  EXPECT_EQ(game->placed, (std::vector<int>{2})) << "placed once although a second slot is in reach";
  EXPECT_EQ(game->counter, 1);
  EXPECT_EQ(game->rightPlaces[2].selectedRightPlace, 0);
  EXPECT_EQ(twice->transform().position(), Vector3(-3, 0, 0));
  game->EndDrag({});
  EXPECT_EQ(game->placed, (std::vector<int>{2, 0})) << "the piece without a collider still places by position";
}

}  // namespace
