/*
 * Fills a test world with small made-up content for the reading games. Each Add method registers a
 * builder function under a key, and the private helpers hang a child on its parent or give a piece
 * its sprite and sound handler. MakeGameObject builds the object to which a test then adds its
 * game, and Seconds advances the world by whole frames.
 */
#include "games/letters/support/reader_fixture.h"

#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/letters/reader/reader_sound_handler.h"

namespace reader_test {

namespace {

engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

engine::GameObject* Piece(engine::GameObject& parent, const std::string& name, float x, float scale) {
  engine::GameObject* piece = Child(parent, name);
  piece->transform().SetLocalPosition({x, 0, 0});
  piece->transform().SetLocalScale({scale, scale, scale});
  piece->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(5);
  piece->AddComponent<ReaderSoundHandler>();
  return piece;
}

}  // namespace

ReaderFixture::ReaderFixture() : content(world) {
  engine::ContentSettings settings;
  settings.catalogueFile.clear();
  content.system().Configure(settings);
}

void ReaderFixture::AddWord(const std::string& key, const std::vector<char>& marks) {
  // The marks are copied into the builder, because it may run after the caller's vector is gone.
  content.AddPackage(key, [marks] {
    engine::GameObject* word = engine::GameObject::Create("Word");
    engine::GameObject* letters = Child(*word, "Letters");
    const int n = static_cast<int>(marks.size());
    for (int i = 0; i < n; ++i) {
      // The row is centred on zero with the first letter on the right: three letters stand at 1.1,
      // 0 and -1.1.
      engine::GameObject* letter =
          Piece(*letters, "Letter " + std::to_string(i), ((n - 1) / 2.0f - static_cast<float>(i)) * 1.1f, 0.5f);
      Child(*letter, "Form");
      Child(*letter, "Glow")->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(4);
      auto* sounds = letter->GetComponent<ReaderSoundHandler>();
      // A letter's own index is in its list too, so a second entry means that another place
      // accepts it. Marks a, b, a give letters 0 and 2 the places 0 and 2, while letter 1 gets
      // only 1.
      for (int k = 0; k < n; ++k) {
        if (marks[static_cast<std::size_t>(k)] == marks[static_cast<std::size_t>(i)]) sounds->letterRPIndexes.push_back(k);
      }
      sounds->hasOtherRightPlaces = sounds->letterRPIndexes.size() > 1;
    }
    Child(*word, "Places");
    Child(*word, "Underline");
    return word;
  });
}

void ReaderFixture::AddMainWord(const std::string& key) {
  content.AddPackage(key, [] {
    engine::GameObject* word = engine::GameObject::Create("MainWord");
    word->AddComponent<engine::SpriteRenderer>();
    word->AddComponent<ReaderSoundHandler>();
    return word;
  });
}

void ReaderFixture::AddSentence(const std::string& key) {
  content.AddPackage(key, [] {
    engine::GameObject* sentence = engine::GameObject::Create("Sentence");
    engine::GameObject* words = Child(*sentence, "Words");
    engine::GameObject* gaps = Child(*sentence, "Gaps");
    for (int g = 0; g < 3; ++g) {
      // Gaps 0, 1 and 2 stand at 2.5, 0 and -2.5; a word shares the x of its gap.
      const float x = static_cast<float>(1 - g) * 2.5f;
      Child(*gaps, "Gap " + std::to_string(g))->transform().SetLocalPosition({x, 0, 0});
      if (g > 0) Piece(*words, "Word " + std::to_string(g), x, 0.6f);
    }
    return sentence;
  });
}

engine::GameObject* ReaderFixture::MakeGameObject() {
  engine::GameObject* root = engine::GameObject::Create("Part");
  root->AddComponent<numbers_test::PartStub>();
  engine::GameObject* stage = Child(*root, "Stage");
  Child(*stage, "WinStars");
  engine::GameObject* effect = Child(*stage, "StarEffect");
  effect->AddComponent<engine::ParticleSystem>();
  effect->SetActive(false);
  return root;
}

void ReaderFixture::Seconds(double seconds) {
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one; 0.2 s is 10 frames.
  for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) Frame();
}

}  // namespace reader_test
