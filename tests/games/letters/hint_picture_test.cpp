// Complete-a-sentence's hint pictures are large enough to name on every screen: the main word's picture, as the
// word shrinks into its corner, and a loose word's, at the sentence's scale, end at least as wide as the word's
// tile and stand over it, within the word's touch box; as the word shrinks the picture is never drawn smaller than
// that; a long word's stretched tile gives it no larger picture than its neighbours' (and its touch box holds the
// whole tile); and a word without a picture is left alone.
#include "games/letters/complete_sentence/hint_picture.h"
#include "games/letters/complete_sentence/sentence_layout.h"

#include "engine/engine.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "support/unit_sprite.h"

#include <gtest/gtest.h>

namespace {

using test_support::UnitSprite;

// A word as the reading games' content makes it: its tile on its own object, its picture a child "Picture".
struct Word {
  engine::GameObject* object;
  engine::SpriteRenderer* tile;
  engine::SpriteRenderer* picture;
};

Word MakeWord(engine::Vector2 tile, float pictureScale, float pictureY) {
  engine::GameObject* object = engine::GameObject::Create("Word");
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(UnitSprite(tile.x, tile.y));
  engine::GameObject* picture = engine::GameObject::Create("Picture");
  picture->transform().SetParent(&object->transform(), false);
  picture->transform().SetLocalPosition({0.0f, pictureY, 0.0f});
  picture->transform().SetLocalScale({pictureScale, pictureScale, pictureScale});
  auto* drawn = picture->AddComponent<engine::SpriteRenderer>();
  drawn->SetSprite(UnitSprite(1.2f, 1.2f));
  return {object, renderer, drawn};
}

class HintPicture : public testing::Test {
 protected:
  engine::World world;
};

// The four screens a child plays on: 1920x1080 and 2340x1080, 2048x1536 and 800x600 (both 4:3).
TEST_F(HintPicture, TheMainWordsPictureIsAsWideAsTheWordInItsCorner) {
  for (float ratio : {1920.0f / 1080.0f, 2340.0f / 1080.0f, 2048.0f / 1536.0f, 800.0f / 600.0f}) {
    const float target = sentence::LayoutFor(ratio).mainWordScale;
    const Word word = MakeWord({3.95f, 2.36f}, 1.4f, 2.1f);
    engine::Transform& t = word.object->transform();
    const float corner = 3.95f * target;  // the tile's width in its corner
    for (float scale = 1.0f; scale > target; scale = std::max(target, scale - 0.05f)) {
      t.SetLocalScale({scale, scale, scale});
      sentence::FitHintPicture(*word.object, target);
      EXPECT_GE(word.picture->bounds().size().x, corner - 1e-4f) << ratio << " at scale " << scale;
    }
    t.SetLocalScale({target, target, target});
    sentence::FitHintPicture(*word.object, target);
    EXPECT_GE(word.picture->bounds().size().x, word.tile->bounds().size().x) << ratio;
    EXPECT_GE(word.picture->bounds().min().y, word.tile->bounds().max().y) << ratio << ": the picture stands over it";
  }
}

TEST_F(HintPicture, ALooseWordsPictureIsAsWideAsTheWord) {
  for (float ratio : {1920.0f / 1080.0f, 2340.0f / 1080.0f, 2048.0f / 1536.0f}) {
    const float scale = sentence::LayoutFor(ratio).sentenceScale;
    engine::GameObject* sentenceObject = engine::GameObject::Create("Sentence");
    sentenceObject->transform().SetLocalScale({scale, scale, scale});
    const Word word = MakeWord({2.4f, 1.6f}, 1.0f, 1.64f);
    word.object->transform().SetParent(&sentenceObject->transform(), false);
    word.object->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    EXPECT_LT(word.picture->bounds().size().x, word.tile->bounds().size().x) << "the content's own picture";
    sentence::FitHintPicture(*word.object, 0.3f);
    EXPECT_GE(word.picture->bounds().size().x, word.tile->bounds().size().x) << ratio;
    EXPECT_GE(word.picture->bounds().min().y, word.tile->bounds().max().y) << ratio;
    // The word's 3 x 3 touch box grown to take the word by its picture as well.
    auto* collider = word.object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize({3.0f, 3.0f});
    sentence::ReachHintPicture(*word.object);
    const engine::Vector3 at = word.picture->transform().localPosition();
    const float half = 0.6f * word.picture->transform().localScale().y;
    EXPECT_GE(collider->offset().y + collider->size().y / 2, at.y + half - 1e-4f) << ratio;
    EXPECT_LE(collider->offset().y - collider->size().y / 2, -1.5f + 1e-4f) << ratio << ": the word's own box kept";
    EXPECT_GE(collider->size().x, 3.0f) << ratio;
    const float fitted = word.picture->bounds().size().x;
    sentence::FitHintPicture(*word.object, 0.3f);
    EXPECT_FLOAT_EQ(word.picture->bounds().size().x, fitted) << "fitted once is fitted";
  }
}

// A word too long for its tile draws the tile stretched over its text: its picture is as large as a short word's
// (so it stands no taller, and the main word's stays under the top edge from its corner), and the word's touch box
// reaches the stretched tile's ends.
TEST_F(HintPicture, ALongWordsStretchedTileGivesItNoLargerPicture) {
  const Word shortWord = MakeWord({2.4f, 1.6f}, 1.0f, 1.64f);
  const Word longWord = MakeWord({2.4f, 1.6f}, 1.0f, 1.64f);
  longWord.tile->SetDrawMode(engine::SpriteDrawMode::Sliced);
  longWord.tile->SetSize({3.6f, 1.6f});
  for (const Word* word : {&shortWord, &longWord}) {
    word->object->transform().SetLocalScale({0.27f, 0.27f, 0.27f});
    sentence::FitHintPicture(*word->object, 0.27f);
  }
  EXPECT_FLOAT_EQ(longWord.picture->bounds().size().x, shortWord.picture->bounds().size().x);
  EXPECT_FLOAT_EQ(longWord.picture->bounds().min().y, shortWord.picture->bounds().min().y);
  auto* collider = longWord.object->AddComponent<engine::BoxCollider2D>();
  collider->SetSize({3.0f, 3.0f});
  sentence::ReachHintPicture(*longWord.object);
  EXPECT_GE(collider->size().x, 3.6f - 1e-4f) << "the touch box holds the stretched tile";
  EXPECT_NEAR(collider->offset().x, 0.0f, 1e-4f);
}

TEST_F(HintPicture, AWordWithoutAPictureIsLeftAlone) {
  engine::GameObject* object = engine::GameObject::Create("Word");
  object->AddComponent<engine::SpriteRenderer>()->SetSprite(UnitSprite(2.4f, 1.2f));
  sentence::FitHintPicture(*object, 0.3f);
  EXPECT_EQ(object->transform().childCount(), 0);
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  sentence::FitHintPicture(*bare, 0.3f);  // no tile, no picture: nothing to size
  EXPECT_EQ(bare->transform().localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
