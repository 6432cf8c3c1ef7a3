// kidlearn-content check on small content folders: a folder the app can start with and open every level of
// passes; each way the app could not (nothing to start with, a key nobody lists, a bad setting) is named by file
// and JSON path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A settings file the check accepts. Several cases damage it by searching for exact pieces of this
// text, such as "server" in its quotes, the first "false" or the whole "ads" member, so a reworded
// value must be changed there too: a piece that is not found gives npos, and replace() then
// throws. Both key values hold "s3cret", the word the test looks for in the program's output.
constexpr const char* kSettings = R"({
  "server": {"developBaseUrls": ["https://dev.example.invalid"], "productionBaseUrls": ["https://api.example.invalid"],
             "secretKey": "s3cret-key", "accessKey": "s3cret-access", "allowLoopbackHttp": false},
  "geolocationHost": "geo.example.invalid", "probeUrl": "https://www.example.invalid/",
  "socialUrl": "https://social.example.invalid/", "privacyUrl": "https://www.example.invalid/privacy",
  "ads": {"interstitialUnitId": "unit"}})";

// The order matters, because faults name entries by index: levels/b is $.packages[1]. The spelling
// matters as well, since WriteTrueSizes matches "location" directly followed by "size", and one
// case erases the "dependencies" member of levels/a by its exact text. Each size of 10 is replaced
// by the file's own byte count before the check, unless the case sets keepSizes.
constexpr const char* kCatalogue = R"({"packages": [
  {"key": "levels/a", "location": "levels/a.package.json", "size": 10, "dependencies": ["shared"]},
  {"key": "levels/b", "location": "levels/b.package.json", "size": 10},
  {"key": "shared", "location": "levels/shared.package.json", "size": 10}]})";

// A level with a second part, taking a sprite from the shared package.
constexpr const char* kLevelA = R"({"format": 1, "dependencies": ["shared"],
  "objects": [{"name": "A", "components": [
    {"type": "Levels", "fields": {"partReferences": [{"key": "levels/b"}]}},
    {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "shared/piece"}}}]}]})";

// A package whose root object names `partKey` as its next part, so a fault in the key is reported
// at $.objects[0].components[0].fields.partReferences[0]. The key is pasted into the JSON
// unescaped, so it must hold no quote or backslash. It may also point at an asset, as
// "shared#piece" does.
std::string Level(const std::string& partKey) {
  return R"({"format": 1, "objects": [{"name": "A", "components": [
    {"type": "Levels", "fields": {"partReferences": [{"key": ")" + partKey + R"("}]}}]}]})";
}

// The start scene with `levelKey` as its one part reference. It has the same shape as Level(), so
// its faults carry the same JSON path under scenes/start.scene.json.
std::string StartScene(const std::string& levelKey) {
  return R"({"format": 1, "objects": [{"name": "Start", "components": [
    {"type": "Levels", "fields": {"partReferences": [{"key": ")" + levelKey + R"("}]}}]}]})";
}

// A one-object package that lists `dependency` and takes nothing from it.
std::string PackageNeeding(const std::string& dependency) {
  // The object "B" is there because level a refers to levels/b, and a reference to a package with
  // neither objects nor assets is a fault of its own.
  return R"({"format": 1, "dependencies": [")" + dependency + R"("], "objects": [{"name": "B"}]})";
}

// One row of the table below: how to spoil a whole folder and what the program must then say. An
// empty `faults` means the folder must pass with exit code 0 and the words "no errors"; otherwise
// the exit code must be 1 and each listed line must appear. Lines beyond the listed ones do not
// fail a case.
struct CheckCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as Google Test requires.
  const char* name;
  // Runs after SetUp has written the whole folder and before the catalogue's sizes are brought up
  // to date, so it may replace a package without counting its bytes.
  std::function<void(const fs::path& root)> damage;
  std::vector<std::string> faults;  // "file: $.path: text" with the file relative to the content folder
  bool keepSizes = false;  // the damage's catalogue sizes stand; else each local package's true size is written
};

// Google Test finds this by argument-dependent lookup and prints a failing case by its name;
// without it the parameter would be shown as a dump of its raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// Replaces the file if it exists and creates the folders above it. Binary mode keeps the bytes as
// given, which the PNG signatures need because they hold both \r\n and a lone \n. The stream is a
// temporary, so the file is closed when the statement ends and can be read or measured straight
// after.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Writes each local package's byte size after its location into catalogue.json, as scripts/catalogue-sizes does
// for the content folder, so a case's own faults are the only ones.
void WriteTrueSizes(const fs::path& root) {
  std::ifstream in(root / "catalogue.json", std::ios::binary);
  // The EmptyFolder case has no catalogue. Returning here keeps it missing; writing one would hide
  // the very fault the case expects.
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // Closed here because Write() below truncates and rewrites this same file.
  in.close();
  const std::string before = text.str();
  // Group 1 is the location. The raw string needs its own delimiter "re" because the pattern
  // itself contains )" which would end a plain one. An entry with another member between location
  // and size, or with other spacing, is not matched and keeps its size.
  static const std::regex entry(R"re("location": "([^"]+)", "size": \d+)re");
  std::string after;
  // `from` marks the end of what has been copied to `after`. Each round copies the text up to the
  // next match, then the rewritten match, and moves `from` past it. The iterators and the matches
  // point into `before`, so that string must stay unchanged until the last append.
  auto from = before.cbegin();
  for (std::sregex_iterator it(before.begin(), before.end(), entry), end; it != end; ++it) {
    const std::smatch& m = *it;
    after.append(from, m[0].first);
    // The error_code overload reports a file that is not there instead of throwing, so a case may
    // remove a package and still get its catalogue written.
    std::error_code ec;
    const auto bytes = fs::file_size(root / m[1].str(), ec);
    // With no file to measure, the entry is put back as it was. Otherwise the size alone changes:
    // the levels/b package from SetUp is 41 bytes long, so its "size": 10 becomes "size": 41.
    after += ec ? m[0].str() : "\"location\": \"" + m[1].str() + "\", \"size\": " + std::to_string(bytes);
    from = m[0].second;
  }
  // The tail after the last match. Without a match, as with an empty package list, `from` is still
  // at the start and the whole text is copied unchanged.
  after.append(from, before.cend());
  Write(root / "catalogue.json", after);
}

// Gives each case a temporary folder of its own holding content that passes, so whatever the
// program reports comes from that case's damage. Cases share no files and can run in any order.
class ContentCheckTest : public ::testing::TestWithParam<CheckCase> {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/content_check_test.XXXXXX";
    // A failed assertion leaves SetUp before anything is written, and Google Test then skips the
    // test body, so no case runs with an empty root_.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The files lean on one another: the start scene names levels/a, which names levels/b as its
    // next part and takes the sprite "piece" from shared. A case that replaces one of them has to
    // keep what the others need from it, or it brings in faults it did not mean.
    Write(root_ / "settings.json", kSettings);
    Write(root_ / "catalogue.json", kCatalogue);
    Write(root_ / "levels/a.package.json", kLevelA);
    Write(root_ / "levels/b.package.json", R"({"format": 1, "objects": [{"name": "B"}]})");
    // The sprite names no image, so the whole folder passes without any picture file. It stands at
    // index 0, which SharedWith() keeps.
    Write(root_ / "levels/shared.package.json",
          R"({"format": 1, "assets": [{"kind": "sprite", "name": "piece", "width": 4, "height": 4}]})");
    Write(root_ / "scenes/start.scene.json", StartScene("levels/a"));
  }
  // Runs after failed expectations too, so a failing case does not leave its folder in /tmp.
  void TearDown() override { fs::remove_all(root_); }

  // Runs the program on the folder spelled absolute, or relative from its parent, with its generated/ folder as the
  // generated tree; its output and exit code.
  int Check(std::string& output, bool relative) const {
    // The bare folder name resolves because the command first changes into the parent folder. The
    // path after --assets stays absolute in both spellings.
    const std::string folder = relative ? root_.filename().string() : root_.string();
    // The program's error stream is folded into its output, so the faults are found on whichever
    // stream they are printed and the search for the secret values covers both. The paths stand in
    // single quotes for the shell, so they must hold none themselves.
    const std::string command = "cd '" + root_.parent_path().string() + "' && " +
                                std::string(KIDLEARN_CONTENT_PROGRAM) + " check '" + folder + "' --assets '" +
                                (root_ / "generated").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    // -1 is neither of the exit codes a case can expect (0 or 1), so a program that could not be
    // started fails the test.
    if (pipe == nullptr) return -1;
    char buffer[4096];
    // Reads until the program closes its end, before pclose waits for it; a program with much to
    // say could otherwise stall on a full pipe or be stopped by a closed one. The count goes to
    // append because fread does not end the buffer with a null.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code, so the code has to be unpacked. A shell
    // ended by a signal has none and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root_;
};

// Spoils the folder, brings the sizes up to date, then checks the same folder twice, once under
// each spelling of its path. The expected lines are the same both times, so the program must name
// files relative to the content folder however that folder was given.
TEST_P(ContentCheckTest, NamesEachFaultByFileAndJsonPath) {
  const CheckCase& c = GetParam();
  c.damage(root_);
  // After the damage, since a replaced package has a new length and would otherwise add a size
  // fault to the case. The case about sizes itself opts out.
  if (!c.keepSizes) WriteTrueSizes(root_);
  for (bool relative : {false, true}) {
    SCOPED_TRACE(relative ? "the folder named relative" : "the folder named absolute");
    // Starts with a line break so that a fault on the very first line is found too: the search
    // below wants a break on both sides, which stops a longer line from passing for the expected
    // one.
    std::string output = "\n";
    const int code = Check(output, relative);
    EXPECT_EQ(code, c.faults.empty() ? 0 : 1) << output;
    for (const std::string& fault : c.faults) {  // a whole line, the file relative to the folder
      EXPECT_NE(output.find("\n" + fault + "\n"), std::string::npos) << fault << "\n" << output;
    }
    if (c.faults.empty()) {
      EXPECT_NE(output.find("no errors"), std::string::npos) << output;
    }
    // Checked in each case, failing ones included. SettingsNotJson puts the word into text that
    // cannot be parsed, where a message quoting the input would show it, and
    // SettingsOfTheWrongKind does the same beside values of the wrong kind.
    EXPECT_EQ(output.find("s3cret"), std::string::npos) << output;  // the settings' values are never printed
  }
}

const auto kNothing = [](const fs::path&) {};

// The common end of three expected lines; it starts with a space because it follows the quoted
// text. The cases wrap their first half in std::string, since two character pointers cannot be
// added.
constexpr const char* kPresentationForms =
    " is a text picture in presentation forms: the asset step shapes the letters as given in reading order, so these "
    "forms are drawn as they stand and in reversed order; name the letters (U+200D around one for a joined form)";

// The shared package with one more asset: `asset` (JSON) naming a file.
void SharedWith(const fs::path& root, const std::string& asset) {
  // The new asset lands at index 1, after "piece", which stays because level a uses it. `asset`
  // may also be several objects joined by commas, which then take the indexes 1, 2 and so on.
  Write(root / "levels/shared.package.json",
        R"({"format": 1, "assets": [{"kind": "sprite", "name": "piece", "width": 4, "height": 4}, )" + asset + "]}");
}

// Level b holding `objects` (the JSON of its object list).
void LevelBWith(const fs::path& root, const std::string& objects) {
  // `objects` brings its own square brackets, unlike the children given to LevelBParticles().
  Write(root / "levels/b.package.json", R"({"format": 1, "objects": )" + objects + "}");
}

// Level b's objects under one root "B", with the materials a particle system may name: "spark" (a texture in the
// generated tree) and "blank" (none).
void LevelBParticles(const fs::path& root, const std::string& children) {
  // The package names the texture as art/spark.png, which is taken from the package's own folder,
  // hence levels/ in the generated path. Eight signature bytes are enough here, because no case
  // using this picture asks for its size.
  Write(root / "generated/levels/art/spark.png", "\x89PNG\r\n\x1a\n");
  // `children` goes inside the brackets written here, so the first one is
  // $.objects[0].children[0]. The material "blank" is no fault by itself; it becomes one when a
  // particle system draws with it.
  Write(root / "levels/b.package.json", R"({"format": 1, "assets": [
    {"kind": "material", "name": "spark", "texture": "art/spark.png"}, {"kind": "material", "name": "blank"}],
    "objects": [{"name": "B", "children": [)" + children + "]}]}");
}

// The head of a PNG file of `width` x `height` pixels (its signature and IHDR chunk): all the check reads.
std::string PngHead(unsigned width, unsigned height) {
  // The length is spelled out because the literal holds null bytes, at the first of which a plain
  // conversion would stop. The 16 bytes are the 8 of the signature, the 4 of the chunk's length
  // (13) and the 4 letters IHDR.
  std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (unsigned value : {width, height}) {
    // PNG stores numbers with the highest byte first: 200 goes out as 00 00 00 C8. `shift` is
    // signed so that the loop can end below zero.
    for (int shift = 24; shift >= 0; shift -= 8) head.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
  // Bit depth 8, colour type 6 (RGB with alpha), then compression, filter and interlace methods of
  // 0. With the two 4-byte sizes this makes the 13 bytes the chunk announces. The count is needed
  // again for the null bytes.
  return head + std::string("\x08\x06\0\0\0", 5);
}

// Level b with `assets` (JSON of its sprites, all of art/wide.png, a 200 x 120 picture, or art/square.png, 100 x
// 100) and `objects`.
void LevelBDrawing(const fs::path& root, const std::string& assets, const std::string& objects) {
  // One picture goes into the generated tree and the other beside the package in the content
  // folder, so picture sizes have to be read from both places. `assets` comes without its
  // brackets, while `objects` brings its own.
  Write(root / "generated/levels/art/wide.png", PngHead(200, 120));
  Write(root / "levels/art/square.png", PngHead(100, 100));
  Write(root / "levels/b.package.json", R"({"format": 1, "assets": [)" + assets + R"(], "objects": )" + objects + "}");
}

// Each CheckCase becomes one test, named by the function at the end. Most kinds of fault have a
// matching case with an empty list, which shows that the rule leaves proper content alone; a new
// rule wants both. The expected texts are compared to the letter, so a change to the program's
// wording has to be made here as well.
INSTANTIATE_TEST_SUITE_P(
    Folders, ContentCheckTest,
    ::testing::Values(
        CheckCase{"Whole", kNothing, {}},
        CheckCase{"EmptyFolder",
                  [](const fs::path& root) {
                    // The folder itself stays, so the program is given an empty folder and not a
                    // path that leads nowhere.
                    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
                  },
                  {"settings.json: $: missing: the app reads its settings from it",
                   "catalogue.json: $: missing: the app reads its packages from it",
                   "scenes/start.scene.json: $: missing: the app's first scene (\"Start\")"}},
        CheckCase{"SettingsNotAFile",
                  [](const fs::path& root) {
                    // The file must go first, because a folder cannot be created under a name that
                    // is taken. The path then exists but cannot be read as a file, which is
                    // reported differently from a missing one.
                    fs::remove(root / "settings.json");
                    fs::create_directory(root / "settings.json");
                  },
                  {"settings.json: $: not a regular file"}},
        CheckCase{"SettingsNotJson", [](const fs::path& root) { Write(root / "settings.json", "{\"s3cret\": "); },
                  {"settings.json: $: not a JSON object"}},
        CheckCase{"SettingsOfTheWrongKind",
                  [](const fs::path& root) {
                    std::string text = kSettings;
                    // The lengths given to replace() count the quotes: "s3cret-key" is 12
                    // characters with them. The second 12 is the number put in its place.
                    text.replace(text.find("\"s3cret-key\""), 12, "12");
                    text.replace(text.find("false"), 5, "\"no\"");
                    // The 37 characters take in the inner closing brace but not the one that ends
                    // the document, so the text stays valid JSON and the fault is about the kind
                    // of value.
                    text.replace(text.find("\"ads\": {\"interstitialUnitId\": \"unit\"}"), 37, "\"ads\": 1");
                    Write(root / "settings.json", text);
                  },
                  {"settings.json: $.server.secretKey: a number where text was expected",
                   "settings.json: $.server.allowLoopbackHttp: text where true or false was expected",
                   "settings.json: $.ads: a number where an object was expected"}},
        CheckCase{"NoServerSettings",
                  [](const fs::path& root) {
                    std::string text = kSettings;
                    // Renaming the member keeps the JSON valid and its values in place, so what is
                    // reported is the missing name "server".
                    text.replace(text.find("\"server\""), 8, "\"servers\"");
                    Write(root / "settings.json", text);
                  },
                  {"settings.json: $.server: missing (expected an object)"}},
        CheckCase{"CatalogueSizeNotTheFiles",
                  [](const fs::path& root) {
                    // The sizes are made true first and the package is replaced after that, which
                    // leaves the catalogue at 41 bytes against a file of 56: the added object and
                    // its comma take 15. keepSizes, the `true` at the end of the case, stops the
                    // test from correcting this.
                    WriteTrueSizes(root);
                    Write(root / "levels/b.package.json", R"({"format": 1, "objects": [{"name": "B"}, {"name": "C"}]})");
                  },
                  {"catalogue.json: $.packages[1].size: 41 bytes, but the file has 56 (scripts/catalogue-sizes)"},
                  true},
        CheckCase{"CatalogueWithoutPackages",
                  [](const fs::path& root) { Write(root / "catalogue.json", R"({"packages": []})"); },
                  {"catalogue.json: $.packages: no packages: the app has no level",
                   "scenes/start.scene.json: $.objects[0].components[0].fields.partReferences[0]: 'levels/a' is "
                   "not in the catalogue"}},
        CheckCase{"SceneWithoutObjects",
                  [](const fs::path& root) { Write(root / "scenes/start.scene.json", R"({"format": 1})"); },
                  {"scenes/start.scene.json: $.objects: no objects: the scene shows nothing"}},
        CheckCase{"SceneNamesAKeyTheCatalogueLacks",
                  [](const fs::path& root) { Write(root / "scenes/start.scene.json", StartScene("levels/gone")); },
                  {"scenes/start.scene.json: $.objects[0].components[0].fields.partReferences[0]: 'levels/gone' is "
                   "not in the catalogue"}},
        CheckCase{"PartReferenceToAMissingKey",
                  [](const fs::path& root) { Write(root / "levels/b.package.json", Level("levels/part-gone")); },
                  {"levels/b.package.json: $.objects[0].components[0].fields.partReferences[0]: 'levels/part-gone' "
                   "is not in the catalogue"}},
        CheckCase{"DependencyTheCatalogueLacks",
                  [](const fs::path& root) { Write(root / "levels/b.package.json", PackageNeeding("nowhere")); },
                  {"levels/b.package.json: $.dependencies[0]: 'nowhere' is not in the catalogue"}},
        CheckCase{"DependencyOutsideTheLoadOrder",
                  [](const fs::path& root) {
                    // Drops the dependency from the catalogue's entry alone. The package still
                    // lists shared and takes a sprite from it, so the two disagree about what must
                    // be loaded first.
                    std::string text = kCatalogue;
                    const std::string dependencies = ", \"dependencies\": [\"shared\"]";
                    text.erase(text.find(dependencies), dependencies.size());
                    Write(root / "catalogue.json", text);
                  },
                  {"levels/a.package.json: $.dependencies: 'shared' is not among the catalogue's dependencies "
                   "of 'levels/a'; the app refuses it"}},
        CheckCase{"UnusedDependencyOutsideTheLoadOrder",
                  [](const fs::path& root) { Write(root / "levels/b.package.json", PackageNeeding("shared")); },
                  {"levels/b.package.json: $.dependencies[0]: 'shared' is not among the catalogue's dependencies "
                   "of 'levels/b'; the app refuses it"}},
        CheckCase{"ReferenceToAnEmptyPackage",
                  [](const fs::path& root) { Write(root / "levels/b.package.json", R"({"format": 1})"); },
                  {"levels/a.package.json: $.objects[0].components[0].fields.partReferences[0]: 'levels/b' names "
                   "a package with neither objects nor assets"}},
        CheckCase{"ReferenceToAMissingAsset",
                  [](const fs::path& root) { Write(root / "levels/b.package.json", Level("shared#nope")); },
                  {"levels/b.package.json: $.objects[0].components[0].fields.partReferences[0]: package 'shared' "
                   "has no asset 'nope'"}},
        CheckCase{"PictureMissing",
                  [](const fs::path& root) {
                    // No file is written for this picture, neither beside the package nor in the
                    // generated tree.
                    SharedWith(root, R"({"kind": "sprite", "name": "cat", "width": 4, "height": 4, "image": "art/cat.png"})");
                  },
                  {"levels/shared.package.json: $.assets[1].image: 'art/cat.png' is in neither the content folder "
                   "nor the generated tree"}},
        CheckCase{"PictureUnreadable",
                  [](const fs::path& root) {
                    SharedWith(root, R"({"kind": "material", "name": "cat", "texture": "art/cat.png"})");
                    // The file is where it should be and has the right name, but its bytes begin
                    // like a GIF, so the check has to look inside and not just at the extension.
                    Write(root / "generated/levels/art/cat.png", "GIF89a, not what it says");
                  },
                  {"levels/shared.package.json: $.assets[1].texture: 'art/cat.png' cannot be read as a PNG or "
                   "JPEG picture"}},
        CheckCase{"SoundUnreadable",
                  [](const fs::path& root) {
                    SharedWith(root, R"({"kind": "audioClip", "name": "hi", "length": 1, "file": "voices/hi.wav"})");
                    // Twelve bytes with both marks in the right places but no format or data chunk
                    // after them, so recognising the header alone is not enough.
                    Write(root / "levels/voices/hi.wav", "RIFF....WAVE");
                  },
                  {"levels/shared.package.json: $.assets[1].file: 'voices/hi.wav' cannot be read as a WAV or Ogg "
                   "sound"}},
        // Persian drawn unshaped: letters in reading order where the component draws them as given, and
        // presentation forms where the asset step shapes the letters itself.
        CheckCase{"PersianDrawnUnshaped",
                  [](const fs::path& root) {
                    // Four ways to go wrong in one package: a TextMesh with plain letters, a Text
                    // with rightToLeft off, a template's Text that leaves it out, and a picture
                    // name whose code points FE91 and FE8E are Arabic presentation forms.
                    Write(root / "levels/b.package.json", R"({"format": 1,
                      "assets": [{"kind": "sprite", "name": "w", "width": 4, "height": 4,
                                  "image": "art/text-fill-white-FE91_FE8E-cut-0-0-500-1000.png"}],
                      "objects": [{"name": "B", "components": [{"type": "TextMesh", "fields": {"text": "بابا"}}],
                        "children": [{"name": "Label", "components": [
                          {"type": "Text", "fields": {"text": "سیب ۲", "rightToLeft": false}}]}]}],
                      "prefabs": [{"name": "Card", "components": [{"type": "Text", "fields": {"text": "آب"}}]}]})");
                    // The forms are put once directly in a recipe and once in a layer. The panel
                    // is layer 0, so the text is reported at layers[1].
                    Write(root / "art/pictures.json", R"({"word": {"text": "ﺑﺎ"},
                      "badge": {"layers": [{"panel": {"color": "#FFFFFF"}}, {"text": "ﺳﯿﺐ", "style": "outline"}]}})");
                  },
                  {"levels/b.package.json: $.objects[0].components[0].fields.text: a TextMesh draws its text as "
                   "given: 'بابا' holds Arabic-script letters in reading order, drawn unjoined and left to right; "
                   "give its display form (platform::ShapeAndReorder)",
                   "levels/b.package.json: $.objects[0].children[0].components[0].fields.text: a Text draws 'سیب ۲' "
                   "unjoined and left to right: its Arabic-script letters need rightToLeft on",
                   "levels/b.package.json: $.prefabs[0].components[0].fields.text: a Text draws 'آب' unjoined and "
                   "left to right: its Arabic-script letters need rightToLeft on",
                   std::string("levels/b.package.json: $.assets[0].image: 'art/text-fill-white-FE91_FE8E-cut-0-0-500-"
                               "1000.png'") + kPresentationForms,
                   std::string("art/pictures.json: $['word'].text: 'ﺑﺎ'") + kPresentationForms,
                   std::string("art/pictures.json: $['badge'].layers[1].text: 'ﺳﯿﺐ'") + kPresentationForms}},
        CheckCase{"PersianDrawnShaped",
                  [](const fs::path& root) {
                    // The accepted counterpart: the TextMesh has its display form, the Text with
                    // letters has rightToLeft on, and the one with digits alone passes without it.
                    // The picture is named by the letter 0628 and the joiner 200D. The Canvas on
                    // the root serves both Texts on the child, which would otherwise be faults.
                    Write(root / "levels/b.package.json", R"({"format": 1,
                      "assets": [{"kind": "sprite", "name": "w", "width": 4, "height": 4,
                                  "image": "art/text-fill-0628_200D.png"}],
                      "objects": [{"name": "B", "components": [{"type": "TextMesh", "fields": {"text": "ﺎﺑﺎﺑ ۱۲ OK"}},
                                                                {"type": "Canvas"}],
                        "children": [{"name": "Label", "components": [
                          {"type": "Text", "fields": {"text": "سیب ۲", "rightToLeft": true}},
                          {"type": "Text", "fields": {"text": "12:30 ۱۲"}}]}]}]})");
                    Write(root / "generated/levels/art/text-fill-0628_200D.png", "\x89PNG\r\n\x1a\n");
                    Write(root / "art/pictures.json", R"({"word": {"text": "بـ‍"}, "digits": {"text": "۱۴"}})");
                  },
                  {}},
        CheckCase{"FilesInTheContentFolderAndTheGeneratedTree",
                  [](const fs::path& root) {
                    // Two assets in one argument. The first image lies directly beside the
                    // package, the second in an art folder below it.
                    SharedWith(root, R"({"kind": "sprite", "name": "a", "width": 4, "height": 4, "image": "a.png"},
                                        {"kind": "sprite", "name": "b", "width": 4, "height": 4, "image": "art/b.png"})");
                    Write(root / "levels/a.png", "\x89PNG\r\n\x1a\n");
                    // The opening bytes of a JPEG under a .png name. The case must pass, so the
                    // kind of picture is judged by its content.
                    Write(root / "generated/levels/art/b.png", "\xFF\xD8\xFF\xE0");
                  },
                  {}},
        CheckCase{"ReferenceToAnAsset",
                  [](const fs::path& root) { Write(root / "levels/b.package.json", Level("shared#piece")); }, {}},
        // UI graphics are drawn only by a canvas on their object or above it; templates are built under a parent
        // that code chooses, so theirs are not judged.
        CheckCase{"UiGraphicsWithoutACanvas",
                  [](const fs::path& root) {
                    // The collider before the Image makes the reported index components[1], and
                    // the extra level of children makes the path go down twice; both show that the
                    // path is built from real positions.
                    Write(root / "levels/b.package.json", R"({"format": 1, "objects": [{"name": "B", "children": [
                      {"name": "Oars", "children": [{"name": "Oar", "components": [
                        {"type": "BoxCollider2D"}, {"type": "Image"}]}]},
                      {"name": "Label", "components": [{"type": "Text"}]}]}],
                      "prefabs": [{"name": "Row", "components": [{"type": "Image"}]}]})");
                  },
                  {"levels/b.package.json: $.objects[0].children[0].children[0].components[1]: a UI Image with no "
                   "Canvas on its object or above it: it is drawn nowhere",
                   "levels/b.package.json: $.objects[0].children[1].components[0]: a UI Text with no Canvas on its "
                   "object or above it: it is drawn nowhere"}},
        CheckCase{"UiGraphicsUnderACanvas",
                  [](const fs::path& root) {
                    // Title sits two levels below its Canvas, with a plain object between them,
                    // and Bubble has the Canvas on the same object as its Image, in world space.
                    // Both count as drawn.
                    LevelBWith(root, R"([{"name": "B", "children": [
                      {"name": "Ui", "components": [{"type": "Canvas"}], "children": [{"name": "Panel", "children": [
                        {"name": "Title", "components": [{"type": "Text"}]}]}]},
                      {"name": "Bubble", "components": [{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
                                                        {"type": "Image"}]}]}])");
                  },
                  {}},
        // A particle system needs its own size or colour: the defaults draw 1-unit white squares.
        CheckCase{"ParticlesAtTheEngineDefaults",
                  [](const fs::path& root) {
                    // Writing the defaults out does not count as choosing a look: a size of 1 with
                    // "#ffffff" and a white given as four numbers are faults, just like a missing
                    // `main` or one that sets the duration alone. Each system has a textured
                    // material, so the look is what is wrong.
                    LevelBParticles(root, R"(
                      {"name": "Bare", "components": [{"type": "ParticleSystem", "fields": {"material": {"asset": "spark"}}}]},
                      {"name": "Timed", "components": [{"type": "ParticleSystem", "fields": {"main": {"duration": 1},
                        "material": {"asset": "spark"}}}]},
                      {"name": "SaidWhite", "components": [{"type": "ParticleSystem", "fields": {"main": {
                        "startSize": 1, "startColor": "#ffffff"}, "material": {"asset": "spark"}}}]},
                      {"name": "WhiteList", "components": [{"type": "ParticleSystem", "fields": {"main": {
                        "startColor": [1, 1, 1, 1]}, "material": {"asset": "spark"}}}]})");
                  },
                  {"levels/b.package.json: $.objects[0].children[0].components[0]: a ParticleSystem left at the "
                   "engine's default size and colour (main.startSize, main.startColor): its particles are drawn as "
                   "1-unit white squares",
                   "levels/b.package.json: $.objects[0].children[1].components[0]: a ParticleSystem left at the "
                   "engine's default size and colour (main.startSize, main.startColor): its particles are drawn as "
                   "1-unit white squares",
                   "levels/b.package.json: $.objects[0].children[2].components[0]: a ParticleSystem left at the "
                   "engine's default size and colour (main.startSize, main.startColor): its particles are drawn as "
                   "1-unit white squares",
                   "levels/b.package.json: $.objects[0].children[3].components[0]: a ParticleSystem left at the "
                   "engine's default size and colour (main.startSize, main.startColor): its particles are drawn as "
                   "1-unit white squares"}},
        // Each particle is drawn with its material's texture: without one it is a flat square of its colour.
        CheckCase{"ParticlesWithoutATexture",
                  [](const fs::path& root) {
                    // Three routes to no texture: the member left out, a material that names none,
                    // and an explicit null. Each system sets its own size or colour, which keeps
                    // the fault about default looks out of it. In the last one the SpriteRenderer
                    // comes first, so the index is 1.
                    LevelBParticles(root, R"(
                      {"name": "NoMaterial", "components": [{"type": "ParticleSystem", "fields": {"main": {
                        "startSize": 0.2}}}]},
                      {"name": "Blank", "components": [{"type": "ParticleSystem", "fields": {"main": {
                        "startSize": 0.2}, "material": {"asset": "blank"}}}]},
                      {"name": "Template", "components": [{"type": "SpriteRenderer"}, {"type": "ParticleSystem",
                        "fields": {"main": {"startColor": "#FFD54F"}, "material": null}}]})");
                  },
                  {"levels/b.package.json: $.objects[0].children[0].components[0]: a ParticleSystem with no material "
                   "(its `material`): its particles are drawn as flat squares of their colour",
                   "levels/b.package.json: $.objects[0].children[1].components[0]: a ParticleSystem with the "
                   "material 'blank', which names no texture (its `material`): its particles are drawn as flat "
                   "squares of their colour",
                   "levels/b.package.json: $.objects[0].children[2].components[1]: a ParticleSystem with no material "
                   "(its `material`): its particles are drawn as flat squares of their colour"}},
        // A sprite is drawn by stretching its picture into its box: a box of another shape squeezes it.
        CheckCase{"SpriteBoxesOfAnotherShape",
                  [](const fs::path& root) {
                    // The difference is the larger of the two width-to-height ratios over the
                    // smaller, less one. A 200x120 picture (1.67) in a square box gives 67%, and
                    // 100x100 in 100x110 gives 10%. "round" has a fitting box, but its parent's
                    // scale of 0.5 in height makes it 100x50, a ratio of 2, so the fault is
                    // reported at the object and gives 100%.
                    LevelBDrawing(root, R"(
                      {"kind": "sprite", "name": "square", "width": 120, "height": 120, "image": "art/wide.png"},
                      {"kind": "sprite", "name": "tall", "width": 100, "height": 110, "image": "art/square.png"},
                      {"kind": "sprite", "name": "round", "width": 100, "height": 100, "image": "art/square.png"})",
                                  R"([{"name": "B", "transform": {"scale": [1, 0.5, 1]}, "children": [
                      {"name": "Flat", "components": [{"type": "SpriteRenderer", "fields": {
                        "sprite": {"asset": "round"}}}]}]}])");
                  },
                  {"levels/b.package.json: $.assets[0]: 'square' is drawn into a 120x120 box from a 200x120 "
                   "picture: its shape differs by 67%",
                   "levels/b.package.json: $.assets[1]: 'tall' is drawn into a 100x110 box from a 100x100 picture: "
                   "its shape differs by 10%",
                   "levels/b.package.json: $.objects[0].children[0].components[0].fields.sprite: 'round' is drawn "
                   "into a 100x50 box from a 100x100 picture: its shape differs by 100%"}},
        // Within 3%, marked to stretch, drawn sliced or tiled, scaled alike on both sides, or set by code: fine.
        CheckCase{"SpriteBoxesOfTheirPicturesShape",
                  [](const fs::path& root) {
                    // "small" has a ratio of 60/37, or 1.62, against the picture's 1.67, which is
                    // 2.8% off, and "square" is 2% off under an even scale of 2. "panel" and
                    // "tile" are far from their picture's shape but drawn sliced and tiled,
                    // "strip" is marked to stretch, "blank" has no picture, and Later has no
                    // sprite to measure.
                    LevelBDrawing(root, R"(
                      {"kind": "sprite", "name": "small", "width": 60, "height": 37, "image": "art/wide.png"},
                      {"kind": "sprite", "name": "strip", "width": 200, "height": 10, "image": "art/wide.png",
                       "stretch": true},
                      {"kind": "sprite", "name": "panel", "width": 30, "height": 90, "image": "art/square.png"},
                      {"kind": "sprite", "name": "tile", "width": 50, "height": 10, "image": "art/square.png"},
                      {"kind": "sprite", "name": "square", "width": 100, "height": 102, "image": "art/square.png"},
                      {"kind": "sprite", "name": "blank", "width": 10, "height": 90})",
                                  R"([{"name": "B", "transform": {"scale": [2, 2, 1]}, "children": [
                      {"name": "Panel", "components": [{"type": "SpriteRenderer", "fields": {
                        "sprite": {"asset": "panel"}, "drawMode": "Sliced", "size": [3, 1]}}]},
                      {"name": "Floor", "transform": {"scale": [1, 0.2, 1]}, "components": [{"type": "SpriteRenderer",
                        "fields": {"sprite": {"asset": "tile"}, "drawMode": "Tiled", "size": [4, 1]}}]},
                      {"name": "Big", "components": [{"type": "SpriteRenderer", "fields": {
                        "sprite": {"asset": "square"}}}]},
                      {"name": "Water", "transform": {"scale": [1, 0.1, 1]}, "components": [{"type": "SpriteRenderer",
                        "fields": {"sprite": {"asset": "strip"}}}]},
                      {"name": "Later", "transform": {"scale": [1, 3, 1]}, "components": [
                        {"type": "SpriteRenderer"}]}]}])");
                  },
                  {}},
        // A sliced Image keeps its sprite's border whole: a sprite without one is stretched whole, corners and
        // all; a bordered sprite, a simple Image and a plain colour box are fine.
        CheckCase{"SlicedImagesNeedABorder",
                  [](const fs::path& root) {
                    // "square" and "panel" share a picture and differ in the border, so the border
                    // alone decides between Bare and Framed. Simple uses the borderless sprite
                    // without slicing, and Plain is sliced but has no sprite. The Canvas on the
                    // root keeps the missing-canvas fault away.
                    LevelBDrawing(root, R"(
                      {"kind": "sprite", "name": "square", "width": 100, "height": 100, "image": "art/square.png"},
                      {"kind": "sprite", "name": "panel", "width": 100, "height": 100, "image": "art/square.png",
                       "border": [20, 30, 20, 20]})",
                                  R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
                      {"name": "Bare", "components": [{"type": "Image", "fields": {
                        "sprite": {"asset": "square"}, "type": "Sliced"}}]},
                      {"name": "Framed", "components": [{"type": "Image", "fields": {
                        "sprite": {"asset": "panel"}, "type": "Sliced"}}]},
                      {"name": "Simple", "components": [{"type": "Image", "fields": {"sprite": {"asset": "square"}}}]},
                      {"name": "Plain", "components": [{"type": "Image", "fields": {"type": "Sliced"}}]}]}])");
                  },
                  {"levels/b.package.json: $.objects[0].children[0].components[0].fields.type: an Image drawn "
                   "sliced from 'square', which has no border (its `border`): the whole picture is stretched, its "
                   "corners with it"}},
        // The games' celebrations are found by the screen checks through their PlayPicture: one without it is
        // passed over, in the objects and in the templates alike; a celebration marked so, or another name, is fine.
        CheckCase{"CelebrationsWithoutAPlayPicture",
                  [](const fs::path& root) {
                    // WinStars is inactive and still reported, since a celebration may start
                    // hidden. Praise shows that templates are searched too, with a path that
                    // starts at $.prefabs.
                    Write(root / "levels/b.package.json", R"({"format": 1, "objects": [{"name": "B", "children": [
                      {"name": "WinStars", "active": false, "components": [{"type": "SpriteRenderer"}]},
                      {"name": "Rainbow", "components": [{"type": "SpriteRenderer"}, {"type": "PlayPicture"}]},
                      {"name": "Stars", "components": [{"type": "SpriteRenderer"}]}]}],
                      "prefabs": [{"name": "Praise", "components": [{"type": "SpriteRenderer"}]}]})");
                  },
                  {"levels/b.package.json: $.objects[0].children[0]: the celebration 'WinStars' has no PlayPicture: "
                   "the screen checks would not hold it whole on the screen",
                   "levels/b.package.json: $.prefabs[0]: the celebration 'Praise' has no PlayPicture: the screen "
                   "checks would not hold it whole on the screen"}},
        CheckCase{"ParticlesGivenTheirOwnLook",
                  [](const fs::path& root) {
                    // One choice of its own is enough: a size, a colour, or white at half opacity,
                    // which differs from the default in its alpha alone.
                    LevelBParticles(root, R"(
                      {"name": "Small", "components": [{"type": "ParticleSystem", "fields": {"main": {"startSize": 0.2},
                        "material": {"asset": "spark"}}}]},
                      {"name": "Gold", "components": [{"type": "ParticleSystem", "fields": {"main": {"startColor": "#FFD54F"},
                        "material": {"asset": "spark"}}}]},
                      {"name": "Faint", "components": [{"type": "ParticleSystem", "fields": {"main": {
                        "startColor": [1, 1, 1, 0.5]}, "material": {"asset": "spark"}}}]})");
                  },
                  {}}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

}  // namespace
