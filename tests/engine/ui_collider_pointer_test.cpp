// UI elements and 2D colliders under the same pointer: a press is delivered on both paths. A UI text with a box
// collider (a word label), a UI button image with a collider (a board) and a sprite collider seen through a UI
// image (a pet on a floor tile) each get their collider messages, and the UI still gets its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

Log* gLog = nullptr;

// Records the collider messages and the scene-wired clicks of its object.
class PressRecorder : public Behaviour {
  ENGINE_COMPONENT(PressRecorder, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<PressRecorder>& t) { t.Method("Clicked", &PressRecorder::Clicked); }
  void Clicked(std::string who) { gLog->push_back(who + ":Click"); }

 protected:
  void Add(const char* what) { gLog->push_back(name() + ":" + what); }
  void OnMouseDown() override { Add("Down"); }
  void OnMouseUp() override { Add("Up"); }
  void OnMouseUpAsButton() override { Add("UpAsButton"); }
};

struct PointerKind {
  const char* name;
  bool touch;
};

class UiColliderPointerTest : public ::testing::TestWithParam<PointerKind> {
 protected:
  void SetUp() override {
    gLog = &log_;
    Screen::SetResolution(1000, 1000);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<Camera>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // A camera canvas, as the games' screens are: its rects lie in the world in front of the main camera.
    canvas_ = GameObject::Create("Canvas");
    Canvas* canvas = canvas_->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera_);
    canvas->SetPlaneDistance(50);
    canvas_->AddComponent<GraphicRaycaster>();
  }
  void TearDown() override {
    gLog = nullptr;
    Screen::Reset();
  }

  // A UI rect of `size` canvas pixels centred at the screen point `centre`, with a box collider that covers it.
  template <class G>
  G* UiElement(const char* name, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    G* graphic = go->AddComponent<G>();
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetParent(&canvas_->transform(), false);
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return graphic;
  }
  static void AddCollider(GameObject& go, Vector2 size) {
    go.AddComponent<BoxCollider2D>()->SetSize(size);
    go.AddComponent<PressRecorder>();
  }

  void Press(Vector2 at) {
    if (GetParam().touch) Input::InjectTouchDown(0, at);
    else Input::InjectMouseDown(0, at);
    Frame();
  }
  void Release() {
    if (GetParam().touch) Input::InjectTouchUp(0);
    else Input::InjectMouseUp(0);
    Frame();
  }
  void Tap(Vector2 at) {
    Press(at);
    Release();
  }
  // True when the UI module claimed the pointer of this frame (the claim the collider path once gave way to).
  bool UiClaimedThePointer() {
    const std::vector<PointerSample>& pointers = world_.GetService<PointerDispatcher>().pointers();
    return pointers.size() == 1 && pointers[0].claimed() &&
           pointers[0].claimedBy == world_.FindService<UiPointerInput>();
  }
  void Frame() { world_.Step(1.0 / 60.0); }

  LogCapture capture_;
  World world_;
  Camera* camera_ = nullptr;
  GameObject* canvas_ = nullptr;
  Log log_;
};

TEST_P(UiColliderPointerTest, AWordLabelThatIsAUiTextWithABoxColliderHearsThePress) {
  Text* word = UiElement<Text>("Word", {300, 700}, {200, 100});
  word->SetText("آب");
  AddCollider(word->gameObject(), {200, 100});
  Frame();  // the canvas places itself
  Press({300, 700});
  EXPECT_TRUE(UiClaimedThePointer()) << "the text is a UI graphic under the pointer";
  Release();
  EXPECT_EQ(log_, (Log{"Word:Down", "Word:UpAsButton", "Word:Up"}));

  log_.clear();
  Tap({700, 700});  // beside the label: neither path has anything there
  EXPECT_TRUE(log_.empty());
}

TEST_P(UiColliderPointerTest, ABoardWhoseImageIsAUiButtonGetsTheClickAndTheColliderMessages) {
  Image* board = UiElement<Image>("Board", {500, 300}, {300, 200});
  AddCollider(board->gameObject(), {300, 200});
  Button* button = board->gameObject().AddComponent<Button>();
  button->onClick().AddPersistentCall(
      {Ref<Object>(board->gameObject().GetComponent<PressRecorder>()), "Clicked", InvokeArg(std::string("Board")), false});
  Frame();
  Tap({520, 310});
  // The UI module runs first in the frame, so the click comes before the collider's release messages.
  EXPECT_EQ(log_, (Log{"Board:Down", "Board:Click", "Board:UpAsButton", "Board:Up"}));
}

TEST_P(UiColliderPointerTest, ASpriteColliderAboveAUiImageHearsThePressAndTheUiKeepsItsOwn) {
  Image* tile = UiElement<Image>("Tile", {500, 500}, {400, 400});
  Button* tileButton = tile->gameObject().AddComponent<Button>();
  GameObject* keeper = GameObject::Create("Keeper");
  tileButton->onClick().AddPersistentCall(
      {Ref<Object>(keeper->AddComponent<PressRecorder>()), "Clicked", InvokeArg(std::string("Tile")), false});
  GameObject* pet = GameObject::Create("Pet");
  pet->transform().SetPosition({0.5f, 0.5f, 0});  // in front of the canvas plane, inside the tile
  pet->AddComponent<SpriteRenderer>();
  AddCollider(*pet, {1, 1});
  Frame();
  Tap({550, 550});
  EXPECT_EQ(log_, (Log{"Pet:Down", "Tile:Click", "Pet:UpAsButton", "Pet:Up"}));
}

INSTANTIATE_TEST_SUITE_P(Pointers, UiColliderPointerTest,
                         ::testing::Values(PointerKind{"Mouse", false}, PointerKind{"Touch", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
