// The drag-onto-place prototype on its package: the sprite pairs dealt over the scene's fixed pairs, only an
// object's own place taking it (and playing its clip), no end after the last one, and bad designer data.
#include "games/arcade/prototypes/memorize_onhandler_part2.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/random.h"
#include "engine/rendering/animation.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/arcade/prototypes/memorise_part2_on_dragable.h"
#include "games/shapes/support/shapes_world.h"

namespace {

// Each test builds the part through Start, then acts on it only with touches sent through the
// world, so picking, dropping and locking run as in play. Start may be called again within one
// test; Named searches from the current game, so the helpers follow the newest part while older
// ones stay in the same world.
class DragOntoPlaceTest : public ::testing::Test {
 protected:
  void Start(const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json json = ShapesWorld::PackageJson("arcade/drag-onto-place.package.json");
    // The callback gets the fields of the second component on the first child, by reference, so
    // its edits land in the JSON before the part is built from it. The path depends on the order
    // of children and components in the package.
    if (edit) edit(json["objects"][0]["children"][0]["components"][1]["fields"]);
    engine::GameObject* part = w.StartPart(json, "Game", "0");
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<Memorize_Onhandler_Part2>();
  }
  engine::GameObject& Named(const std::string& path) const { return game->transform().Find(path)->gameObject(); }
  // A missing sprite gives an empty name. In the pair check an empty object name would ask the
  // place for "-place", so two missing sprites do not pass as a match.
  static std::string SpriteOf(const engine::GameObject& o) {
    const auto& sprite = o.GetComponent<engine::SpriteRenderer>()->sprite();
    return sprite != nullptr ? sprite->name : "";
  }
  // Placed pieces sit on a place with their collider off.
  int Placed() const {
    int n = 0;
    for (int k = 0; k < 3; ++k) {
      n += Named("Objects/Object" + std::to_string(k)).GetComponent<engine::Collider2D>()->enabled() ? 0 : 1;
    }
    return n;
  }
  // Both positions are read at the time of the call, so an object that was let go elsewhere is
  // picked up from where it lies now, not from its first position.
  void DragOnto(const std::string& object, const std::string& place) {
    w.Drag(Named("Objects/" + object).transform().position(), Named("Places/" + place).transform().position());
  }

  ShapesWorld w;
  Memorize_Onhandler_Part2* game = nullptr;
};

TEST_F(DragOntoPlaceTest, DealsTheSpritePairsOverTheScenesPairsAtRandom) {
  std::set<std::string> layouts;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // The seed must be set before Start, because the deal is already done when Start returns.
    engine::Random::InitState(seed);
    Start();
    ASSERT_TRUE(game->isStarted);
    std::string layout;
    for (int k = 0; k < 3; ++k) {
      const std::string object = SpriteOf(Named("Objects/Object" + std::to_string(k)));
      EXPECT_EQ(SpriteOf(Named("Places/Place" + std::to_string(k))), object + "-place") << "seed " << seed;
      layout += object + " ";
    }
    layouts.insert(layout);
    // The drag list is the shuffled objects; each one's only slot is its own place.
    ASSERT_EQ(game->ObjectsArray.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string object = game->ObjectsArray[i]->name();
      // Dropping the six letters of "Object" leaves the index: "Object2" gives "2", so the entry
      // at the same index of PlacesArray must be "Place2". The two arrays have to be kept in step.
      EXPECT_EQ(game->PlacesArray[i]->name(), "Place" + object.substr(6));
    }
  }
  // Three different names can stand in six orders. Asking for three layouts from six seeds allows
  // repeats but fails a deal that ignores the random state.
  EXPECT_GE(layouts.size(), 3u);
}

TEST_F(DragOntoPlaceTest, OnlyTheObjectsOwnPlaceTakesItAndPlaysItsClip) {
  Start();
  engine::GameObject& object = Named("Objects/Object0");
  DragOnto("Object0", "Place1");
  EXPECT_EQ(Placed(), 0);
  EXPECT_NEAR(object.transform().position().x, Named("Places/Place1").transform().position().x, 1e-4)
      << "let go on the wrong place, it stays there";
  EXPECT_FALSE(Named("Places/Place1").GetComponent<engine::Animation>()->isPlaying());

  DragOnto("Object0", "Place0");
  EXPECT_EQ(Placed(), 1);
  // Compared exactly, unlike the drop on the wrong place: an accepted object has to take over the
  // place's position, not just land near it.
  EXPECT_EQ(object.transform().position(), Named("Places/Place0").transform().position());
  EXPECT_TRUE(Named("Places/Place0").GetComponent<engine::Animation>()->IsPlaying("Glow"));

  // A locked object is not picked again.
  DragOnto("Object0", "Place2");
  EXPECT_EQ(object.transform().position(), Named("Places/Place0").transform().position());
  EXPECT_EQ(object.GetComponent<Memorise_Part2_OnDragable>()->StartPosition, (engine::Vector2{-4, 2.5f}));
}

TEST_F(DragOntoPlaceTest, PlacingTheLastObjectEndsNothing) {
  Start();
  // Placed out of index order, so the last piece to go in is Object1 and not the one with the
  // highest index.
  for (int k : {2, 0, 1}) DragOnto("Object" + std::to_string(k), "Place" + std::to_string(k));
  EXPECT_EQ(Placed(), 3);
  // Time for a delayed end to reach the sink, which must still be empty afterwards.
  w.Seconds(2.0f);
  EXPECT_TRUE(w.sink->results.empty());
  EXPECT_TRUE(game->isStarted);
}

TEST_F(DragOntoPlaceTest, DataThatCannotBeDealtIsLoggedAndNothingCanBeDragged) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"two place sprites for three pairs", [](nlohmann::json& f) { f["PlacesSpr"].erase(2); },
       "fewer sprites than pairs"},
      {"an empty object sprite", [](nlohmann::json& f) { f["ObjectsSpr"][0] = nullptr; }, "sprite pair 0 is empty"},
      {"no places", [](nlohmann::json& f) { f["Places"] = nullptr; }, "Places or Objects is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one world and one log; clearing it makes the count below belong to this case
    // alone.
    w.log.Clear();
    Start(c.edit);
    EXPECT_EQ(w.log.Count(c.logged), 1) << w.log.Joined();
    EXPECT_FALSE(game->isStarted);
    // A copy, so it keeps the old position whatever the drag does to the object.
    const engine::Vector3 before = Named("Objects/Object1").transform().position();
    w.Drag(before, before + engine::Vector3{2, 0, 0});
    EXPECT_EQ(Named("Objects/Object1").transform().position(), before);
    game->gameObject().SetActive(false);  // out of the next case's way
  }
}

}  // namespace
