/*
 * Makes the picture and sound files the content names and leaves alone those that are up to date.
 * RunAssetStep takes the jobs from CollectJobs, finds each one's recipe, and compares a text
 * record of everything the file depends on with the record saved by the last run. Where they
 * differ, MakePicture draws through the recursive DrawRecipe, or MakeVoice fills a Sound, and the
 * result is written under the output folder. Errors travel back as a bool and a message, so one
 * bad recipe is reported and the remaining jobs still run.
 */
#include "tools/assets/asset_step.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/font.h"
#include "tools/assets/asset_jobs.h"
#include "tools/assets/emoji_picture.h"
#include "tools/assets/picture.h"
#include "tools/assets/recipes.h"
#include "tools/assets/rim_picture.h"
#include "tools/assets/silhouette_picture.h"
#include "tools/assets/sound.h"
#include "tools/assets/text_picture.h"
#include "tools/assets/tune.h"
#include "tools/assets/vector_picture.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

// Raised whenever the drawing or the sound of an unchanged recipe changes, so every file is made again.
constexpr int kToolVersion = 9;
// Lies in the output folder and maps each generated file's name to its record.
constexpr const char* kRecipeFile = ".recipes.json";
// Letters and words are drawn in a dark ink unless their recipe gives a colour.
constexpr Rgba kInk{0.18, 0.23, 0.35, 1.0};

// The font is looked up once per family. The reference returned stays valid as families are added,
// because a std::map never moves its entries.
const std::string& FontFile(const std::string& family) {
  static std::map<std::string, std::string> files;
  auto it = files.find(family);
  if (it == files.end()) it = files.emplace(family, platform::Font::Find(family)->FaceFileOf(0).file).first;
  return it->second;
}

// The colour emoji face through fontconfig ("" when it is not installed: fonts-noto-color-emoji), looked up in a
// configuration of its own that is released once it has answered (fontconfig's default one would be kept to the
// end, where leak checkers count what it read).
std::string EmojiFontFile() {
  // The lambda runs once, on the first call; a failed search is remembered as "" as well.
  static const std::string file = [] {
    std::string found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Color Emoji"));
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* path = nullptr;
      FcBool colour = FcFalse;
      // Fontconfig answers with the nearest font when the family is not installed, so a match
      // alone proves nothing; a face without colour is turned down here.
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
          FcPatternGetBool(match, FC_COLOR, 0, &colour) == FcResultMatch && colour) {
        // The path belongs to `match`, so it is copied before the pattern is destroyed.
        found = reinterpret_cast<const char*>(path);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
  }();
  return file;
}

// A file that cannot be opened reads as "". RunAssetStep relies on this on a first run, when there
// is no record file yet.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string StringMember(const nlohmann::json& object, const char* name, const std::string& fallback) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Absence is not an error: the fallback stands and the result is true. A member that is there but
// is no colour fails, so a typing mistake does not quietly turn into the default.
bool ColourMember(const nlohmann::json& object, const char* name, Rgba fallback, Rgba* colour, std::string* error) {
  *colour = fallback;
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (it->is_string() && ParseColour(it->get<std::string>(), colour)) return true;
  *error = std::string("\"") + name + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"";
  return false;
}

// A number member from `least` to `most` (`fallback` when absent); false with *error, "must be " + `rule`, else.
bool NumberMember(const nlohmann::json& object, const char* name, double fallback, double least, double most,
                  const char* rule, double* number, std::string* error) {
  *number = fallback;
  auto it = object.find(name);
  if (it == object.end()) return true;
  // Both limits are included.
  if (it->is_number() && it->get<double>() >= least && it->get<double>() <= most) {
    *number = it->get<double>();
    return true;
  }
  *error = std::string("\"") + name + "\" must be " + rule;
  return false;
}

// What a recipe's file depends on beyond the recipe itself (an SVG's text, the font), for the recipe record.
std::string Inputs(const nlohmann::json& recipe, const Recipes& recipes) {
  // Layers are gathered recursively, so editing an SVG used by one layer changes the record of the
  // whole picture.
  if (recipe.contains("layers") && recipe["layers"].is_array()) {
    std::string inputs;
    for (const nlohmann::json& layer : recipe["layers"]) {
      if (layer.is_object()) inputs += Inputs(layer, recipes);
    }
    return inputs;
  }
  if (recipe.contains("svg") && recipe["svg"].is_string()) return ReadText(recipes.artFolder() / recipe["svg"].get<std::string>());
  // For fonts it is the file's path that counts, not its contents: the record changes when another
  // font file is chosen.
  if (recipe.contains("text")) return FontFile(std::string(platform::kDefaultFontFamily));
  if (recipe.contains("emoji")) return EmojiFontFile();
  if (recipe.contains("tune") && recipe["tune"].is_string()) {
    // A tune depends on its own text and on which sound font plays it.
    return ReadText(recipes.artFolder() / recipe["tune"].get<std::string>()) + SoundFontFile();
  }
  // Panels, backgrounds, effects and spoken texts add nothing here; a change in how they are made
  // shows only through kToolVersion.
  return "";
}

// Declared ahead because DrawLayer and DrawRecipe call each other.
bool DrawRecipe(const nlohmann::json& recipe, const Recipes& recipes, Picture& picture, std::string* error);

// A layer of a "layers" recipe: drawn over the picture, inside a margin of "inset" (a fraction of the shorter
// side, 0..0.45) when it gives one.
bool DrawLayer(const nlohmann::json& layer, const Recipes& recipes, Picture& picture, std::string* error) {
  // A layer that is no object passes with no inset, and DrawRecipe then reports it.
  const double inset = layer.is_object() ? layer.value("inset", 0.0) : 0.0;
  if (inset < 0.0 || inset > 0.45) {
    *error = "\"inset\" must lie in 0..0.45";
    return false;
  }
  // On a 200 x 100 picture an inset of 0.1 gives a margin of 10 pixels and an inner picture of 180
  // x 80.
  const int margin = static_cast<int>(std::lround(inset * std::min(picture.width(), picture.height())));
  if (margin == 0) return DrawRecipe(layer, recipes, picture, error);
  // The layer gets a smaller picture of its own, so its recipe fits itself to that size without
  // knowing about the margin.
  Picture inner(picture.width() - 2 * margin, picture.height() - 2 * margin);
  if (!DrawRecipe(layer, recipes, inner, error)) return false;
  cairo_set_source_surface(picture.context(), inner.surface(), margin, margin);
  cairo_paint(picture.context());
  return true;
}

// Draws one recipe onto the picture, over what is already there.
bool DrawRecipe(const nlohmann::json& recipe, const Recipes& recipes, Picture& picture, std::string* error) {
  if (!recipe.is_object()) {
    *error = "the recipe is not a JSON object";
    return false;
  }
  if (recipe.contains("crop")) {
    // Drawn as the whole picture the rectangle is cut from, framed by it.
    const nlohmann::json& crop = recipe["crop"];
    // The strict comparisons also keep the divisions below from dividing by zero or giving a
    // negative size.
    if (!crop.is_array() || crop.size() != 4 ||
        !std::all_of(crop.begin(), crop.end(), [](const nlohmann::json& v) { return v.is_number(); }) ||
        !(crop[0].get<double>() < crop[2].get<double>()) || !(crop[1].get<double>() < crop[3].get<double>())) {
      *error = "\"crop\" must be [left, top, right, bottom], fractions of the whole picture";
      return false;
    }
    const double left = crop[0].get<double>(), top = crop[1].get<double>();
    // The whole is sized so that the cut part fills the picture. For a 100 x 100 picture, [0.25,
    // 0, 0.75, 0.5] gives a whole of 200 x 200, painted 50 pixels to the left.
    const int wholeWidth = static_cast<int>(std::lround(picture.width() / (crop[2].get<double>() - left)));
    const int wholeHeight = static_cast<int>(std::lround(picture.height() / (crop[3].get<double>() - top)));
    nlohmann::json rest = recipe;
    // Without this the call below would find "crop" again and never end.
    rest.erase("crop");
    Picture whole(wholeWidth, wholeHeight);
    if (!DrawRecipe(rest, recipes, whole, error)) return false;
    // Moved by whole pixels, so the picture is the whole one's pixels, not resampled.
    cairo_set_source_surface(picture.context(), whole.surface(), -std::round(left * wholeWidth),
                             -std::round(top * wholeHeight));
    // What lies outside the picture's surface is dropped by cairo, and this does the cutting.
    cairo_paint(picture.context());
    return true;
  }
  bool drawn = false;
  if (recipe.contains("layers")) {
    if (!recipe["layers"].is_array() || recipe["layers"].empty()) {
      *error = "\"layers\" must be a list of recipes";
      return false;
    }
    for (const nlohmann::json& layer : recipe["layers"]) {
      // One level only. The test is made here because DrawRecipe itself cannot tell whether it is
      // drawing a layer.
      if (layer.is_object() && layer.contains("layers")) {
        *error = "a layer cannot hold layers";
        return false;
      }
      // Layers are painted in list order, the last on top. The first failure ends the whole
      // recipe.
      if (!DrawLayer(layer, recipes, picture, error)) return false;
    }
    drawn = true;
  } else if (recipe.contains("emoji")) {
    const std::string emoji = StringMember(recipe, "emoji", "");
    if (recipe.contains("silhouette")) {
      if (recipe.contains("rim")) {
        *error = "an emoji takes \"silhouette\" or \"rim\", not both";
        return false;
      }
      Rgba colour;
      // The member is known to be there, so it is either parsed or refused and the fallback is
      // never used.
      if (!ColourMember(recipe, "silhouette", Rgba{}, &colour, error)) return false;
      drawn = DrawSilhouette(picture, colour, [&](Picture& shape) { return DrawEmoji(EmojiFontFile(), emoji, shape, error); });
    } else if (recipe.contains("rim")) {
      Rgba rim;
      if (!ColourMember(recipe, "rim", Rgba{}, &rim, error)) return false;
      // The emoji is handed over as a drawing function, so DrawRimmed supplies the picture it is
      // drawn on. An SVG's rim goes the same way.
      drawn = DrawRimmed(picture, rim, [&](Picture& inner) { return DrawEmoji(EmojiFontFile(), emoji, inner, error); });
    } else {
      drawn = DrawEmoji(EmojiFontFile(), emoji, picture, error);
    }
  } else if (recipe.contains("svg")) {
    const std::string svg = StringMember(recipe, "svg", "");
    // StringMember gives "" for a value that is no string, so that case is refused here too.
    if (svg.empty() || svg.find("..") != std::string::npos) {
      *error = "\"svg\" must name a file of content/art/";
      return false;
    }
    const std::string file = (recipes.artFolder() / svg).string();
    if (recipe.contains("rim")) {
      Rgba rim;
      if (!ColourMember(recipe, "rim", Rgba{}, &rim, error)) return false;
      drawn = DrawRimmed(picture, rim, [&](Picture& inner) { return DrawSvg(file, inner, error); });
    } else {
      drawn = DrawSvg(file, picture, error);
    }
  } else if (recipe.contains("text")) {
    TextStyle style;
    Rgba colour;
    if (!ParseTextStyle(StringMember(recipe, "style", "fill"), &style)) {
      *error = "\"style\" must be fill, outline, body or dots";
      return false;
    }
    Rgba rim;
    if (!ColourMember(recipe, "color", kInk, &colour, error)) return false;
    // Unlike for an emoji or SVG, the rim is read even when absent; it is then the all-zero
    // colour.
    if (!ColourMember(recipe, "rim", Rgba{0.0, 0.0, 0.0, 0.0}, &rim, error)) return false;
    if (recipe.contains("cut")) {
      const nlohmann::json& cut = recipe["cut"];
      if (!cut.is_array() || cut.size() != 4 || !std::all_of(cut.begin(), cut.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        *error = "\"cut\" must be [left, top, right, bottom], fractions of the picture";
        return false;
      }
      const double width = picture.width(), height = picture.height();
      // Cairo takes x, y, width and height, while "cut" gives two corners: [0.5, 0, 1, 1] on a 200
      // x 100 picture is x 100, y 0, width 100, height 100.
      cairo_rectangle(picture.context(), cut[0].get<double>() * width, cut[1].get<double>() * height,
                      (cut[2].get<double>() - cut[0].get<double>()) * width,
                      (cut[3].get<double>() - cut[1].get<double>()) * height);
      // Set before DrawText, since a clip limits only what is drawn after it. The text is still
      // laid out for the full picture and merely shows in part.
      cairo_clip(picture.context());
    }
    TextRim textRim{rim};
    // A weight up to 4: the outer half of that rim fills the margin the glyphs are fitted with, and no more.
    if (!NumberMember(recipe, "rimWeight", 1.0, 1.0, 4.0, "a number from 1 to 4", &textRim.weight, error) ||
        !NumberMember(recipe, "rimWidth", 0.0, 0.0, 0.1, "a share of the picture's longer side, 0 to 0.1",
                      &textRim.width, error)) {
      return false;
    }
    // Text, style and frame are optional strings; a missing text or frame is passed on as "".
    drawn = DrawText(std::string(platform::kDefaultFontFamily), StringMember(recipe, "text", ""), style,
                     colour, textRim, picture, error, StringMember(recipe, "frame", ""));
  } else if (recipe.contains("panel") && recipe["panel"].is_object()) {
    const nlohmann::json& panel = recipe["panel"];
    PanelLook look;
    if (!ColourMember(panel, "color", Rgba{0.3, 0.69, 0.31, 1.0}, &look.colour, error)) return false;
    // The default border is derived from the panel's colour, so that colour has to be read first.
    if (!ColourMember(panel, "border", Shade(look.colour, -0.35), &look.border, error)) return false;
    look.radius = panel.value("radius", 0.25);
    look.pressed = panel.value("pressed", false);
    DrawPanel(look, picture);
    drawn = true;
  } else if (recipe.contains("background") && recipe["background"].is_object()) {
    Rgba top, bottom;
    if (!ColourMember(recipe["background"], "top", Rgba{0.74, 0.9, 1.0, 1.0}, &top, error)) return false;
    if (!ColourMember(recipe["background"], "bottom", Rgba{}, &bottom, error)) return false;
    DrawBackground(top, bottom, picture);
    drawn = true;
  } else {
    *error = "the recipe names none of emoji, svg, text, panel, background, layers";
    return false;
  }
  return drawn;
}

// The file is written only after the whole recipe has been drawn, so a failed drawing leaves an
// earlier file as it was.
bool MakePicture(const nlohmann::json& recipe, const Job& job, const Recipes& recipes, const fs::path& file,
                 std::string* error) {
  Picture picture(job.width, job.height);
  if (!DrawRecipe(recipe, recipes, picture, error)) return false;
  if (!picture.WritePng(file.string())) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// A tune of content/art/ (docs/assets.md, "Music") played into `sound`.
bool PlayTune(const nlohmann::json& recipe, const Recipes& recipes, Sound* sound, std::string* error) {
  const std::string name = StringMember(recipe, "tune", "");
  if (name.empty() || name.find("..") != std::string::npos) {
    *error = "\"tune\" must name a file of content/art/";
    return false;
  }
  const fs::path file = recipes.artFolder() / name;
  // Tested first because ReadText would return "" for a missing file, and the message would then
  // speak of the tune's contents.
  if (!fs::is_regular_file(file)) {
    *error = "no tune " + file.string();
    return false;
  }
  Tune tune;
  std::string what;
  // The parser's message is collected apart so that the tune's name can be put before it.
  if (!ParseTune(ReadText(file), &tune, &what)) {
    *error = name + ": " + what;
    return false;
  }
  return RenderTune(tune, sound, error);
}

// The first of "effect", "tune" and "say" found decides; the others are ignored. Each way fills
// the same Sound, which is written once at the end.
bool MakeVoice(const nlohmann::json& recipe, const Recipes& recipes, const fs::path& file, std::string* error) {
  Sound sound;
  if (recipe.is_object() && recipe.contains("effect")) {
    const std::string effect = StringMember(recipe, "effect", "");
    if (!IsEffect(effect)) {
      *error = "\"effect\" must be one of " + EffectNames();
      return false;
    }
    sound = MakeEffect(effect);
  } else if (recipe.is_object() && recipe.contains("tune")) {
    if (!PlayTune(recipe, recipes, &sound, error)) return false;
  } else if (recipe.is_object() && recipe.contains("say") && recipe["say"].is_string()) {
    if (!Speak(recipe["say"].get<std::string>(), &sound, error)) return false;
  } else {
    *error = "the recipe names none of \"say\", \"effect\", \"tune\"";
    return false;
  }
  if (!WriteWav(file.string(), sound)) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace

StepReport RunAssetStep(const fs::path& content, const fs::path& out) {
  StepReport report;
  const Recipes recipes(content / "art");
  const std::map<std::string, Job> jobs = CollectJobs(content);
  // Needed even when there are no jobs, because the record file is still written here.
  fs::create_directories(out);
  nlohmann::json previous = nlohmann::json::parse(ReadText(out / kRecipeFile), nullptr, false);
  // A missing or damaged record file counts as empty: every file is then made again.
  if (!previous.is_object()) previous = nlohmann::json::object();
  // Built anew each run, so only files made or confirmed now are recorded.
  nlohmann::json made = nlohmann::json::object();

  for (const auto& [name, job] : jobs) {
    const std::optional<nlohmann::json> recipe =
        job.kind == JobKind::Picture ? recipes.Picture(job.key) : recipes.Voice(job.key);
    // Without a recipe there is nothing to make, but the run goes on, so one report lists all such
    // names.
    if (!recipe) {
      report.unknown.push_back(job.namedAt + ": no recipe for \"" + job.key + "\" in content/art/" +
                               (job.kind == JobKind::Picture ? "pictures.json" : "voices.json"));
      continue;
    }
    // The JSON object keeps its keys sorted, so equal contents give equal text. Size is part of
    // it: a sprite enlarged from 256 to 512 is drawn again. The job's namedAt is left out, so
    // moving an asset within its table remakes nothing.
    const std::string record = nlohmann::json{{"version", kToolVersion}, {"recipe", *recipe}, {"width", job.width},
                                              {"height", job.height},
                                              {"inputs", std::to_string(std::hash<std::string>{}(Inputs(*recipe, recipes)))}}
                                   .dump();
    const fs::path file = out / name;
    // The record alone is not enough: a file deleted by hand must be made again.
    if (previous.value(name, "") == record && fs::exists(file)) {
      made[name] = record;
      ++report.unchanged;
      continue;
    }
    // Names carry their package's folder, such as "levels/letters/art", which may not exist yet.
    fs::create_directories(file.parent_path());
    std::string error;
    const bool ok = job.kind == JobKind::Picture ? MakePicture(*recipe, job, recipes, file, &error)
                                                 : MakeVoice(*recipe, recipes, file, &error);
    if (!ok) {
      // No record is kept for a failure, so the next run tries again even if nothing has changed.
      report.failed.push_back(job.namedAt + ": \"" + job.key + "\": " + error);
      continue;
    }
    made[name] = record;
    ++report.written;
  }
  // Files no longer named are removed.
  for (const auto& [name, record] : previous.items()) {
    // A name still asked for but failed this time is in `jobs` though not in `made`; its older
    // file stays.
    if (!made.contains(name) && jobs.find(name) == jobs.end()) {
      std::error_code ignored;
      // The error code form does not throw, and a file already gone returns false and is not
      // counted.
      if (fs::remove(out / name, ignored)) ++report.removed;
    }
  }
  // Written last and in full. A run broken off by an exception leaves the earlier records in
  // place.
  std::ofstream(out / kRecipeFile, std::ios::binary) << made.dump(1) << '\n';
  return report;
}

}  // namespace assets
