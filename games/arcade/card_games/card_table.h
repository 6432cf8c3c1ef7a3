#pragma once
// What the two picture-card games do alike with their cards and their end: a card is an engine object with a UI
// image (its own face), a UI button and, as its first child, a second UI image showing its picture; the games
// make their cards from a template, name them after their board position and end with a praise object at the top
// of the view and a win clip. Main thread only.

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "gamekit/audio_clip_container.h"

namespace card_games {

// `count` copies of `cardTemplate`, in board order from 0, each named with its number ("0", "1", ...) and added as
// the last child of `parent` keeping its local layout values (the parent's layout places the cards). A copy that
// cannot be made stops the run: fewer cards come back (the caller checks the count).
std::vector<engine::Ref<engine::GameObject>> CreateCards(const engine::Prefab& cardTemplate, engine::Transform* parent,
                                                         int count);

// The card's own image, its button and its picture image (the first child's image); null when the card is gone
// or lacks that part.
engine::Image* FaceOf(const engine::Ref<engine::GameObject>& card);
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& card);
engine::Image* PictureOf(const engine::Ref<engine::GameObject>& card);

// Switches the button of every card on or off (a card without one is skipped).
void SetButtons(const std::vector<engine::Ref<engine::GameObject>>& cards, bool on);

// A clip on the live audio manager's effects channel, stopping the effect that plays; a clip on its dialogue
// channel, stopping the dialogue that plays. Nothing without a manager or a clip.
void PlayEffect(const engine::AudioClipRef& clip);
void Speak(const engine::AudioClipRef& clip);

// The world point of the main camera's viewport top centre (0.5, 1), with z set to 0; the origin without a camera.
engine::Vector3 ViewTopCentre();

// The end of a won board: a copy of `praise` (when set) at the view's top centre, no rotation, as a child of
// `parent`, and a random clip of `wins` on the dialogue channel, stopping the dialogue that plays.
void ShowPraise(const engine::Prefab& praise, engine::Transform& parent, const AudioClipContainerRef& wins);

}  // namespace card_games
