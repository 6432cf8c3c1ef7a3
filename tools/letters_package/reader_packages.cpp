#include "tools/letters_package/reader_packages.h"

#include "engine/engine.h"
#include "engine/rendering/text_mesh.h"
#include "platform/rtl_text.h"
#include "tools/art/picture_names.h"
#include "tools/art/word_table.h"
#include "tools/letters_package/package_json.h"
#include "tools/letters_package/reader_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace letters_package {

namespace {

constexpr double kGlideSpeed = 1.5;  // the scatter glide takes 2/3 s
constexpr double kDropTolerance = 0.5;
constexpr double kLetterSpacing = 1.1;
// A letter's tile, 0.59 units on the screen, in its white halo of 0.65: the letter at the scatter's slot nearest
// the edge (x 5.67) still lies whole on a 4:3 screen, 12 units wide. The spell-a-word game gives each letter a
// 4 x 4 touch box in the letter's own units, so the halo is drawn 4 units wide there (the letter at scale
// 0.65 / 4): the box is the letter's picture, halo and all, and a touch beside it takes nothing.
constexpr double kLetterTouchBox = 4.0;
constexpr int kLetterTilePixels = 118;
constexpr int kLetterHaloPixels = 130;
constexpr double kLetterPixelsPerUnit = kLetterHaloPixels / kLetterTouchBox;
constexpr double kLetterScale = 0.65 / kLetterTouchBox;
// Text sizes: one em in the object's own units (fontSize 10 x characterSize / 10). A letter's em is 0.45 units on
// the screen. The sentence game's words are read small: a loose word at 0.3 of the sentence's scale, the main word
// shrunk into its corner to 0.2056 of it; at 4:3 (sentence scale 0.9) on an 800 x 600 screen a unit is 67 px, so
// a loose word's em of 1.12 and the main word's of 1.65 are just over 20 px there.
constexpr double kLetterEm = 0.45 / kLetterScale;
constexpr double kWordEm = 1.12;
constexpr double kMainWordEm = 1.65;
constexpr double kSentenceEm = 0.45;
// A loose word is a 2.4 x 1.6 tile at scale 0.3 in the sentence, 0.65 wide at 4:3. The main word is a 3.95 x 2.36
// tile: shrunk to 0.2056 of the sentence's scale in its corner it fills a gap as a loose word does (0.81 x 0.49 of
// the sentence). Both tiles are 1.43 ems high, so on the smallest screen a word's letters, with the two pixels
// round them the screen check reads them against, stay on the tile's dark face; the main word's picture (1.8 tile
// heights over it) stays under the top edge at every ratio. A word too wide for its tile at its em gets a tile as
// wide as it needs (drawn sliced over its size), no wider, so every word reads at its em; the game moves an
// outermost bottom slot in on a narrow screen so a wide loose word lies whole there. A gap is a little wider than
// the widest word of its sentence.
constexpr double kLooseWordScale = 0.3;
constexpr int kWordTileWidth = 240, kWordTileHeight = 160;
constexpr int kMainWordTileWidth = 395, kMainWordTileHeight = 236;
constexpr int kGapWidth = 94, kGapHeight = 50;
constexpr double kGapSpacing = 1.05;
constexpr double kGapOverWord = 0.12;  // a gap's width over its sentence's widest word, in the sentence's units
// Between the text's side and its tile's, in the word's units: past the tile's white rim and its rounded corners,
// with room for the two pixels round the letters the screen check reads them against (at 800 x 600, 0.11 of a
// loose word's units and 0.16 of the main word's in its corner).
constexpr double kTileRim = 0.4;
constexpr double kSentenceLineY = -0.65;  // the sentence's text, below its row of gaps
constexpr const char* kInk = "#2E3B59";
constexpr double kMusicLength = 30.0;
constexpr double kFunnyLength = 0.8;
constexpr double kVoiceLength = 1.2;

// The width in ems a tile centred on a word must have to hold it as a TextMesh draws it, centred (its glyph
// boxes, joined and laid out right to left; the text is centred by its advances, so its ink may lean to one side).
double WidthInEms(const std::string& word) {
  engine::World world;
  auto* mesh = engine::GameObject::Create("Text")->AddComponent<engine::TextMesh>();
  mesh->SetText(platform::ShapeAndReorder(word));
  mesh->SetFontSize(10);
  mesh->SetCharacterSize(1.0f);
  mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
  float half = 0.0f;
  for (const engine::TextVertex& v : mesh->vertices()) half = std::max(half, std::abs(v.position.x));
  return 2.0 * half;
}

std::string Key(const char* kind, int index) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "levels/letters/reader/%s-%02d", kind, index);
  return buffer;
}

Json Asset(const std::string& name) { return {{"asset", std::string(kReaderAssetsKey) + "/" + name}}; }
Json Sprite(const std::string& name, int width, int height) { return SpriteEntry(name, width, height); }
Json Clip(const std::string& name, double length) { return {{"kind", "audioClip"}, {"name", name}, {"length", length}}; }

Json MoveController() {
  auto when = [](const char* mode) {
    return Json::array({{{"parameter", "Move"}, {"mode", mode}}});
  };
  Json states = Json::array(
      {{{"name", "Idle"}, {"clips", Json::array({{{"name", "idle"}, {"length", 1.0}}})},
        {"transitions", Json::array({{{"to", "Wiggle"}, {"conditions", when("true")}}})}},
       {{"name", "Wiggle"}, {"clips", Json::array({{{"name", "wiggle"}, {"length", 0.5}}})},
        {"transitions", Json::array({{{"to", "Idle"}, {"conditions", when("false")}}})}}});
  return {{"kind", "animatorController"},
          {"name", "reader-move"},
          {"parameters", Json::array({{{"name", "Move"}, {"type", "bool"}}})},
          {"states", states}};
}

Json SpriteComponent(const std::string& sprite, int order) {
  return {{"type", "SpriteRenderer"}, {"fields", {{"sprite", Asset(sprite)}, {"sortingOrder", order}}}};
}
// A sprite renderer drawing its sprite stretched over width x height units (a tile sized to its word).
void SlicedOver(Json& renderer, double width, double height) {
  renderer["fields"]["drawMode"] = "Sliced";
  renderer["fields"]["size"] = {width, height};
}
Json AnimatorComponent() {
  return {{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", Asset("reader-move")}}}};
}
// A letter or word drawn centred on its object, `em` units per em, white unless an ink is given. A TextMesh draws
// its text as given, so it holds the display form: the letters joined (presentation forms) and laid out right to left.
Json TextComponent(const std::string& text, double em, const char* ink = nullptr) {
  Json fields = {{"text", platform::ShapeAndReorder(text)}, {"anchor", "MiddleCenter"}, {"fontSize", 10},
                 {"characterSize", em}};
  if (ink != nullptr) fields["color"] = ink;
  return {{"type", "TextMesh"}, {"fields", fields}};
}
Json FunnySounds() { return Json::array({Asset("funny-0"), Asset("funny-1")}); }

Json SoundHandler(const std::string& seriousClip, const std::vector<int>& places) {
  Json fields = {{"funnySounds", FunnySounds()}, {"seriousSound", Asset(seriousClip)}};
  if (places.size() > 1) {
    fields["hasOtherRightPlaces"] = true;
    fields["letterRPIndexes"] = places;
  }
  return {{"type", "ReaderSoundHandler"}, {"fields", fields}};
}

Json Transform(double x, double y, double scale) {
  Json t = {{"position", {x, y}}};
  if (scale != 1.0) t["scale"] = {scale, scale, scale};
  return t;
}

// The star effect's sparks: small and golden (the engine's default is a spray of 1-unit white squares). The
// newest spark sits on the piece just put in place, so a spark is a tenth of a unit: the piece's letters still
// read through the spray.
const Json kSparks = {{"main", {{"startSize", 0.1}, {"startColor", "#FFD54F"}}}};

// The stage under a part's game object: win stars (child 0) and the star effect (child 1), both hidden until the
// game shows them, so a part not yet started (a next part opened on its own) shows no win.
Json Stage() {
  return {{"name", "Stage"},
          {"children", Json::array({{{"name", "WinStars"}, {"active", false}, {"transform", Transform(0, 3.5, 1)},
                                     {"components", Json::array({SpriteComponent("win-stars", 20), {{"type", "PlayPicture"}}})}},
                                    {{"name", "StarEffect"}, {"active", false},
                                     {"components", Json::array({{{"type", "ParticleSystem"}, {"fields", kSparks}}})}}})}};
}

Json References(std::string (*key)(int)) {
  Json list = Json::array();
  for (int i = 0; i < kWordCount; ++i) list.push_back({{"key", key(i)}});
  return list;
}

// A word's tile: its sprite and the sprite's own size in units.
struct WordTile {
  const char* sprite;
  int width, height;  // pixels at 100 a unit
};
constexpr WordTile kLooseTile{"reader-word", kWordTileWidth, kWordTileHeight};
constexpr WordTile kMainTile{"reader-main-word", kMainWordTileWidth, kMainWordTileHeight};

// The width in units of the tile that holds `text` at `em`: the tile's own, or as wide as the text needs inside the
// tile's rim.
double TileWidthFor(const std::string& text, double em, const WordTile& tile) {
  return std::max(tile.width / 100.0, em * WidthInEms(text) + 2 * kTileRim);
}

// A draggable word: its tile (drawn sliced as wide as the word needs, when it needs more than the tile's own),
// the "Move" animator and its sounds, and its text on a child "Text" (so the text is read against its tile, not
// against what lies round the tile).
Json WordObject(const std::string& name, const std::string& text, const std::string& voice, const WordTile& tile,
                double em, Json transform) {
  Json drawn = SpriteComponent(tile.sprite, 5);
  const double width = TileWidthFor(text, em, tile);
  if (width > tile.width / 100.0) SlicedOver(drawn, width, tile.height / 100.0);
  Json o = {{"name", name},
            {"components", Json::array({drawn, AnimatorComponent(), SoundHandler(voice, {})})},
            {"children", Json::array({{{"name", "Text"}, {"components", Json::array({TextComponent(text, em)})}}})}};
  if (!transform.is_null()) o["transform"] = std::move(transform);
  return o;
}

// The voice clips of reader-assets: a word's, and its sentence's loose word g (1 or 2).
std::string WordVoice(int index) {
  char name[24];
  std::snprintf(name, sizeof name, "word-voice-%02d", index);
  return name;
}
std::string LooseWordVoice(int index, int g) { return WordVoice(index) + "-" + std::to_string(g); }

// The word's picture above its tile, when the word table gives it one: a child "Picture" of `object` at `place`
// (1.2 units square at scale 1) drawing the package's own sprite `sprite`, added to `assets`. The picture is
// outlined, so a light one stands out from the whiteboard.
void AddPicture(Json& object, const std::string& word, const std::string& sprite, Json place, Json& assets) {
  const std::string picture = art::WordOutlinedPictureFile(word);
  if (picture.empty()) return;
  assets.push_back({{"kind", "sprite"}, {"name", sprite}, {"width", 120}, {"height", 120}, {"pixelsPerUnit", 100}, {"image", picture}});
  if (!object.contains("children")) object["children"] = Json::array();
  object["children"].push_back(
      {{"name", "Picture"},
       {"transform", std::move(place)},
       {"components", Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sprite", {{"asset", sprite}}}, {"sortingOrder", 6}}}}})}});
}

Json Package(Json root) {
  return {{"format", 1}, {"dependencies", Json::array({kReaderAssetsKey})}, {"objects", Json::array({root})}};
}

}  // namespace

std::string WordKey(int index) { return Key("word", index); }
std::string MainWordKey(int index) { return Key("main-word", index); }
std::string SentenceKey(int index) { return Key("sentence", index); }

Json ReaderAssetsPackage() {
  Json letterTile = Sprite("reader-letter", kLetterTilePixels, kLetterTilePixels);
  Json letterHalo = Sprite("letter-halo", kLetterHaloPixels, kLetterHaloPixels);
  letterTile["pixelsPerUnit"] = letterHalo["pixelsPerUnit"] = kLetterPixelsPerUnit;
  Json assets = Json::array({letterTile, letterHalo,
                             Sprite("reader-word", kWordTileWidth, kWordTileHeight),
                             Sprite("reader-main-word", kMainWordTileWidth, kMainWordTileHeight),
                             Sprite("gap", kGapWidth, kGapHeight), Sprite("underline", 400, 20), Sprite("win-stars", 400, 100),
                             ClipEntry("reader-music", kMusicLength, "music-meadow"),
                             ClipEntry("funny-0", kFunnyLength, "boing"), ClipEntry("funny-1", kFunnyLength, "pop")});
  // Each letter's sound, said when the letter is put in its place; the voice file gives its length.
  for (char32_t letter : art::PersianAlphabet()) {
    const std::string key = art::LetterSoundVoiceKey(letter);
    assets.push_back({{"kind", "audioClip"}, {"name", key}, {"file", art::VoiceFile(key)}});
  }
  auto spoken = [&](const std::string& name, const std::string& text) {
    Json clip = Clip(name, kVoiceLength);
    const std::string voice = art::WordVoiceFile(text);
    if (!voice.empty()) clip["file"] = voice;
    assets.push_back(clip);
  };
  for (int i = 0; i < kWordCount; ++i) {
    const ReaderWord& word = ReaderWords()[static_cast<std::size_t>(i)];
    spoken(WordVoice(i), word.word);
    for (int g = 1; g <= 2; ++g) spoken(LooseWordVoice(i, g), word.looseWords[g - 1]);
  }
  assets.push_back(MoveController());
  return {{"format", 1}, {"assets", assets}};
}

Json SpellWordPackage() {
  Json game = {{"type", "EndlessReaderPart1"},
               {"id", "speller"},
               {"fields",
                {{"BackGroundMusic", Asset("reader-music")},
                 {"words", References(WordKey)},
                 {"mainWords", References(MainWordKey)},
                 {"lerpSpeed", kGlideSpeed},
                 {"offsetX", kDropTolerance},
                 {"offsetY", kDropTolerance},
                 {"AllowToRemovedRightPlace", true}}}};
  Json part = {{"name", "Part1"},
               {"id", "part1"},
               {"active", false},
               {"components",
                Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", {{"ref", "#speller"}}}}}}, game})},
               {"children", Json::array({Stage()})}};
  Json root = {{"name", "EndlessReaderPuzzle"},
               {"components", Json::array({{{"type", "Levels"},
                                            {"fields", {{"partReferences", Json::array({{{"key", kPuzzlePart2Key}}})},
                                                        {"firstObj", {{"ref", "#part1"}}}}}}})},
               {"children", Json::array({part})}};
  return Package(root);
}

Json CompleteSentencePackage() {
  // Off screen to the left of each ratio bucket's view (16:9, 3:2, 2:1, 19.5:9, 16:10, 4:3).
  Json starts = Json::array({{-13, 0, 0}, {-12, 0, 0}, {-14.5, 0, 0}, {-15, 0, 0}, {-12.5, 0, 0}, {-11, 0, 0}});
  Json game = {{"type", "EndlessReaderPart2"},
               {"id", "sentence"},
               {"fields",
                {{"mainWords", References(MainWordKey)},
                 {"sentences", References(SentenceKey)},
                 {"sentencePos", starts},
                 {"offsetX", kDropTolerance},
                 {"offsetY", kDropTolerance}}}};
  Json root = {{"name", "EndlessReaderSentence"},
               {"components",
                Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", {{"ref", "#sentence"}}}}}}, game})},
               {"children", Json::array({Stage()})}};
  return Package(root);
}

Json WordPackage(int index) {
  const std::vector<std::string> letters = LettersOf(ReaderWords()[static_cast<std::size_t>(index)].word);
  const int n = static_cast<int>(letters.size());
  Json letterObjects = Json::array();
  for (int i = 0; i < n; ++i) {
    std::vector<int> places;
    for (int k = 0; k < n; ++k) {
      if (letters[static_cast<std::size_t>(k)] == letters[static_cast<std::size_t>(i)]) places.push_back(k);
    }
    const double x = ((n - 1) / 2.0 - i) * kLetterSpacing;  // right to left
    const std::string sound = art::LetterSoundVoiceKey(FirstCodePoint(letters[static_cast<std::size_t>(i)]));
    letterObjects.push_back(
        {{"name", "Letter " + std::to_string(i)},
         {"transform", Transform(x, 0, kLetterScale)},
         {"components", Json::array({SpriteComponent("reader-letter", 5), AnimatorComponent(),
                                     SoundHandler(sound, places)})},
         {"children",
          Json::array({{{"name", "Form"},
                        {"components", Json::array({TextComponent(letters[static_cast<std::size_t>(i)], kLetterEm)})}},
                       {{"name", "Glow"}, {"components", Json::array({SpriteComponent("letter-halo", 4)})}}})}});
  }
  Json root = {{"name", "Word"},
               {"children", Json::array({{{"name", "Letters"}, {"children", letterObjects}},
                                         {{"name", "Places"}},
                                         {{"name", "Underline"}, {"transform", Transform(0, -0.6, 1)},
                                          {"components", Json::array({SpriteComponent("underline", 1)})}}})}};
  return Package(root);
}

Json MainWordPackage(int index) {
  const std::string word = ReaderWords()[static_cast<std::size_t>(index)].word;
  Json object = WordObject("MainWord", word, WordVoice(index), kMainTile, kMainWordEm, nullptr);
  Json package = Package(object);
  Json assets = Json::array();
  AddPicture(package["objects"][0], word, "picture", Transform(0, 2.1, 1.4), assets);
  if (!assets.empty()) package["assets"] = assets;
  return package;
}

Json SentencePackage(int index) {
  const ReaderWord& word = ReaderWords()[static_cast<std::size_t>(index)];
  Json assets = Json::array();
  Json loose = Json::array();
  // The widest word of the sentence in the sentence's units (the main word's tile in its corner at 0.2056 of the
  // sentence's scale).
  double widest = TileWidthFor(word.word, kMainWordEm, kMainTile) * 0.2056;
  for (const std::string& other : word.looseWords) {
    widest = std::max(widest, TileWidthFor(other, kWordEm, kLooseTile) * kLooseWordScale);
  }
  const double gapWidth = std::max(kGapWidth / 100.0, widest + kGapOverWord);
  const double spacing = std::max(kGapSpacing, gapWidth + kGapSpacing - kGapWidth / 100.0);
  Json gaps = Json::array();
  for (int g = 0; g < 3; ++g) {
    const double x = (1 - g) * spacing;  // right to left: the main word's gap first
    Json gap = SpriteComponent("gap", 1);
    if (gapWidth > kGapWidth / 100.0) SlicedOver(gap, gapWidth, kGapHeight / 100.0);
    gaps.push_back({{"name", "Gap " + std::to_string(g)}, {"transform", Transform(x, 0, 1)}, {"components", Json::array({gap})}});
    if (g > 0) {
      loose.push_back(WordObject("Word " + std::to_string(g), word.looseWords[g - 1], LooseWordVoice(index, g),
                                 kLooseTile, kWordEm, Transform(x, 0, kLooseWordScale)));
      AddPicture(loose.back(), word.looseWords[g - 1], "picture-" + std::to_string(g), Transform(0, 1.64, 1), assets);
    }
  }
  const std::string text = std::string(word.word) + " " + word.looseWords[0] + " " + word.looseWords[1];
  // The whole sentence in dark ink on the board, under the gaps, so no word put in its gap lies over it.
  Json line = {{"name", "Line"},
               {"transform", Transform(0, kSentenceLineY, 1)},
               {"components", Json::array({TextComponent(text, kSentenceEm, kInk)})}};
  Json root = {{"name", "Sentence"},
               {"children", Json::array({{{"name", "Words"}, {"children", loose}}, {{"name", "Gaps"}, {"children", gaps}},
                                         line})}};
  Json package = Package(root);
  if (!assets.empty()) package["assets"] = assets;
  return package;
}

}  // namespace letters_package
