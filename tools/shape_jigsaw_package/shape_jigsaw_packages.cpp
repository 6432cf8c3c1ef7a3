#include "tools/shape_jigsaw_package/shape_jigsaw_packages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/art/picture_names.h"
#include "tools/art/shape_outline.h"

namespace shape_jigsaw_package {

namespace {

struct ShapeRow {
  const char* picture;  // the whole shape's picture key
  const char* spoken;   // its name as said (the shared name table's text)
  const char* colour;   // the pieces' and the whole shape's tint
};

// The triangle's and the heart's tints are dark (brown, crimson): in bright yellow and pink their enlarged whole shape
// and a carried piece did not stand out from the playroom's pale wall.
constexpr ShapeRow kShapes[kShapeCount] = {
    {"square", "مربع", "#E53935"},      {"rectangle", "مستطیل", "#FB8C00"},   {"triangle", "مثلث", "#8D6E63"},
    {"circle", "دایره", "#43A047"},     {"rhombus", "لوزی", "#00ACC1"},       {"pentagon", "پنج‌ضلعی", "#1E88E5"},
    {"hexagon", "شش‌ضلعی", "#8E24AA"},  {"star", "ستاره", "#D81B60"},         {"heart", "قلب", "#AD1457"},
    {"semicircle", "نیم‌دایره", "#558B2F"}};

// The shadow of the shape each slot shows: its strip's picture in a pale blue grey, whose rim stays dark, so the
// silhouette stands out on the light playroom by its outline and a piece held over it stands out by its own dark
// rim (on the dark slate shadow it was, #37474FCC, a piece's rim melted into the slots' faces and rims: 2.67:1).
constexpr const char* kSlotColour = "#B0BEC5";

// `value` rounded to `digits` decimals, exactly as printing it would (ties by the binary value).
double Rounded(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return std::strtod(text, nullptr);
}

std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string PieceKey(const std::string& shape, int i, int count) {
  return shape + "-piece-" + std::to_string(i + 1) + "-of-" + std::to_string(count);
}

// A piece's rim: a dark slate line inside its edge, the cut sides too, so each piece stands out from the light
// playroom and from its neighbours (a tint leaves it dark), in the picture's pixels.
constexpr const char* kRimColour = "#263238";
constexpr double kRimWidth = 5;

// The strip's picture: the strip of the shape (its outline clipped to the strip, as the collider has it), white,
// with the rim inside its edge (a line twice as wide, clipped to the strip's own outline); the viewBox the strip.
std::string StripSvg(const std::vector<art::Polygon>& strip, double x0, double width, double height) {
  std::string d;
  for (const art::Polygon& polygon : strip) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      d += (i == 0 ? (d.empty() ? "M" : " M") : " L") + Short(Rounded(polygon[i].x, 2)) + " " +
           Short(Rounded(polygon[i].y, 2));
    }
    d += " Z";
  }
  const std::string x = Short(x0), w = Short(width), h = Short(height);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"" + x +
         " 0 " + w + " " + h + "\">\n  <clipPath id=\"piece\"><path d=\"" + d + "\"/></clipPath>\n  <path d=\"" + d +
         "\" fill=\"#FFFFFF\" stroke=\"" + kRimColour + "\" stroke-width=\"" + Short(2 * kRimWidth) +
         "\" stroke-linejoin=\"round\" clip-path=\"url(#piece)\"/>\n</svg>\n";
}

Json SpriteEntry(const std::string& name, double width, double height, double pixelsPerUnit, const std::string& key) {
  return {{"kind", "sprite"}, {"name", name},    {"width", width},
          {"height", height}, {"pixelsPerUnit", pixelsPerUnit}, {"image", "art/" + key + ".png"}};
}

Json Renderer(const std::string& sprite, Json extra) {
  Json fields = {{"sprite", {{"asset", sprite}}}};
  for (auto& [name, value] : extra.items()) fields[name] = value;
  return {{"type", "SpriteRenderer"}, {"fields", fields}};
}

Json At(double x) { return {{"position", Json::array({x, 0})}}; }

art::ShapeOutline OutlineOf(int shape, const std::filesystem::path& artFolder) {
  const ShapeRow& row = kShapes[shape];
  const nlohmann::json pictures = nlohmann::json::parse(ReadText(artFolder / "pictures.json"));
  const auto recipe = pictures.find(row.picture);
  if (recipe == pictures.end() || !recipe->contains("svg")) {
    throw std::runtime_error(std::string("pictures.json has no SVG for ") + row.picture);
  }
  std::string error;
  std::optional<art::ShapeOutline> outline =
      art::ReadShapeOutline(ReadText(artFolder / (*recipe)["svg"].get<std::string>()), &error);
  if (!outline) throw std::runtime_error(std::string(row.picture) + ": " + error);
  return std::move(*outline);
}

// The width in units of the shape's part in its narrowest of `count` strips.
double NarrowestStrip(const art::ShapeOutline& outline, int count) {
  const double stripWidth = outline.width / count, unitsPerPixel = kShapeHeight / outline.height;
  double narrowest = outline.width;
  for (int i = 0; i < count; ++i) {
    double left = outline.width, right = 0.0;
    for (const art::Polygon& polygon : outline.polygons) {
      for (const art::Point& p : art::ClipToStrip(polygon, i * stripWidth, (i + 1) * stripWidth)) {
        left = std::min(left, p.x), right = std::max(right, p.x);
      }
    }
    if (right > left) narrowest = std::min(narrowest, right - left);
  }
  return narrowest * unitsPerPixel;
}

int CountFor(int shape, const art::ShapeOutline& outline) {
  int count = 2 + shape % 3;
  while (count > 2 && NarrowestStrip(outline, count) < kNarrowestPiece) --count;
  return count;
}

}  // namespace

int PieceCountOf(int shape, const std::filesystem::path& artFolder) { return CountFor(shape, OutlineOf(shape, artFolder)); }

ShapeJigsaw MakeShapeJigsaw(int shape, const std::filesystem::path& artFolder) {
  const ShapeRow& row = kShapes[shape];
  const art::ShapeOutline whole = OutlineOf(shape, artFolder);
  const art::ShapeOutline* outline = &whole;
  const int count = CountFor(shape, whole);
  const double width = outline->width, height = outline->height;
  const double pixelsPerUnit = Rounded(height / kShapeHeight, 4);
  const double stripWidth = width / count;
  ShapeJigsaw made;
  Json assets = Json::array(), slots = Json::array(), pieces = Json::array();
  for (int i = 0; i < count; ++i) {
    const double x0 = i * stripWidth, x1 = (i + 1) * stripWidth;
    const std::string key = PieceKey(row.picture, i, count);
    // The strip's outline in the picture's pixels: from its bottom-left corner, y up.
    Json paths = Json::array();
    std::vector<art::Polygon> strip;
    for (const art::Polygon& polygon : outline->polygons) {
      art::Polygon clipped = art::ClipToStrip(polygon, x0, x1);
      if (clipped.size() < 3) continue;
      Json path = Json::array();
      for (const art::Point& p : clipped) path.push_back(Json::array({Rounded(p.x - x0, 2), Rounded(height - p.y, 2)}));
      paths.push_back(path);
      strip.push_back(std::move(clipped));
    }
    Json piece = SpriteEntry("piece-" + std::to_string(i), Rounded(stripWidth, 2), height, pixelsPerUnit, key);
    piece["outline"] = paths;
    assets.push_back(piece);
    assets.push_back(SpriteEntry("slot-" + std::to_string(i), Rounded(stripWidth, 2), height, pixelsPerUnit, key));
    const double x = Rounded(((x0 + x1) / 2 - width / 2) / pixelsPerUnit, 4);
    slots.push_back({{"name", "Slot" + std::to_string(i)},
                     {"transform", At(x)},
                     {"components", Json::array({Renderer("slot-" + std::to_string(i), {{"color", kSlotColour}})})}});
    pieces.push_back({{"name", "Piece" + std::to_string(i)},
                      {"transform", At(x)},
                      {"components", Json::array({Renderer("piece-" + std::to_string(i), {{"sortingOrder", 3}, {"color", row.colour}}),
                                                  Json{{"type", "PolygonCollider2D"}}})}});
    made.pieces.push_back({key, StripSvg(strip, x0, stripWidth, height)});
  }
  assets.push_back(SpriteEntry("whole", width, height, pixelsPerUnit, row.picture));
  // The shape's name said; its voice file gives its length.
  assets.push_back({{"kind", "audioClip"}, {"name", "name"}, {"file", art::VoiceFile(art::VoiceKey(row.spoken))}});
  Json root = {{"name", "Shape" + std::to_string(shape)},
               {"components", Json::array({{{"type", "Memorize_AshkalPuzzle_Shape"},
                                            {"fields", {{"ShapeClip", {{"asset", "name"}}}}}}})},
               {"children", Json::array({{{"name", "Silhouette"}, {"children", slots}},
                                         {{"name", "Pieces"}, {"components", Json::array()}, {"children", pieces}},
                                         {{"name", "Whole"},
                                          {"active", false},
                                          {"components", Json::array({Renderer("whole", {{"color", row.colour}})})}}})}};
  made.package = {{"format", 1}, {"assets", assets}, {"objects", Json::array({root})}};
  return made;
}

}  // namespace shape_jigsaw_package
