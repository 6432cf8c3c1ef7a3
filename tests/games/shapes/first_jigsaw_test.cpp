// The first jigsaw on its package, by entry order: which pieces come in, where and when, how a part hands over to
// the next, a missed drop, and the end without a result.
#include "games/shapes/first_jigsaw/my_first_puzzle_part1.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/random.h"
#include "games/shapes/first_jigsaw/animation_pieces_part1.h"
#include "games/shapes/support/shapes_world.h"

namespace {

using engine::Vector3;

// Tests move the clock with w.Seconds and read the state between steps, so their waits add up from
// Start. The puzzle pointer belongs to the latest Start and dangles once its level is destroyed.
class FirstJigsawTest : public ::testing::Test {
 protected:
  // The edit runs after the three fields are set and before the part is built, so it can override
  // them or add objects. A failed ASSERT in here leaves this helper, not the calling test.
  void Start(const std::string& type, bool startAnim = true, int countEnter = 1,
             const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json package = ShapesWorld::PackageJson("shapes/first-jigsaw.package.json");
    // The path goes by position: first object, first child, second component. Reordering the
    // package sends these writes elsewhere, and since operator[] adds missing keys, a misspelt
    // field raises no error.
    auto& game = package["objects"][0]["children"][0]["components"][1]["fields"];
    game["type"] = type;
    game["startAnim"] = startAnim;
    game["countEnter"] = countEnter;
    if (edit) edit(package);
    engine::GameObject* part = w.StartPart(package, "Game", "0");
    ASSERT_NE(part, nullptr);
    puzzle = part->GetComponent<MyFirstPuzzlePart1>();
  }
  // Goes by the puzzle's own order, which RandomQueue can change; Named goes by object name and
  // keeps finding the same piece after a shuffle.
  engine::GameObject& Piece(int i) const { return *puzzle->piesesPuzzle[static_cast<std::size_t>(i)].Get(); }
  // Gives null for an unknown name, and the callers here dereference the result unchecked.
  engine::GameObject* Named(const std::string& name) const {
    engine::Transform* t = puzzle->transform().Find(name);
    return t != nullptr ? &t->gameObject() : nullptr;
  }
  // The pieces gliding toward an entry point now.
  std::set<std::string> Entering() const {
    std::set<std::string> out;
    for (int i = 0; i < 4; ++i) {
      auto* motion = Named("Piece" + std::to_string(i))->GetComponent<AnimationPiecesPart1>();
      // Movement alone is not enough, since pieces also move in the preview. The rfind from
      // position 0 is a prefix test, so "Entry" and "Entry1" both match, and a piece that has
      // arrived has setAnim2 off and drops out.
      if (motion->setAnim2 && motion->Destination.Get() != nullptr &&
          motion->Destination->name().rfind("Entry", 0) == 0) {
        out.insert("Piece" + std::to_string(i));
      }
    }
    return out;
  }
  // Places the piece named `name` (its collider is on by now).
  void Place(const std::string& name, int slot) {
    // Nothing is asserted here, so tests can also use it for a drag that must be refused and then
    // check that the state stayed the same. The start is the piece's position at the call, even in
    // mid-flight.
    w.Drag(Named(name)->transform().position(), Named("Slot" + std::to_string(slot))->transform().position());
  }

  ShapesWorld w;
  MyFirstPuzzlePart1* puzzle = nullptr;
};

// Preview 0.4 s, 2 s, exit 1.5 s, slots, 0.5 s: the first entry 4.4 s after the start.
constexpr float kFirstEntry = 4.4f;

TEST_F(FirstJigsawTest, QueueBringsThePiecesInTheDesignersOrderOneAtATime) {
  Start("Queue");
  // At 4.2 s the first part's slots are on (0.4 + 2 + 1.5 = 3.9 s), but the half second before the
  // first entry is not over.
  w.Seconds(kFirstEntry - 0.2f);
  EXPECT_TRUE(Entering().empty());
  EXPECT_TRUE(Named("Slot1")->activeSelf());
  EXPECT_FALSE(Named("Slot2")->activeSelf());
  w.Seconds(0.3f);
  EXPECT_EQ(Entering(), (std::set<std::string>{"Piece0"}));
  w.Seconds(2.1f);
  Place("Piece0", 0);
  EXPECT_EQ(puzzle->currentDragObj, 1);
  EXPECT_EQ(Entering(), (std::set<std::string>{"Piece1"})) << "the next one right after the placement";
}

TEST_F(FirstJigsawTest, ThePreviewGathersTheWholePictureAndAnEntryEndsOnItsEntryPoint) {
  Start("Queue");
  // At 1.45 s the gathering is done and the exit, due at 2.4 s, has not begun, so the pieces rest
  // on their slots.
  w.Seconds(0.4f + 1.05f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(Vector3::Distance(Named("Piece" + std::to_string(i))->transform().position(),
                                Named("Slot" + std::to_string(i))->transform().position()),
              1e-4f)
        << "piece " << i << " in the finished picture";
  }
  // Brings the clock to 4.5 s, 0.1 s into the ride. The next two half seconds look at it 0.6 s and
  // 1.1 s after its start, on either side of the arrival.
  w.Seconds(kFirstEntry - 1.45f + 0.1f);
  auto* motion = Named("Piece0")->GetComponent<AnimationPiecesPart1>();
  ASSERT_TRUE(motion->setAnim2);
  w.Seconds(0.5f);
  EXPECT_GT(Vector3::Distance(Named("Piece0")->transform().position(), Named("Entry")->transform().position()), 0.05f)
      << "still on its way half-way through";
  w.Seconds(0.5f);
  EXPECT_FALSE(motion->setAnim2);
  EXPECT_LT(Vector3::Distance(Named("Piece0")->transform().position(), Named("Entry")->transform().position()), 1e-4f);
}

TEST_F(FirstJigsawTest, AMissSendsThePieceBackAndCountsNothingAndATapOnEmptySpaceChangesNothing) {
  Start("Queue");
  w.Seconds(kFirstEntry + 2.1f);
  // This drag begins where no piece lies; the one after it takes piece 0 to the wrong slot.
  w.Drag({3, -3, 0}, {3, -2, 0});
  Place("Piece0", 1);
  EXPECT_EQ(puzzle->currentDragObj, 0);
  EXPECT_EQ(Entering(), (std::set<std::string>{"Piece0"})) << "back to its entry point";
  EXPECT_EQ(puzzle->parts, (std::vector<int>{2, 2}));
}

TEST_F(FirstJigsawTest, ThePartAfterShowsItsSlotsHalfASecondLaterAndItsFirstPieceHalfASecondAfterThat) {
  Start("Queue");
  w.Seconds(kFirstEntry + 2.1f);
  Place("Piece0", 0);
  w.Seconds(2.1f);
  Place("Piece1", 1);
  // The part index moves on at once with the last placement, before the new slots are visible.
  EXPECT_EQ(puzzle->indexPart, 1);
  w.Seconds(0.4f);
  EXPECT_FALSE(Named("Slot2")->activeSelf());
  w.Seconds(0.2f);
  EXPECT_TRUE(Named("Slot2")->activeSelf());
  EXPECT_TRUE(Named("Slot3")->activeSelf());
  EXPECT_TRUE(Entering().empty());
  // Now 1.1 s after the placement: slots at 0.5 s, first piece at 1.0 s.
  w.Seconds(0.5f);
  EXPECT_EQ(Entering(), (std::set<std::string>{"Piece2"}));
  w.Seconds(2.1f);
  Place("Piece2", 2);
  w.Seconds(2.1f);
  Place("Piece3", 3);
  // The end is seen from the sink having been called once; the entry it holds is null.
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.sink->results[0], nullptr) << "no result record";
}

TEST_F(FirstJigsawTest, RandomQueueShufflesWithinEachPartOnly) {
  std::set<std::string> firsts;
  for (int seed = 0; seed < 12; ++seed) {
    engine::Random::InitState(static_cast<std::uint64_t>(seed));
    Start("RandomQueue");
    w.Seconds(kFirstEntry + 0.1f);
    const std::set<std::string> entering = Entering();
    // Guards the dereference of begin() below, which is undefined on an empty set.
    ASSERT_EQ(entering.size(), 1u);
    firsts.insert(*entering.begin());
    const std::set<std::string> firstPart{Piece(0).name(), Piece(1).name()};
    EXPECT_EQ(firstPart, (std::set<std::string>{"Piece0", "Piece1"}));
    EXPECT_EQ(Piece(2).name().substr(0, 5), "Piece");
    // Removes the whole level, the part's parent, so the next seed starts without the old pieces
    // in the world.
    engine::Object::DestroyImmediate(&puzzle->transform().parent()->gameObject());
    w.Frames();
  }
  EXPECT_EQ(firsts, (std::set<std::string>{"Piece0", "Piece1"})) << "either piece of the first part may come first";
}

TEST_F(FirstJigsawTest, TogetherBringsCountEnterPiecesEachToItsOwnEntryAndAPlacementBringsNoOther) {
  Start("Together", true, 2, [](nlohmann::json& p) {
    auto& children = p["objects"][0]["children"][0]["children"];
    for (int i = 1; i < 4; ++i) {
      // The package already has "Entry", so three more are added, at x -3, -1 and 1, to give each
      // of the four pieces its own.
      children.push_back({{"name", "Entry" + std::to_string(i)}, {"id", "entry" + std::to_string(i)},
                          {"transform", {{"position", {-5 + 2 * i, -3}}}}});
    }
    auto& fields = p["objects"][0]["children"][0]["components"][1]["fields"];
    fields["destinationEnter"] = {{{"ref", "#entry"}}, {{"ref", "#entry1"}}, {{"ref", "#entry2"}}, {{"ref", "#entry3"}}};
  });
  w.Seconds(kFirstEntry + 0.1f);
  EXPECT_EQ(Entering(), (std::set<std::string>{"Piece0", "Piece1"}));
  EXPECT_EQ(Named("Piece1")->GetComponent<AnimationPiecesPart1>()->Destination.Get(), Named("Entry1"));
  w.Seconds(2.1f);
  Place("Piece0", 0);
  // Piece 1 came in together with piece 0 and is already waiting, so this placement has no
  // successor to call.
  EXPECT_TRUE(Entering().empty());
}

// A touch takes only a piece that has been brought in: not the preview's, not one still waiting off screen.
TEST_F(FirstJigsawTest, TouchesOnPiecesNotBroughtInDoNothingAndThePictureStillEndsWhole) {
  Start("Queue", false);
  w.Frames(2);
  w.Down({-0.5f, 1.5f, 0});
  w.Up();
  EXPECT_TRUE(w.sink->results.empty()) << "the designer's finished picture is not played by a tap";
  Place("Piece1", 1);
  EXPECT_EQ(puzzle->currentDragObj, 0);

  // Without the start animation the 0.4 s gathering falls away, so the first entry comes at about
  // 4.0 s; the 2.1 s more let the piece settle.
  w.Seconds(kFirstEntry - 0.4f + 2.1f);
  Place("Piece1", 1);
  Place("Piece2", 2);
  EXPECT_EQ(puzzle->currentDragObj, 0) << "only piece 0 is waiting";
  Place("Piece0", 0);
  EXPECT_EQ(puzzle->currentDragObj, 1);
  for (int i = 1; i < 4; ++i) {
    // Piece 2 opens the second part, so its ride starts only after the two half-second pauses; the
    // longer wait covers them.
    w.Seconds(i == 2 ? 3.1f : 2.1f);
    Place("Piece" + std::to_string(i), i);
    EXPECT_EQ(Named("Piece" + std::to_string(i))->transform().position(),
              Named("Slot" + std::to_string(i))->transform().position());
  }
  ASSERT_EQ(w.sink->results.size(), 1u) << "the part ends with every piece in the picture";
}

// What the screen checks are told a child can drag is what a touch takes: the piece brought in, never the pieces
// waiting off the view with their colliders already on.
TEST_F(FirstJigsawTest, OnlyThePieceBroughtInIsReportedDraggable) {
  Start("Queue");
  const auto draggable = [this] {
    std::vector<engine::GameObject*> out;
    puzzle->DraggablePieces(out);
    std::set<std::string> names;
    for (const engine::GameObject* piece : out) names.insert(piece->name());
    return names;
  };
  // The 2.2 s outlast the one-second ride; any sooner and the list would still be empty.
  w.Seconds(kFirstEntry + 2.2f);
  EXPECT_EQ(draggable(), (std::set<std::string>{"Piece0"}));
  Place("Piece0", 0);
  w.Seconds(2.2f);
  EXPECT_EQ(draggable(), (std::set<std::string>{"Piece1"})) << "a placed piece is no longer offered";
}

// The next piece rides in from the gathering point beyond the view's corner: it is taken, and offered to the screen
// checks, only once it has come to the entry point, a second later.
TEST_F(FirstJigsawTest, APieceRidingInIsTakenOnlyOnceItHasCome) {
  Start("Queue");
  w.Seconds(kFirstEntry + 0.2f);
  std::vector<engine::GameObject*> offered;
  puzzle->DraggablePieces(offered);
  EXPECT_TRUE(offered.empty()) << "piece 0 on its way in";
  w.Seconds(2.0f);
  Place("Piece0", 0);
  ASSERT_EQ(puzzle->currentDragObj, 1);
  ASSERT_EQ(Entering(), (std::set<std::string>{"Piece1"}));
  // Piece 1 is 0.3 s into its ride, so the drag below starts on the moving piece itself. With the
  // 0.8 s further down it has had 1.1 s and has arrived.
  w.Seconds(0.3f);
  Place("Piece1", 1);
  EXPECT_EQ(puzzle->currentDragObj, 1) << "caught on its way in";
  // Cleared before each reuse, so a piece from an earlier call can't pass for a new offer.
  offered.clear();
  puzzle->DraggablePieces(offered);
  EXPECT_TRUE(offered.empty());
  w.Seconds(0.8f);
  offered.clear();
  puzzle->DraggablePieces(offered);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0]->name(), "Piece1");
  Place("Piece1", 1);
  EXPECT_EQ(puzzle->currentDragObj, 2) << "taken once it has come";
}

TEST_F(FirstJigsawTest, AGrabDuringTheFlyInPreviewPlacesNothing) {
  Start("Queue");
  // Between the gathering and the exit at 2.4 s the pieces stand still on their slots, so these
  // drags do start on a piece and end on its right slot, yet must not count.
  w.Seconds(1.8f);
  Place("Piece1", 1);
  Place("Piece0", 0);
  EXPECT_EQ(puzzle->currentDragObj, 0);
  EXPECT_EQ(puzzle->parts, (std::vector<int>{2, 2}));
  w.Seconds(kFirstEntry - 1.8f + 0.1f);
  EXPECT_EQ(Entering(), (std::set<std::string>{"Piece0"})) << "the queue starts with piece 0 as before";
}

TEST_F(FirstJigsawTest, PartsThatDoNotAddUpLogOnceAndStayIdle) {
  // The parts must add up to the number of pieces: 2 + 1 = 3 against four. The component still
  // exists, so the checks in Start pass and the refusal shows in the log and in startDrag.
  Start("Queue", true, 1, [](nlohmann::json& p) { p["objects"][0]["children"][0]["components"][1]["fields"]["parts"] = {2, 1}; });
  EXPECT_EQ(w.log.Count("MyFirstPuzzlePart1 cannot start"), 1);
  EXPECT_FALSE(puzzle->startDrag);
}

}  // namespace
