#pragma once
// The core of the three tracing controllers (CustomTracingController<T>, MyTraceScript<T>, TracingController<T>):
// it instantiates the selected catalogue item, reads the pointer every frame, lets the finger touch the point
// markers of a stroke in order, grows the stroke's fill, decides when a stroke, a shape and the whole item are
// traced, resets an abandoned stroke (one mistake) and runs the demonstration hand along the next stroke. It
// reports to the game through ITracingHandler. The frame-by-frame rules are in docs/tracing.md; the arithmetic in
// games/tracing/maths/.
//
// The core is registered (its entry points, "EnableHandTracing" among them, resolve by name on every game class);
// each of the three layers registers the designer fields in its own declaration order and supplies the points
// where the three differ (the virtuals under "Differences of the layers").
//
// Pointer look-up: every collider under the pointer (Physics2D::OverlapPointAll); a point marker (tag "Point")
// wins over a stroke area (tag "Collider"), whatever the engine's pick would be.
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider2d.h"
#include "engine/rendering/gradient.h"
#include "engine/transform.h"
#include "games/tracing/controller/tracing_handler.h"
#include "games/tracing/controller/tracing_hit.h"
#include "games/tracing/followers/path_object_move.h"
#include "games/tracing/model/compound_shape.h"
#include "games/tracing/model/shape.h"
#include "games/tracing/model/tracing_path.h"

class TracingControllerCore : public engine::Behaviour {
  ENGINE_COMPONENT(TracingControllerCore, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<TracingControllerCore>& t);

  // Set-up and state.
  void Init();
  void SetTracingMode(bool isLine);
  virtual void StartTracing();
  virtual void PauseTracing();
  void EnableGameManager() { isRunning = true; }
  void DisableGameManager() { isRunning = false; }
  void Pause();
  void Resume();
  void SetWidth(float width);

  // Items.
  void CreateShape();
  void NextShape();
  void PreviousShape();
  void ResetShape();
  void SaveShapesData(const std::vector<Shape*>& shapesToSave);
  void HelpUser();
  int SpellFa() const;
  void Spell() {}
  void PlaySpellFa(engine::AudioClipRef /*clip*/) {}

  // Tracing steps.
  void HandleInput();
  engine::Vector3 GetCurrentPlatformClickPosition(const engine::Camera* camera) const;
  void OnPointHitCollider(engine::Collider2D* hit);
  void TracePath();
  void RadialFill();
  void LinearFill();
  void PointFill();
  void DrawLine();
  void CheckPathComplete();
  bool CheckShapeComplete();
  void OnShapeComplete();
  void ResetPath();
  void ReleasePath();
  void ResetTargetQuarter();

  // Hands.
  void StartAutoTracing(Shape* s, float traceDelay);
  void EnableHandTracing();
  void DisableHandTracing();
  void ShowUserTouchHand();
  void HideUserTouchHand();
  void DrawHand(engine::Vector3 clickPosition);
  void DrawBrightEffect(engine::Vector3 /*clickPosition*/) {}
  void SetHandDefaultSize();
  void SetHandClickSize();

  // The collider under the world point, markers first (see above); nullptr for none.
  static engine::Collider2D* ColliderUnder(engine::Vector3 point);

  // Designer fields shared by the three layers (registered by each layer, in its own order).
  engine::Ref<ITracingHandler> tracingHandler;
  bool isRunning = false;
  bool hideShapeImageOnComplete = false;
  bool animateNumbersOnStart = true;
  bool quarterRestriction = true;
  engine::Prefab linePrefab;
  engine::Ref<PathObjectMove> handPOM;
  std::vector<engine::Color> PencilColor;
  engine::Gradient pencelgradient;
  int selectedColor = 0;
  int index = 0;
  int IndexOfCompleteShap = -1;
  bool allDone = false;
  engine::Ref<TracingPath> tracingPath;
  engine::Ref<engine::Transform> shapeParent;
  engine::Ref<Shape> shape;
  engine::Vector3 clickPostion;
  engine::Vector2 direction;
  float angle = 0.0f;
  float angleOffset = 0.0f;
  float fillAmount = 0.0f;
  float clockWiseSign = 0.0f;
  engine::Ref<engine::Transform> hand;
  engine::Vector3 cursorDefaultSize;
  engine::Vector3 cursorClickSize;
  float targetQuarter = 90.0f;
  TracingHit hit2d;
  engine::Ref<CompoundShape> compoundShape;
  engine::Ref<engine::GameObject> newestItem;

 protected:
  // Field registration in three runs, so that each layer can put its own fields between them.
  template <class L>
  static void DescribeFieldsToShapeParent(engine::TypeBuilder<L>& t);
  template <class L>
  static void DescribeFieldsShapeToTargetQuarter(engine::TypeBuilder<L>& t);
  template <class L>
  static void DescribeHitAndCompound(engine::TypeBuilder<L>& t);

  // The start sequence: registration (a duplicate destroys its own object and does nothing more; returns false),
  // a new pen gradient, the manager key "SShapesManager", item 0, then Init.
  bool StartSequence();
  // The per-frame handler: HandleInput while InputAllowed().
  void Update() override;
  void SetHandler(ITracingHandler* handler) { tracingHandler = engine::Ref<ITracingHandler>(handler); }

  // Differences of the layers.
  virtual bool ClaimInstance() = 0;                       // registers this controller for its game class
  virtual bool InputAllowed() const { return isRunning; }
  virtual void FindGameScript() {}                        // start step 4
  virtual void RemovePreviousItem();                      // CreateShape step 1
  virtual void PrepareNewItem(engine::GameObject& /*item*/) {}  // CreateShape steps 4 to 8
  virtual void ScaleCompoundItem(engine::GameObject& item);
  virtual float LineCompletionDistance() const { return 0.5f; }
  virtual bool HidesTouchHandOnResetPath() const { return false; }

 private:
  ITracingHandler* Handler() const { return tracingHandler.Get(); }
  bool LineMode() const;
  engine::Color PenColor() const;
  engine::Vector3 PointerWorld() const;
  std::vector<Shape*> ItemShapes() const;
  void HandlePointer(engine::Vector3 pointer);
  // The tracing limit's test: is any collider under the pointer (reusing this frame's look-up where it stands)?
  static bool AnyColliderUnder(engine::Vector3 pointer, const engine::Collider2D* earlierHit);

  engine::Vector3 framePointer_;  // the pointer of the frame being handled
  bool hasFramePointer_ = false;
};

template <class L>
void TracingControllerCore::DescribeFieldsToShapeParent(engine::TypeBuilder<L>& t) {
  using C = TracingControllerCore;
  t.Field("tracingHandler", &C::tracingHandler);
  t.Field("isRunning", &C::isRunning);
  t.Field("hideShapeImageOnComplete", &C::hideShapeImageOnComplete);
  t.Field("animateNumbersOnStart", &C::animateNumbersOnStart);
  t.Field("quarterRestriction", &C::quarterRestriction);
  t.Field("linePrefab", &C::linePrefab);
  t.Field("handPOM", &C::handPOM);
  t.Field("PencilColor", &C::PencilColor);
  t.Field("pencelgradient", &C::pencelgradient);
  t.Field("selectedColor", &C::selectedColor);
  t.Field("index", &C::index);
  t.Field("IndexOfCompleteShap", &C::IndexOfCompleteShap);
  t.Field("allDone", &C::allDone);
  t.Field("tracingPath", &C::tracingPath);
  t.Field("shapeParent", &C::shapeParent);
}

template <class L>
void TracingControllerCore::DescribeFieldsShapeToTargetQuarter(engine::TypeBuilder<L>& t) {
  using C = TracingControllerCore;
  t.Field("shape", &C::shape);
  t.Field("clickPostion", &C::clickPostion);
  t.Field("direction", &C::direction);
  t.Field("angle", &C::angle);
  t.Field("angleOffset", &C::angleOffset);
  t.Field("fillAmount", &C::fillAmount);
  t.Field("clockWiseSign", &C::clockWiseSign);
  t.Field("hand", &C::hand);
  t.Field("cursorDefaultSize", &C::cursorDefaultSize);
  t.Field("cursorClickSize", &C::cursorClickSize);
  t.Field("targetQuarter", &C::targetQuarter);
}

template <class L>
void TracingControllerCore::DescribeHitAndCompound(engine::TypeBuilder<L>& t) {
  using C = TracingControllerCore;
  t.Field("hit2d", &C::hit2d);
  t.Field("compoundShape", &C::compoundShape);
}
