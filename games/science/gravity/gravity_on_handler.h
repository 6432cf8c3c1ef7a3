#pragma once
// Gravity_OnHandler: the gravity ramp lab. The child stacks books under a plank (AddBook / RemoveBook step the
// plank through ChoobZAxis), picks a ball (ChangeBall) and lets it roll (StartGoingBall). The camera follows the
// ball to the right; a ball that comes to rest strictly between the goal's two markers wins (green goal particles
// and the win effect); a stop anywhere else puts the ball back on the plank, seen and without colliders, and the
// camera returns before the start button shows again; the book and ball buttons, which stand in the world the
// camera leaves, are hidden with it during the roll. A win is final: the camera comes back to the whole lab with
// the ball resting by the goal, the buttons stay hidden, and the lab never ends its part. Rules: docs/science.md.
//
// InitLevel keeps the level record and does nothing else; StartGame is the set-up (the ball marked isChecked on
// its holder, then the layout and ground steps 0.01 s later).
//
// Ramp group (ObjectShib): child 0 the books (child i shown at angle index i), child 1 the plank, child 2 the goal
// particle system with child 0 / 1 the left / right markers and child 2 a second particle system.
//
// Designer fields: BackGroundsParent, ChoobZAxis, ParticleFlayer, ballsLists, BtnsRect, BtnStart, BtnChangeBall,
// BallPos, ObjectShib. ObjectIsGoing and IsGameEnds are readable state.
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "gamekit/level/level_protocol.h"

#include <vector>

class Gravity_OnHandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Gravity_OnHandler, engine::Behaviour)

 public:
  struct BallsList {
    engine::Prefab Perfab;
    engine::SpriteRef spr;
    bool isChecked = false;

    static void Describe(engine::RecordBuilder<BallsList>& r) {
      r.Field("Perfab", &BallsList::Perfab).Field("spr", &BallsList::spr).Field("isChecked", &BallsList::isChecked);
    }
  };

  static void Describe(engine::TypeBuilder<Gravity_OnHandler>& t);

  void InitLevel(LevelAssetPtr data) override { level_ = std::move(data); }
  void StartGame() override;

  void AddBook();
  void RemoveBook();
  void ChangeBall();
  void StartGoingBall();
  void SetBackGroundScreenSizesForCamera();
  void SetGroundColliders();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  engine::Ref<engine::RectTransform> BackGroundsParent;
  std::vector<float> ChoobZAxis;
  engine::Ref<engine::GameObject> ParticleFlayer;
  std::vector<BallsList> ballsLists;
  engine::Ref<engine::Transform> BtnsRect;
  engine::Ref<engine::Transform> BtnStart;
  engine::Ref<engine::Transform> BtnChangeBall;
  engine::Ref<engine::Transform> BallPos;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Transform> Ball;
  bool ObjectIsGoing = false;
  bool IsGameEnds = false;
  engine::Ref<engine::Transform> ObjectShib;

 protected:
  void Update() override;

 private:
  engine::Transform* RampChild(int index) const;
  engine::Transform* Plank() const { return RampChild(1); }
  void ShowOnChangeButton(const engine::SpriteRef& sprite);
  engine::Transform* MakeBall(const BallsList& entry);
  // The camera point of the layout: the view's left edge on the backgrounds', centred on them vertically.
  bool LayoutCameraPoint(engine::Vector3& out) const;
  void PlaceStartButton();
  void Judge(engine::Vector3 centre);
  void Win(engine::Vector3 centre);
  void Lose();
  // The camera glides back to the layout's point; after a lost roll the start, book and ball buttons then show.
  engine::Routine CameraReturn(bool thenShowButtons);

  LevelAssetPtr level_;
  bool started_ = false;
};
