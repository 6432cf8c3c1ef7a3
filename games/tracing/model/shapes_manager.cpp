/*
 * Holds a level's shape records and fills them from stored progress. On waking, a manager claims
 * its object name in a static registry, prunes and numbers its records, and only then reads locks
 * and stars, because the store keys contain the number. Other code finds the manager through that
 * registry. The star total is a cached sum that does not follow later changes to the records.
 */
#include "games/tracing/model/shapes_manager.h"

#include "engine/game_object.h"
#include "games/tracing/maths/fill_rules.h"
#include "games/tracing/model/data_manager.h"

#include <cstddef>

void ShapesManager::Shape::Describe(engine::RecordBuilder<Shape>& r) {
  r.Name("ShapesManager.Shape");
  r.Field("showContents", &Shape::showContents);
  r.Field("prefab", &Shape::prefab);
  r.Field("picture", &Shape::picture);
  r.Field("clip", &Shape::clip);
  r.Field("starsTimePeriod", &Shape::starsTimePeriod);
  r.Field("starsNumber", &Shape::starsNumber);
  r.Field("ID", &Shape::ID);
  r.Field("isLocked", &Shape::isLocked);
}

void ShapesManager::Shape::Reset() {
  starsNumber = StarsNumber::ZERO;
  // Record 0 keeps whatever lock state it has; it is not opened here.
  if (ID != 0) isLocked = true;
}

void ShapesManager::Describe(engine::TypeBuilder<ShapesManager>& t) {
  t.Field("shapes", &ShapesManager::shapes);
  t.Field("collectedStars", &ShapesManager::collectedStars);
  t.Field("shapeLabel", &ShapesManager::shapeLabel);
  t.Field("shapePrefix", &ShapesManager::shapePrefix);
  t.Field("albumShapeScaleFactor", &ShapesManager::albumShapeScaleFactor);
  t.Field("lineWidthFactor", &ShapesManager::lineWidthFactor);
  t.Field("lastSelectedGroup", &ShapesManager::lastSelectedGroup);
  t.Field("tracingMode", &ShapesManager::tracingMode);
  t.Field("testMode", &ShapesManager::testMode);
  t.Field("enableTracingLimit", &ShapesManager::enableTracingLimit);
  t.Method("RemoveEmptyShapes", &ShapesManager::RemoveEmptyShapes);
}

// The local static is constructed on first use, so it exists whichever manager wakes first.
std::map<std::string, engine::Ref<ShapesManager>, std::less<>>& ShapesManager::shapesManagers() {
  static std::map<std::string, engine::Ref<ShapesManager>, std::less<>> registry;
  return registry;
}

ShapesManager* ShapesManager::GetCurrentShapesManager() {
  auto& registry = shapesManagers();
  // Using find keeps a failed lookup from inserting an empty entry, as operator[] would.
  const auto it = registry.find(shapesManagerReference);
  return it == registry.end() ? nullptr : it->second.Get();
}

ShapesManager::Shape* ShapesManager::GetCurrentShape() {
  // The selection is one static shared by all managers, so it may lie outside this manager's list.
  const int id = Shape::selectedShapeID;
  if (id < 0 || id >= static_cast<int>(shapes.size())) return nullptr;
  return &shapes[static_cast<std::size_t>(id)];
}

// Relies on the enumerators' values: THREE, ZERO and TWO add up to 5. The result is returned, not
// stored in collectedStars.
int ShapesManager::CalculateCollectedStars() const {
  int sum = 0;
  for (const Shape& record : shapes) {
    if (record.starsNumber != Shape::StarsNumber::ZERO) sum += static_cast<int>(record.starsNumber);
  }
  return sum;
}

int ShapesManager::GetStarsRate() const {
  // Uses the cached total, so after changing records pass a fresh sum to SetCollectedStars first.
  return tracing::StarsRate(collectedStars, static_cast<int>(shapes.size()));
}

void ShapesManager::RemoveEmptyShapes() {
  // The walk advances after a removal too (stored keys depend on the resulting numbering).
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // For [empty, empty, A], i = 0 removes the first and i = 1 then looks at A, leaving [empty,
    // A].
    if (!shapes[i].prefab) shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ShapesManager::Awake() {
  auto& registry = shapesManagers();
  const auto it = registry.find(gameObject().name());
  // A manager whose level is going (its object or a parent marked for destruction) is no longer the live one:
  // a level opened over another, or over itself, wakes before the old one is gone, and takes the name.
  const ShapesManager* registered = it != registry.end() ? it->second.Get() : nullptr;
  if (registered != nullptr && registered != this && !registered->gameObject().IsBeingDestroyed()) {
    // Returns before registering, so this object's OnDestroy finds no entry of its own to remove.
    Destroy(&gameObject());
    return;
  }
  // Replaces the entry of a manager being destroyed; that one's OnDestroy compares pointers and so
  // leaves the new entry in place.
  registry[gameObject().name()] = engine::Ref<ShapesManager>(this);
  // Must come before the numbering, or IDs and the keys built from them would count the removed
  // records.
  RemoveEmptyShapes();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    Shape& record = shapes[i];
    const int id = static_cast<int>(i);
    record.ID = id;
    record.isLocked = DataManager::IsShapeLocked(id, *this);
    record.starsNumber = DataManager::GetShapeStars(id, *this);
    // Overrides the store, where a record that was never saved reads as locked; otherwise a new
    // player would have nothing open.
    if (id == 0) record.isLocked = false;
  }
  collectedStars = CalculateCollectedStars();
  lastSelectedGroup = 0;
}

void ShapesManager::OnDestroy() {
  auto& registry = shapesManagers();
  for (auto it = registry.begin(); it != registry.end();) {
    ShapesManager* manager = it->second.Get();
    // erase hands back the next iterator, since advancing an erased one is undefined. Entries
    // whose manager is already gone are swept out as well.
    if (manager == this || manager == nullptr) it = registry.erase(it);
    else ++it;
  }
}
