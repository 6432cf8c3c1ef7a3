// The driver's checks of the drawn screen (expect visible, expect readable, check-screen) on small scenes drawn
// by the backend: a 200 x 200 screen, an orthographic camera of size 1 at (0, 0, -10) (one world unit is 100
// pixels, the origin the screen's centre) and an overlay canvas with a raycaster (canvas units are pixels, origin
// bottom-left). Each case builds its scene, runs one command and expects a pass or a message part.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/drawn_frame.h"
#include "engine/driver/known_faults.h"
#include "engine/driver/numeral_rule.h"
#include "engine/driver/script.h"
#include "engine/driver/script_runner.h"
#include "engine/driver/screen_watch.h"
#include "engine/assets/material.h"
#include "engine/audio/video_player.h"
#include "engine/engine.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/text_mesh.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

const Color kSky{0.2f, 0.4f, 0.8f, 1.0f};
const Color kFrame{0.45f, 0.3f, 0.15f, 1.0f};
const Color kCard{0.98f, 0.96f, 0.9f, 1.0f};
const Color kDarkInk{0.1f, 0.1f, 0.1f, 1.0f};
const Color kMark{0.15f, 0.15f, 0.3f, 1.0f};

struct Scene {
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  std::vector<GameObject*> touchTargets;
  std::function<GameObject*(Vector2 screen)> touchPick;  // the program's own pick, when the case has one
  std::vector<GameObject*> pictures;                      // what the program names for a child to look at

  // A flat sprite of `units` square (a placeholder quad) at the world point.
  SpriteRenderer* Sprite(const char* name, Vector3 at, float units = 1.0f, int order = 0, Color colour = Color::white,
                         GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent != nullptr) go->transform().SetParent(&parent->transform(), false);
    go->transform().SetPosition(at);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = units * 100.0f;
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    renderer->SetColor(colour);
    return renderer;
  }
  GameObject* Collider(const char* name, Vector3 at, float units = 1.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider2D>()->SetSize({units, units});
    return go;
  }
  // A draggable the program names: a collider of `units` square at the origin, its picture a child sprite of the
  // same size at `picture`.
  GameObject* Piece(float units, Vector3 picture = {0, 0, 0}) {
    GameObject* piece = Collider("Piece", {0, 0, 0}, units);
    Sprite("Picture", picture, units, 0, Color::white, piece);
    touchTargets.push_back(piece);
    return piece;
  }
  // `centre` from the bottom-left corner of the parent's rect (the canvas: the screen).
  RectTransform* Rect(GameObject* go, Vector2 centre, Vector2 size, Transform* parent) {
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetParent(parent != nullptr ? parent : &canvas->transform(), false);
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
  }
  Image* Panel(const char* name, Vector2 centre, Vector2 size, Color colour, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    Image* image = go->AddComponent<Image>();
    image->SetColor(colour);
    Rect(go, centre, size, parent);
    return image;
  }
  // A light button with a dark mark in its middle (a third of its size): what it does, shown.
  Button* ButtonAt(const char* name, Vector2 centre, Vector2 size) {
    Image* image = Panel(name, centre, size, {0.9f, 0.9f, 0.9f, 1.0f});
    Panel("Mark", {size.x * 0.5f, size.y * 0.5f}, {size.x / 3.0f, size.y / 3.0f}, kMark, &image->transform());
    return image->gameObject().AddComponent<Button>();
  }
  // A label centred at `centre` in its parent's rect (from its bottom-left corner).
  Text* Label(const char* name, Vector2 centre, Color colour, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    Text* text = go->AddComponent<Text>();
    Rect(go, centre, {180, 80}, parent);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("Hello");
    text->SetColor(colour);
    return text;
  }
};

// A file of this test process's own: ctest runs the cases side by side, each in a process, and one case's picture
// half written by another reads as no picture.
std::string ScratchFile(const std::string& name) {
  return ::testing::TempDir() + "/drawn_screen_" + std::to_string(::getpid()) + "_" + name;
}

// A white picture of `width` x `height` px, saved as a PNG file in the test's folder: opaque where `shows` holds for
// a pixel's centre (x right, y down from the top-left corner), clear elsewhere.
std::string SavePicture(const char* name, int width, int height, const std::function<bool(double, double)>& shows) {
  const std::string path = ScratchFile(std::string(name) + ".png");
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 0));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const SDL_Rect pixel{x, y, 1, 1};
      if (shows(x + 0.5, y + 0.5)) SDL_FillRect(picture, &pixel, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
    }
  }
  IMG_SavePNG(picture, path.c_str());
  SDL_FreeSurface(picture);
  return path;
}

// A jigsaw's corner strip, as the shape jigsaw cuts a triangle: a right triangle (its tip up at the top right, its
// long side from there to the bottom left) in the lower half of a picture 60 x 160 px, as tall as the whole shape;
// drawn a pixel wider than its outline past its long side, as a smoothed edge is (made once).
const std::string& CornerStripPicture() {
  // How far a point lies out past the long side, from (0, 160) to (60, 80): a line 100 px long.
  static const std::string file = SavePicture("corner_strip", 60, 160, [](double x, double y) {
    return -((y - 160.0) * 60.0 + x * 80.0) / 100.0 <= 1.0;
  });
  return file;
}

// What a drag game's own reader takes: a named piece whose collider holds the world point under the touch.
GameObject* PickByCollider(const std::vector<GameObject*>& pieces, Vector2 screen) {
  const Vector3 at = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  for (GameObject* piece : pieces) {
    if (piece->GetComponent<Collider2D>()->OverlapPoint({at.x, at.y})) return piece;
  }
  return nullptr;
}

// A particle system's sparks drawn with a picture: a round white spot (made once as a PNG file).
void Sparkle(ParticleSystem& sparks) {
  static const std::string file = SavePicture("spark", 16, 16, [](double x, double y) {
    return (x - 8.0) * (x - 8.0) + (y - 8.0) * (y - 8.0) < 49.0;
  });
  auto material = std::make_shared<Material>();
  material->texture = file;
  sparks.SetSharedMaterial(material);
}

// A fade under way: each frame, for `frames` frames, it steps the alpha of its text's colour, or of `group` when
// one is given, by `step`.
class Fader : public Behaviour {
  ENGINE_COMPONENT(Fader, engine::Behaviour)

 public:
  CanvasGroup* group = nullptr;
  float step = 0.0f;
  int frames = 1000;

  void Update() override {
    if (frames-- <= 0) return;
    if (group != nullptr) {
      group->SetAlpha(group->alpha() + step);
    } else if (Text* text = GetComponent<Text>()) {
      Color c = text->color();
      c.a += step;
      text->SetColor(c);
    }
  }
};

// Enables its object's Image in the frames from `from` (0: the first frame it runs in) for `frames` frames, and
// disables it in the others: a fault of that many frames.
class Flash : public Behaviour {
  ENGINE_COMPONENT(Flash, engine::Behaviour)

 public:
  int from = 0;
  int frames = 0;

  void Update() override {
    GetComponent<Image>()->SetEnabled(count_ >= from && count_ < from + frames);
    ++count_;
  }

 private:
  int count_ = 0;
};

// A list of three cards on a dark frame, as a level list scrolled part way: its viewport 120 x 80 px centred on
// the screen, the first card inside it, the second across its right edge, the third past the screen's right edge
// too; the viewport masks what it holds when `masked`.
void ListOfCards(Scene& s, bool masked) {
  s.Panel("Frame", {100, 100}, {200, 120}, kFrame);
  GameObject* list = GameObject::Create("List");
  s.Rect(list, {100, 100}, {120, 80}, nullptr);
  if (masked) list->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content");
  list->AddComponent<LoopListView>()->SetContent(s.Rect(content, {60, 40}, {120, 80}, &list->transform()));
  s.Panel("Inside", {30, 40}, {50, 60}, kCard, &content->transform());
  s.Label("Across", {25, 30}, kDarkInk, &s.Panel("Card", {120, 40}, {50, 60}, kCard, &content->transform())->transform());
  s.Panel("PastTheEdge", {170, 40}, {50, 60}, kCard, &content->transform());
}

// A button of the card's colour on a masked list of the same colour, at `x` in the list's content (from its left
// edge; the viewport is 120 px wide): it does not stand out.
void PaleButtonInAList(Scene& s, float x) {
  GameObject* list = GameObject::Create("List");
  s.Rect(list, {100, 100}, {120, 80}, nullptr);
  list->AddComponent<Image>()->SetColor(kCard);
  list->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content");
  list->AddComponent<LoopListView>()->SetContent(s.Rect(content, {60, 40}, {120, 80}, &list->transform()));
  Image* card = s.Panel("Card", {x, 40}, {50, 60}, {0.96f, 0.94f, 0.88f, 1.0f}, &content->transform());
  card->gameObject().AddComponent<Button>();
  s.Panel("Mark", {25, 30}, {10, 10}, kDarkInk, &card->transform());  // what it shows: no blank button
}

// A numeral of two digits the program names: each a dark picture 0.4 x 0.6 units (40 x 60 px), the first at
// (-0.25, 0), the second at `second` from the first.
void TwoDigitNumeral(Vector3 second) {
  GameObject* numeral = GameObject::Create("Number 16");
  auto digit = [numeral](const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&numeral->transform(), false);
    go->transform().SetPosition(at);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = 40.0f;
    sprite->height = 60.0f;
    static const std::string picture = SavePicture("digit", 40, 60, [](double, double) { return true; });
    sprite->image = picture;
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor({0.0f, 0.0f, 0.0f, 1.0f});  // dark on the sky
    return go;
  };
  const Vector3 first{-0.25f, 0.0f, 0.0f};
  const GameObject* tens = digit("Tens", first);
  const GameObject* ones = digit("Ones", first + second);
  driver::SetNumeralsOfPlay([numeral, tens, ones](std::vector<driver::ShownNumeral>& out) {
    out.push_back({numeral, {tens, ones}});
  });
}

struct CheckCase {
  const char* name;
  std::function<void(Scene&)> build;
  const char* command;
  const char* failure;  // nullptr: the command passes; else a part of its message
};

class DrawnScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(200, 200);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    scene_.camera = cam->AddComponent<Camera>();
    scene_.camera->SetOrthographicSize(1.0f);
    scene_.camera->SetBackgroundColor(kSky);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    scene_.canvas = canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
  }
  void TearDown() override {
    driver::SetNumeralsOfPlay(nullptr);
    Screen::Reset();
  }

  // `known`: faults to pass over, as the app's --known-faults (none when null).
  driver::RunResult Run(const std::string& command, const driver::KnownFaults* known = nullptr) {
    driver::RunnerOptions options;
    if (known != nullptr) options.isKnownFault = [known](const std::string& line) { return known->Excuses(line); };
    options.drawnScreen = [this](std::string* error) -> const driver::DrawnScreen* {
      return frame_.Render(error) ? &frame_ : nullptr;
    };
    options.touchTargets = [this](std::vector<GameObject*>& out) {
      out.insert(out.end(), scene_.touchTargets.begin(), scene_.touchTargets.end());
    };
    if (scene_.touchPick) options.touchPick = scene_.touchPick;
    options.pictures = [this](std::vector<GameObject*>& out) {
      out.insert(out.end(), scene_.pictures.begin(), scene_.pictures.end());
    };
    const driver::Script script = driver::ParseScript("wait 0.02\n" + command + "\n", "case.script");
    EXPECT_TRUE(script.ok()) << script.errors.front().Describe();
    driver::ScriptRunner runner(world_, options, script);
    return runner.Run(script);
  }

  World world_;
  Scene scene_;
  backend::DrawnFrame frame_{""};
};

class DrawnScreenTest : public DrawnScreenFixture, public ::testing::WithParamInterface<CheckCase> {};

// A picture's transparent half leaves its pixels to what lies below; every pixel holds a draw of the frame.
TEST_F(DrawnScreenFixture, PicturesCoverOnlyWhereTheyAreOpaque) {
  const std::string file = ScratchFile("half_picture.png");
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(picture, nullptr);
  const SDL_Rect right{50, 0, 50, 100};
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 0, 0, 0));
  SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 255, 0, 0, 200));
  ASSERT_EQ(IMG_SavePNG(picture, file.c_str()), 0);
  SDL_FreeSurface(picture);

  SpriteRenderer* below = scene_.Sprite("Below", {0, 0, 0}, 1.0f, 0);
  SpriteRenderer* half = scene_.Sprite("Half", {0, 0, 0}, 1.0f, 1);
  auto sprite = std::make_shared<engine::Sprite>(*half->sprite());
  sprite->image = file;
  half->SetSprite(sprite);
  scene_.Label("Label", {100, 40}, Color::white);
  Canvas::ForceUpdateCanvases();
  std::string error;
  ASSERT_TRUE(frame_.Render(&error)) << error;

  EXPECT_EQ(frame_.ObjectOfDraw(frame_.DrawAt(70, 100)), &below->gameObject());
  EXPECT_EQ(frame_.ObjectOfDraw(frame_.DrawAt(130, 100)), &half->gameObject());
  EXPECT_EQ(frame_.ObjectOfDraw(frame_.DrawAt(10, 190)), nullptr);
  EXPECT_EQ(frame_.ColourAt(10, 190), 0x3366CCu);  // the sky
  const std::uint32_t draws = frame_.ExtentOf(*frame_.ObjectOfDraw(frame_.DrawAt(130, 100)))->lastDraw + 1;
  int labelPixels = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t draw = frame_.DrawAt(x, y);
      ASSERT_LE(draw, draws) << x << "," << y;
      if (draw != 0 && frame_.ObjectOfDraw(draw)->name() == "Label") ++labelPixels;
    }
  }
  EXPECT_GT(labelPixels, 100);
}

TEST_P(DrawnScreenTest, Rule) {
  const CheckCase& c = GetParam();
  c.build(scene_);
  const driver::RunResult result = Run(c.command);
  if (c.failure == nullptr) {
    EXPECT_EQ(result.status, driver::RunStatus::Passed) << result.message;
  } else {
    EXPECT_EQ(result.status, driver::RunStatus::Failed);
    EXPECT_NE(result.message.find(c.failure), std::string::npos) << result.message;
  }
}

const Color kDark{0.1f, 0.1f, 0.1f, 1.0f};

const CheckCase kCases[] = {
    // expect visible
    {"SpriteOnScreen", [](Scene& s) { s.Sprite("Friend", {0, 0, 0}); }, "expect visible /Friend", nullptr},
    {"SpriteUnderALaterSprite",
     [](Scene& s) {
       s.Sprite("Friend", {0, 0, 0}, 0.5f, 1);
       s.Sprite("Scenery", {0, 0, 0}, 2.0f, 2);
     },
     "expect visible /Friend", "covered at (100.0, 100.0) by /Scenery"},
    {"SpriteOverAnEarlierSprite",
     [](Scene& s) {
       s.Sprite("Friend", {0, 0, 0}, 0.5f, 2);
       s.Sprite("Scenery", {0, 0, 0}, 2.0f, 1);
     },
     "expect visible /Friend", nullptr},
    {"SpriteUnderAnOverlayImage",
     [](Scene& s) {
       s.Sprite("Friend", {0, 0, 0});
       s.Panel("Band", {100, 100}, {200, 40}, kDark);
     },
     "expect visible /Friend", "by /Canvas/Band"},
    {"ChildDrawnOverIt",
     [](Scene& s) {
       SpriteRenderer* friendSprite = s.Sprite("Friend", {0, 0, 0});
       s.Sprite("Hat", {0, 0, 0}, 0.5f, 1, Color::white, &friendSprite->gameObject());
     },
     "expect visible /Friend", nullptr},
    {"MostlyOffTheScreen", [](Scene& s) { s.Sprite("Friend", {1.3f, 0, 0}); }, "expect visible /Friend",
     "lies at (180.0, 50.0) to (280.0, 150.0), 20% of it on the 200x200 screen"},
    {"HalfOnTheScreenCountsAtItsVisibleCentre",
     [](Scene& s) {
       s.Sprite("Friend", {1.0f, 0, 0});
       s.Sprite("Scenery", {-0.5f, 0, 0}, 1.0f, 1);  // covers the frame's centre, not the friend's visible half
     },
     "expect visible /Friend", nullptr},
    {"FainterThanHalfDrawsNothing",
     [](Scene& s) { s.Sprite("Ghost", {0, 0, 0}, 1.0f, 0, {1, 1, 1, 0.3f}); }, "expect visible /Ghost",
     "it draws nothing"},
    {"InactiveObject", [](Scene& s) { s.Sprite("Friend", {0, 0, 0})->gameObject().SetActive(false); },
     "expect visible /Friend", "it is inactive"},
    {"MissingObject", [](Scene&) {}, "expect visible /Nobody", "found no such object"},
    {"VideoAreaIsItsPlayersDraw", [](Scene&) { GameObject::Create("Video")->AddComponent<VideoPlayer>(); },
     "expect visible /Video", nullptr},
    {"BareColliderOverScenery",
     [](Scene& s) {
       s.Sprite("Scenery", {0, 0, 0}, 2.0f);
       s.Collider("Door", {0, 0, 0});
     },
     "expect visible /Door", nullptr},
    {"BareColliderUnderUi",
     [](Scene& s) {
       s.Collider("Door", {0, 0, 0});
       s.Panel("Band", {100, 100}, {200, 40}, kDark);
     },
     "expect visible /Door", "by /Canvas/Band"},

    // expect readable
    {"DarkTextOnLightPanel",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 100}, {0.95f, 0.95f, 0.9f, 1.0f});
       s.Label("Label", {100, 100}, kDark);
     },
     "expect readable /Canvas/Label", nullptr},
    {"GreyTextOnGreyPanel",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       s.Label("Label", {100, 100}, {0.7f, 0.7f, 0.7f, 1.0f});
     },
     "expect readable /Canvas/Label", "contrast with the pixels behind it is 1.8"},
    {"TextInAChildOfTheButtonIsItsOwn",
     [](Scene& s) {
       Image* panel = s.Panel("Key", {100, 100}, {200, 100}, {0.95f, 0.95f, 0.9f, 1.0f});
       s.Label("Digit", {100, 50}, kDark, &panel->transform());
     },
     "expect readable /Canvas/Key/Digit", nullptr},
    {"TextUnderALaterSibling",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 100}, {0.95f, 0.95f, 0.9f, 1.0f});
       s.Label("Number", {100, 100}, kDark);
       s.Panel("Flag", {100, 100}, {200, 100}, {0.95f, 0.95f, 0.9f, 1.0f});
     },
     "expect readable /Canvas/Number", "covered by /Canvas/Flag (100% of its glyphs' box)"},
    {"TextCutByTheScreenEdge", [](Scene& s) { s.Label("Label", {190, 100}, Color::white); },
     "expect readable /Canvas/Label", "not all on the 200x200 screen"},
    // A list's row held part way out of the list's view, over the screen's edge: passing, so not read yet.
    {"ListTextPassingTheViewportEdgeIsNotRead",
     [](Scene& s) {
       GameObject* list = GameObject::Create("List");
       s.Rect(list, {100, 100}, {160, 160}, nullptr);
       list->AddComponent<RectMask2D>();
       GameObject* content = GameObject::Create("Content");
       list->AddComponent<LoopListView>()->SetContent(s.Rect(content, {80, 80}, {160, 160}, &list->transform()));
       s.Label("Label", {0, 80}, Color::white, &content->transform());
     },
     "check-screen", nullptr},
    {"TextFainterThanHalf", [](Scene& s) { s.Label("Label", {100, 100}, {1, 1, 1, 0.3f}); },
     "expect readable /Canvas/Label", "no glyph of it is drawn"},
    {"NotAText", [](Scene& s) { s.Panel("Panel", {100, 100}, {50, 50}, kDark); },
     "expect readable /Canvas/Panel", "no enabled Text or TextMesh"},
    // A star burst on a word just put in place: its white sparks pass over the word in a moment, and the word is
    // read against its dark tile, not against them.
    {"SparksOverAWordLeaveItsBackgroundToItsTile",
     [](Scene& s) {
       GameObject& tile = s.Sprite("Tile", {0, 0, 0}, 1.6f, 0, kDark)->gameObject();
       auto* text = GameObject::Create("Text")->AddComponent<TextMesh>();
       text->transform().SetParent(&tile.transform(), false);
       text->SetText("Hello");
       text->SetFontSize(3);
       text->SetAnchor(TextAnchor::MiddleCenter);
       auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
       sparks->main().startSize = 0.4f;  // the newest spark sits on the word's centre
       sparks->emission().rateOverTime = 500.0f;
       Sparkle(*sparks);
       sparks->Play();
     },
     "expect readable /Tile/Text", nullptr},

    // check-screen
    {"ButtonsThatWork",
     [](Scene& s) {
       s.ButtonAt("Play", {60, 100}, {80, 60});
       s.ButtonAt("Back", {150, 100}, {50, 50});
     },
     "check-screen", nullptr},
    {"ButtonTooSmall", [](Scene& s) { s.ButtonAt("Play", {100, 100}, {30, 60}); }, "check-screen",
     "/Canvas/Play: 30 x 60 px, under 40 px on its short side"},
    {"ButtonOffTheScreen", [](Scene& s) { s.ButtonAt("Back", {-40, 100}, {60, 60}); }, "check-screen",
     "/Canvas/Back: its ui rect is off the screen at (-40.0, 100.0)"},
    {"ButtonUnderALaterImage",
     [](Scene& s) {
       s.ButtonAt("Play", {100, 100}, {80, 60});
       s.Panel("Veil", {100, 100}, {200, 200}, kDark);
     },
     "check-screen", "/Canvas/Play: covered at (100.0, 100.0) by /Canvas/Veil"},
    {"ButtonWithoutRaycaster",
     [](Scene& s) {
       s.canvas->gameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
       s.ButtonAt("Tray", {100, 100}, {80, 60});
     },
     "check-screen", "/Canvas/Tray: a tap at (100.0, 100.0) reaches no UI element"},
    {"ButtonUnderAnInvisibleCatcher",
     [](Scene& s) {
       s.ButtonAt("Play", {100, 100}, {80, 60});
       s.Panel("Catcher", {100, 100}, {200, 200}, {0, 0, 0, 0});
     },
     "check-screen", "/Canvas/Play: a tap at (100.0, 100.0) reaches /Canvas/Catcher"},
    {"NotInteractableButtonIsLeftOut",
     [](Scene& s) { s.ButtonAt("Locked", {100, 100}, {20, 20})->SetInteractable(false); }, "check-screen", nullptr},
    {"FaultsListedTogether",
     [](Scene& s) {
       s.ButtonAt("Small", {50, 100}, {20, 20});
       s.ButtonAt("Gone", {300, 100}, {60, 60});
     },
     "check-screen", "found 2 faults:\n  /Canvas/Small: 20 x 20 px"},
    {"DragPieceReached", [](Scene& s) { s.Piece(0.6f); },
     "check-screen", nullptr},
    {"SparksOverAPieceCoverNothing",
     [](Scene& s) {
       s.Piece(0.6f);
       auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
       sparks->main().startSize = 0.5f;  // the newest spark sits on the piece's centre
       sparks->emission().rateOverTime = 500.0f;
       Sparkle(*sparks);
       sparks->Play();
     },
     "check-screen", nullptr},
    // A draggable whose picture lies off its collider: a tap on the picture it shows does not reach it.
    {"DragPiecePictureAwayFromItsCollider", [](Scene& s) { s.Piece(0.4f, {0.6f, 0, 0}); },
     "check-screen", "/Piece: a tap on its picture at (160.5, 100.5) reaches no collider"},
    {"DragPiecePictureAwayFromItsColliderByTheProgramsPick",
     [](Scene& s) {
       GameObject* piece = s.Piece(0.4f, {0.6f, 0, 0});
       s.touchPick = [piece](Vector2 screen) { return std::abs(screen.x - 100.0f) < 20.0f ? piece : nullptr; };
     },
     "check-screen", "/Piece: a tap on its picture at (160.5, 100.5) reaches nothing the program's touch reader takes"},
    // An L-shaped piece's bounds centre lies outside it, in the corner the L goes round: the tap goes to a point
    // inside it.
    {"DragPieceLShapedTappedInsideIt",
     [](Scene& s) {
       GameObject* piece = GameObject::Create("Piece");
       piece->AddComponent<PolygonCollider2D>()->SetPath(
           0, {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 0.3f}, {-0.3f, 0.3f}});
       s.touchTargets.push_back(piece);
       s.touchPick = [piece](Vector2 screen) { return PickByCollider({piece}, screen); };
     },
     "check-screen", nullptr},
    // A corner strip of a jigsaw: its picture as tall as the shape, the piece in its lower half, so the pixel
    // nearest the picture's middle is a smoothed pixel at the edge, outside the outline; the tap goes where the
    // picture is solid. Its tap point is inside too (its bounds centre lies on its long side).
    {"DragPieceJigsawCornerStripTappedOnItsPicture",
     [](Scene& s) {
       GameObject* piece = GameObject::Create("Piece");
       piece->AddComponent<PolygonCollider2D>()->SetPath(0, {{0.3f, 0.0f}, {0.3f, -0.8f}, {-0.3f, -0.8f}});
       SpriteRenderer* picture = s.Sprite("Picture", {0, 0, 0}, 1.0f, 0, Color::white, piece);
       auto sprite = std::make_shared<engine::Sprite>(*picture->sprite());
       sprite->width = 60.0f;
       sprite->height = 160.0f;
       sprite->image = CornerStripPicture();
       picture->SetSprite(sprite);
       s.touchTargets.push_back(piece);
       s.touchPick = [piece](Vector2 screen) { return PickByCollider({piece}, screen); };
     },
     "check-screen", nullptr},
    {"DragPieceUnderAnotherCollider",
     [](Scene& s) {
       GameObject* piece = s.Collider("Piece", {0, 0, 0}, 0.6f);
       s.touchTargets.push_back(piece);
       s.Collider("Lid", {0, 0, -1}, 1.0f);
     },
     "check-screen", "/Piece: a tap at (100.0, 100.0) reaches /Lid"},
    // A drag game picks by its own 2D point query, not the pointer ray: a nearer collider (a water area that
    // reports the pointer over it) does not take the piece's touch.
    {"DragPieceTakenByTheProgramsPickUnderANearerCollider",
     [](Scene& s) {
       GameObject* piece = s.Collider("Piece", {0, 0, 0}, 0.6f);
       s.touchTargets.push_back(piece);
       GameObject* area = s.Collider("Area", {0, 0, -1}, 1.0f);
       s.touchPick = [piece, area](Vector2 screen) { return std::abs(screen.x - 100.0f) < 30.0f ? piece : area; };
     },
     "check-screen", nullptr},
    {"DragPieceTheProgramsPickMisses",
     [](Scene& s) {
       GameObject* piece = s.Collider("Piece", {0, 0, 0}, 0.6f);
       s.touchTargets.push_back(piece);
       GameObject* area = s.Collider("Area", {0, 0, -1}, 1.0f);
       s.touchPick = [area](Vector2) { return area; };
     },
     "check-screen", "/Piece: a tap at (100.0, 100.0) reaches /Area (the program's touch reader)"},

    // check-screen: every text shown, stray UI graphics, standing out, the pictures of play
    {"TextTooSmall", [](Scene& s) { s.Label("Label", {100, 100}, Color::white)->SetFontSize(14); },
     "expect readable /Canvas/Label", "its letters are 14 px tall (font size on the screen), under 20 px"},
    {"EveryShownTextIsRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       s.Label("Label", {100, 100}, {0.7f, 0.7f, 0.7f, 1.0f});
     },
     "check-screen", "/Canvas/Label: its contrast with the pixels behind it is 1.8"},
    {"TextWhollyUnderAPanelIsNotRead",
     [](Scene& s) {
       s.Label("Label", {100, 100}, {0.7f, 0.7f, 0.7f, 1.0f});
       s.Panel("Sheet", {100, 100}, {200, 200}, {0.95f, 0.95f, 0.9f, 1.0f});
     },
     "check-screen", nullptr},
    {"CaptionOfALockedButtonIsNotRead",
     [](Scene& s) {
       Button* locked = s.ButtonAt("Resend", {100, 100}, {180, 80});
       locked->SetInteractable(false);
       s.Label("Caption", {90, 40}, {0.85f, 0.85f, 0.85f, 1.0f}, &locked->transform());
     },
     "check-screen", nullptr},
    // A text a child is not meant to read now, fading out or not yet nearly in, is passed over; one standing at
    // any opacity, or fading in and nearly full, is read. White at 0.6 to 0.7 on mid grey is under 3:1.
    {"FaintTextStandingIsRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       s.Label("Label", {100, 100}, {1, 1, 1, 0.66f});
     },
     "check-screen", "/Canvas/Label: its contrast with the pixels behind it is 2.5"},
    {"TextFadingOutIsNotRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       s.Label("Label", {100, 100}, {1, 1, 1, 0.7f})->gameObject().AddComponent<Fader>()->step = -0.02f;
     },
     "check-screen", nullptr},
    {"TextFadingInNotNearlyFullIsNotRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       s.Label("Label", {100, 100}, {1, 1, 1, 0.6f})->gameObject().AddComponent<Fader>()->step = 0.02f;
     },
     "check-screen", nullptr},
    {"TextFadingInNearlyFullIsRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       s.Label("Label", {100, 100}, {0.7f, 0.7f, 0.7f, 0.9f})->gameObject().AddComponent<Fader>()->step = 0.02f;
     },
     "check-screen", "/Canvas/Label: its contrast with the pixels behind it is 1.7"},
    {"TextWhoseFadeStoppedIsRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       auto* fader = s.Label("Label", {100, 100}, {1, 1, 1, 0.68f})->gameObject().AddComponent<Fader>();
       fader->step = -0.02f;
       fader->frames = 1;  // the run's last frame changes nothing
     },
     "check-screen", "/Canvas/Label: its contrast with the pixels behind it is 2.5"},
    {"TextUnderAGroupFadingOutIsNotRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       GameObject* row = GameObject::Create("Row");
       s.Rect(row, {100, 100}, {200, 100}, nullptr);
       auto* group = row->AddComponent<CanvasGroup>();
       group->SetAlpha(0.7f);
       s.Label("Label", {100, 50}, Color::white, &row->transform());
       auto* fader = row->AddComponent<Fader>();
       fader->group = group;
       fader->step = -0.02f;
     },
     "check-screen", nullptr},
    {"TextUnderAGroupStandingFaintIsRead",
     [](Scene& s) {
       s.Panel("Panel", {100, 100}, {200, 200}, {0.5f, 0.5f, 0.5f, 1.0f});
       GameObject* row = GameObject::Create("Row");
       s.Rect(row, {100, 100}, {200, 100}, nullptr);
       row->AddComponent<CanvasGroup>()->SetAlpha(0.66f);
       s.Label("Label", {100, 50}, Color::white, &row->transform());
     },
     "check-screen", "/Canvas/Row/Label: its contrast with the pixels behind it is 2.5"},
    // A text meant to show that draws no letter: its line does not fit its box, or the box has no size.
    {"TextCutAwayByItsBox",
     [](Scene& s) {
       Text* warning = s.Label("Warning", {100, 100}, Color::white);
       warning->SetVerticalOverflow(VerticalWrapMode::Truncate);
       warning->rectTransform().SetSizeDelta({180, 20});  // a 40 px line in a 20 px strip
     },
     "check-screen", "/Canvas/Warning: it holds \"Hello\" but draws no letter of it"},
    {"TextInABoxOfNoSize",
     [](Scene& s) {
       Text* warning = s.Label("Warning", {100, 100}, Color::white);
       warning->SetVerticalOverflow(VerticalWrapMode::Truncate);
       warning->rectTransform().SetSizeDelta({0, 0});
     },
     "check-screen", "/Canvas/Warning: it holds \"Hello\" but draws no letter of it (cut away by its box, of no size, "
     "or every line cut): font size 40, its box 0 x 0 px"},
    {"TextThatFitsItsBox",
     [](Scene& s) {
       s.Panel("Strip", {100, 100}, {200, 60}, kDark);
       s.Label("Warning", {100, 100}, Color::white)->SetVerticalOverflow(VerticalWrapMode::Truncate);
     },
     "check-screen", nullptr},
    {"BlankTextDrawsNothing",
     [](Scene& s) {
       Text* blank = s.Label("Blank", {100, 100}, Color::white);
       blank->SetText(" \n\u200c ");
     },
     "check-screen", nullptr},
    {"FaintTextNotMeantToShow",
     [](Scene& s) {
       Text* hidden = s.Label("Hidden", {100, 100}, {1, 1, 1, 0.2f});
       hidden->SetVerticalOverflow(VerticalWrapMode::Truncate);
       hidden->rectTransform().SetSizeDelta({180, 20});
     },
     "check-screen", nullptr},
    {"ImageWithoutACanvas",
     [](Scene&) {
       GameObject* oar = GameObject::Create("Oar");
       oar->AddComponent<Image>();
     },
     "check-screen", "/Oar: a UI Image with no canvas above it: it is drawn nowhere"},
    {"ButtonLikeItsScenery",
     [](Scene& s) { s.ButtonAt("Play", {100, 100}, {80, 60})->GetComponent<Image>()->SetColor({0.3f, 0.45f, 0.8f, 1}); },
     "check-screen", "/Canvas/Play: it does not stand out from what lies around it: its edge is 1.19:1"},
    {"ButtonLikeItsSceneryWithADarkRim",
     [](Scene& s) {
       Button* play = s.ButtonAt("Play", {100, 100}, {80, 60});
       play->GetComponent<Image>()->SetColor(kDark);
       Image* face = s.Panel("Face", {40, 30}, {70, 50}, {0.3f, 0.45f, 0.8f, 1}, &play->transform());
       s.Panel("Mark", {35, 25}, {24, 16}, kMark, &face->transform());
     },
     "check-screen", nullptr},
    {"PictureWhole",
     [](Scene& s) { s.pictures.push_back(&s.Sprite("Cue", {0, 0, 0}, 0.6f, 0, kDark)->gameObject()); },
     "check-screen", nullptr},
    {"PictureCutByTheScreenEdge",
     [](Scene& s) { s.pictures.push_back(&s.Sprite("Cue", {0.8f, 0, 0}, 0.6f)->gameObject()); }, "check-screen",
     "/Cue: it lies at (150.0, 70.0) to (210.0, 130.0), not whole on the 200x200 screen"},
    {"PictureUnderAPanel",
     [](Scene& s) {
       s.pictures.push_back(&s.Sprite("Cue", {0, 0, 0}, 0.6f)->gameObject());
       s.Panel("Band", {100, 100}, {200, 40}, kDark);
     },
     "check-screen", "/Cue: it is covered at (100.0, 100.0) by /Canvas/Band"},
    {"PictureUnderThePieceDroppedOnIt",
     [](Scene& s) {
       s.pictures.push_back(&s.Sprite("Place", {0, 0, 0}, 0.8f, 0, kDark)->gameObject());
       GameObject* piece = s.Collider("Piece", {0, 0, 0}, 0.6f);
       s.Sprite("Picture", {0, 0, 0}, 0.6f, 1, kDark, piece);
       s.touchTargets.push_back(piece);
     },
     "check-screen", nullptr},
    {"PictureLikeItsScenery",
     [](Scene& s) { s.pictures.push_back(&s.Sprite("Cue", {0, 0, 0}, 0.6f, 0, {0.25f, 0.45f, 0.85f, 1})->gameObject()); },
     "check-screen", "/Cue: it does not stand out"},
    // A picture's sparks fly where they will: the picture is what it draws but them.
    {"PictureWithSparksFlyingOffTheScreen",
     [](Scene& s) {
       GameObject& star = s.Sprite("Star", {0, 0, 0}, 0.6f, 0, kDark)->gameObject();
       auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
       sparks->transform().SetParent(&star.transform(), false);
       sparks->main().startSize = 0.3f;
       sparks->main().startSpeed = 20.0f;  // out past the screen's edges within half a second
       sparks->emission().rateOverTime = 100.0f;
       Sparkle(*sparks);
       sparks->Play();
       s.pictures.push_back(&star);
     },
     "wait 0.5\ncheck-screen", nullptr},
    {"PictureWhollyOffTheScreenIsNotLookedAt",
     [](Scene& s) { s.pictures.push_back(&s.Sprite("Guide", {0, -3.0f, 0}, 0.6f, 0, kDark)->gameObject()); },
     "check-screen", nullptr},
    // Sparks without a picture are solid squares, not stars.
    {"SparksWithoutAPicture",
     [](Scene&) {
       auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
       sparks->main().startSize = 0.2f;
       sparks->emission().rateOverTime = 100.0f;
       sparks->Play();
     },
     "check-screen", "/Sparks: its particles are drawn without a picture (no texture on its material): solid squares"},
    // clipped: a list's rows are drawn only inside its viewport; a mask on the viewport cuts them there.
    {"ListRowsDrawnPastTheirViewport", [](Scene& s) { ListOfCards(s, false); }, "check-screen",
     "found 2 faults:\n  /Canvas/List/Content/Card: drawn outside its list's viewport at (161, 70)"},
    {"ListRowsCutByTheViewportsMask", [](Scene& s) { ListOfCards(s, true); }, "check-screen", nullptr},
    // What a later draw covers outside the viewport does not show there.
    {"ListRowsCoveredOutsideTheirViewport",
     [](Scene& s) {
       ListOfCards(s, false);
       s.Panel("Cover", {180, 100}, {40, 200}, kDarkInk);
     },
     "check-screen", nullptr},
    // A control the viewport cuts has the list's edge for part of its outline: it stands out once wholly in.
    {"ListButtonWhollyInItsViewport", [](Scene& s) { PaleButtonInAList(s, 60); }, "check-screen",
     "/Canvas/List/Content/Card: it does not stand out"},
    {"ListButtonCutByItsViewport", [](Scene& s) { PaleButtonInAList(s, 110); }, "check-screen", nullptr},
    // numeral: a numeral's digits stand side by side on one line, in reading order, close.
    {"NumeralDigitsSideBySide", [](Scene&) { TwoDigitNumeral({0.45f, 0.05f, 0.0f}); }, "check-screen", nullptr},
    {"NumeralDigitTuckedCloseUnderItsNeighbour", [](Scene&) { TwoDigitNumeral({0.3f, -0.1f, 0.0f}); },
     "check-screen", nullptr},
    {"NumeralDigitDroppedBelowTheLine", [](Scene&) { TwoDigitNumeral({0.2f, -0.5f, 0.0f}); }, "check-screen",
     "/\"Number 16\": its digits are not written as a number: digit 2 does not stand on the line of digit 1: they share "
     "17 % of the shorter one's height"},
    {"NumeralDigitsFarApart", [](Scene&) { TwoDigitNumeral({0.9f, 0.0f, 0.0f}); }, "check-screen",
     "digit 2 stands 50 px right of digit 1, 83 % of the taller one's height"},
    {"NumeralDigitsOnEachOther", [](Scene&) { TwoDigitNumeral({0.0f, 0.0f, 0.0f}); }, "check-screen",
     "digit 2 lies over digit 1 by 40 px, 100 % of the narrower one's width"},
    {"NumeralReadsBackwards", [](Scene&) { TwoDigitNumeral({-0.45f, 0.0f, 0.0f}); }, "check-screen",
     "digit 2 stands left of digit 1: the number reads backwards"},
    {"PictureNotShownNowIsNotLookedAt",
     [](Scene& s) { s.pictures.push_back(&s.Sprite("Closed", {0, 0, 0}, 0.6f, 0, {1, 1, 1, 0.0f})->gameObject()); },
     "check-screen", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Rules, DrawnScreenTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A picture of `width` x `height` px (no file: drawn as its placeholder colour) on a UI image; `border`: the
// pixels a sliced image keeps at each side.
Image* Pictured(Image* image, float width, float height, bool stretch = false, float border = 0.0f) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = image->gameObject().name();
  sprite->width = width;
  sprite->height = height;
  sprite->stretch = stretch;
  sprite->border = {border, border, border, border};
  image->SetSprite(sprite);
  return image;
}

// A memory card as the shapes game lays it: a card face of 80 x 100 px (its own picture that shape) holding a
// square shape picture over 80% of it, on a full-screen backdrop.
Image* ShapeCard(Scene& s, bool keepAspect) {
  s.Panel("Table", {100, 100}, {200, 200}, kDark);
  Image* card = Pictured(s.Panel("Card", {100, 100}, {80, 100}, Color::white), 80, 100);
  GameObject* shape = GameObject::Create("Shape");
  RectTransform* rt = EnsureRectTransform(*shape);
  rt->SetParent(&card->transform(), false);
  rt->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
  rt->SetSizeDelta({0, 0});
  Image* picture = Pictured(shape->AddComponent<Image>(), 100, 100);
  picture->SetColor(kMark);
  picture->SetPreserveAspect(keepAspect);
  return card;
}

// A finger's piece: a collider of 0.6 units at the origin with its picture a child sprite, over a backdrop sprite
// that fills the screen; the picture's colour close to the backdrop's (1.2:1) or far from it.
void PieceOnSky(Scene& s, bool standsOut) {
  s.Sprite("Sky", {0, 0, 0}, 2.0f, -1, {0.35f, 0.2f, 0.55f, 1});
  GameObject* piece = s.Collider("Piece", {0, 0, 0}, 0.6f);
  s.Sprite("Letter", {0, 0, 0}, 0.6f, 0, standsOut ? Color::white : Color{0.3f, 0.15f, 0.5f, 1}, piece);
  s.Collider("Mouth", {0.6f, 0.6f, 0}, 0.3f);
}

// The rules on how things are drawn, each with the fault it was made for: a shape squeezed into its card, a
// blank button, a screen corner left bare, a carried piece lost on the sky.
const CheckCase kHowDrawnCases[] = {
    {"ShapeKeepsItsAspectInItsCard", [](Scene& s) { ShapeCard(s, true); }, "check-screen", nullptr},
    {"ShapeSqueezedToItsCard", [](Scene& s) { ShapeCard(s, false); }, "check-screen",
     "/Canvas/Card/Shape: its picture is drawn squeezed: at an aspect of 0.80 (width over height) on the screen, its "
     "own 1.00, 25% off (at most 5%)"},
    // A card whose turn stopped short of its end: 87% of its width, its shape with it.
    {"CardLeftNarrowByItsTurn",
     [](Scene& s) { ShapeCard(s, true)->transform().SetLocalScale({0.87f, 1, 1}); }, "check-screen",
     "/Canvas/Card: its picture is drawn squeezed: at an aspect of 0.70 (width over height) on the screen, its own "
     "0.80, 15% off (at most 5%)"},
    {"SpriteScaledOnOneSide",
     [](Scene& s) { s.Sprite("Circle", {0, 0, 0}, 0.5f, 0, kDark)->transform().SetLocalScale({1, 1.3f, 1}); },
     "check-screen", "/Circle: its picture is drawn squeezed: at an aspect of 0.77"},
    {"SpriteScaledAlikeBothWays",
     [](Scene& s) { s.Sprite("Circle", {0, 0, 0}, 0.5f, 0, kDark)->transform().SetLocalScale({1.3f, 1.3f, 1}); },
     "check-screen", nullptr},
    // A panel drawn sliced (its corners kept whole), and a strip whose picture is meant to stretch, take any
    // shape; a panel marked sliced whose picture has no border to keep is stretched whole, and a plain colour box
    // has no picture to squeeze.
    {"SlicedAndStretchingPicturesTakeTheirBox",
     [](Scene& s) {
       s.Panel("Table", {100, 100}, {200, 200}, kDark);
       Pictured(s.Panel("Board", {100, 140}, {160, 50}, Color::white), 100, 100, false, 20)
           ->SetType(Image::Type::Sliced);
       Pictured(s.Panel("Strip", {100, 60}, {160, 50}, Color::white), 100, 100, true);
       s.Panel("Bar", {100, 20}, {180, 20}, Color::white)->SetType(Image::Type::Sliced);
     },
     "check-screen", nullptr},
    {"SlicedWithoutABorderIsStretchedWhole",
     [](Scene& s) {
       s.Panel("Table", {100, 100}, {200, 200}, kDark);
       Pictured(s.Panel("Board", {100, 140}, {160, 50}, Color::white), 100, 100)->SetType(Image::Type::Sliced);
     },
     "check-screen",
     "/Canvas/Board: its picture is drawn squeezed: at an aspect of 3.20 (width over height) on the screen, its own "
     "1.00"},
    {"ButtonWithACaption",
     [](Scene& s) {
       Button* play = s.ButtonAt("Play", {100, 100}, {120, 80});
       play->transform().GetChild(0)->gameObject().SetActive(false);  // no mark: its caption tells
       s.Label("Caption", {60, 40}, kDark, &play->transform())->SetText("Go");
     },
     "check-screen", nullptr},
    {"BlankButton",
     [](Scene& s) {
       s.ButtonAt("Social", {100, 100}, {80, 80})->transform().GetChild(0)->gameObject().SetActive(false);
     },
     "check-screen",
     "/Canvas/Social: it shows no picture and no caption: no text of it shows and 0.0% of its middle stands 1.5:1 "
     "from the rest (at least 2%): a blank 80 x 80 px"},
    // A backdrop that leaves the top right corner's 30 x 30 px bare: 2% of the screen, no edge half bare.
    {"BareCorner",
     [](Scene& s) {
       s.Panel("Backdrop", {100, 85}, {200, 170}, kDark);
       s.Panel("Top", {85, 185}, {170, 30}, kDark);
     },
     "watch-screen on\nwait 1",
     "/\"Main Camera\": a screen corner shows the bare clear colour #3366CC (up to 56% of its 40 px square, at most "
     "10%): top right (bare corner, 0.033 s to the watch's end at 1.033 s)"},
    {"NoBareCorner", [](Scene& s) { s.Panel("Backdrop", {100, 100}, {200, 200}, kDark); }, "watch-screen on\nwait 1",
     nullptr},
    // A piece carried a fifth of a second, dark on a purple sky: a fault however short the carry.
    {"PieceCarriedLostOnTheSky", [](Scene& s) { PieceOnSky(s, false); }, "watch-screen on\ndrag /Piece /Mouth 0.2",
     "/Piece: while a finger carries it, it does not stand out from what lies around it"},
    {"PieceCarriedStandingOut", [](Scene& s) { PieceOnSky(s, true); }, "watch-screen on\ndrag /Piece /Mouth 0.2",
     nullptr},
    // Held by a touch-down on its path, it is looked at as carried until the finger lifts.
    {"PieceHeldByATouch", [](Scene& s) { PieceOnSky(s, false); }, "touch-down /Piece\nwait 0.1\ncheck-screen",
     "/Piece: while a finger carries it, it does not stand out"},
};

INSTANTIATE_TEST_SUITE_P(HowDrawn, DrawnScreenTest, ::testing::ValuesIn(kHowDrawnCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The screen watch (watch-screen on, then the frames of the rest of the script) over a dark backdrop with a button.
// The run's first two frames come before the watch, so its samples are at frames 2, 8, 14, ... (every 0.1 s).
Button* ButtonOnBackdrop(Scene& s, Vector2 size = {80, 60}) {
  s.Panel("Backdrop", {100, 100}, {200, 200}, kDark);
  return s.ButtonAt("Play", {100, 100}, size);
}
// A veil over the whole screen, shown for `frames` frames from frame `from`.
void Veil(Scene& s, int from, int frames) {
  auto* flash = s.Panel("Veil", {100, 100}, {200, 200}, kDark)->gameObject().AddComponent<Flash>();
  flash->from = from;
  flash->frames = frames;
}

const CheckCase kWatchCases[] = {
    {"FaultOfAThirdOfASecondPasses",
     [](Scene& s) {
       ButtonOnBackdrop(s);
       Veil(s, 29, 18);  // 0.3 s: seen at 3 samples, 0.2 s apart
     },
     "watch-screen on\nwait 2", nullptr},
    {"FaultOfSevenTenthsFailsWithItsTimes",
     [](Scene& s) {
       ButtonOnBackdrop(s);
       Veil(s, 29, 42);  // 0.7 s, frames 30 to 71: seen from frame 32 to 68, gone at 74
     },
     "watch-screen on\nwait 2",
     "case.script: the script ran to its end; watch-screen: expected no fault of the drawn screen to stay 0.5 s or "
     "more; found 1 fault:\n  /Canvas/Play: covered at (100.0, 100.0) by /Canvas/Veil (covered, 0.533 s to 1.233 s)"},
    {"FaultStillThereWhenTheWatchEnds", [](Scene& s) { ButtonOnBackdrop(s, {30, 60}); },
     "watch-screen on\nwait 1\nwatch-screen off\nwait 1",
     "/Canvas/Play: 30 x 60 px, under 40 px on its short side (touch size, 0.033 s to the watch's end at 1.033 s)"},
    {"FaultThatComesBackIsPrintedOnce",
     [](Scene& s) {
       ButtonOnBackdrop(s);
       Veil(s, 29, 42);
       Veil(s, 89, 42);
     },
     "watch-screen on\nwait 3", "(covered, 0.533 s to 1.233 s, and 1 more time)"},
    {"FaultAfterAFailedCommandIsPrintedAfterIt", [](Scene& s) { ButtonOnBackdrop(s, {30, 60}); },
     "watch-screen on\nwait 1\nexpect active /Nobody",
     "case.script:4: expect active /Nobody: expected active; found no such object\ncase.script: watch-screen: "
     "expected no fault"},
    {"BackdropOverTheWholeScreen", [](Scene& s) { s.Panel("Backdrop", {100, 100}, {200, 200}, kDark); },
     "watch-screen on\nwait 1", nullptr},
    {"BareClearColour", [](Scene&) {}, "watch-screen on\nwait 1",
     "/\"Main Camera\": 100.0% of the screen is the bare clear colour #3366CC (at most 10%), bars of it: left, right, "
     "top, bottom (bare background, 0.033 s to the watch's end at 1.033 s)"},
    // A backdrop too low for the screen: 8% of it bare, but all along the top edge.
    {"BackdropStoppingShortOfTheTop", [](Scene& s) { s.Panel("Backdrop", {100, 92}, {200, 184}, kDark); },
     "watch-screen on\nwait 1", "8.0% of the screen is the bare clear colour #3366CC (at most 10%), bars of it: top"},
    // The clear colour is the main camera's, whatever it is.
    {"AnotherCameraColour",
     [](Scene& s) {
       s.camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
       s.Panel("Backdrop", {100, 75}, {200, 150}, kDark);
     },
     "watch-screen on\nwait 1", "of the screen is the bare clear colour #000000 (at most 10%), bars of it: top"},
};

INSTANTIATE_TEST_SUITE_P(Watch, DrawnScreenTest, ::testing::ValuesIn(kWatchCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A fault seen at samples 0.5 s apart, every sample between seeing it, stays too long; one seen over 0.4 s does not.
TEST(ScreenWatch, AFaultFailsOnceItsSamplesSpanHalfASecond) {
  const std::vector<driver::ScreenFault> covered{{nullptr, "/Piece", driver::kRuleCovered, "covered by /Lid"}};
  const std::vector<driver::ScreenFault> none;
  driver::ScreenWatch watch;
  for (int i = 0; i <= 20; ++i) {
    const bool seen = (i >= 2 && i <= 6) || (i >= 10 && i <= 15);  // 0.4 s, then 0.5 s
    watch.Sample(0.1 * i, seen ? covered : none);
  }
  watch.Close(2.0);
  ASSERT_EQ(watch.failed().size(), 1u);
  EXPECT_EQ(watch.failed()[0].Line(), "/Piece: covered by /Lid (covered, 1.000 s to 1.600 s)");
  EXPECT_EQ(watch.samples(), 21u);
}

// Slides the main camera down by `step` units a frame for `frames` frames, from the first frame it runs in.
class CameraSlide : public Behaviour {
  ENGINE_COMPONENT(CameraSlide, engine::Behaviour)

 public:
  float step = 0.0f;
  int frames = 1000;

  void Update() override {
    if (frames-- <= 0) return;
    Transform& camera = Camera::main()->transform();
    camera.SetPosition(camera.position() - Vector3{0.0f, step, 0.0f});
  }
};

// A kept fault of tests/driver/known_screen_faults.txt passes only while what it names moves. The river's letter
// across the top edge (as a 20:9 screen showed it, at rest on its screen) is excused while the camera slides past
// it, as the river's kept line says, and found when it stands still: at a check, over the watch, and when the
// slide stops short with the letter still across the edge. An open finding passes moving or still.
struct MotionCase {
  const char* name;
  int slideFrames;      // how many frames the camera slides for (0: it stands)
  bool known;           // with the kept faults
  const char* command;  // after the first frames
  const char* open;     // an open finding listed as still to mend (nullptr: none)
  const char* failure;  // nullptr: the run passes; else a part of its message
};

class KnownFaultsTest : public DrawnScreenFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(KnownFaultsTest, ExcuseOnlyWhatMoves) {
  const MotionCase& c = GetParam();
  scene_.Panel("Backdrop", {100, 100}, {200, 200}, kDark);
  GameObject* letters = nullptr;
  for (const char* name : {"River(Clone)", "Part", "Letters", "LetterKhe", "Way1"}) {
    GameObject* go = GameObject::Create(name);
    if (letters != nullptr) go->transform().SetParent(&letters->transform(), false);
    letters = go;
  }
  scene_.Sprite("Content", {0.0f, 0.9f, 0.0f}, 0.6f, 0, kCard, letters);  // 0.6 to 1.2: across the top edge
  if (c.slideFrames > 0) {
    auto* slide = scene_.camera->gameObject().AddComponent<CameraSlide>();
    slide->step = 0.002f;
    slide->frames = c.slideFrames;
  }
  driver::KnownFaults known;
  std::string error;
  ASSERT_TRUE(known.Load({KIDLEARN_SOURCE_DIR "/tests/driver/known_screen_faults.txt"}, &error)) << error;
  if (c.open != nullptr) {
    const std::string file = ScratchFile("open_faults.txt");
    std::ofstream(file) << "# still to mend\n" << c.open << "\n";
    ASSERT_TRUE(known.Load({file}, &error, /*open=*/true)) << error;
  }
  const driver::RunResult result = Run(c.command, c.known ? &known : nullptr);
  if (c.failure == nullptr) {
    EXPECT_EQ(result.status, driver::RunStatus::Passed) << result.message;
  } else {
    EXPECT_EQ(result.status, driver::RunStatus::Failed);
    EXPECT_NE(result.message.find(c.failure), std::string::npos) << result.message;
  }
}

const MotionCase kMotionCases[] = {
    {"AtRestACheckFindsIt", 0, true, "wait 1\ncheck-screen", nullptr,
     "/River(Clone)/Part/Letters/LetterKhe/Way1/Content: it lies at (70.0, 160.0) to (130.0, 220.0), not whole on "
     "the 200x200 screen"},
    {"SlidingACheckPassesIt", 1000, true, "wait 1\ncheck-screen", nullptr, nullptr},
    {"SlidingItsLineSaysSo", 1000, false, "wait 1\ncheck-screen", nullptr, "not whole on the 200x200 screen (moving)"},
    {"AtRestTheWatchFindsIt", 0, true, "watch-screen on\nwait 1.5", nullptr,
     "/River(Clone)/Part/Letters/LetterKhe/Way1/Content: it lies at (70.0, 160.0) to (130.0, 220.0), not whole on "
     "the 200x200 screen (whole, 0.033 s to the watch's end at 1.533 s)"},
    {"SlidingTheWatchPassesIt", 1000, true, "watch-screen on\nwait 1.5", nullptr, nullptr},
    {"StoppedAcrossTheEdgeTheWatchFindsIt", 20, true, "watch-screen on\nwait 1.5", nullptr,
     "(whole, 0.033 s to the watch's"},
    // A finding listed as still to mend passes at rest too, for as long as it is listed.
    {"AtRestAnOpenFindingPassesIt", 0, true, "watch-screen on\nwait 1.5\ncheck-screen", "LetterKhe/Way1/Content: it lies",
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Motion, KnownFaultsTest, ::testing::ValuesIn(kMotionCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A fault at rest through a stay of half a second is no moving one, in any of its stays; one that moved through
// every sample of its stays is.
TEST(ScreenWatch, AFaultMovesOnlyWhenItNeverStoodStillThroughAStay) {
  driver::ScreenWatch watch;
  for (int i = 0; i <= 30; ++i) {
    std::vector<driver::ScreenFault> faults;
    // /Sliding: moving from 0.0 s to 0.7 s, then still for 0.4 s with a sample between: a moving one.
    if (i <= 11) faults.push_back({nullptr, "/Sliding", driver::kRuleWhole, "not whole", i <= 7 || i == 9});
    // /Stopping: moving for 0.3 s, then still for 0.6 s.
    if (i <= 9) faults.push_back({nullptr, "/Stopping", driver::kRuleWhole, "not whole", i <= 3});
    // /Back: a moving stay, then a still one (from 2.0 s).
    if (i <= 6 || i >= 20) faults.push_back({nullptr, "/Back", driver::kRuleWhole, "not whole", i <= 6});
    watch.Sample(0.1 * i, faults);
  }
  watch.Close(3.0);
  ASSERT_EQ(watch.failed().size(), 3u);
  EXPECT_EQ(watch.failed()[0].Line(), "/Back: not whole (whole, 0.000 s to 0.700 s, and 1 more time)");
  EXPECT_EQ(watch.failed()[1].Line(), "/Stopping: not whole (whole, 0.000 s to 1.000 s)");
  EXPECT_EQ(watch.failed()[2].Line(), "/Sliding: not whole (whole, 0.000 s to 1.200 s) (moving)");
  EXPECT_FALSE(driver::KnownFaults::IsMovingLine(watch.failed()[1].Line()));
  EXPECT_TRUE(driver::KnownFaults::IsMovingLine(watch.failed()[2].Line()));
}

}  // namespace
