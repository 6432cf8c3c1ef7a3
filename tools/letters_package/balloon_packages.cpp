#include "tools/letters_package/balloon_packages.h"

#include "tools/letters_package/build_letter_packages.h"
#include "tools/letters_package/package_json.h"
#include "tools/letters_package/reader_words.h"
#include "tools/letters_package/word_ink.h"

#include "tools/art/hint_hand.h"
#include "tools/art/picture_names.h"
#include "tools/art/rainbow_picture.h"
#include "tools/art/word_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace letters_package {

namespace {

constexpr double kBalloonY = -3.0;
constexpr double kBalloonSpacing = 2.5;
// The two middle balloons stand this much further out, so neither overlaps the animal (2 units wide at the
// middle): 1.85 and 4.35 from the middle, a balloon 1.2 wide.
constexpr double kBalloonClearance = 0.6;
// The letter on a balloon: in a box this size (pixels at 100 to the unit), inside the balloon's round body (about
// 0.7 units wide), its holder this high above the balloon's middle, where the body is.
constexpr int kGlyphBox = 56;
constexpr double kLetterHolderY = 0.15;
constexpr double kAnimalY = -3.45;  // its 2 units tall picture whole above the bottom edge
constexpr double kSpotY = 1.5;  // the firing spot; the arrow's "Attack" flight ends there
constexpr double kFrameX = 4.6;  // the picture frame, beside the board, inside a 4:3 screen
constexpr double kFrameY = 2.0;
constexpr double kWordPartScale = 0.05;  // a word's parts, under the board's 20 times
constexpr int kWordWidth = 320;  // a word's picture, in pixels at 100 to the unit: 3.2 x 1 units on the board
constexpr int kWordHeight = 100;

Json Asset(const std::string& name) { return AssetOf(kBalloonAssetsKey, name); }
Json Sprite(const std::string& name, int width, int height) { return SpriteEntry(name, width, height); }
// The word's board: lower than the reading games' word tile, so a picture of its own shape.
Json WordBoard() {
  Json board = Sprite("word", 200, 80);
  board["image"] = art::PictureFile("word-tile-long");
  return board;
}
Json SpriteComponent(const std::string& sprite, int order) { return SpriteRendererOf(kBalloonAssetsKey, sprite, order); }
Json At(double x, double y) { return PositionAt(x, y); }
Json Ref(const std::string& id) { return {{"ref", "#" + id}}; }
Json Particles(const std::string& name, const std::string& id) { return InactiveParticles(name, id); }
Json Set(const char* state, const char* trigger) {
  return {{"to", state}, {"conditions", Json::array({{{"parameter", trigger}, {"mode", "set"}}})}};
}
Json Triggers(std::initializer_list<const char*> names) {
  Json list = Json::array();
  for (const char* name : names) list.push_back({{"name", name}, {"type", "trigger"}});
  return list;
}
Json Clips(const std::string& stem, int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(Asset(stem + "-" + std::to_string(i)));
  return list;
}

// The animal: "Attack" flies the arrow from its place to the firing spot and back to "Idle", which keeps the
// arrow home.
Json AnimalController() {
  const double spot = kSpotY - kAnimalY;
  Json arrowHome = Json::array({{{"target", "Arrow"}, {"property", "position"}, {"keys", Json::array({{{"time", 0}, {"value", {0, 0}}}})}}});
  Json flight = Json::array({{{"target", "Arrow"}, {"property", "position"}, {"interpolation", "linear"},
                              {"keys", Json::array({{{"time", 0}, {"value", {0, 0}}}, {{"time", 0.4}, {"value", {0, spot}}}})}}});
  Json states = Json::array(
      {{{"name", "Idle"}, {"clips", Json::array({{{"name", "idle"}, {"length", 1.0}}})}, {"tracks", arrowHome},
        {"transitions", Json::array({Set("Attack", "Attack")})}},
       {{"name", "Attack"}, {"loop", false}, {"clips", Json::array({{{"name", "attack"}, {"length", 0.5}}})},
        {"tracks", flight}, {"transitions", Json::array({{{"to", "Idle"}, {"exitTime", 1}}})}}});
  return {{"kind", "animatorController"},
          {"name", "animal-moves"},
          {"parameters", Triggers({"Attack", "Jump", "Dance1"})},
          {"defaultState", "Idle"},
          {"states", states}};
}

// The board: "StartTable" plays its closing and back to "Table_idle".
Json BoardController() {
  Json states = Json::array({{{"name", "Table_idle"}, {"clips", Json::array({{{"name", "idle"}, {"length", 1.0}}})},
                              {"transitions", Json::array({Set("Table_close", "StartTable")})}},
                             {{"name", "Table_close"}, {"loop", false},
                              {"clips", Json::array({{{"name", "close"}, {"length", 1.0}}})},
                              {"events", Json::array({{{"time", 0.1}, {"function", "CloseTableSoundStart"}}})},
                              {"transitions", Json::array({{{"to", "Table_idle"}, {"exitTime", 1}}})}}});
  return {{"kind", "animatorController"},
          {"name", "board-moves"},
          {"parameters", Triggers({"StartTable"})},
          {"defaultState", "Table_idle"},
          {"states", states}};
}

// The picture frame: "Start" shows it (the picture pops up), "Delete" hides it again.
Json FrameController() {
  Json states = Json::array({{{"name", "Hidden"}, {"clips", Json::array({{{"name", "hidden"}, {"length", 1.0}}})},
                              {"transitions", Json::array({Set("Shown", "Start")})}},
                             {{"name", "Shown"}, {"clips", Json::array({{{"name", "pop-up"}, {"length", 0.5}}})},
                              {"transitions", Json::array({Set("Hidden", "Delete")})}}});
  return {{"kind", "animatorController"},
          {"name", "picture-frame"},
          {"parameters", Triggers({"Start", "Delete"})},
          {"defaultState", "Hidden"},
          {"states", states}};
}

// The picture frame in a world-space canvas (no raycaster, so it never takes a tap): the frame with its animator,
// its first child the picture, an image switched off until a word's picture is put in it.
Json PictureCanvas() {
  Json picture = {{"name", "Picture"},
                  {"rectTransform", {{"sizeDelta", {200, 200}}}},
                  {"components", Json::array({{{"type", "Image"}, {"enabled", false}}})}};
  Json frame = {{"name", "PictureFrame"},
                {"id", "frame"},
                {"rectTransform", {{"sizeDelta", {250, 250}}}},
                {"components", Json::array({{{"type", "Image"}, {"fields", {{"sprite", Asset("frame")}}}}, {{"type", "PlayPicture"}},
                                            {{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", Asset("picture-frame")}}}}})},
                {"children", Json::array({picture})}};
  return {{"name", "PictureCanvas"},
          {"rectTransform", {{"position", {kFrameX, kFrameY}}, {"scale", {0.01, 0.01}}, {"sizeDelta", {250, 250}}}},
          {"components", Json::array({{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}}})},
          {"children", Json::array({frame})}};
}

// A burst balloon's string: shown where the balloon burst, it falls and fades away in 1.2 s, so the strings of
// the popped balloons never pile up under the board.
Json StringFall() {
  Json tracks = Json::array({{{"target", ""}, {"property", "position"}, {"interpolation", "linear"},
                              {"keys", Json::array({{{"time", 0}, {"value", {0, 0}}}, {{"time", 1.2}, {"value", {0, -2.5}}}})}},
                             {{"target", ""}, {"property", "color"}, {"interpolation", "linear"},
                              {"keys", Json::array({{{"time", 0}, {"value", {1, 1, 1, 1}}}, {{"time", 1.2}, {"value", {1, 1, 1, 0}}}})}}});
  Json states = Json::array({{{"name", "Fall"}, {"loop", false}, {"clips", Json::array({{{"name", "fall"}, {"length", 1.2}}})}, {"tracks", tracks}}});
  return {{"kind", "animatorController"}, {"name", "string-fall"}, {"parameters", Json::array()}, {"defaultState", "Fall"}, {"states", states}};
}

Json Balloon(int i) {
  Json fields = {{"memorize_WordBloob_OnHandler", Ref("game")},
                 {"BloobTarget", Ref("spot")},
                 {"WordFari", Ref("slot")},
                 {"ArrowScript", Ref("arrow")},
                 {"Janivar", Ref("animal")},
                 {"Sine_Janivar", Ref("aim")},
                 {"TableAnimator", Ref("board")},
                 {"BloobsParent", Ref("holders")},
                 {"BloobDestroyColor", "#FFFFFF00"},
                 {"ParticleStartProof", Ref("proof")},
                 {"ParticleStartOutline", Ref("outline")},
                 {"BloobSelectAudio", Asset("select")},
                 {"BloobDestroyAudio", Asset("burst")},
                 {"ObjectAnimator", Ref("frame")}};
  const std::string id = "balloon" + std::to_string(i);
  Json balloon = {{"name", "Balloon"},
                  {"id", id},
                  {"transform", At(0, 0)},
                  {"components", Json::array({SpriteComponent("balloon", 3),
                                              {{"type", "BoxCollider2D"}, {"fields", {{"size", {1.2, 1.5}}, {"isTrigger", true}}}},
                                              {{"type", "Memorize_WordBloob_Bloob"}, {"fields", fields}}})},
                  {"children", Json::array({{{"name", "LetterHolder"}, {"transform", At(0, kLetterHolderY)}},
                                            {{"name", "String"}, {"active", false},
                                             {"components", Json::array({SpriteComponent("string", 2),
                                                                         {{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", Asset("string-fall")}}}}})}}})}};
  return {{"name", "Holder " + std::to_string(i)},
          {"transform", At((i - 1.5) * kBalloonSpacing + (i < 2 ? -kBalloonClearance : kBalloonClearance), kBalloonY)},
          {"children", Json::array({balloon})}};
}

}  // namespace

std::string BalloonLetterKey(int letter) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "levels/letters/balloon/letter-%02d", letter);
  return buffer;
}

std::string BalloonWordKey(int letter, int word) {
  char buffer[56];
  std::snprintf(buffer, sizeof buffer, "levels/letters/balloon/word-%02d-%d", letter, word);
  return buffer;
}

Json BalloonAssetsPackage() {
  Json assets = Json::array({Sprite("balloon", 120, 150), Sprite("string", 20, 100), Sprite("letter", 80, 80),
                             WordBoard(), Sprite("frame", 250, 250), Sprite("board", 600, 200),
                             Sprite("animal", 200, 200), Sprite("arrow", 30, 80), Sprite("hand", 80, 100), art::RainbowSpriteEntry(),
                             ClipEntry("music", 30.0, "music-meadow"), ClipEntry("star-catch", 0.5, "twinkle"),
                             ClipEntry("select", 0.2, "tap"), ClipEntry("burst", 0.5, "pop"),
                             ClipEntry("spoken-word", 1.0, "tap"), ClipEntry("table-open", 0.3, "whoosh"),
                             ClipEntry("table-close", 0.3, "whoosh")});
  for (int k = 0; k < kBalloonWordsPerLetter; ++k) assets.push_back(Sprite("picture-" + std::to_string(k), 150, 150));
  // What the game says: a wrong balloon, praise, the opening and the call to shoot, three of each.
  const std::pair<const char*, std::array<const char*, 3>> said[] = {
      {"wrong", {"try-again", "try-again-nearly", "wrong"}},
      {"afarin", {"praise-well-done", "praise-great", "praise-excellent"}},
      {"start", {"lets-play", "lets-pop-balloons", "listen"}},
      {"choose", {"pop-the-right-balloon", "lets-pop-balloons", "pop-the-right-balloon"}}};
  for (const auto& [stem, voices] : said) {
    for (int i = 0; i < 3; ++i) assets.push_back(ClipEntry(std::string(stem) + "-" + std::to_string(i), 1.0, voices[i]));
  }
  assets.push_back(AnimalController());
  assets.push_back(BoardController());
  assets.push_back(FrameController());
  assets.push_back(StringFall());
  assets.push_back(art::HandTapController());
  return {{"format", 1}, {"assets", assets}};
}

Json BalloonPackage() {
  Json letters = Json::array();
  for (int i = 0; i < kLetterCount; ++i) {
    Json words = Json::array();
    for (int k = 0; k < kBalloonWordsPerLetter; ++k) words.push_back({{"key", BalloonWordKey(i, k)}});
    letters.push_back({{"Harf", {{"key", BalloonLetterKey(i)}}}, {"KalematAssetReffrense", words}});
  }
  Json balloons = Json::array();
  for (int i = 0; i < 4; ++i) balloons.push_back(Ref("balloon" + std::to_string(i)));
  Json game = {{"type", "Memorize_WordBloob_OnHandler"},
               {"id", "game"},
               {"fields",
                {{"Baloons", balloons},
                 {"spriteAndNames", letters},
                 {"BackGroundAudioClip", Asset("music")},
                 {"StarCatchAudioClip", Asset("star-catch")},
                 {"WrongAudioCLip", Clips("wrong", 3)},
                 {"Affarin", Clips("afarin", 3)},
                 {"StartDialoge", Clips("start", 3)},
                 {"BadkonakBetrkonim", Clips("choose", 3)},
                 {"Hand_Helper", Ref("hand")},
                 {"Rainbow", Ref("rainbow")}}}};
  Json holders = Json::array();
  for (int i = 0; i < 4; ++i) holders.push_back(Balloon(i));
  Json animal = {{"name", "Animal"},
                 {"id", "animal"},
                 {"transform", At(0, kAnimalY)},
                 {"components", Json::array({SpriteComponent("animal", 4), {{"type", "PlayPicture"}},
                                             {{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", Asset("animal-moves")}}}}})},
                 {"children", Json::array({{{"name", "Aim"}, {"id", "aim"}},
                                           {{"name", "Arrow"},
                                            {"components", Json::array({SpriteComponent("arrow", 5),
                                                                        {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.3, 0.8}}}}},
                                                                        {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                                                                        {{"type", "Memorize_WordBloob_Arrow"}, {"id", "arrow"}}})}}})}};
  // The closing rainbow hangs below the board (2 units tall at 3.3: its bottom 2.3 above the middle), which
  // stands where the game puts the rainbow, so the finished word stays in view.
  constexpr double kBelowTheBoard = 4.5 - 2.3 + 0.1;
  Json board = {{"name", "Board"},
                {"transform", At(0, 3.3)},  // its 2 units tall picture whole under the top edge
                {"components", Json::array({SpriteComponent("board", 1), {{"type", "PlayPicture"}},
                                            {{"type", "Animator"}, {"id", "board"}, {"fields", {{"runtimeAnimatorController", Asset("board-moves")}}}},
                                            {{"type", "Memorize_WordBloob_TableSound"},
                                             {"fields", {{"OpenSound", Asset("table-open")}, {"CloseSound", Asset("table-close")}}}}})},
                {"children", Json::array({{{"name", "Slot"}, {"id", "slot"}, {"active", false}}})}};
  Json children = Json::array(
      {{{"name", "Holders"}, {"id", "holders"}, {"children", holders}},
       animal,
       board,
       PictureCanvas(),
       {{"name", "Spot"}, {"id", "spot"}, {"transform", At(0, kSpotY)}},
       {{"name", "HandHelper"},
        {"components", Json::array({{{"type", "Memorize_HandHelper_OnHandler"}, {"id", "hand"}, {"fields", {{"scriptType", "Tap"}}}}})},
        {"children", Json::array({{{"name", "Hand"},
                                    {"active", false},
                                    {"components", Json::array({SpriteComponent("hand", 30),
                                                                {{"type", "Animator"},
                                                                 {"fields", {{"runtimeAnimatorController", Asset(art::kHandTapController)}}}}})}}})}},
       Particles("Proof", "proof"),
       Particles("Outline", "outline"),
       RainbowCelebration(Particles("Rainbow", "rainbow"), SpriteComponent("rainbow", 40), 0.5, kBelowTheBoard)});
  Json part = {{"name", "Part"},
               {"id", "part"},
               {"active", false},
               {"components", Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", Ref("game")}}}}, game})},
               {"children", children}};
  Json root = {{"name", "WordBloob"},
               {"components", Json::array({{{"type", "Levels"},
                                            {"fields", {{"partReferences", Json::array()}, {"firstObj", Ref("part")}}}}})},
               {"children", Json::array({part})}};
  return {{"format", 1}, {"dependencies", Json::array({kBalloonAssetsKey})}, {"objects", Json::array({root})}};
}

Json BalloonLetterPackage(int letter) {
  // The letter on the balloon: its glyph, a picture of its own package. It is the letter in the form the level's
  // words hold it: alef's words begin with alef madda, so its balloons carry آ and the board reads «آب», not «اب».
  const std::vector<std::string> reading = LettersOf(ReaderWords()[static_cast<std::size_t>(letter)].word);
  const char32_t held = reading.empty() ? LetterOf(letter) : FirstCodePoint(reading[LetterPlace(reading, LetterOf(letter))]);
  // In the rimmed ink: the game tints the letter crimson, which its dark rim keeps apart from the red balloon.
  Json glyph = Sprite("glyph", kGlyphBox, kGlyphBox);
  glyph["image"] = art::TextPictureFile(std::u32string(1, held), "fill", art::TextInk::Rimmed);
  Json root = {{"name", "Letter " + std::to_string(letter)},
               {"components", Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sprite", {{"asset", "glyph"}}}, {"sortingOrder", 1}}}}})}};
  return {{"format", 1}, {"dependencies", Json::array({kBalloonAssetsKey})}, {"assets", Json::array({glyph})}, {"objects", Json::array({root})}};
}

Json BalloonWordPackage(int letter, int word) {
  // The letter's first word is its reading word, the others its further words; each with its own picture and
  // voice from the word table (the shared stand-ins for a word without a picture).
  Json own = Json::array();
  Json picture = Asset("picture-" + std::to_string(word));
  Json voice = Asset("spoken-word");
  const std::size_t i = static_cast<std::size_t>(letter);
  const std::string text = word == 0 ? ReaderWords()[i].word : MoreLetterWords()[i].words[word - 1];
  if (!art::WordPictureFile(text).empty()) {
    Json sprite = Sprite("picture", 150, 150);
    sprite["image"] = art::WordPictureFile(text);
    own.push_back(sprite);
    picture = {{"asset", "picture"}};
  }
  if (const art::Word* known = art::FindWord(art::Words(), text)) {
    own.push_back(ClipEntry("voice", 1.0, art::WordVoiceKey(*known)));
    voice = {{"asset", "voice"}};
  }
  // The word on the board is its own text picture, whole and shaped, cut where its own letter's ink begins and
  // ends: the letter as the word has it (joined to its neighbours where it joins), the first child, which the
  // flying letter lands on; the rest of the word after it (on its left); and, for a word holding its letter inside
  // (مثلث), the letters before it (on its right). Laid over each other in the same place they draw the whole word.
  // The game draws a word on the board 20 times its size, so its parts are a twentieth of theirs. The letter's
  // piece has its pivot at the letter's middle, so the flying letter lands on the letter itself.
  const std::vector<std::string> letters = LettersOf(text);
  const std::size_t at = LetterPlace(letters, LetterOf(letter));
  std::u32string codes;
  for (const std::string& letterText : letters) codes.push_back(FirstCodePoint(letterText));
  // Without the font the letters share the picture evenly, the first at the right.
  const double count = static_cast<double>(std::max<std::size_t>(letters.size(), 1));
  double leftX = (count - at - 1) / count * kWordWidth, rightX = (count - at) / count * kWordWidth;
  if (const std::optional<WordInk> ink = MeasureWordInk(text, static_cast<int>(at))) {
    leftX = InkToPictureX(*ink, ink->letterLeft, kWordWidth, kWordHeight);
    rightX = InkToPictureX(*ink, ink->letterRight, kWordWidth, kWordHeight);
  }
  const bool first = at == 0, last = at + 1 >= letters.size();
  const int left = last ? 0 : std::clamp(static_cast<int>(std::lround(1000.0 * leftX / kWordWidth)), 1, 998);
  const int right = first ? 1000 : std::clamp(static_cast<int>(std::lround(1000.0 * rightX / kWordWidth)), left + 1, 999);
  const double pivot = std::round((leftX + rightX) / 2 / kWordWidth * 1000.0) / 1000.0;
  const std::string whole = art::TextPictureFile(codes);
  const std::string stem = whole.substr(0, whole.size() - 4);  // without ".png"
  auto cut = [&](const char* name, int from, int to) {
    Json sprite = Sprite(name, kWordWidth, kWordHeight);
    sprite["image"] = stem + "-cut-" + std::to_string(from) + "-0-" + std::to_string(to) + "-1000.png";
    return sprite;
  };
  Json letterSprite = cut("own-letter", left, right);
  letterSprite["pivot"] = {pivot, 0.5};
  own.push_back(letterSprite);
  if (!last) own.push_back(cut("rest", 0, left));
  if (!first) own.push_back(cut("before", right, 1000));
  auto part = [](const char* name, double x, const char* sprite) {
    return Json{{"name", name},
                {"transform", {{"position", {x, 0}}, {"scale", {kWordPartScale, kWordPartScale, 1}}}},
                {"components", Json::array({{{"type", "SpriteRenderer"},
                                             {"fields", {{"sprite", {{"asset", sprite}}}, {"sortingOrder", 6}}}}})}};
  };
  const double letterX = std::round((pivot - 0.5) * kWordWidth / 100.0 * kWordPartScale * 1e5) / 1e5;
  Json parts = Json::array({part("OwnLetter", letterX, "own-letter")});
  if (!last) parts.push_back(part("Rest", 0, "rest"));
  if (!first) parts.push_back(part("Before", 0, "before"));
  Json root = {{"name", "Word " + std::to_string(letter) + "-" + std::to_string(word)},
               {"components", Json::array({{{"type", "Memorize_WordBloob_Kalame"},
                                            {"fields", {{"spr", picture}, {"Audio", voice}}}}})},
               {"children", parts}};
  Json package = {{"format", 1}, {"dependencies", Json::array({kBalloonAssetsKey})}, {"objects", Json::array({root})}};
  package["assets"] = own;
  return package;
}

}  // namespace letters_package
