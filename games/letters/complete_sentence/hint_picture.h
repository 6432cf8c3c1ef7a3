#pragma once
// The picture a word of the sentence game carries over it (its child "Picture", drawn by a sprite: what the word
// names), sized so a child can name it: at least kHintOverWord times as wide as the word's own tile, wherever the
// word is drawn small (the loose words at the sentence's scale, the main word shrunk into its corner).
//
// FitHintPicture(word, restScale): the picture's local scale grows (never shrinks) to what the word at local scale
// `restScale` needs, read against the word's scale now: a word shrinking toward restScale draws its picture smaller
// only until it is that size, then holds it there. The picture stands just over the tile. A word without a picture
// or a tile is left as it is.
//
// ReachHintPicture(word): the word's box collider grown to hold its picture too, so a child who takes the word by
// its picture picks it up.

namespace engine {
class GameObject;
}

namespace sentence {

constexpr float kHintOverWord = 1.2f;

void FitHintPicture(engine::GameObject& word, float restScale);
void ReachHintPicture(engine::GameObject& word);

}  // namespace sentence
