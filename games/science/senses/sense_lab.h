#pragma once
// Dividur_SenseGame_OnHandler: the unfinished senses lab. When it starts it spreads the light particles (the
// children of ParticlesOfNoor) to the screen's width (a layout made for 16:9) and shows two entries of
// soundableObjects of different kinds on the panel's two images (Panel / child 0 / child 0 and child 1). Both
// entries are drawn from all but the last; the second is drawn again while its kind matches the first, at most
// 100 times, then the last draw is shown. InitLevel keeps the level record; StartGame and
// StartAnimationOfPanelObjects do nothing. Fewer than two entries, or a panel without its two images, is logged
// at start and nothing is shown.
//
// Designer fields: soundableObjects, Panel, ParticlesOfNoor.
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/fields.h"
#include "gamekit/level/level_protocol.h"

#include <string>
#include <vector>

class Dividur_SenseGame_OnHandler : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Dividur_SenseGame_OnHandler, engine::Behaviour)

 public:
  struct SoundableObjects {
    engine::SpriteRef Sprite;
    std::string Type;

    static void Describe(engine::RecordBuilder<SoundableObjects>& r) {
      r.Field("Sprite", &SoundableObjects::Sprite).Field("Type", &SoundableObjects::Type);
    }
  };

  static void Describe(engine::TypeBuilder<Dividur_SenseGame_OnHandler>& t);

  void InitLevel(LevelAssetPtr data) override { level_ = std::move(data); }
  void StartGame() override {}
  void StartAnimationOfPanelObjects() {}
  void setParticlesAmongCamera();

  std::vector<SoundableObjects> soundableObjects;
  engine::Ref<engine::Transform> Panel;
  engine::Ref<engine::Transform> ParticlesOfNoor;
  engine::Ref<engine::Camera> cam;
  int shownA = -1;  // the entries shown, for scripts
  int shownB = -1;

 protected:
  void Start() override;

 private:
  LevelAssetPtr level_;
};
