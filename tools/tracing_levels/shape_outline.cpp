/*
 * Turns the first drawn shape of an SVG text into a polyline and spaces points along it.
 * ReadShapeOutline picks the shape's markup with regular expressions rather than an XML parser,
 * and corners are copied while circles, arcs and curves are sampled. PointsAlong then takes that
 * outline, fixes its direction and starting point, and walks it by length. The outline's last
 * point need not repeat its first, because PointsAlong closes the ring itself. Unreadable input
 * shows up as an empty point list, which PointsAlong passes on as an empty result.
 */
#include "tools/tracing_levels/shape_outline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace tracing_levels {

namespace {

constexpr int kCurveSteps = 24;  // polyline points per curve or arc

// The whitespace before the name keeps "x" from matching inside "cx" or "rx". A missing attribute
// reads as 0.
double Attribute(const std::string& element, const std::string& name) {
  const std::regex pattern("\\s" + name + "=\"([-0-9.eE]+)\"");
  std::smatch match;
  return std::regex_search(element, match, pattern) ? std::stod(match[1]) : 0.0;
}

std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  // A minus sign or a second decimal point starts a new number, so "10-5" gives 10 and -5, and
  // "1.5.5" gives 1.5 and .5.
  const std::regex number("-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    out.push_back(std::stod(it->str()));
  }
  return out;
}

// The circular arc of an SVG "A" command (rx = ry) from `from` to `to`.
void AddArc(std::vector<OutlinePoint>& points, OutlinePoint from, double r, bool large, bool sweep, OutlinePoint to) {
  const double mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
  const double dx = to.x - from.x, dy = to.y - from.y, chord = std::hypot(dx, dy);
  if (chord == 0) return;
  // A radius too short to span the two ends grows to half the chord, which makes a half circle.
  r = std::max(r, chord / 2);
  // Distance from the chord's middle to the centre; the clamp keeps rounding from giving the root
  // a negative number.
  const double h = std::sqrt(std::max(0.0, r * r - chord * chord / 4));
  // Two circles pass through both ends, and the flags choose one. From (0,0) to (2,0) with h = 1,
  // small and sweeping gives side 1 and centre (1,1), so the arc bulges upward on screen.
  const double side = large == sweep ? -1 : 1;
  const double cx = mx - side * h * dy / chord, cy = my + side * h * dx / chord;
  const double a0 = std::atan2(from.y - cy, from.x - cx);
  double a1 = std::atan2(to.y - cy, to.x - cx);
  // atan2 jumps at half a turn, so a full turn is added or taken away to make the angle run the
  // way the sweep flag asks.
  if (sweep && a1 < a0) a1 += 2 * M_PI;
  if (!sweep && a1 > a0) a1 -= 2 * M_PI;
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double a = a0 + (a1 - a0) * i / kCurveSteps;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

std::vector<OutlinePoint> PathPoints(const std::string& d) {
  std::vector<OutlinePoint> points;
  const std::regex command("([MLCAZ])([^MLCAZ]*)");
  for (auto it = std::sregex_iterator(d.begin(), d.end(), command); it != std::sregex_iterator(); ++it) {
    const char op = (*it)[1].str()[0];
    const std::vector<double> n = Numbers((*it)[2].str());
    // Curves and arcs start where the previous command ended. That point is already in the list,
    // so their sampling begins at step 1. Z adds nothing.
    const OutlinePoint last = points.empty() ? OutlinePoint{} : points.back();
    if ((op == 'M' || op == 'L') && n.size() >= 2) {
      points.push_back({n[0], n[1]});
    } else if (op == 'C' && n.size() >= 6) {
      for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
        points.push_back({u * u * u * last.x + 3 * u * u * t * n[0] + 3 * u * t * t * n[2] + t * t * t * n[4],
                          u * u * u * last.y + 3 * u * u * t * n[1] + 3 * u * t * t * n[3] + t * t * t * n[5]});
      }
    } else if (op == 'A' && n.size() >= 7) {
      AddArc(points, last, n[0], n[3] != 0, n[4] != 0, {n[5], n[6]});
    }
  }
  return points;
}

}  // namespace

ShapeOutline ReadShapeOutline(const std::string& svgFile) {
  std::ifstream in(svgFile);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  ShapeOutline outline;
  std::smatch match;
  if (std::regex_search(svg, match, std::regex("viewBox=\"([^\"]*)\""))) {
    const std::vector<double> box = Numbers(match[1]);
    if (box.size() == 4) outline.width = box[2], outline.height = box[3];
  }
  if (!std::regex_search(svg, match, std::regex("<(rect|circle|polygon|path)\\s[^>]*>"))) return outline;
  // Copied out now because match is reused by the search for the points or path data below.
  const std::string element = match[0], kind = match[1];
  if (kind == "rect") {
    const double x = Attribute(element, "x"), y = Attribute(element, "y");
    const double w = Attribute(element, "width"), h = Attribute(element, "height");
    outline.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  } else if (kind == "circle") {
    const double cx = Attribute(element, "cx"), cy = Attribute(element, "cy"), r = Attribute(element, "r");
    for (int i = 0; i < 4 * kCurveSteps; ++i) {
      const double a = 2 * M_PI * i / (4 * kCurveSteps);
      outline.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
  } else if (std::regex_search(element, match, std::regex(kind == "polygon" ? "points=\"([^\"]*)\"" : "\\sd=\"([^\"]*)\""))) {
    if (kind == "polygon") {
      const std::vector<double> n = Numbers(match[1]);
      // Coordinates are taken in pairs; an odd one left at the end is dropped.
      for (std::size_t i = 0; i + 1 < n.size(); i += 2) outline.points.push_back({n[i], n[i + 1]});
    } else {
      outline.points = PathPoints(match[1]);
    }
  }
  return outline;
}

std::vector<OutlinePoint> PointsAlong(const ShapeOutline& outline, int count) {
  std::vector<OutlinePoint> ring = outline.points;
  if (ring.size() < 2 || count <= 0) return {};
  // Counter-clockwise as seen (y down: a negative shoelace sum), starting from the topmost point.
  double area = 0;
  // The sum is twice the signed area, but only its sign matters. A 2 by 1 rectangle listed
  // clockwise on screen gives 4 and is reversed.
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const OutlinePoint a = ring[i], b = ring[(i + 1) % ring.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area > 0) std::reverse(ring.begin(), ring.end());
  // Among equally high points the rightmost wins, so a flat top edge is walked from its right end
  // to the left.
  const auto top = std::min_element(ring.begin(), ring.end(), [](const OutlinePoint& a, const OutlinePoint& b) {
    return a.y < b.y - 1e-9 || (std::abs(a.y - b.y) <= 1e-9 && a.x > b.x);
  });
  std::rotate(ring.begin(), top, ring.end());
  ring.push_back(ring.front());
  // run[i] is the length walked from the start to ring[i], so its last entry is the whole
  // perimeter.
  std::vector<double> run{0};
  for (std::size_t i = 1; i < ring.size(); ++i) {
    run.push_back(run.back() + std::hypot(ring[i].x - ring[i - 1].x, ring[i].y - ring[i - 1].y));
  }
  std::vector<OutlinePoint> out;
  std::size_t segment = 1;
  for (int k = 0; k < count; ++k) {
    // Dividing by count, not count - 1, keeps the last point from landing on the first again. On
    // the 2 by 1 rectangle, three points fall at lengths 0, 2 and 4: (2,0), (0,0) and (1,1). Since
    // this length never decreases, segment only moves forward.
    const double at = run.back() * k / count;
    while (segment + 1 < run.size() && run[segment] < at) ++segment;
    const double length = run[segment] - run[segment - 1];
    // Repeated points make segments of zero length, which must not be divided by.
    const double t = length > 0 ? (at - run[segment - 1]) / length : 0;
    out.push_back({ring[segment - 1].x + t * (ring[segment].x - ring[segment - 1].x),
                   ring[segment - 1].y + t * (ring[segment].y - ring[segment - 1].y)});
  }
  return out;
}

}  // namespace tracing_levels
