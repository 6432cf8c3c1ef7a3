/*
 * Deals each sprite to two circles of a grid and then judges picks of two circles. StartGame
 * writes the deal into the picture objects' names, and those names are what checkifcorrect later
 * compares. A pick claims one of two slots and starts a timed hide routine, which closes the
 * circle and frees its slot again. A match has to come while both slots are held; it stops the
 * timers, so the pair stays open.
 */
#include "games/arcade/prototypes/memorize_on_handler_part1.h"

#include <cstddef>

#include "engine/log.h"
#include "engine/rendering/animation.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "games/arcade/prototypes/forward_shuffle.h"
#include "games/arcade/prototypes/memorize_part1_on_circle_click.h"

void Memorize_OnHandler_Part1::Describe(engine::TypeBuilder<Memorize_OnHandler_Part1>& t) {
  using Self = Memorize_OnHandler_Part1;
  t.Field("Circleclicked1", &Self::Circleclicked1);
  t.Field("Circleclicked2", &Self::Circleclicked2);
  t.Field("isCircleclicked1", &Self::isCircleclicked1);
  t.Field("isCircleclicked2", &Self::isCircleclicked2);
  t.Field("Grid", &Self::Grid);
  t.Field("identify", &Self::identify);
  t.Field("images", &Self::images);
  t.Field("nameone", &Self::nameone);
  t.Field("nametwo", &Self::nametwo);
  t.Method("StartGame", &Self::StartGame);
  t.Method("checkifcorrect", &Self::checkifcorrect);
}

// Rebuilds `identify` from the first child of each circle and returns false at the first problem.
// Success guarantees that each collected picture has an Image, which StartGame uses without a
// check.
bool Memorize_OnHandler_Part1::CollectPictures() {
  std::string problem;
  identify.clear();
  engine::GameObject* grid = Grid.Get();
  if (grid == nullptr) problem = "Grid is missing";
  // The problem test comes first, so a missing grid is not dereferenced.
  for (int c = 0; problem.empty() && c < grid->transform().childCount(); ++c) {
    engine::Transform* circle = grid->transform().GetChild(c);
    if (circle->childCount() == 0 || circle->GetChild(0)->GetComponent<engine::Image>() == nullptr) {
      problem = "circle '" + circle->gameObject().name() + "' has no picture object with a UI Image";
    } else {
      identify.emplace_back(&circle->GetChild(0)->gameObject());
    }
  }
  std::size_t undealt = 0;
  for (const auto& picture : identify) undealt += picture->name() == kPictureName ? 1 : 0;
  // Each sprite needs two pictures still bearing the undealt name: 6 sprites need 12.
  if (problem.empty() && undealt < 2 * images.size()) {
    problem = std::to_string(undealt) + " pictures named \"Identify*\" for " + std::to_string(images.size()) +
              " sprites (two each)";
  }
  for (std::size_t i = 0; problem.empty() && i < images.size(); ++i) {
    if (images[i] == nullptr) problem = "images[" + std::to_string(i) + "] is empty";
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": Memorize_OnHandler_Part1 cannot deal: " + problem);
  return false;
}

void Memorize_OnHandler_Part1::StartGame() {
  if (dealt_ || !CollectPictures()) return;
  for (const engine::SpriteRef& sprite : images) {
    for (int copy = 0; copy < 2; ++copy) {
      // Takes the first picture in the current list order that is still undealt, gives it the
      // sprite and stops.
      for (const auto& entry : identify) {
        engine::GameObject* picture = entry.Get();
        if (picture == nullptr || picture->name() != kPictureName) continue;
        picture->GetComponent<engine::Image>()->SetSprite(sprite);
        // The new name marks the picture as dealt, since the exact comparison above now fails, and
        // gives both copies of a sprite the same name for matching.
        picture->SetName(picture->name() + "_" + sprite->name);
        break;
      }
      // Reorders only the list, so the next copy lands on a random undealt picture; the circles
      // keep their places in the grid.
      reshuffle(identify);
    }
  }
  // Set only after a full deal, so a StartGame that failed its check can be tried again.
  dealt_ = true;
}

// Takes the first free slot. With both held by a wrong pair, a third circle is not opened and must
// wait until a timer frees a slot.
void Memorize_OnHandler_Part1::setMeForIdentify(engine::GameObject* circle) {
  if (!dealt_ || circle == nullptr) return;
  // A circle that holds a slot already is not picked again: it would match itself.
  if ((isCircleclicked1 && Circleclicked1.Get() == circle) || (isCircleclicked2 && Circleclicked2.Get() == circle)) {
    return;
  }
  if (!isCircleclicked1) {
    Circleclicked1 = engine::Ref<engine::GameObject>(circle);
    isCircleclicked1 = true;
    StartCoroutine(hide(Circleclicked1, 1));
  } else if (!isCircleclicked2) {
    Circleclicked2 = engine::Ref<engine::GameObject>(circle);
    isCircleclicked2 = true;
    StartCoroutine(hide(Circleclicked2, 2));
  }
  checkifcorrect();
}

void Memorize_OnHandler_Part1::reshuffle(std::vector<engine::Ref<engine::GameObject>>& list) {
  prototypes::ForwardShuffle(list);
}

std::string Memorize_OnHandler_Part1::PictureNameOf(const engine::GameObject* circle) {
  if (circle == nullptr) return {};
  const engine::Transform& t = circle->transform();
  for (int c = 0; c < t.childCount(); ++c) {
    const std::string& name = t.GetChild(c)->gameObject().name();
    // A substring test, because dealing has appended the sprite's name.
    if (name.find(kPictureName) != std::string::npos) return name;
  }
  return {};
}

void Memorize_OnHandler_Part1::checkifcorrect() {
  nameone.clear();
  nametwo.clear();
  if (!isCircleclicked1 || !isCircleclicked2) return;
  nameone = PictureNameOf(Circleclicked1.Get());
  nametwo = PictureNameOf(Circleclicked2.Get());
  // A missing circle or picture gives an empty name, which never counts as a match; past this line
  // both circles exist.
  if (nameone.empty() || nameone != nametwo) return;
  for (engine::GameObject* circle : {Circleclicked1.Get(), Circleclicked2.Get()}) {
    if (auto* animation = circle->GetComponent<engine::Animation>()) animation->Play("ScaleBtn");
    if (auto* click = circle->GetComponent<Memorize_Part1_OnCircleClick>()) click->isApllied = true;
  }
  // Cancels the pending hide routines, which would otherwise close the matched pair. They would
  // also have freed the slots, so the flags are cleared by hand below.
  StopAllCoroutines();
  isCircleclicked1 = false;
  isCircleclicked2 = false;
}

// Picture and cover get opposite states; children with other names are left alone.
void Memorize_OnHandler_Part1::Show(engine::GameObject& circle, bool open) {
  engine::Transform& t = circle.transform();
  for (int c = 0; c < t.childCount(); ++c) {
    engine::GameObject& child = t.GetChild(c)->gameObject();
    if (child.name().find(kPictureName) != std::string::npos) child.SetActive(open);
    if (child.name() == kCoverName) child.SetActive(!open);
  }
}

// Each circle runs its own timer, so of a wrong pair the one opened first closes first. Its slot
// is then free while the other circle is still open and can be matched by the next pick.
engine::Routine Memorize_OnHandler_Part1::hide(engine::Ref<engine::GameObject> circle, int id) {
  if (engine::GameObject* opened = circle.Get()) {
    Show(*opened, true);
    if (auto* animation = opened->GetComponent<engine::Animation>()) animation->Play();
  }
  co_await engine::WaitForSeconds(kOpenSeconds);
  (id == 1 ? isCircleclicked1 : isCircleclicked2) = false;
  // The reference is resolved again because the object may have gone during the wait; the slot is
  // freed either way.
  if (engine::GameObject* opened = circle.Get()) Show(*opened, false);
}
