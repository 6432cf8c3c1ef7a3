/*
 * Spreads the light particles to fit the screen and puts a drawn pair of sprites on the panel's
 * two images. All the work happens once in Start, which finds the camera, stretches the particles,
 * checks the set-up and then draws. shownA and shownB keep the drawn indices and stay -1 when the
 * check fails.
 */
#include "games/science/senses/sense_lab.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "games/science/common/child_path.h"
#include "games/science/senses/sense_rules.h"

namespace {
constexpr float kDesignAspect = 1.7777778f;
}  // namespace

void Dividur_SenseGame_OnHandler::Describe(engine::TypeBuilder<Dividur_SenseGame_OnHandler>& t) {
  t.Field("soundableObjects", &Dividur_SenseGame_OnHandler::soundableObjects)
      .Field("Panel", &Dividur_SenseGame_OnHandler::Panel)
      .Field("ParticlesOfNoor", &Dividur_SenseGame_OnHandler::ParticlesOfNoor)
      .Field("shownA", &Dividur_SenseGame_OnHandler::shownA)
      .Field("shownB", &Dividur_SenseGame_OnHandler::shownB);
  t.Method("StartGame", &Dividur_SenseGame_OnHandler::StartGame);
  t.Method("StartAnimationOfPanelObjects", &Dividur_SenseGame_OnHandler::StartAnimationOfPanelObjects);
  t.Method("setParticlesAmongCamera", &Dividur_SenseGame_OnHandler::setParticlesAmongCamera);
}

// Multiplies the positions in place, so each further call spreads the particles again. At an
// aspect of 2 the factor is 1.125 and a child at x 4 moves to 4.5.
void Dividur_SenseGame_OnHandler::setParticlesAmongCamera() {
  engine::Transform* particles = ParticlesOfNoor.Get();
  if (particles == nullptr || cam.Get() == nullptr) return;
  const float stretch = cam->aspect() / kDesignAspect;
  for (int i = 0; i < particles->childCount(); ++i) {
    engine::Transform* child = particles->GetChild(i);
    child->SetLocalPosition(child->localPosition() * stretch);
  }
}

void Dividur_SenseGame_OnHandler::Start() {
  // Has to come before the particles are spread, which does nothing without a camera.
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  setParticlesAmongCamera();
  engine::GameObject* first = science::ChildObjectAt(Panel.Get(), {0, 0});
  engine::GameObject* second = science::ChildObjectAt(Panel.Get(), {0, 1});
  auto* imageA = first != nullptr ? first->GetComponent<engine::Image>() : nullptr;
  auto* imageB = second != nullptr ? second->GetComponent<engine::Image>() : nullptr;
  // DrawPair needs at least two kinds, so this test must stay ahead of it.
  if (soundableObjects.size() < 2 || imageA == nullptr || imageB == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() +
                              ": Dividur_SenseGame_OnHandler needs two soundableObjects and the panel's two images");
    return;
  }
  std::vector<std::string> kinds;
  for (const auto& entry : soundableObjects) kinds.push_back(entry.Type);
  // DrawPair compares only the Type strings, in list order, so its results index soundableObjects
  // directly.
  const auto [a, b] = science::senses::DrawPair(kinds, [](int n) { return engine::Random::Range(0, n); });
  shownA = a;
  shownB = b;
  imageA->SetSprite(soundableObjects[static_cast<std::size_t>(a)].Sprite);
  imageB->SetSprite(soundableObjects[static_cast<std::size_t>(b)].Sprite);
}
