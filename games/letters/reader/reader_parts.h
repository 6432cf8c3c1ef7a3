#pragma once
// Pieces the spell-a-word and complete-a-sentence games share.
//
// - LevelIndexOf(levelName, count): the level name read as a whole decimal number (no sign, no spaces, nothing
//   after it) that is a valid index of a list of `count` entries; no value otherwise.
// - Child(object, i): child i of the object, or nullptr. PieceAt(pieces, i): the live piece i, or nullptr.
// - StageChild(game, i): child i of the game object's first child (0 win stars, 1 star effect), or nullptr.
// - AddTrigger(object, size): a trigger box collider of that size (the object's own one when it has one).
// - SetSolid(object, solid): its box collider a trigger (false) or solid (true).
// - SetMove(object, on): the bool "Move" of its animator (none: nothing).
// - DragVoice(piece, on): on: one of the piece's ReaderSoundHandler funnySounds, drawn uniformly, looped on the
//   audio manager's dialogue source; off: that source stopped, its clip cleared and looping off. An empty list, a
//   missing handler or no audio manager: nothing.
// - PraiseVoice(piece): its seriousSound as a dialogue one-shot over other dialogue; returns the clip's length,
//   or nothing when no clip played (no clip, no audio manager).
// - ShowStarEffect(effect, at): the effect's object moved to `at` and shown.
// - AfterRelease(piece, placed, effect, mistakes): a placed piece speaks its seriousSound and gets the star effect;
//   any other release adds one to `mistakes`.
// - LoadContent(owner, reference, position, arrived): asks the world's content system for an instance of the
//   package at `position`. On arrival `arrived(instance)` runs, unless the owner was destroyed meanwhile: then the
//   instance is released and nothing is called. A failed load calls nothing (the content system logs it).
// - ResultFor(level): a new result naming the level.

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"
#include "engine/rendering/particle_system.h"
#include "levels/level_asset.h"
#include "levels/level_result.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reader {

std::optional<int> LevelIndexOf(const std::string& levelName, std::size_t count);
engine::GameObject* Child(const engine::GameObject& object, int index);
engine::GameObject* PieceAt(const std::vector<engine::Ref<engine::GameObject>>& pieces, int index);
engine::GameObject* StageChild(const engine::GameObject& game, int index);
void AddTrigger(engine::GameObject& object, engine::Vector2 size);
void SetSolid(const engine::GameObject& object, bool solid);
void SetMove(const engine::GameObject& object, bool on);
void DragVoice(const engine::GameObject& piece, bool on);
std::optional<float> PraiseVoice(const engine::GameObject& piece);
void ShowStarEffect(engine::ParticleSystem* effect, engine::Vector3 at);
void AfterRelease(const engine::GameObject& piece, bool placed, engine::ParticleSystem* effect, int& mistakes);
void LoadContent(engine::Ref<engine::Behaviour> owner, const engine::ContentReference& reference,
                 engine::Vector3 position, std::function<void(engine::GameObject&)> arrived);
std::shared_ptr<LevelResult> ResultFor(std::shared_ptr<LevelAsset> level);

}  // namespace reader
