// Transform maths: chains with zero, negative and mixed scales, Euler read-back, re-parenting, sibling order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  // Each axis is compared on its own, so the tolerance is not a distance. A NaN in either vector
  // makes its comparison false and ends in the failure branch, so a broken result cannot pass as
  // near.
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// One row of the chain test. The rows fill it by position, and several neighbouring fields share
// the type Vector3, so reordering the fields would still compile and quietly change what every row
// means.
struct ChainCase {
  const char* name;
  Vector3 parentPosition, parentEuler, parentScale;
  Vector3 childLocal;
  Vector3 expectedWorld;
  Vector3 worldPoint;          // a point to map back into the child's parent space
  Vector3 expectedInverse;     // parent->InverseTransformPoint(worldPoint)
  Vector3 expectedLossy;       // child's lossyScale (child scale 1)
};

// gtest builds a new fixture for each row, so each starts with its own World and no objects left
// by the row before.
class TransformChain : public ::testing::TestWithParam<ChainCase> {
 protected:
  engine::World world;
};

TEST_P(TransformChain, WorldPoseAndSafeInverse) {
  const ChainCase& c = GetParam();
  auto* parent = engine::GameObject::Create("Parent");
  auto* child = engine::GameObject::Create("Child");
  engine::Transform& p = parent->transform();
  engine::Transform& t = child->transform();
  p.SetPosition(c.parentPosition);
  p.SetEulerAngles(c.parentEuler);
  p.SetLocalScale(c.parentScale);
  // Passing false keeps the child's local values, so its scale stays 1 and lossyScale shows the
  // parent's scale alone. Keeping the world pose would rescale the child to cancel the parent.
  t.SetParent(&p, false);
  t.SetLocalPosition(c.childLocal);
  // Scale is applied first, then rotation, then the parent's position. In RotatedScaledNegY the
  // local point (1, 1, 0) scales to (2, -1, 0), and 90 degrees about Z turns that into (1, 2, 0).
  EXPECT_TRUE(Near(t.position(), c.expectedWorld));
  // An axis with scale 0 has no inverse and must give 0. In ZeroX the point (9, 2, 0) lies (4, 2,
  // 0) from the parent; x would be 4 / 0, so the expected result is (0, 2, 0).
  EXPECT_TRUE(Near(p.InverseTransformPoint(c.worldPoint), c.expectedInverse));
  EXPECT_TRUE(Near(t.lossyScale(), c.expectedLossy));
  for (float v : {p.InverseTransformPoint(c.worldPoint).x, t.position().y}) EXPECT_TRUE(std::isfinite(v));
  // Setting a world position goes through the safe inverse and reads back where it can.
  t.SetPosition(c.expectedWorld);
  // This holds even for zero scales because expectedWorld is a point the child can reach: in ZeroX
  // its x is 5, the parent's own x, and in AllZero it is the parent's position.
  EXPECT_TRUE(Near(t.position(), c.expectedWorld));
}

// The name in each row becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scales, TransformChain,
    ::testing::Values(
        ChainCase{"Plain", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}, {2, 2, 3}, {1, 0, 0}, {1, 1, 1}},
        ChainCase{"Uniform2", {0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {1, 1, 0}, {2, 2, 0}, {4, 2, 0}, {2, 1, 0}, {2, 2, 2}},
        ChainCase{"MirrorX", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {3, 1, 0}, {-3, 1, 0}, {-3, 1, 0}, {3, 1, 0}, {-1, 1, 1}},
        ChainCase{"ZeroX", {5, 0, 0}, {0, 0, 0}, {0, 1, 1}, {3, 2, 0}, {5, 2, 0}, {9, 2, 0}, {0, 2, 0}, {0, 1, 1}},
        ChainCase{"AllZero", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {3, 2, 1}, {1, 1, 1}, {4, 4, 4}, {0, 0, 0}, {0, 0, 0}},
        ChainCase{"Rotated90Z", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}, {2, 0, 0}, {1, 1, 1}},
        ChainCase{"RotatedScaledNegY", {0, 0, 0}, {0, 0, 90}, {2, -1, 1}, {1, 1, 0}, {1, 2, 0}, {1, 2, 0}, {1, 1, 0},
                  {2, -1, 1}}),
    [](const ::testing::TestParamInfo<ChainCase>& p) { return std::string(p.param.name); });

class Transforms : public ::testing::Test {
 protected:
  engine::World world;
  engine::LogCapture log;
};

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 set, expected;
  };
  auto* go = engine::GameObject::Create("A");
  // Angles come back wrapped by whole turns: -90 + 360 = 270, 450 - 360 = 90, and -180 reads as
  // 180. The row (10, 20, 30) turns all three axes at once and must come back unchanged.
  for (const Case& c : {Case{{0, 0, -90}, {0, 0, 270}}, Case{{0, 0, 450}, {0, 0, 90}}, Case{{-30, 0, 0}, {330, 0, 0}},
                        Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, -180, 0}, {0, 180, 0}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
    go->transform().SetEulerAngles(c.set);
    const Vector3 e = go->transform().eulerAngles();
    EXPECT_TRUE(Near(e, c.expected, 1e-3f));
    // The range is checked apart from Near, whose tolerance would accept -0.0005 for 0. A tiny
    // negative angle must not leak out, nor be wrapped up to exactly 360.
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
  }
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  auto* parent = engine::GameObject::Create("P");
  auto* child = engine::GameObject::Create("C");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetPosition({1, 1, 0});
  child->transform().SetParent(&parent->transform());
  // The default SetParent keeps the world pose by rewriting the local one. The offset (-9, 1, 0)
  // from the parent, turned back by 90 degrees and halved, gives the local position (0.5, 4.5, 0),
  // and the local scale becomes 0.5.
  EXPECT_TRUE(Near(child->transform().position(), {1, 1, 0}));
  EXPECT_TRUE(Near(child->transform().lossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(child->transform().eulerAngles(), {0, 0, 0}, 1e-3f));
  // With false the local values survive instead, so the child jumps to where those numbers lie
  // without a parent.
  child->transform().SetParent(nullptr, false);
  EXPECT_TRUE(Near(child->transform().position(), child->transform().localPosition()));
  // A cycle is refused.
  child->transform().SetParent(&parent->transform());
  // The child already hangs under this parent, so the call would close a loop. It must log and
  // leave the parent at the root.
  parent->transform().SetParent(&child->transform());
  EXPECT_TRUE(log.Contains("SetParent refused"));
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST_F(Transforms, MovingAParentMovesTheSubtree) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  auto* c = engine::GameObject::Create("C");
  b->transform().SetParent(&a->transform());
  c->transform().SetParent(&b->transform());
  c->transform().SetLocalPosition({0, 1, 0});
  // Reading the position before the moves matters: if a world pose were cached here and not
  // refreshed, the checks below would see the old one.
  EXPECT_TRUE(Near(c->transform().position(), {0, 1, 0}));
  a->transform().Translate(5, 0, 0);
  b->transform().Rotate(0, 0, 90);
  // A's move carries B to (5, 0, 0). B's turn then swings C's offset from (0, 1, 0) to (-1, 0, 0),
  // which puts C at (4, 0, 0).
  EXPECT_TRUE(Near(c->transform().position(), {4, 0, 0}));
  EXPECT_TRUE(Near(c->transform().up(), {-1, 0, 0}));
  EXPECT_TRUE(Near(c->transform().TransformPoint({0, 1, 0}), {3, 0, 0}));
  EXPECT_TRUE(Near(c->transform().InverseTransformPoint({3, 0, 0}), {0, 1, 0}));
  // A direction is only turned, so C's position does not enter the result, unlike in
  // TransformPoint above.
  EXPECT_TRUE(Near(c->transform().TransformDirection({1, 0, 0}), {0, 1, 0}));
}

TEST_F(Transforms, SiblingOrderIsKeptAndEditable) {
  auto* root = engine::GameObject::Create("Root");
  std::vector<engine::GameObject*> kids;
  for (const char* n : {"a", "b", "c", "d"}) {
    kids.push_back(engine::GameObject::Create(n));
    kids.back()->transform().SetParent(&root->transform());
  }
  // Joins the children's one-letter names in sibling order. The kids vector keeps the order of
  // creation, so kids[3] is "d" wherever it stands among its siblings.
  auto order = [&] {
    std::string s;
    for (int i = 0; i < root->transform().childCount(); ++i) s += root->transform().GetChild(i)->gameObject().name();
    return s;
  };
  EXPECT_EQ(order(), "abcd");
  kids[3]->transform().SetAsFirstSibling();
  EXPECT_EQ(order(), "dabc");
  kids[3]->transform().SetAsLastSibling();
  // The index counts after the child is taken out: "abcd" without a is "bcd", and a put in at 2
  // gives "bcad".
  kids[0]->transform().SetSiblingIndex(2);
  EXPECT_EQ(order(), "bcad");
  // An index past the end is clamped to the last place, here 3.
  kids[1]->transform().SetSiblingIndex(99);
  EXPECT_EQ(order(), "cadb");
  EXPECT_EQ(kids[1]->transform().GetSiblingIndex(), 3);
  EXPECT_EQ(root->transform().GetChild(4), nullptr);
  EXPECT_EQ(root->transform().GetChild(-1), nullptr);
  EXPECT_TRUE(log.Contains("GetChild(4) out of range"));
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
  auto* hidden = engine::GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* go = engine::GameObject::Create("Go");
  go->transform().SetParent(&hidden->transform());
  // The object's own flag is untouched by its parent; only the state worked out through the
  // hierarchy changes, so leaving the hidden parent is enough to make it active again.
  EXPECT_TRUE(go->activeSelf());
  EXPECT_FALSE(go->activeInHierarchy());
  go->transform().SetParent(nullptr);
  EXPECT_TRUE(go->activeInHierarchy());
}

}  // namespace
