#include "tools/letters_package/reader_packages.h"

#include "platform/rtl_text.h"
#include "tools/art/picture_names.h"
#include "tools/art/word_table.h"
#include "tools/letters_package/package_json.h"
#include "tools/letters_package/reader_words.h"

#include <cstdio>
#include <vector>

namespace letters_package {

namespace {

constexpr double kGlideSpeed = 1.5;  // the scatter glide takes 2/3 s
constexpr double kDropTolerance = 0.5;
constexpr double kLetterSpacing = 1.1;
constexpr double kLetterScale = 0.5;
constexpr double kLooseWordScale = 0.6;
constexpr double kGapSpacing = 2.5;
constexpr double kMusicLength = 30.0;
constexpr double kFunnyLength = 0.8;
constexpr double kVoiceLength = 1.2;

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
Json AnimatorComponent() {
  return {{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", Asset("reader-move")}}}};
}
// A letter or word drawn centred on its tile. A TextMesh draws its text as given, so it holds the display form:
// the letters joined (presentation forms) and laid out right to left.
Json TextComponent(const std::string& text) {
  return {{"type", "TextMesh"}, {"fields", {{"text", platform::ShapeAndReorder(text)}, {"anchor", "MiddleCenter"}}}};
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

// The star effect's sparks: small and golden (the engine's default is a spray of 1-unit white squares).
const Json kSparks = {{"main", {{"startSize", 0.2}, {"startColor", "#FFD54F"}}}};

// The stage under a part's game object: win stars (child 0) and the star effect (child 1), both hidden until the
// game shows them, so a part not yet started (a next part opened on its own) shows no win.
Json Stage() {
  return {{"name", "Stage"},
          {"children", Json::array({{{"name", "WinStars"}, {"active", false}, {"transform", Transform(0, 3, 1)},
                                     {"components", Json::array({SpriteComponent("win-stars", 20)})}},
                                    {{"name", "StarEffect"}, {"active", false},
                                     {"components", Json::array({{{"type", "ParticleSystem"}, {"fields", kSparks}}})}}})}};
}

Json References(std::string (*key)(int)) {
  Json list = Json::array();
  for (int i = 0; i < kWordCount; ++i) list.push_back({{"key", key(i)}});
  return list;
}

// A draggable word: its sprite, its text, the "Move" animator and its sounds.
Json WordObject(const std::string& name, const std::string& text, const std::string& voice, Json transform) {
  Json o = {{"name", name},
            {"components", Json::array({SpriteComponent("word", 5), AnimatorComponent(), SoundHandler(voice, {}),
                                        TextComponent(text)})}};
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

// The word's picture above its card, when the word table gives it one: a child "Picture" of `object` drawing the
// package's own sprite `sprite`, added to `assets`.
void AddPicture(Json& object, const std::string& word, const std::string& sprite, Json& assets) {
  const std::string picture = art::WordPictureFile(word);
  if (picture.empty()) return;
  assets.push_back({{"kind", "sprite"}, {"name", sprite}, {"width", 120}, {"height", 120}, {"pixelsPerUnit", 100}, {"image", picture}});
  if (!object.contains("children")) object["children"] = Json::array();
  object["children"].push_back(
      {{"name", "Picture"},
       {"transform", Transform(0, 1.2, 1)},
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
  Json assets = Json::array({Sprite("letter", 100, 100), Sprite("letter-glow", 120, 120), Sprite("word", 200, 100),
                             Sprite("gap", 200, 100), Sprite("underline", 400, 20), Sprite("win-stars", 400, 100),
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
         {"components", Json::array({SpriteComponent("letter", 5), AnimatorComponent(),
                                     SoundHandler(sound, places)})},
         {"children", Json::array({{{"name", "Form"},
                                    {"components", Json::array({TextComponent(letters[static_cast<std::size_t>(i)])})}},
                                   {{"name", "Glow"}, {"components", Json::array({SpriteComponent("letter-glow", 4)})}}})}});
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
  Json object = WordObject("MainWord", word, WordVoice(index), nullptr);
  Json package = Package(object);
  Json assets = Json::array();
  AddPicture(package["objects"][0], word, "picture", assets);
  if (!assets.empty()) package["assets"] = assets;
  return package;
}

Json SentencePackage(int index) {
  const ReaderWord& word = ReaderWords()[static_cast<std::size_t>(index)];
  Json assets = Json::array();
  Json loose = Json::array();
  Json gaps = Json::array();
  for (int g = 0; g < 3; ++g) {
    const double x = (1 - g) * kGapSpacing;  // right to left: the main word's gap first
    gaps.push_back({{"name", "Gap " + std::to_string(g)},
                    {"transform", Transform(x, 0, 1)},
                    {"components", Json::array({SpriteComponent("gap", 1)})}});
    if (g > 0) {
      loose.push_back(WordObject("Word " + std::to_string(g), word.looseWords[g - 1], LooseWordVoice(index, g),
                                 Transform(x, 0, kLooseWordScale)));
      AddPicture(loose.back(), word.looseWords[g - 1], "picture-" + std::to_string(g), assets);
    }
  }
  const std::string text = std::string(word.word) + " " + word.looseWords[0] + " " + word.looseWords[1];
  Json root = {{"name", "Sentence"},
               {"components", Json::array({TextComponent(text)})},
               {"children", Json::array({{{"name", "Words"}, {"children", loose}}, {{"name", "Gaps"}, {"children", gaps}}})}};
  Json package = Package(root);
  if (!assets.empty()) package["assets"] = assets;
  return package;
}

}  // namespace letters_package
