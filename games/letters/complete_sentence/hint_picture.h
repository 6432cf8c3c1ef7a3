#pragma once
// The picture a word of the sentence game carries over it (its child "Picture", drawn by a sprite: what the word
// names), sized so a child can name it: kHintOverTile times as tall as the word's tile, wherever the word is drawn
// small (the loose words at the sentence's scale, the main word shrunk into its corner); on the reading games'
// tiles (a loose word's 2.4 x 1.6, the main word's 3.95 x 2.36 in its corner) that is a little wider than the word
// and as large on the screen for the main word as for a loose one. The tile's height sizes it, not its width: a word
// too long for its tile draws the tile stretched (sliced) to hold it, and its picture stays as large as its
// neighbours', no taller (nor over the top edge from the corner).
//
// FitHintPicture(word, restScale): the picture's local scale grows (never shrinks) to what the word at local scale
// `restScale` needs, read against the word's scale now: a word shrinking toward restScale draws its picture smaller
// only until it is that size, then holds it there. The picture stands just over the tile. A word without a picture
// or a tile is left as it is.
//
// ReachHintPicture(word): the word's box collider grown to hold its tile as drawn and its picture too, so a child
// who takes the word by its picture, or by the end of a long word, picks it up.

namespace engine {
class GameObject;
}

namespace sentence {

constexpr float kHintOverTile = 1.8f;

void FitHintPicture(engine::GameObject& word, float restScale);
void ReachHintPicture(engine::GameObject& word);

}  // namespace sentence
