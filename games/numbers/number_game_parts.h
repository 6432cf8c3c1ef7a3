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
// - ResultFor(level): the result a number game hands back: the level only (no mistakes are counted).
// - LevelNumberOrEnd(game, levelName, warnings, part): N for the level name; for a name that is not a number from
//   "0" to "99" one log line (warning kind 0 of `warnings`) and EndPartWithoutResult started on the game, and no
//   number.
// - WatchOthers(pieces, picked, watchers): `watchers` = every piece but the picked one, each watching the finger;
//   StopWatching(watchers): they stop.
// - LiftNumeral(numeral, lifted): a picked numeral's eyes and digits raised by 10 draw orders, dancing, its funny
//   clip looping (lifted), or all of it undone.
// - CelebratePlacement(numeral, starEffect): the star effect moved onto the placed numeral and shown, its serious
//   clip played.
// - ScaledBy(piece, factor): the piece's local scale times factor (one when the piece is missing).
// - KeptInView(piece, place): the place (local to the piece's parent, which stands at the world origin unscaled)
//   moved the least so that the piece's tap box, at its local scale, lies inside the main camera's view less
//   kViewMargin on each side: a scatter place near the side of a wide screen lies off a narrow one for a
//   two-digit numeral. The place itself without a camera or a box collider; a box larger than the view is
//   centred. KeepInView(pieces, places): each piece's place (index for index) so moved.
// - EndPartWithoutResult(part): a routine that waits one frame and ends the part with no result (a game that
//   cannot start ends so, never inside its own start).

#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"
#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/rendering/particle_system.h"
#include "gamekit/hints/warn_once.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"

#include <optional>
#include <string>
#include <vector>

namespace numbers {

engine::GameObject* BoardChild(const engine::GameObject& game, int index);
char FirstDigitOfName(const engine::GameObject& numeral);
std::string NumeralName(int value);
void AddTrigger(engine::GameObject& object, engine::Vector2 size);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void DragVoice(const engine::GameObject& numeral, bool on);
void PraiseVoice(const engine::GameObject& numeral);
engine::Routine EndPartWithoutResult(engine::Ref<Game::Asset::IPartialLevel> part);
LevelResultPtr ResultFor(LevelAssetPtr level);
std::optional<int> LevelNumberOrEnd(engine::Behaviour& game, const std::string& levelName, hints::WarnOnce& warnings,
                                    const engine::Ref<Game::Asset::IPartialLevel>& part);
void WatchOthers(const std::vector<engine::Ref<engine::GameObject>>& pieces, const engine::GameObject& picked,
                 std::vector<engine::Ref<engine::GameObject>>& watchers);
void StopWatching(const std::vector<engine::Ref<engine::GameObject>>& watchers);
void LiftNumeral(const engine::GameObject& numeral, bool lifted);
void CelebratePlacement(const engine::GameObject& numeral, engine::ParticleSystem* starEffect);
engine::Vector3 ScaledBy(const engine::Ref<engine::GameObject>& piece, float factor);
inline constexpr float kViewMargin = 0.2f;
engine::Vector3 KeptInView(const engine::GameObject& piece, engine::Vector3 place);
void KeepInView(const std::vector<engine::Ref<engine::GameObject>>& pieces, std::vector<engine::Vector3>& places);

}  // namespace numbers
