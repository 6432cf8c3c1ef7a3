// What a child's move changes is seen in the frame the backend draws. Each game is opened directly and played by a
// driver script (tests/backend/seen_moves/) at 1920 x 1080 and 2048 x 1536; at each of the script's screenshots the
// pixels are sorted by what drew them (backend/drawn_frame.h) and their mean relative luminances compared (WCAG 2):
// - the tracing games: what a stroke made (a traced fill, the drawn line, the sprayed stamps) stands 3:1 from the
//   thing untraced (the letter's picture, the shape's picture, an unpainted letter; for a letter's dot, its other
//   dot still to trace, which its marker covers) and from the world around it
//   (the backdrop's pixels in its box grown by a twentieth of the screen's height), at every screenshot of the
//   stroke; the demonstration hand of the letter games is seen, not covered, while it shows the stroke;
// - the marking games: the woken pet stands 3:1 from a sleeping one, the marked bingo card from a card in play;
// - the card games' wins (tests/driver/memory_cards_level.script, picture_bingo_level.script, played to their end):
//   the praise at the top of the view is drawn over every card it meets, on a wide and a 20:9 screen where it meets
//   the top row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fstream>

#include <unistd.h>

#include "backend/drawn_frame.h"
#include "engine/driver/headless_host.h"
#include "engine/driver/object_path.h"
#include "engine/driver/screen_checks.h"
#include "engine/rendering/line_renderer.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "support/app_host.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using Pick = std::function<bool(const GameObject&)>;

// The object or one of its parents is named `name`.
Pick Under(std::string name) {
  return [name](const GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
      if (t->gameObject().name() == name) return true;
    }
    return false;
  };
}

Pick Named(std::string name) {
  return [name](const GameObject& object) { return object.name() == name; };
}

// A stroke's fill image that the finger has grown.
bool TracedFill(const GameObject& object) {
  const auto* image = object.GetComponent<engine::Image>();
  return object.CompareTag("Fill") && image != nullptr && image->fillAmount() > 0.0f;
}

// The fill of the letter's second stroke, its first dot.
bool TracedDot(const GameObject& object) { return TracedFill(object) && Under("Path-2-3")(object); }

bool DrawnLine(const GameObject& object) { return object.GetComponent<engine::LineRenderer>() != nullptr; }

// One comparison at one screenshot: what the move made against what it left, and against the world around it.
struct Comparison {
  std::string screenshot;
  Pick made;
  Pick unmarked;
  Pick world;  // empty: no world to compare with
};

struct Game {
  const char* name;
  const char* key;
  const char* levelName;
  const char* script;  // under tests/backend/seen_moves/
  std::vector<Comparison> comparisons;
  const char* showingHand;  // the demonstration hand's path, seen at hand.png; nullptr: none
};

// Cases named by their game in messages.
void PrintTo(const Game& game, std::ostream* out) { *out << game.name; }

struct Luminance {
  double sum = 0;
  long pixels = 0;
  void Add(std::uint32_t rgb) {
    sum += engine::driver::RelativeLuminance(rgb);
    ++pixels;
  }
  double mean() const { return pixels > 0 ? sum / pixels : 0; }
};

// The faults of one comparison on the drawn frame, one line each.
std::vector<std::string> Compare(const backend::DrawnFrame& frame, const Comparison& c) {
  std::vector<std::string> faults;
  Luminance made, unmarked, world;
  int x0 = frame.width(), y0 = frame.height(), x1 = -1, y1 = -1;
  std::map<std::uint32_t, int> kind;  // draw number -> 1 made, 2 unmarked, 3 world, 0 other
  auto kindOf = [&](std::uint32_t draw) {
    auto found = kind.find(draw);
    if (found != kind.end()) return found->second;
    const GameObject* object = frame.ObjectOfDraw(draw);
    int k = 0;
    if (object != nullptr && !frame.IsSparks(draw)) {
      if (c.made(*object)) k = 1;
      else if (c.unmarked(*object)) k = 2;
      else if (c.world && c.world(*object)) k = 3;
    }
    kind[draw] = k;
    return k;
  };
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const int k = kindOf(frame.DrawAt(x, y));
      if (k == 1) {
        made.Add(frame.ColourAt(x, y));
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      } else if (k == 2) {
        unmarked.Add(frame.ColourAt(x, y));
      }
    }
  }
  // A move that leaves a few pixels is not seen.
  const long least = static_cast<long>(frame.height()) * frame.height() / 2000;
  if (made.pixels < least) {
    faults.push_back("what the move made shows on " + std::to_string(made.pixels) + " pixels, under " +
                     std::to_string(least));
    return faults;
  }
  if (unmarked.pixels == 0) faults.push_back("nothing unmarked to compare with shows");
  std::printf("%s: made %.3f on %ld pixels, unmarked %.3f on %ld", c.screenshot.c_str(), made.mean(), made.pixels,
              unmarked.mean(), unmarked.pixels);
  auto ratio = [](double a, double b) {
    std::ostringstream text;
    text.precision(3);
    text << engine::driver::ContrastRatio(a, b) << ":1";
    return text.str();
  };
  if (unmarked.pixels > 0 && engine::driver::ContrastRatio(made.mean(), unmarked.mean()) < 3.0) {
    faults.push_back("what the move made (" + std::to_string(made.mean()) + ") stands " + ratio(made.mean(), unmarked.mean()) +
                     " from the thing unmarked (" + std::to_string(unmarked.mean()) + "), under 3:1");
  }
  if (c.world) {
    const int grow = frame.height() / 20;
    for (int y = std::max(0, y0 - grow); y <= std::min(frame.height() - 1, y1 + grow); ++y) {
      for (int x = std::max(0, x0 - grow); x <= std::min(frame.width() - 1, x1 + grow); ++x) {
        if (kindOf(frame.DrawAt(x, y)) == 3) world.Add(frame.ColourAt(x, y));
      }
    }
    std::printf(", world %.3f on %ld", world.mean(), world.pixels);
    if (world.pixels == 0) {
      faults.push_back("no world shows around what the move made");
    } else if (engine::driver::ContrastRatio(made.mean(), world.mean()) < 3.0) {
      faults.push_back("what the move made (" + std::to_string(made.mean()) + ") stands " + ratio(made.mean(), world.mean()) +
                       " from the world around it (" + std::to_string(world.mean()) + "), under 3:1");
    }
  }
  std::printf("\n");
  return faults;
}

// A folder of this run's own for the screenshots, kept to be looked at when the case fails.
fs::path CaseFolder(const std::string& kind, const std::string& name, const std::string& size) {
  const fs::path out =
      fs::path(::testing::TempDir()) / (kind + "-" + name + "-" + size + "-" + std::to_string(::getpid()));
  fs::create_directories(out);
  return out;
}

// The app's command line for a package level opened directly and played by `script`.
engine::driver::CommandLine LevelRun(const std::string& size, const char* key, const char* levelName,
                                     const std::string& script) {
  return engine::driver::ParseCommandLine({"--headless", "--seed", "1", "--screen", size, "--play-level", key,
                                           "--level-name", levelName, "--script", script});
}

class SeenMoves : public ::testing::TestWithParam<std::tuple<Game, const char*>> {};

TEST_P(SeenMoves, WhatTheMoveChangesStandsOut) {
  const Game& game = std::get<0>(GetParam());
  const std::string size = std::get<1>(GetParam());
  const fs::path content = KIDLEARN_CONTENT_DIR;
  const fs::path out = CaseFolder("seen-moves", game.name, size);
  const std::string script = (fs::path(KIDLEARN_SOURCE_DIR) / "tests/backend/seen_moves" / game.script).string();
  engine::driver::CommandLine line = LevelRun(size, game.key, game.levelName, script);
  ASSERT_TRUE(line.ok()) << line.error;

  std::unique_ptr<backend::DrawnFrame> frame;
  std::vector<std::string> looked;
  engine::driver::HostSetup setup = app_host::GamesSceneHost(
      content, KIDLEARN_ASSET_DIR, [](const std::string& error) { ADD_FAILURE() << error; });
  setup.screenshot = [&](const std::string& name, std::string* error) {
    if (!frame) frame = std::make_unique<backend::DrawnFrame>(content.string());
    if (!frame->Render(error) || !frame->colour().SavePng((out / name).string(), error)) return false;
    looked.push_back(name);
    const std::string where = std::string(game.name) + " " + size + " " + name + " (" + (out / name).string() + "): ";
    for (const Comparison& c : game.comparisons) {
      if (c.screenshot != name) continue;
      for (const std::string& fault : Compare(*frame, c)) ADD_FAILURE() << where << fault;
    }
    if (name == "hand.png" && game.showingHand != nullptr) {
      const auto path = engine::driver::ParseObjectPath(game.showingHand);
      const GameObject* hand = path ? engine::driver::FindObject(*path) : nullptr;
      if (hand == nullptr) {
        ADD_FAILURE() << where << "no " << game.showingHand;
      } else {
        const std::string fault = engine::driver::VisibleFault(*hand, *frame);
        EXPECT_EQ(fault, "") << where << "the demonstration hand is not seen";
      }
    }
    return true;
  };
  std::ostringstream dump, messages;
  setup.out = &dump;
  setup.err = &messages;
  ASSERT_EQ(engine::driver::RunHeadless(line.options, setup), engine::driver::kExitPassed) << messages.str();
  std::size_t expected = 0;
  for (const Comparison& c : game.comparisons) {
    expected += std::count(looked.begin(), looked.end(), c.screenshot) > 0 ? 0 : 1;
  }
  EXPECT_EQ(expected, 0u) << "a screenshot of the comparisons was not taken";
  if (!HasFailure()) fs::remove_all(out);
}

const Pick kLetterPicture = Named("Content");
// Once the body and the first dot are traced, what is left of the letter is its second dot, hidden under the marker
// a child taps it by (the one start marker shown): the traced dot stands apart from that.
const Pick kSecondDotMarker = Named("Number1");

const std::vector<Game>& Games() {
  static const std::vector<Game> games{
      {"letter_journey", "levels/tracing/letter-journey-letters", "3", "letter_journey.script",
       {{"stroke-1.png", TracedFill, kLetterPicture, Under("Backgrounds")},
        {"stroke-2.png", TracedFill, kLetterPicture, Under("Backgrounds")},
        {"stroke-3.png", TracedFill, kLetterPicture, Under("Backgrounds")},
        {"dot.png", TracedDot, kSecondDotMarker, Under("Backgrounds")}},
       "/LevelControler/\"LetterJourney(Clone)\"/Part/Game/TracingHand/Picture"},
      {"river", "levels/tracing/river-letters", "3", "river.script",
       {{"stroke-1.png", TracedFill, kLetterPicture, Under("Screens")},
        {"stroke-2.png", TracedFill, kLetterPicture, Under("Screens")},
        {"stroke-3.png", TracedFill, kLetterPicture, Under("Screens")},
        {"dot.png", TracedDot, kSecondDotMarker, Under("Screens")}},
       "/LevelControler/\"River(Clone)\"/Part/TracingHand/Picture"},
      {"dragonfly", "levels/tracing/dragonfly-shapes", "0", "dragonfly.script",
       {{"stroke-1.png", DrawnLine, Named("Picture"), Under("Screens")},
        {"stroke-2.png", DrawnLine, Named("Picture"), Under("Screens")}},
       nullptr},
      {"painting", "levels/tracing/paint-letters", "1", "painting.script",
       {{"stroke-1.png", Named("Stamp(Clone)"), Named("Beh 1"), Under("Backdrop")},
        {"stroke-2.png", Named("Stamp(Clone)"), Named("Beh 1"), Under("Backdrop")}},
       nullptr},
      // Marks: the woken pet against one still asleep; the marked card (its face and blank picture) against one
      // still in play (its face and picture).
      {"counting_pets", "levels/numbers/counting-pets", "2", "counting_pets.script",
       {{"marked.png", Named("Pet2"), Named("Pet1"), nullptr}},
       nullptr},
      {"picture_bingo", "levels/arcade/picture-bingo-words", "0", "picture_bingo.script",
       {{"marked.png", Under("10"), Under("11"), nullptr}},
       nullptr},
  };
  return games;
}

// A case's name: its game's and its screen's.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Case, const char*>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Games, SeenMoves,
                         ::testing::Combine(::testing::ValuesIn(Games()), ::testing::Values("1920x1080", "2048x1536")),
                         CaseName<Game>);

// A card game won: its praise is drawn after (over) every card of the board whose drawn box meets its own.
struct Win {
  const char* name;
  const char* key;
  const char* levelName;
  const char* script;  // under tests/driver/; the screenshot is taken once it has run
  const char* praise;
  const char* board;
};

void PrintTo(const Win& win, std::ostream* out) { *out << win.name; }

bool Meet(const engine::driver::ScreenBox& a, const engine::driver::ScreenBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Every object of the family of `root` that drew, with where.
std::vector<std::pair<const GameObject*, engine::driver::DrawnExtent>> DrawnFamily(const GameObject& root,
                                                                                    const backend::DrawnFrame& frame) {
  std::vector<std::pair<const GameObject*, engine::driver::DrawnExtent>> out;
  std::vector<const engine::Transform*> todo{&root.transform()};
  while (!todo.empty()) {
    const engine::Transform* t = todo.back();
    todo.pop_back();
    if (auto extent = frame.ExtentOf(t->gameObject())) out.emplace_back(&t->gameObject(), *extent);
    for (int i = 0; i < t->childCount(); ++i) todo.push_back(t->GetChild(i));
  }
  return out;
}

class SeenWins : public ::testing::TestWithParam<std::tuple<Win, const char*>> {};

TEST_P(SeenWins, ThePraiseIsDrawnOverTheCardsItMeets) {
  const Win& win = std::get<0>(GetParam());
  const std::string size = std::get<1>(GetParam());
  const fs::path content = KIDLEARN_CONTENT_DIR;
  const fs::path out = CaseFolder("seen-wins", win.name, size);
  {
    // The game's driver script without its screen checks (the driver's screen-checked runs make them), the win's
    // screenshot taken before it waits for the part's end.
    std::ifstream in(fs::path(KIDLEARN_SOURCE_DIR) / "tests/driver" / win.script);
    std::ofstream script(out / "won.script");
    for (std::string text; std::getline(in, text);) {
      if (text.rfind("wait-until log", 0) == 0) script << "screenshot won.png\n";
      if (text.rfind("check-screen", 0) != 0) script << text << "\n";
    }
  }
  engine::driver::CommandLine line = LevelRun(size, win.key, win.levelName, (out / "won.script").string());
  ASSERT_TRUE(line.ok()) << line.error;
  bool looked = false;
  std::unique_ptr<backend::DrawnFrame> frame;
  engine::driver::HostSetup setup = app_host::GamesSceneHost(
      content, KIDLEARN_ASSET_DIR, [](const std::string& error) { ADD_FAILURE() << error; });
  // The script's own screen checks see the frame drawn as the app draws it.
  setup.drawnScreen = [&](std::string* error) -> const engine::driver::DrawnScreen* {
    if (!frame) frame = std::make_unique<backend::DrawnFrame>(content.string());
    return frame->Render(error) ? frame.get() : nullptr;
  };
  setup.screenshot = [&](const std::string& name, std::string* error) {
    if (!frame) frame = std::make_unique<backend::DrawnFrame>(content.string());
    if (!frame->Render(error) || !frame->colour().SavePng((out / name).string(), error)) return false;
    looked = true;
    const auto praisePath = engine::driver::ParseObjectPath(win.praise);
    const auto boardPath = engine::driver::ParseObjectPath(win.board);
    const GameObject* praise = praisePath ? engine::driver::FindObject(*praisePath) : nullptr;
    const GameObject* board = boardPath ? engine::driver::FindObject(*boardPath) : nullptr;
    if (praise == nullptr || board == nullptr) {
      ADD_FAILURE() << "no " << (praise == nullptr ? win.praise : win.board);
      return true;
    }
    const auto praiseDraws = DrawnFamily(*praise, *frame);
    EXPECT_FALSE(praiseDraws.empty()) << "the praise draws nothing";
    int met = 0;
    for (const auto& [card, extent] : DrawnFamily(*board, *frame)) {
      for (const auto& [part, drawn] : praiseDraws) {
        if (!Meet(extent.box, drawn.box)) continue;
        ++met;
        EXPECT_GT(drawn.firstDraw, extent.lastDraw)
            << win.name << " " << size << " (" << (out / name).string() << "): the praise's " << part->name()
            << " is drawn under " << card->name() << ", which it meets at its box (" << drawn.box.x0 << ", "
            << drawn.box.y0 << ") to (" << drawn.box.x1 << ", " << drawn.box.y1 << ")";
      }
    }
    EXPECT_GT(met, 0) << "the praise meets no card here: the case looks at nothing";
    return true;
  };
  std::ostringstream dump, messages;
  setup.out = &dump;
  setup.err = &messages;
  ASSERT_EQ(engine::driver::RunHeadless(line.options, setup), engine::driver::kExitPassed) << messages.str();
  EXPECT_TRUE(looked) << "the win's screenshot was not taken";
  if (!HasFailure()) fs::remove_all(out);
}

const std::vector<Win>& Wins() {
  static const std::vector<Win> wins{
      {"memory_cards", "levels/arcade/memory-cards-shapes", "9", "memory_cards_level.script",
       "/LevelControler/\"MemoryCards(Clone)\"/Game/\"Praise(Clone)\"",
       "/LevelControler/\"MemoryCards(Clone)\"/Game/Canvas/PuzzleField"},
      {"picture_bingo", "levels/arcade/picture-bingo-words", "31", "picture_bingo_level.script",
       "/LevelControler/\"PictureBingo(Clone)\"/Game/\"Praise(Clone)\"",
       "/LevelControler/\"PictureBingo(Clone)\"/Game/Canvas/Board"},
  };
  return wins;
}

INSTANTIATE_TEST_SUITE_P(Wins, SeenWins,
                         ::testing::Combine(::testing::ValuesIn(Wins()), ::testing::Values("1920x1080", "2340x1080")),
                         CaseName<Win>);

}  // namespace
