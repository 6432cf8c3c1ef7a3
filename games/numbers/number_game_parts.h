#pragma once
// Small pieces both number games share: the board under the game object, numeral names, trigger colliders and
// the voice of a dragged numeral.
//
// - BoardChild(game, i): child i of the game object's first child (0 numerals' parent, 1 silhouettes' parent,
//   2 win stars, 3 star effect), or nullptr.
// - FirstDigitOfName(numeral): the first character after "Number " in its name, '\0' when there is none.
// - AddTrigger(object, size): a trigger box collider of that size.
// - DragVoice(numeral, on): on: the numeral's funny clip looped on the audio manager's dialogue source; off: that
//   source stopped, its clip cleared and looping off. PraiseVoice(numeral): its serious clip as a dialogue
//   one-shot over other dialogue. Without a clip (the numeral 0), a Number or an audio manager: nothing.
// - EndPartWithoutResult(part): a routine that waits one frame and ends the part with no result (a game that
//   cannot start ends so, never inside its own start).

#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"

#include <string>

namespace numbers {

engine::GameObject* BoardChild(const engine::GameObject& game, int index);
char FirstDigitOfName(const engine::GameObject& numeral);
std::string NumeralName(int value);
void AddTrigger(engine::GameObject& object, engine::Vector2 size);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void DragVoice(const engine::GameObject& numeral, bool on);
void PraiseVoice(const engine::GameObject& numeral);
engine::Routine EndPartWithoutResult(engine::Ref<Game::Asset::IPartialLevel> part);

}  // namespace numbers
