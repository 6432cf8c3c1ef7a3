/*
 * Bridges a level part and the letter game. InitLevel turns the level name into an index and
 * prepares the result object, StartGame uses that index to fill the scene's TraceScript and start
 * it, and EndGame writes the error count into the same result and passes it to the level part.
 * InitLevel therefore has to run before StartGame: until it does, index keeps its initial -1 and
 * StartGame stops at the warning.
 */
#include "games/tracing/journey/tracing_part1_instancer.h"

#include <cstddef>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/random.h"
#include "gamekit/audio_manager.h"
#include "games/tracing/journey/journey_rules.h"
#include "games/tracing/journey/trace_script.h"

void TracingPart1Instancer::Describe(engine::TypeBuilder<TracingPart1Instancer>& t) {
  using C = TracingPart1Instancer;
  t.Field("partial", &C::partial);
  t.Field("inputs", &C::inputs);
  t.Field("spacesParent", &C::spacesParent);
  t.Field("playSpacePrefab", &C::playSpacePrefab);
  t.Field("backGrounds", &C::backGrounds);
  t.Field("myInitAudioClip", &C::myInitAudioClip);
  t.Field("backgroundMusic", &C::backgroundMusic);
  t.Field("index", &C::index);
  t.Method("StartGame", &C::StartGame);
  t.Method("EndGame", &C::EndGame);
}

void TracingPart1Instancer::InitLevel(LevelAssetPtr data) {
  // The size of inputs goes in as the bound, and a name that yields no index becomes -1, the value
  // StartGame tests for. The name is read here because data is moved into the result below.
  const auto chosen = journey::SetIndex(data != nullptr ? data->levelName : std::string(), static_cast<int>(inputs.size()));
  index = chosen.value_or(-1);
  result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(data);
}

void TracingPart1Instancer::StartGame() {
  // Without an audio manager the game still starts, only without sound. Music and clip also come
  // before the index check, so they play even when the game then stays idle.
  if (auto* audio = Game::Asset::AudioManager::Instance()) {
    audio->PlayBackgroundMusic(backgroundMusic);
    if (!myInitAudioClip.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(myInitAudioClip.size()));
      audio->PlayDialogue(myInitAudioClip[static_cast<std::size_t>(pick)], false, false);
    }
  }
  if (engine::Camera* camera = engine::Camera::main()) camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
  partial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  TraceScript* game = engine::Object::FindObjectOfType<TraceScript>();
  if (index < 0 || game == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + (game == nullptr ? ": no TraceScript in the level"
                                                                      : ": the level name is not a letter set index") +
                              "; the game stays idle");
    return;
  }
  // Both play spaces and the letters must be in place before StartTraceScript, which is called
  // last and gets no arguments: all its input travels through these fields.
  game->firstSpace = engine::Ref<engine::GameObject>(engine::Instantiate(playSpacePrefab, spacesParent.Get()));
  game->secondSpace = engine::Ref<engine::GameObject>(engine::Instantiate(playSpacePrefab, spacesParent.Get()));
  game->paths = inputs[static_cast<std::size_t>(index)].nativShapes;
  game->StartTraceScript();
}

void TracingPart1Instancer::EndGame(int Mistake) {
  // Only the first call counts; a repeated one neither changes the stored mistake count nor ends
  // the part twice.
  if (ended_) return;
  ended_ = true;
  // Covers an end without a preceding InitLevel: the part then gets a result with no levelAsset
  // instead of a null pointer.
  if (result == nullptr) result = std::make_shared<LevelResult>();
  result->mistakeCount = Mistake;
  engine::Debug::Log("journey: level ended with " + std::to_string(Mistake) + " mistake(s)");
  if (Game::Asset::IPartialLevel* part = partial.Get()) part->EndLevel(result);
}
