// The tracing model: the stored keys, the manager's registry and records, shapes and strokes, curves and lines.
#include "games/tracing/model/compound_shape.h"
#include "games/tracing/model/curve.h"
#include "games/tracing/model/data_manager.h"
#include "games/tracing/model/line.h"
#include "games/tracing/model/reference_tracing.h"
#include "games/tracing/model/shape.h"
#include "games/tracing/model/shapes_manager.h"
#include "games/tracing/model/tracing_path.h"

#include "engine/prefs.h"
#include "games/tracing/support/letter_json.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using Stars = ShapesManager::Shape::StarsNumber;

// These texts are the names under which values sit in a player's stored preferences, so a changed
// text makes existing saves unreachable. The doubled dashes are intended: a compound index of -1
// gives "Compound--1", and a setting name brings its own leading dash after the prefix's dash.
TEST(StoredKeysTest, TheKeyTexts) {
  struct Case {
    std::string key;
    const char* expected;
  };
  const Case cases[] = {
      {DataManager::ShapeStarsKey("Shape", 3), "Quillfen-Shape-Shape-3-Stars"},
      {DataManager::ShapeLockedKey("Letter", 12), "Quillfen-Letter-Shape-12-isLocked"},
      {DataManager::ShapePathColorKey("Shape", 2, -1, 1, 2), "Quillfen-Shape-Shape-2-Compound--1-Path-1-2"},
      {DataManager::ShapePathColorKey("Shape", 0, 1, 3, 4), "Quillfen-Shape-Shape-0-Compound-1-Path-3-4"},
      {DataManager::SettingKey("-MusicMute"), "Quillfen--MusicMute"},
      {DataManager::SettingKey("-SFXMute"), "Quillfen--SFXMute"},
      {DataManager::SettingKey("-HelpCount"), "Quillfen--HelpCount"},
      {DataManager::SettingKey("-TracingMode"), "Quillfen--TracingMode"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

// The stroke runs along x from 0 to 2, and its name carries the two numbers that TracingPath reads
// into from and to.
ShapeSpec OneStrokeLetter(const std::string& name) {
  return ShapeSpec{name, {StrokeSpec{"Path-1-2", "Linear", {{0, 0, 0}, {2, 0, 0}}}}};
}

class TracingModelTest : public ::testing::Test {
 protected:
  // Values that a test wants in the manager's records must be in PlayerPrefs before this call,
  // because building the level is what fills them.
  void BuildThreeLetters() {
    LevelSpec level;
    level.templates = {ShapeTemplate(OneStrokeLetter("A")), ShapeTemplate(OneStrokeLetter("B")),
                       ShapeTemplate(OneStrokeLetter("C"))};
    w.Build(LevelPackage(level));
  }
  // The lookup goes by the manager's object name. Tests check the result for null before they use
  // it.
  ShapesManager* Manager() { return ShapesManager::shapesManagers()["SShapesManager"].Get(); }
  TracingWorld w;
};

// Pins the result of dropping empty records in one forward pass. From A, null, null, B, null the
// record at 1 goes, the second null slides into its place and the pass moves on to B at 2; then
// the last null goes. A, null, B remain, so code that walks the records must cope with an empty
// prefab.
TEST_F(TracingModelTest, RecordsWithoutTemplatesGoButOfTwoNeighbouringEmptyOnesTheSecondStays) {
  LevelSpec level;
  level.templates = {ShapeTemplate(OneStrokeLetter("A")), nullptr, nullptr, ShapeTemplate(OneStrokeLetter("B")),
                     nullptr};
  w.Build(LevelPackage(level));
  ShapesManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->shapes.size(), 3u);
  EXPECT_EQ(manager->shapes[0].prefab.name(), "A");
  EXPECT_FALSE(manager->shapes[1].prefab) << "the second of the two neighbours stays";
  EXPECT_EQ(manager->shapes[2].prefab.name(), "B");
  // IDs follow the position after the removal, not the one in the level: B came in at 4 and ends
  // with ID 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->shapes[static_cast<std::size_t>(i)].ID, i);
}

// With nothing in the store, the first record has to be open or the player could not start
// anywhere.
TEST_F(TracingModelTest, ANeverStoredManagerStartsLockedExceptRecordZeroWithNoStars) {
  BuildThreeLetters();
  ShapesManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->shapes[0].isLocked);
  EXPECT_TRUE(manager->shapes[1].isLocked);
  EXPECT_TRUE(manager->shapes[2].isLocked);
  for (const auto& record : manager->shapes) EXPECT_EQ(record.starsNumber, Stars::ZERO);
  EXPECT_EQ(manager->collectedStars, 0);
  EXPECT_EQ(manager->GetStarsRate(), 0);
}

TEST_F(TracingModelTest, TheStoreGivesLocksAndStarsAndBadValuesFallBack) {
  // Each stored value contradicts a default, so a record that ignored the store would show: record
  // 1 is opened, while record 0 is stored as locked and must open all the same.
  engine::PlayerPrefs::SetInt("Quillfen-Shape-Shape-1-isLocked", 0);
  engine::PlayerPrefs::SetInt("Quillfen-Shape-Shape-0-isLocked", 1);
  engine::PlayerPrefs::SetInt("Quillfen-Shape-Shape-1-Stars", 3);
  engine::PlayerPrefs::SetInt("Quillfen-Shape-Shape-2-Stars", 7);
  // A stored colour is four numbers parted by commas. This text does not have that form, so the
  // read below gives white.
  engine::PlayerPrefs::SetString("Quillfen-Shape-Shape-1-Compound--1-Path-1-2", "0,5;1");
  BuildThreeLetters();
  ShapesManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->shapes[0].isLocked) << "record 0 is always open";
  EXPECT_FALSE(manager->shapes[1].isLocked);
  EXPECT_EQ(manager->shapes[1].starsNumber, Stars::THREE);
  EXPECT_EQ(manager->shapes[2].starsNumber, Stars::ZERO) << "an out-of-range stored value";
  // Only record 1 counts here: the stored 7 of record 2 fell back to zero and adds nothing to the
  // sum.
  EXPECT_EQ(manager->collectedStars, 3);
  EXPECT_EQ(manager->GetStarsRate(), 1);
  EXPECT_EQ(DataManager::GetShapePathColor(1, -1, 1, 2, *manager), engine::Color::white);

  // Saving over the malformed text repairs the entry. The fraction is written with a decimal
  // point, since a decimal comma would clash with the separator.
  DataManager::SaveShapePathColor(1, -1, 1, 2, {0, 0.5f, 1, 1}, *manager);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Quillfen-Shape-Shape-1-Compound--1-Path-1-2"), "0,0.5,1,1");
  EXPECT_EQ(DataManager::GetShapePathColor(1, -1, 1, 2, *manager), (engine::Color{0, 0.5f, 1, 1}));
  DataManager::SaveShapeStars(2, Stars::TWO, *manager);
  DataManager::SaveShapeLockedStatus(2, false, *manager);
  engine::PlayerPrefs::Reload();  // the saves reached the file
  EXPECT_EQ(DataManager::GetShapeStars(2, *manager), Stars::TWO);
  EXPECT_FALSE(DataManager::IsShapeLocked(2, *manager));
  // Record 1 still has its 3 stars and record 2 now has 2. The sum is taken from the store, where
  // the saved 2 has replaced the out-of-range 7.
  EXPECT_EQ(DataManager::GetCollectedStars(*manager), 5);
  // Neither setting has been stored in this test, so these are the defaults: -1 for the help count
  // and 1 for the tracing mode.
  EXPECT_EQ(DataManager::GetHelpCountValue(), -1);
  EXPECT_EQ(DataManager::GetTracingModeValue(), 1);
  // The mute setting goes in and is stored as an integer, but it is read back as a bool.
  DataManager::SaveMusicMuteValue(1);
  EXPECT_TRUE(DataManager::GetMusicMuteValue());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Quillfen--MusicMute"), 1);
}

TEST_F(TracingModelTest, ADuplicateManagerRemovesItselfAndLeavesTheLiveOneRegistered) {
  LevelSpec level;
  level.templates = {ShapeTemplate(OneStrokeLetter("A"))};
  w.Build(LevelPackage(level));
  ShapesManager* live = Manager();
  ASSERT_NE(live, nullptr);
  GameObject* copy = GameObject::Create("SShapesManager");
  // The handle is taken before the component is added, because the object is about to be destroyed
  // and the raw pointer must not be used after that. Get then returns null.
  const engine::Ref<GameObject> copyRef(copy);
  copy->AddComponent<ShapesManager>();
  w.Frames();
  EXPECT_EQ(copyRef.Get(), nullptr);
  // GetCurrentShapesManager finds its manager through this static name, so the test sets it before
  // asking.
  ShapesManager::shapesManagerReference = "SShapesManager";
  EXPECT_EQ(ShapesManager::GetCurrentShapesManager(), live);

  // Another object name means another registry entry, so this manager is no duplicate and stays.
  GameObject* other = GameObject::Create("OtherManager");
  other->AddComponent<ShapesManager>();
  // Immediate destruction removes the entry at once, with no frame in between. From here on the
  // pointer live is dangling.
  engine::Object::DestroyImmediate(&live->gameObject());
  EXPECT_EQ(ShapesManager::GetCurrentShapesManager(), nullptr);
  EXPECT_EQ(ShapesManager::shapesManagers().count("OtherManager"), 1u) << "only its own entry goes";
}

// A level opened in the place of another (or of itself) wakes its manager in the frame the old level is marked
// to go: the new manager takes the name, and the old one's end leaves it registered.
TEST_F(TracingModelTest, AManagerOverOneWhoseLevelIsGoingTakesItsNameAndStaysRegistered) {
  LevelSpec level;
  level.templates = {ShapeTemplate(OneStrokeLetter("A"))};
  w.Build(LevelPackage(level));
  ShapesManager* old = Manager();
  ASSERT_NE(old, nullptr);
  GameObject* oldLevel = GameObject::Create("OldLevel");
  // The manager becomes a child, so it goes only because its parent does. A check for a dying
  // manager that looked at the manager's own object alone would miss this case.
  old->transform().SetParent(&oldLevel->transform(), true);
  // Destroy only marks the level, so the old manager is still present and registered when the new
  // one wakes below.
  engine::Object::Destroy(oldLevel);
  GameObject* fresh = GameObject::Create("SShapesManager");
  const engine::Ref<GameObject> freshRef(fresh);
  auto* next = fresh->AddComponent<ShapesManager>();
  // The old level really ends in this frame. Its manager's clean-up must not erase the entry,
  // which by now belongs to the new manager under the same name.
  w.Frames();
  ASSERT_NE(freshRef.Get(), nullptr) << "the new manager kept its object";
  ShapesManager::shapesManagerReference = "SShapesManager";
  EXPECT_EQ(ShapesManager::GetCurrentShapesManager(), next);
}

// With the priority order on, a stroke of the shape is current only once the strokes before it are
// completed. The test walks three strokes through that rule, then checks how the number labels and
// curves follow the current index.
TEST_F(TracingModelTest, PriorityOrderDecidesWhichStrokeIsCurrent) {
  ShapeSpec letterSpec{"Letter",
                 {StrokeSpec{"Path-1-2", "Linear", {{0, 0, 0}, {1, 0, 0}}},
                  StrokeSpec{"Path-2-3", "Linear", {{0, 1, 0}, {1, 1, 0}}},
                  StrokeSpec{"Path-3-3", "Point", {{0, 2, 0}}, "Horizontal", 0, true, {0, 0}, {0, 0}, false}}};
  LevelSpec level;
  level.templates = {ShapeTemplate(letterSpec), ShapeTemplate(OneStrokeLetter("Other"))};
  // The checks work on these copies placed under the level root, where Find reaches them by name,
  // and not on the templates.
  level.extraObjects = {ShapeTemplate(letterSpec, "/Level"), ShapeTemplate(OneStrokeLetter("Other"), "/Level")};
  GameObject* root = w.Build(LevelPackage(level));
  Shape* shape = root->transform().Find("Letter")->gameObject().GetComponent<Shape>();
  Shape* other = root->transform().Find("Other")->gameObject().GetComponent<Shape>();
  ASSERT_EQ(shape->tracingPaths.size(), 3u);
  TracingPath* first = shape->tracingPaths[0].Get();
  TracingPath* second = shape->tracingPaths[1].Get();
  TracingPath* third = shape->tracingPaths[2].Get();
  TracingPath* foreign = other->tracingPaths[0].Get();
  // A stroke of one marker names the same number twice, so from and to are equal.
  EXPECT_EQ(third->from, 3);
  EXPECT_EQ(third->to, 3);
  EXPECT_EQ(first->shape.Get(), shape);
  EXPECT_NE(first->fillImage.Get(), nullptr);

  EXPECT_TRUE(shape->IsCurrentPath(first));
  EXPECT_FALSE(shape->IsCurrentPath(third));
  EXPECT_FALSE(shape->IsCurrentPath(nullptr));
  EXPECT_TRUE(shape->IsCurrentPath(foreign)) << "a stroke of another shape counts as current";
  first->completed = true;
  // One completed stroke is not enough: the second is still open and holds the third back.
  EXPECT_FALSE(shape->IsCurrentPath(third));
  second->completed = true;
  EXPECT_TRUE(shape->IsCurrentPath(third));
  // The index is -1 although IsCurrentPath was true for the same stroke, so that true result does
  // not prove that the stroke belongs to the shape.
  EXPECT_EQ(shape->GetPathIndex(foreign), -1);
  // Without the priority order the third stroke is current even though the second is open again.
  shape->enablePriorityOrder = false;
  second->completed = false;
  EXPECT_TRUE(shape->IsCurrentPath(third));
  shape->enablePriorityOrder = true;

  w.Frames();  // Starts: the labels move to the shape, the curves show their first marker
  EXPECT_EQ(first->firstNumber.Get()->parent(), &shape->transform());
  // The first stroke has been completed since the earlier checks, so now all three are and no
  // current index is left.
  third->completed = second->completed = true;
  EXPECT_EQ(shape->GetCurrentPathIndex(), -1);
  // An index of -1 matches no stroke, so every label is dimmed and every curve switched off.
  shape->ShowPathNumbers(-1);
  for (const auto& path : shape->tracingPaths) {
    EXPECT_FALSE(path.Get()->curve.Get()->gameObject().activeSelf()) << "no marker can be touched";
    EXPECT_FLOAT_EQ(path.Get()->firstNumber.Get()->gameObject().GetComponent<engine::Image>()->color().a, 0.3f);
  }
  // The index alone decides what is shown: the second stroke is still marked completed, yet its
  // curve and its full label come back.
  shape->ShowPathNumbers(1);
  EXPECT_TRUE(second->curve.Get()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(second->firstNumber.Get()->gameObject().GetComponent<engine::Image>()->color().a, 1.0f);
}

// A smooth curve needs at least three markers. With one or two, Init copies the marker positions
// as they are.
TEST_F(TracingModelTest, CurvesOfOneOrTwoMarkersKeepTheRawPositions) {
  ShapeSpec letterSpec{"Letter",
                 {StrokeSpec{"Path-1-1", "Point", {{1, 1, 0}}}, StrokeSpec{"Path-1-2", "Linear", {{0, 0, 0}, {4, 2, 0}}},
                  StrokeSpec{"Path-2-3", "Radial", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}}}};
  LevelSpec level;
  level.extraObjects = {ShapeTemplate(letterSpec, "/Level")};
  GameObject* root = w.Build(LevelPackage(level));
  Shape* shape = root->transform().Find("Letter")->gameObject().GetComponent<Shape>();
  w.Frames();
  Curve* one = shape->tracingPaths[0].Get()->curve.Get();
  Curve* two = shape->tracingPaths[1].Get()->curve.Get();
  Curve* three = shape->tracingPaths[2].Get()->curve.Get();
  EXPECT_TRUE(one->points[0].Get()->gameObject().activeSelf());
  EXPECT_FALSE(three->points[1].Get()->gameObject().activeSelf()) << "only marker 0 is active at start";
  one->Init();
  two->Init();
  three->Init();
  EXPECT_EQ(one->bezierPoints, (std::vector<Vector3>{{1, 1, 0}}));
  EXPECT_EQ(two->bezierPoints, (std::vector<Vector3>{{0, 0, 0}, {4, 2, 0}}));
  // The centroid is the mean of the points: x is (0 + 4) / 2 = 2 and y is (0 + 2) / 2 = 1.
  EXPECT_EQ(two->centroid, Vector3(2, 1, 0));
  EXPECT_GT(three->bezierPoints.size(), 3u);
  // Moving the middle marker would change the result of a rebuild, so equal points afterwards show
  // that a second Init leaves the curve alone.
  three->points[1].Get()->SetPosition({5, 5, 0});
  const auto before = three->bezierPoints;
  three->Init();
  EXPECT_EQ(three->bezierPoints, before) << "built once";
}

TEST_F(TracingModelTest, LinePointsKeepTheirSpacingAndAOnePointStrokeDrawsTwoEqualPoints) {
  GameObject* go = GameObject::Create("Line");
  go->AddComponent<engine::LineRenderer>();
  Line* line = go->AddComponent<Line>();
  line->Init();
  // The first point is given z 3 to show that the line puts its own z in place of the caller's.
  line->AddPoint({0, 0, 3});
  line->AddPoint({0.1f, 0, 0});
  line->AddPoint({0.1f, 5.9f, 0});
  // Distance is measured from the last kept point, not the last one offered. This point is 0.3
  // from the dropped one but 6.2 from (0.1, 0), so it stays; the next is 6.1 further on and stays
  // too.
  line->AddPoint({0.1f, 6.2f, 0});
  line->AddPoint({6.2f, 6.2f, 0});
  ASSERT_EQ(line->GetPointsCount(), 4) << "the second stays though close; 5.9 from it is dropped";
  EXPECT_EQ(line->points[0].z, 0.0f) << "z is pointZPosition";
  EXPECT_EQ(line->points[2], Vector3(0.1f, 6.2f, 0));
  // The renderer must hold as many positions as the point list, or the drawn line and the stored
  // one drift apart.
  EXPECT_EQ(line->lineRenderer.Get()->positionCount(), 4);

  ShapeSpec letterSpec{"Letter", {StrokeSpec{"Path-1-1", "Point", {{1, 1, 0}}}}};
  LevelSpec level;
  level.extraObjects = {ShapeTemplate(letterSpec, "/Level")};
  GameObject* root = w.Build(LevelPackage(level));
  TracingPath* dot = root->transform().Find("Letter/Path-1-1")->gameObject().GetComponent<TracingPath>();
  GameObject* lineObject = GameObject::Create("DotLine");
  lineObject->transform().SetParent(&dot->transform());
  lineObject->AddComponent<engine::LineRenderer>();
  // The test gives the stroke its line by hand, before OnComplete, which adds the points to it.
  dot->line = engine::Ref<Line>(lineObject->AddComponent<Line>());
  // A single marker gives a single position, which is added twice so that there is a segment to
  // draw. The second is accepted at distance 0 because a line's second point is exempt from the
  // spacing rule.
  dot->OnComplete();
  ASSERT_EQ(dot->line.Get()->GetPointsCount(), 2);
  EXPECT_EQ(dot->line.Get()->points[0], dot->line.Get()->points[1]);
  EXPECT_FALSE(dot->firstNumber.Get()->gameObject().activeSelf());
}

// A badly named stroke does not stop the level from building. Both numbers become 0, and the
// warning gives the full object path so that the stroke can be found.
TEST_F(TracingModelTest, AStrokeNameWithoutNumbersGivesZeroAndAWarning) {
  ShapeSpec letterSpec{"Letter", {StrokeSpec{"Stroke", "Linear", {{0, 0, 0}, {1, 0, 0}}}}};
  LevelSpec level;
  level.extraObjects = {ShapeTemplate(letterSpec, "/Level")};
  GameObject* root = w.Build(LevelPackage(level));
  TracingPath* path = root->transform().Find("Letter/Stroke")->gameObject().GetComponent<TracingPath>();
  EXPECT_EQ(path->from, 0);
  EXPECT_EQ(path->to, 0);
  EXPECT_TRUE(w.log.Contains("/Level/Letter/Stroke: the stroke's name does not carry two numbers"));
}

TEST_F(TracingModelTest, ASecondReferenceTracingIsDestroyedAndTheFirstStays) {
  // Even a level with nothing set brings one ReferenceTracing, which is the first instance here.
  LevelSpec level;
  w.Build(LevelPackage(level));
  GameObject* second = GameObject::Create("SecondReference");
  const engine::Ref<GameObject> secondRef(second);
  second->AddComponent<ReferenceTracing>();
  w.Frames(2);
  EXPECT_EQ(secondRef.Get(), nullptr);
  ASSERT_NE(ReferenceTracing::Instance(), nullptr);
  EXPECT_EQ(ReferenceTracing::Instance()->gameObject().name(), "ReferenceTracing");
  // The width is a value of the level's own object, a further sign that the instance was not
  // replaced.
  EXPECT_FLOAT_EQ(ReferenceTracing::Instance()->width, 0.5f);
}

TEST_F(TracingModelTest, ACompoundIsCompletedWhenEverySubShapeIs) {
  LevelSpec level;
  level.extraObjects = {CompoundTemplate("Compound", {OneStrokeLetter("First"), OneStrokeLetter("Second")}, "/Level")};
  GameObject* root = w.Build(LevelPackage(level));
  CompoundShape* compound = root->transform().Find("Compound")->gameObject().GetComponent<CompoundShape>();
  ASSERT_EQ(compound->shapes.size(), 2u);
  // The current index is that of the first sub-shape not yet completed, so it moves to 1 once the
  // first is done.
  EXPECT_EQ(compound->GetCurrentShapeIndex(), 0);
  EXPECT_EQ(compound->GetShapeIndexByInstanceID(compound->shapes[1].Get()->GetInstanceID()), 1);
  compound->shapes[0].Get()->completed = true;
  EXPECT_EQ(compound->GetCurrentShapeIndex(), 1);
  EXPECT_FALSE(compound->IsCompleted());
  compound->shapes[1].Get()->completed = true;
  EXPECT_TRUE(compound->IsCompleted());
  // With no sub-shapes there is none left open, so an empty compound counts as completed.
  compound->shapes.clear();
  EXPECT_TRUE(compound->IsCompleted());
}

}  // namespace
