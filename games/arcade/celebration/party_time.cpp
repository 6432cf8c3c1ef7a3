/*
 * Switches on a list of animators one after another with random gaps, waits once more and then
 * reports the level's end to the part on the same object. InitLevel prepares the result and
 * StartGame starts the single run.
 */
#include "games/arcade/celebration/party_time.h"

#include <cstddef>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/random.h"

void PartyTime::Describe(engine::TypeBuilder<PartyTime>& t) {
  t.Field("animations", &PartyTime::animations);
  t.Field("result", &PartyTime::result);
  t.Method("StartGame", &PartyTime::StartGame);
}

void PartyTime::InitLevel(LevelAssetPtr data) {
  result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(data);
}

void PartyTime::StartGame() {
  // The flag is never reset here, so a second call cannot start a second sequence or end the level
  // twice.
  if (started_) return;
  started_ = true;
  if (result == nullptr) result = std::make_shared<LevelResult>();
  StartCoroutine(RunAnimations());
}

engine::Routine PartyTime::RunAnimations() {
  for (std::size_t i = 0; i < animations.size(); ++i) {
    if (engine::Animator* figure = animations[i].Get()) {
      figure->SetEnabled(true);
    } else {
      engine::Debug::LogWarning(gameObject().Path() + ": PartyTime: animations[" + std::to_string(i) +
                                "] is missing");
    }
    // A missing entry is logged but still takes its gap; an empty list goes straight to the end
    // wait.
    co_await engine::WaitForSeconds(engine::Random::Range(kShortestGap, kLongestGap));
  }
  co_await engine::WaitForSeconds(kEndWait);
  if (auto* part = GetComponent<Game::Asset::IPartialLevel>()) {
    part->EndLevel(result);
  } else {
    engine::Debug::LogWarning(gameObject().Path() + ": PartyTime ended without a level part on its object");
  }
}
