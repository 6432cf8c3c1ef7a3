// Shape outlines read from SVG text, and the shape jigsaws cut from them: the strips' pictures are the checked-in
// files, and the strips' collider outlines together cover the whole shape, each inside its own picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/art/shape_outline.h"
#include "tools/shape_jigsaw_package/shape_jigsaw_packages.h"

namespace {

namespace fs = std::filesystem;

const fs::path kArt = fs::path(KIDLEARN_CONTENT_DIR) / "art";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Svg(const std::string& box, const std::string& element) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + box + "\">\n  " + element + "\n</svg>\n";
}

struct OutlineCase {
  const char* name;
  std::string element;
  std::size_t points;  // of the one polygon
  double area;         // |signed area|, to 0.5 %
  art::Point on;       // a point the outline passes through (to 0.01)
};

class ShapeOutlineTable : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ShapeOutlineTable, ReadsThePolygonOfTheElement) {
  const OutlineCase& c = GetParam();
  std::string error;
  const auto outline = art::ReadShapeOutline(Svg("0 0 200 200", c.element), &error);
  ASSERT_TRUE(outline) << error;
  EXPECT_EQ(outline->width, 200.0);
  ASSERT_EQ(outline->polygons.size(), 1u);
  const art::Polygon& polygon = outline->polygons[0];
  EXPECT_EQ(polygon.size(), c.points);
  EXPECT_NEAR(std::fabs(art::SignedArea(polygon)), c.area, c.area * 0.005);
  bool found = false;
  for (const art::Point& p : polygon) found = found || (std::fabs(p.x - c.on.x) < 0.01 && std::fabs(p.y - c.on.y) < 0.01);
  EXPECT_TRUE(found) << "(" << c.on.x << ", " << c.on.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ShapeOutlineTable,
    ::testing::Values(
        OutlineCase{"polygon", R"(<polygon points="10,10 190,10 100,190" fill="#FFFFFF"/>)", 3, 16200, {100, 190}},
        OutlineCase{"rect", R"(<rect x="4" y="4" width="192" height="100"/>)", 4, 19200, {196, 104}},
        // 48 points at 7.5 degrees from angle 0: a circle's area to a fraction of a percent.
        OutlineCase{"circle", R"(<circle cx="100" cy="100" r="96"/>)", 48, M_PI * 96 * 96, {196, 100}},
        OutlineCase{"ellipse", R"(<ellipse cx="100" cy="100" rx="90" ry="50"/>)", 48, M_PI * 90 * 50, {100, 150}},
        // A circle of four cubics, 10 segments each, the closing point (the first again) not repeated: the
        // area of a regular 40-gon.
        OutlineCase{"cubic path",
                    R"(<path d="M200 100 C200 155.23 155.23 200 100 200 C44.77 200 0 155.23 0 100 )"
                    R"(C0 44.77 44.77 0 100 0 C155.23 0 200 44.77 200 100 Z"/>)",
                    40, 20 * std::sin(2 * M_PI / 40) * 100 * 100, {100, 200}},
        // Half a circle over its diameter: 24 steps of the arc, through the top.
        OutlineCase{"arc path", R"(<path d="M4 100 A96 96 0 0 1 196 100 Z"/>)", 25, M_PI * 96 * 96 / 2, {100, 4}},
        OutlineCase{"lines", R"(<path d="M10 10 H190 V190 L10 190 Z"/>)", 4, 180 * 180, {190, 190}}),
    [](const ::testing::TestParamInfo<OutlineCase>& param) {
      std::string name = param.param.name;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST(ShapeOutlineTest, WhatCannotBeReadSaysWhy) {
  std::string error;
  EXPECT_FALSE(art::ReadShapeOutline("<g/>", &error));
  EXPECT_NE(error.find("<svg>"), std::string::npos) << error;
  EXPECT_FALSE(art::ReadShapeOutline(Svg("0 0 10", "<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"), &error));
  EXPECT_NE(error.find("viewBox"), std::string::npos) << error;
  EXPECT_FALSE(art::ReadShapeOutline(Svg("0 0 10 10", "<path d=\"M1 1 q 2 2 3 3 Z\"/>"), &error));
  EXPECT_NE(error.find("path command q"), std::string::npos) << error;
  EXPECT_FALSE(art::ReadShapeOutline(Svg("0 0 10 10", "<line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"5\"/>"), &error));
}

TEST(ShapeOutlineTest, AStripOfAConcaveShapeKeepsOnlyWhatLiesInIt) {
  // A "U": its middle strip holds the two arms' bottoms joined along the floor, nothing of the gap.
  const art::Polygon u = {{0, 0}, {30, 0}, {30, 70}, {70, 70}, {70, 0}, {100, 0}, {100, 100}, {0, 100}};
  const art::Polygon middle = art::ClipToStrip(u, 20, 80);
  EXPECT_NEAR(std::fabs(art::SignedArea(middle)), 20 * 70 + 60 * 30, 1e-9);
  for (const art::Point& p : middle) EXPECT_TRUE(p.x >= 20 && p.x <= 80) << p.x;
  EXPECT_TRUE(art::ClipToStrip(u, 120, 150).empty());
}

TEST(ShapeJigsawTest, StripsCoverTheShapeAndTheirPicturesAreTheCheckedInOnes) {
  const nlohmann::json pictures = nlohmann::json::parse(ReadText(kArt / "pictures.json"));
  for (int shape = 0; shape < shape_jigsaw_package::kShapeCount; ++shape) {
    const auto made = shape_jigsaw_package::MakeShapeJigsaw(shape, kArt);
    const int count = shape_jigsaw_package::PieceCountOf(shape, kArt);
    ASSERT_EQ(made.pieces.size(), static_cast<std::size_t>(count));
    for (const auto& piece : made.pieces) {
      const std::string svg = std::string(shape_jigsaw_package::kPiecesFolder) + "/" + piece.key + ".svg";
      EXPECT_EQ(ReadText(kArt / svg), piece.text) << svg << " is not what the generator cuts: run it with --pieces";
      ASSERT_TRUE(pictures.contains(piece.key)) << piece.key;
      EXPECT_EQ(pictures[piece.key].value("svg", ""), svg);
    }
    // The pieces' outlines, each inside its picture, add up to the whole shape.
    double area = 0.0, whole = 0.0;
    for (const auto& asset : made.package["assets"]) {
      if (asset["name"] == "whole") {
        const std::string image = asset["image"];  // "art/<key>.png"
        const std::string svg = pictures[image.substr(4, image.size() - 8)]["svg"];
        std::string error;
        whole = std::fabs(art::SignedArea(art::ReadShapeOutline(ReadText(kArt / svg), &error)->polygons[0]));
      }
      if (!asset.contains("outline")) continue;
      // Each piece is wide enough for a child's finger on a small screen.
      double left = asset["width"].get<double>(), right = 0.0;
      for (const auto& path : asset["outline"]) {
        for (const auto& p : path) left = std::min(left, p[0].get<double>()), right = std::max(right, p[0].get<double>());
      }
      EXPECT_GE((right - left) / asset["pixelsPerUnit"].get<double>(), shape_jigsaw_package::kNarrowestPiece - 0.005)
          << "shape " << shape << ", " << asset["name"] << ": its part of the shape is too narrow to take";
      for (const auto& path : asset["outline"]) {
        art::Polygon polygon;
        for (const auto& p : path) {
          polygon.push_back({p[0].get<double>(), p[1].get<double>()});
          EXPECT_GE(p[0].get<double>(), 0.0);
          EXPECT_LE(p[0].get<double>(), asset["width"].get<double>() + 0.01);
          EXPECT_GE(p[1].get<double>(), 0.0);
          EXPECT_LE(p[1].get<double>(), asset["height"].get<double>());
        }
        area += std::fabs(art::SignedArea(polygon));
      }
    }
    EXPECT_GT(whole, 0.0) << shape;
    EXPECT_NEAR(area, whole, whole * 0.002) << "shape " << shape;
  }
}

}  // namespace
