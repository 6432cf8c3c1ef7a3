/*
 * Moves one food either into its mouth or back home, one step per frame. FeedTheAliens::Release
 * starts one of the two routines, and each reports back through game state: Correct lowers
 * FoodCount, ResetPosition opens the input lock. isCorrectPlaying gives the fly-in priority, since
 * a ResetPosition started after it ends at once.
 */
#include "games/shapes/feed_the_aliens/food.h"

#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "games/shapes/feed_the_aliens/feed_the_aliens.h"

void Food::Describe(engine::TypeBuilder<Food>& t) {
  t.Field("basePosition", &Food::basePosition);
  t.Field("isCorrectPlaying", &Food::isCorrectPlaying);
  t.Field("feedTheAliens", &Food::feedTheAliens);
}

void Food::Awake() {
  basePosition = transform().position();
  feedTheAliens = engine::Ref<FeedTheAliens>(engine::Object::FindObjectOfType<FeedTheAliens>(true));
}

engine::Routine Food::Correct(engine::Ref<engine::GameObject> dahan) {
  // A second call must not run, or this food would lower FoodCount twice and the game would end
  // early.
  if (isCorrectPlaying) co_return;
  isCorrectPlaying = true;
  const float startTime = engine::Time::time();
  const engine::Vector3 startPosition = transform().position();
  const engine::Vector3 startScale = transform().localScale();
  while (true) {
    engine::GameObject* mouth = dahan.Get();
    if (mouth == nullptr) co_return;  // the mouth is gone with the level
    const float t = engine::Time::time() - startTime;
    const engine::Vector3 target = mouth->transform().position();
    transform().SetPosition(engine::Vector3::Lerp(startPosition, target, t / kFlyInSeconds));
    transform().SetLocalScale(engine::Vector3::Lerp(startScale, {0, 0, 0}, t / kFlyInSeconds));
    // Tested after the move, so the last step places the food on the target at zero scale before
    // it is destroyed.
    if (t >= kFlyInSeconds) break;
    co_await engine::NextFrame{};
  }
  --FeedTheAliens::FoodCount;
  engine::Object::Destroy(&gameObject());
}

engine::Routine Food::ResetPosition() {
  if (isCorrectPlaying) co_return;
  while (engine::Vector3::Distance(transform().position(), basePosition) >= 1e-5f) {
    // MoveTowards stops at the target instead of passing it; at 0.02 s per frame a step is at most
    // 2 units.
    transform().SetPosition(
        engine::Vector3::MoveTowards(transform().position(), basePosition, kHomeSpeed * engine::Time::deltaTime()));
    // Leaves in the frame of arrival, so input opens without a further frame's wait.
    if (engine::Vector3::Distance(transform().position(), basePosition) < 1e-5f) break;
    co_await engine::NextFrame{};
  }
  if (FeedTheAliens* game = feedTheAliens.Get()) game->GameIsRunning = false;
}
