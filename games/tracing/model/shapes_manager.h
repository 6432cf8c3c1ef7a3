#pragma once
// ShapesManager: the catalogue of traceable letters and shapes of a level, one ShapesManager::Shape record per
// item (a record's index is its ID). The tracing controllers find it through the static registry under the key
// `shapesManagerReference` ("SShapesManager"), so the content's manager object carries that name.
//
// When created (Awake): a manager whose object name is already registered to a live manager destroys its own
// object and does nothing more; a registered manager whose object is being destroyed (the old level of a level
// opened in its place) is not live, and the new one takes its name. Otherwise it registers under its object's name, removes the records without a
// template (RemoveEmptyShapes: the walk advances after a removal, so of two neighbouring empty records the second
// stays), numbers the records, reads each record's lock and stars from the store (DataManager; record 0 is always
// open), and sums the stars into collectedStars. When destroyed it removes its own registry entry only (a
// duplicate that destroys itself leaves the live manager registered).
//
// Designer fields: shapes, collectedStars, shapeLabel, shapePrefix, albumShapeScaleFactor, lineWidthFactor,
// lastSelectedGroup, tracingMode, testMode, enableTracingLimit. Records: showContents, prefab, picture, clip,
// starsTimePeriod, starsNumber, ID, isLocked. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"

class ShapesManager : public engine::Behaviour {
  ENGINE_COMPONENT(ShapesManager, engine::Behaviour)

 public:
  enum class TracingMode { FILL = 0, LINE = 1 };
  ENGINE_ENUM_NAMES_IN_CLASS(TracingMode, {TracingMode::FILL, "FILL"}, {TracingMode::LINE, "LINE"})

  struct Shape {
    enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };
    ENGINE_ENUM_NAMES_IN_CLASS(StarsNumber, {StarsNumber::ZERO, "ZERO"}, {StarsNumber::ONE, "ONE"},
                               {StarsNumber::TWO, "TWO"}, {StarsNumber::THREE, "THREE"})

    bool showContents = true;
    engine::Prefab prefab;
    engine::SpriteRef picture;
    engine::AudioClipRef clip;
    int starsTimePeriod = 15;
    StarsNumber starsNumber = StarsNumber::ZERO;
    int ID = -1;
    bool isLocked = true;

    // The index of the item the controllers instantiate.
    static inline int selectedShapeID = 0;

    // No stars; locked unless it is record 0.
    void Reset();
    static void Describe(engine::RecordBuilder<Shape>& r);
  };

  static void Describe(engine::TypeBuilder<ShapesManager>& t);

  // The manager registered under shapesManagerReference, or nullptr.
  static ShapesManager* GetCurrentShapesManager();
  // shapes[selectedShapeID], or nullptr when the index is outside the list.
  Shape* GetCurrentShape();
  int CalculateCollectedStars() const;
  int GetStarsRate() const;
  int GetCollectedStars() const { return collectedStars; }
  void SetCollectedStars(int stars) { collectedStars = stars; }
  void RemoveEmptyShapes();

  // The registry: every live manager under the name of its object.
  static std::map<std::string, engine::Ref<ShapesManager>, std::less<>>& shapesManagers();

  std::vector<Shape> shapes;
  int collectedStars = 0;
  std::string shapeLabel = "Shape";
  std::string shapePrefix = "Shape";
  float albumShapeScaleFactor = 0.7f;
  float lineWidthFactor = 1.0f;
  int lastSelectedGroup = 0;
  TracingMode tracingMode = TracingMode::FILL;
  bool testMode = false;
  bool enableTracingLimit = true;

  static inline std::string shapesManagerReference;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
