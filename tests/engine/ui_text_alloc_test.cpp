// Reading a laid-out text allocates nothing: geometry, vertices, preferred sizes, hit tests and colouring of a UI
// Text and a TextMesh, frame after frame, once the first use laid them out. This program counts every operator new.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/rendering/text_mesh.h"
#include "engine/ui/ui.h"

#include "support/counting_new.h"

namespace {

using namespace engine;

TEST(TextAllocation, ReadingAndColouringALaidOutTextAllocatesNothing) {
  LogCapture log;
  World world;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto* text = GameObject::Create("Label")->AddComponent<Text>();
  text->rectTransform().SetParent(&canvas->transform(), false);
  text->rectTransform().SetSizeDelta({300, 200});
  text->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  text->SetRightToLeft(true);
  text->SetText("بابا آب داد و سلام به همه");
  auto* mesh = GameObject::Create("Mesh")->AddComponent<TextMesh>();
  mesh->SetText("score 12");

  const auto frame = [&](int i) {
    Canvas::ForceUpdateCanvases();
    const auto& vertices = text->vertices();
    EXPECT_FALSE(vertices.empty());
    EXPECT_GT(text->preferredWidth(), 0.0f);
    EXPECT_GT(text->preferredHeight(), 0.0f);
    const Vector2 centre = text->rectTransform().rect().center();
    (void)text->CharacterAtLocalPoint(centre);
    (void)text->WordNearestScreenPoint({10.0f * static_cast<float>(i), 300.0f}, nullptr);
    text->SetCharacterColor(i % 5, Color{1, 0, 0, 1});
    text->UpdateVertexData();
    EXPECT_FALSE(mesh->vertices().empty());
    (void)mesh->CharacterAtWorldPoint({0.5f, -0.5f, 0.0f});
  };
  frame(0);  // lays everything out
  const long before = allocations.load();
  for (int i = 1; i < 50; ++i) frame(i);
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
