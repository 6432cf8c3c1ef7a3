// A touch takes what is drawn under it, in every drag game as the app runs it (the Games scene, the level opened
// directly, the frame drawn off-screen by the backend), at 1920x1080 and 2048x1536: each piece a child can drag is
// touched on its drawn picture at its centre and near each corner (a few pixels in from the picture's edge, where
// the piece itself shows on top), and a little outside its drawn box on each side; what the game's touch reader
// takes there (DragHandlerBase::PickedAt, the pick its BeginDrag makes) must be that piece, and outside it nothing.
//
// Each case runs its script; at every `screenshot probe` line the frame is drawn and every piece probed, in the
// same frame (the first such frame is kept as a picture in the test's temporary folder, to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "backend/drawn_frame.h"
#include "engine/driver/headless_host.h"
#include "engine/object.h"
#include "engine/camera.h"
#include "engine/physics/physics2d.h"
#include "gamekit/drag/drag_handler.h"
#include "games/shapes/jigsaw/shape_jigsaw_core.h"
#include "support/app_host.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector2;

// How far in from a picture's edge a touch on it lands, and how far outside its drawn box the touch beside it.
constexpr int kInset = 3;
constexpr float kOutside = 12.0f;

struct Game {
  const char* name;
  const char* key;
  const char* levelName;
  // The script after the level's first screen: `screenshot probe` probes the pieces; `screenshot overlap` lays
  // the second piece half over the first (as a child lets it go there); `screenshot solve` puts the shape
  // jigsaw's pieces on their slots, for the release that follows to place them.
  const char* steps;
};

#define PROBES "wait 0.5\nscreenshot probe\nwait 0.5\nscreenshot probe\nwait 1\nscreenshot probe\n"
#define READER "/LevelControler/\"EndlessReaderPuzzle(Clone)\"/Part1/Stage/\"Word(Clone)\""
#define NUMBERS "/LevelControler/\"EndlessNumber(Clone)\"/Part1/Board"

const Game kGames[] = {
    {"SpellWord", "levels/letters/endless-reader-puzzle", "1",
     "wait 3.5\n" PROBES
     // A letter let go on another's place: it lies there, taken there and nowhere else.
     "drag " READER "/Letters/\"Letter 1\" " READER "/Places/\" (1)\" 0.3\n" PROBES
     "screenshot overlap\n" PROBES},
    {"CompleteSentence", "levels/letters/endless-reader-puzzle", "1",
     "wait 3.5\n"
     "drag " READER "/Letters/\"Letter 0\" " READER "/Places/\" (1)\" 0.3\n"
     "drag " READER "/Letters/\"Letter 2\" " READER "/Places/\" (3)\" 0.3\n"
     "drag " READER "/Letters/\"Letter 1\" " READER "/Places/\" (2)\" 0.3\n"
     "drag " READER "/Letters/\"Letter 3\" " READER "/Places/\" (4)\" 0.3\n"
     "wait 8\n" PROBES "screenshot overlap\n" PROBES},
    {"ShapeJigsaw", "levels/shapes/shape-jigsaw-shapes", "2", "wait 1\n" PROBES "screenshot overlap\n" PROBES},
    {"CrabJigsawTriangle", "levels/shapes/shape-jigsaw-shapes", "2",
     "wait 1\nscreenshot solve\ntouch-down 3 3\ntouch-up\nwait 8\n" PROBES},
    {"FirstJigsaw", "levels/shapes/first-jigsaw", "0", "wait 4\n" PROBES},
    {"SpaceShip", "levels/shapes/space-ship", "0", "wait 0.5\n" PROBES},
    {"BuildLetter", "levels/letters/build-letter", "0", "wait 0.5\n" PROBES},
    {"BuildLetterCrab", "levels/letters/build-letter-crab", "2", "wait 4\n" PROBES},
    {"FirstWord", "levels/letters/first-word", "0", "wait 0.5\n" PROBES "screenshot overlap\n" PROBES},
    {"SkipCount", "levels/numbers/endless-number", "3", "wait 5\n" PROBES "screenshot overlap\n" PROBES},
    {"NumberBond", "levels/numbers/endless-number", "3",
     "wait 5\n"
     "drag " NUMBERS "/Numbers/\"Number 1\" " NUMBERS "/Shadows/\"Shadow 1\" 0.3\n"
     "drag " NUMBERS "/Numbers/\"Number 3\" " NUMBERS "/Shadows/\"Shadow 3\" 0.3\n"
     "drag " NUMBERS "/Numbers/\"Number 2\" " NUMBERS "/Shadows/\"Shadow 2\" 0.3\n"
     "wait 12\n" PROBES},
    {"DragOntoPlace", "levels/arcade/drag-onto-place", "0", "wait 0.5\n" PROBES "screenshot overlap\n" PROBES},
    {"InfiniteRunner", "levels/arcade/runner/infinite-runner-letters", "0",
     "wait 5\ntap /LevelControler/\"InfiniteRunner(Clone)\"/Game/HidParent/\"Box(Clone)\"[3]/Slot/"
     "\"Letter-00(Clone)(Clone)\"\nwait 1.5\n" PROBES},
    {"HumanBody", "levels/science/HumanBody", "0", "wait 10\n" PROBES "screenshot overlap\n" PROBES},
    {"FloatingObjects", "levels/science/FloatingObjects", "0", "wait 3\n" PROBES},
};

void PrintTo(const Game& game, std::ostream* os) { *os << game.name; }

// Faults still waiting for a mend: in a game, on pieces whose path holds `piece`, a touch beside the piece's
// drawn box that takes it ("beside") or a touch on its picture that takes another piece or nothing ("on"). They
// are printed, not failed; any other fault fails.
struct Known {
  const char* game;
  const char* piece;
  const char* kind;
  const char* why;
};
const Known kKnown[] = {
    {"BuildLetter", "/Part ", "beside", "a part's touch box is widened to 3 units on each axis round a thin stroke"},
    {"BuildLetterCrab", "/Part ", "beside", "a part's touch box is widened to 3 units on each axis round a thin stroke"},
    {"CompleteSentence", "Word", "beside", "a word's 3 x 3 touch box is not its tile and the picture above it"},
    {"CompleteSentence", "Word", "on", "a word's 3 x 3 touch box leaves out the top of the picture above its tile"},
    {"SkipCount", "/Number ", "beside", "a numeral's 4 x 4 touch box is square, the numeral is not"},
    {"DragOntoPlace", "/Object", "beside", "an object's 1.5 x 1.5 box is the square of a picture dealt to it"},
    {"DragOntoPlace", "/Object", "on", "an object's box over another's picture ranks by the sprite's box, not its ink"},
    {"InfiniteRunner", "/Letter-", "beside", "an item's 3 x 3 tap box is wider than a letter's picture"},
    {"HumanBody", "/Part", "beside", "a body part's touch box is larger than its picture"},
    {"FloatingObjects", "/Wood", "beside", "the wood's touch box is wider than its picture"},
};

const Known* KnownFault(const Game& game, const std::string& piece, const char* kind) {
  for (const Known& known : kKnown) {
    if (std::string(known.game) == game.name && std::string(known.kind) == kind &&
        piece.find(known.piece) != std::string::npos) {
      return &known;
    }
  }
  return nullptr;
}

struct Size {
  int width;
  int height;
};
const Size kSizes[] = {{1920, 1080}, {2048, 1536}};
void PrintTo(const Size& size, std::ostream* os) { *os << size.width << "x" << size.height; }

// The second piece laid over the first's right part (0.8 of the first's touch box to its right, 0.3 up), as a
// child lets it go there.
void LayOver(const std::vector<GameObject*>& pieces) {
  if (pieces.size() < 2) return;
  const auto* box = pieces[0]->GetComponent<engine::Collider2D>();
  const engine::Vector2 size = box != nullptr ? engine::Vector2{box->bounds().size().x, box->bounds().size().y}
                                              : engine::Vector2{1.0f, 1.0f};
  const engine::Vector3 at = pieces[0]->transform().position();
  pieces[1]->transform().SetPosition({at.x + 0.8f * size.x, at.y + 0.3f * size.y, at.z});
}

// The shape jigsaw's pieces on their slots.
void SolveJigsaws() {
  for (ShapeJigsawCore* game : engine::Object::FindObjectsOfType<ShapeJigsawCore>()) {
    for (std::size_t i = 0; i < game->HarfFullList.size() && i < game->HarfTransparentList.size(); ++i) {
      engine::Transform* piece = game->HarfFullList[i].Get();
      const engine::Transform* slot = game->HarfTransparentList[i].Get();
      if (piece != nullptr && slot != nullptr) piece->SetPosition(slot->position());
    }
  }
}

// The drag games' pieces a child can drag now (check-screen's touch targets).
std::vector<GameObject*> DraggablePieces() {
  std::vector<GameObject*> out;
  for (const DragHandlerBase* game : engine::Object::FindObjectsOfType<DragHandlerBase>()) {
    if (game->isActiveAndEnabled()) game->DraggablePieces(out);
  }
  return out;
}

// The piece whose family (it or a child) a draw belongs to; nullptr: none of them.
const GameObject* PieceOf(const GameObject* drawn, const std::vector<GameObject*>& pieces) {
  for (const GameObject* o = drawn; o != nullptr; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (std::find(pieces.begin(), pieces.end(), o) != pieces.end()) return o;
  }
  return nullptr;
}

// One frame's pieces and which of them shows on top at each pixel (-1: none).
struct PieceMap {
  int width = 0, height = 0;
  std::vector<GameObject*> pieces;
  std::vector<int> owner;
  int At(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? -1 : owner[y * width + x]; }
  // Whether the square of kInset pixels round (x, y) all shows piece i.
  bool Inside(int i, int x, int y) const {
    for (int dy = -kInset; dy <= kInset; ++dy) {
      for (int dx = -kInset; dx <= kInset; ++dx) {
        if (At(x + dx, y + dy) != i) return false;
      }
    }
    return true;
  }
  // Whether any piece shows within kInset pixels of (x, y).
  bool NearAnyPiece(int x, int y) const {
    for (int dy = -kInset; dy <= kInset; ++dy) {
      for (int dx = -kInset; dx <= kInset; ++dx) {
        if (At(x + dx, y + dy) >= 0) return true;
      }
    }
    return false;
  }
};

PieceMap MapPieces(const backend::DrawnFrame& frame, std::vector<GameObject*> pieces) {
  PieceMap map;
  map.width = frame.width();
  map.height = frame.height();
  map.pieces = std::move(pieces);
  map.owner.assign(static_cast<std::size_t>(map.width * map.height), -1);
  std::unordered_map<std::uint32_t, int> ofDraw;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      const std::uint32_t draw = frame.DrawAt(x, y);
      if (draw == 0 || frame.IsSparks(draw)) continue;
      auto found = ofDraw.find(draw);
      if (found == ofDraw.end()) {
        const GameObject* piece = PieceOf(frame.ObjectOfDraw(draw), map.pieces);
        const auto at = std::find(map.pieces.begin(), map.pieces.end(), piece);
        found = ofDraw.emplace(draw, piece != nullptr ? static_cast<int>(at - map.pieces.begin()) : -1).first;
      }
      map.owner[static_cast<std::size_t>(y * map.width + x)] = found->second;
    }
  }
  return map;
}

struct Probe {
  const char* where;
  Vector2 point;
  const GameObject* expected;  // nullptr: nothing taken
};

// The touches on piece i: on its picture nearest its box's centre and each corner, and beside each side of its box.
std::vector<Probe> ProbesOf(const PieceMap& map, int i) {
  int x0 = map.width, y0 = map.height, x1 = -1, y1 = -1;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      if (map.At(x, y) != i) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  std::vector<Probe> probes;
  if (x1 < 0) return probes;
  const GameObject* piece = map.pieces[static_cast<std::size_t>(i)];
  const struct {
    const char* where;
    float x, y;
  } aims[] = {{"centre", (x0 + x1) / 2.0f, (y0 + y1) / 2.0f},
              {"bottom-left", float(x0), float(y0)},
              {"bottom-right", float(x1), float(y0)},
              {"top-left", float(x0), float(y1)},
              {"top-right", float(x1), float(y1)}};
  for (const auto& aim : aims) {
    float best = 1e30f;
    Vector2 at{};
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float d = (x - aim.x) * (x - aim.x) + (y - aim.y) * (y - aim.y);
        if (d < best && map.Inside(i, x, y)) best = d, at = {x + 0.5f, y + 0.5f};
      }
    }
    if (best < 1e30f) probes.push_back({aim.where, at, piece});
  }
  const float mx = (x0 + x1) / 2.0f, my = (y0 + y1) / 2.0f;
  const struct {
    const char* where;
    Vector2 at;
  } beside[] = {{"left of it", {x0 - kOutside, my}},
                {"right of it", {x1 + 1 + kOutside, my}},
                {"below it", {mx, y0 - kOutside}},
                {"above it", {mx, y1 + 1 + kOutside}}};
  for (const auto& b : beside) {
    const int x = static_cast<int>(b.at.x), y = static_cast<int>(b.at.y);
    if (x < 0 || y < 0 || x >= map.width || y >= map.height || map.NearAnyPiece(x, y)) continue;
    probes.push_back({b.where, {x + 0.5f, y + 0.5f}, nullptr});
  }
  return probes;
}

std::string NameOf(const GameObject* o) { return o != nullptr ? o->Path() : "nothing"; }

class DragTouch : public testing::TestWithParam<std::tuple<Game, Size>> {};

TEST_P(DragTouch, TakesWhatIsDrawnUnderIt) {
  const auto& [game, size] = GetParam();
  const fs::path content = KIDLEARN_CONTENT_DIR;
  const fs::path work = fs::path(::testing::TempDir()) / ("drag-touch-" + std::to_string(::getpid()));
  fs::create_directories(work);
  const fs::path script = work / (std::string(game.name) + ".script");
  {
    std::ofstream out(script);
    out << "wait-until active /Canvas/GameUi 10\n" << game.steps;
  }
  const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
  engine::driver::CommandLine line = engine::driver::ParseCommandLine(
      {"--headless", "--seed", "1", "--screen", screen, "--play-level", game.key, "--level-name", game.levelName,
       "--script", script.string()});
  ASSERT_TRUE(line.ok()) << line.error;

  backend::DrawnFrame frame(content.string());
  int framesProbed = 0, touches = 0;
  std::vector<std::string> faults;
  std::set<std::string> faultSeen, knownSeen;
  engine::driver::HostSetup setup = app_host::GamesSceneHost(
      content, KIDLEARN_ASSET_DIR, [](const std::string& error) { ADD_FAILURE() << error; });
  setup.screenshot = [&](const std::string& step, std::string* error) {
    std::vector<GameObject*> pieces = DraggablePieces();
    if (step == "overlap") LayOver(pieces);
    if (step == "solve") SolveJigsaws();
    if (step != "probe" || pieces.empty()) return true;
    if (!frame.Render(error)) return false;
    ++framesProbed;
    if (framesProbed == 1) {
      std::string ignored;
      backend::WriteScreenshot(frame.colour(),
                               (work / (std::string(game.name) + "-" + screen + ".png")).string(), &ignored);
    }
    const PieceMap map = MapPieces(frame, pieces);
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
      const std::vector<Probe> probes = ProbesOf(map, i);
      // A piece that shows nowhere on the screen (one waiting above the view to scroll in) is not touched.
      for (const Probe& probe : probes) {
        ++touches;
        const GameObject* taken = DragHandlerBase::PickedAt(probe.point);
        if (taken == probe.expected) continue;
        std::ostringstream fault;
        fault << NameOf(pieces[static_cast<std::size_t>(i)]) << ", " << probe.where << " at (" << probe.point.x << ", "
              << probe.point.y << "): takes " << NameOf(taken) << ", expected " << NameOf(probe.expected);
        const engine::Vector3 w = engine::Camera::main()->ScreenToWorldPoint({probe.point.x, probe.point.y, 0});
        for (const auto* c : engine::Physics2D::OverlapPointAll({w.x, w.y})) {
          fault << " (a collider there: " << c->gameObject().Path() << ")";
        }
        const Known* known = KnownFault(game, NameOf(pieces[static_cast<std::size_t>(i)]),
                                        probe.expected == nullptr ? "beside" : "on");
        if (known != nullptr) {
          knownSeen.insert(std::string(known->kind) + " " + known->piece + ": " + known->why);
        } else if (faultSeen.insert(fault.str()).second) {
          faults.push_back(fault.str());
        }
      }
    }
    return true;
  };
  std::ostringstream dump, messages;
  setup.out = &dump;
  setup.err = &messages;
  ASSERT_EQ(engine::driver::RunHeadless(line.options, setup), engine::driver::kExitPassed) << messages.str();
  EXPECT_GE(framesProbed, 1) << "no frame with pieces to drag\n" << messages.str();
  EXPECT_GE(touches, 1);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << ::testing::PrintToString(faults);
  for (const std::string& known : knownSeen) std::cout << "known, waiting for a mend: " << known << '\n';
}

std::string CaseName(const testing::TestParamInfo<DragTouch::ParamType>& info) {
  const Game& game = std::get<0>(info.param);
  const Size& size = std::get<1>(info.param);
  return std::string(game.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Games, DragTouch, testing::Combine(testing::ValuesIn(kGames), testing::ValuesIn(kSizes)),
                         CaseName);

}  // namespace
