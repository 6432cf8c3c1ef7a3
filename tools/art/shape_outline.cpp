/*
 * Turns the first shape element of an SVG text into polygons in viewBox units, with curves
 * flattened to short chords, and offers geometry on such polygons: clipping to a vertical strip,
 * signed area and evenly spaced points. ReadShapeOutline checks the viewBox, finds the element and
 * builds its points; path data goes through AddPath, which hands arcs to AddArc. Polygons are
 * stored without repeating the first point, and the y axis points down, which decides what the
 * sign of an area means. A failed read returns nullopt with the reason in `error`, which must not
 * be null.
 */
#include "tools/art/shape_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <regex>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// At 7.5 degrees a step, a full circle becomes 48 points and a quarter arc 12 chords.
constexpr double kArcStep = 7.5 * kPi / 180.0;
constexpr int kCubicSegments = 10;

// The value of attribute `name` in an element's text, or "".
std::string Attribute(const std::string& element, const std::string& name) {
  // The leading \s keeps "x" from matching inside "rx" or "cx", and "d" inside "id".
  const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
  std::smatch match;
  return std::regex_search(element, match, pattern) ? match[1].str() : std::string();
}

// A missing attribute reads as 0, because atof of an empty text is 0; a rect without x therefore
// starts at 0.
double Number(const std::string& element, const std::string& name) { return std::atof(Attribute(element, name).c_str()); }

// The numbers of a list ("1,2 3.5 -4"), in order.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  const char* at = text.c_str();
  while (*at != '\0') {
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    // No number starts here, so one character (a comma, say) is skipped; without this step the
    // loop would not advance.
    if (end == at) {
      ++at;
      continue;
    }
    numbers.push_back(value);
    at = end;
  }
  return numbers;
}

void AddEllipse(Polygon& polygon, double cx, double cy, double rx, double ry) {
  // Rounding to the nearest integer matters: a quotient a hair under 48 would be cut to 47. The
  // last point lies one step before the first, so the start is not repeated.
  const int steps = static_cast<int>(std::lround(2 * kPi / kArcStep));
  for (int i = 0; i < steps; ++i) {
    const double angle = i * kArcStep;
    polygon.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
}

// The signed angle from u to v, positive when turning from +x towards +y; exactly opposite vectors
// give +pi. The clamp keeps a rounded cosine just over 1 from making acos return NaN.
double VectorAngle(double ux, double uy, double vx, double vy) {
  const double sign = ux * vy - uy * vx < 0 ? -1.0 : 1.0;
  const double dot = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
  return sign * std::acos(std::fmax(-1.0, std::fmin(1.0, dot)));
}

// An SVG arc from `from` to (x, y), its points after `from` (the end included).
void AddArc(Polygon& polygon, Point from, double rx, double ry, double rotation, bool large, bool sweep, double x,
            double y) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // With a zero radius the arc is a straight line, and the divisions below would fail.
  if (rx == 0.0 || ry == 0.0) {
    polygon.push_back({x, y});
    return;
  }
  const double phi = rotation * kPi / 180.0, cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx = (from.x - x) / 2, dy = (from.y - y) / 2;
  // In this frame the chord's midpoint is the origin and the ellipse's axes are the coordinate
  // axes, so the start is (x1, y1) and the end (-x1, -y1).
  const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // Radii too short to span the chord grow until they just reach. From (0,0) to (20,0) with radii
  // 5, lambda is 100/25 = 4, so both become 10.
  if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
  const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // After that scaling the numerator is about zero and may round below it, hence the floor before
  // the root.
  double factor = std::sqrt(std::fmax(0.0, numerator / denominator));
  // Two ellipses of these radii pass through both ends; the flags pick the centre by the sign of
  // the root.
  if (large == sweep) factor = -factor;
  const double cx1 = factor * rx * y1 / ry, cy1 = -factor * ry * x1 / rx;
  const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x + x) / 2;
  const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y + y) / 2;
  const double start = VectorAngle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = VectorAngle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // The angle must run the way `sweep` asks: -90 degrees with sweep set becomes 270.
  if (!sweep && delta > 0) delta -= 2 * kPi;
  if (sweep && delta < 0) delta += 2 * kPi;
  // The 1e-9 stops rounding error from adding a thirteenth step to a quarter arc.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / kArcStep - 1e-9)));
  for (int i = 1; i < steps; ++i) {
    const double angle = start + delta * i / steps;
    const double ex = rx * std::cos(angle), ey = ry * std::sin(angle);
    polygon.push_back({cosPhi * ex - sinPhi * ey + cx, sinPhi * ex + cosPhi * ey + cy});
  }
  // The end is pushed as given, not computed, so the next segment starts exactly there.
  polygon.push_back({x, y});
}

// A path's subpaths, one polygon each; false on a command it does not know.
bool AddPath(const std::string& data, std::vector<Polygon>& polygons, std::string* error) {
  // A command letter and its numbers ("e" belongs to a number's exponent).
  const std::regex token("([A-DF-Za-df-z])([^A-DF-Za-df-z]*)");
  // `current` collects the open subpath, while `at` is the pen position that H, V, C and A start
  // from; each command must leave both up to date.
  Polygon current;
  Point at;
  for (auto it = std::sregex_iterator(data.begin(), data.end(), token); it != std::sregex_iterator(); ++it) {
    const char command = (*it)[1].str()[0];
    const std::vector<double> n = Numbers((*it)[2].str());
    const auto need = [&](std::size_t count) { return count > 0 && n.size() % count == 0; };
    // A handled command ends in `continue`; a `break`, taken on a wrong count of numbers or an
    // unknown letter, falls through to the error below.
    switch (command) {
      case 'M':
      case 'L':
        if (!need(2)) break;
        // M ends the subpath before it, even without a Z; fewer than three points enclose nothing
        // and are dropped.
        if (command == 'M' && current.size() >= 3) polygons.push_back(current);
        if (command == 'M') current.clear();
        for (std::size_t i = 0; i < n.size(); i += 2) current.push_back(at = {n[i], n[i + 1]});
        continue;
      case 'H':
        for (double x : n) current.push_back(at = {x, at.y});
        continue;
      case 'V':
        for (double y : n) current.push_back(at = {at.x, y});
        continue;
      case 'C':
        if (!need(6)) break;
        for (std::size_t i = 0; i < n.size(); i += 6) {
          const Point p0 = at, p1{n[i], n[i + 1]}, p2{n[i + 2], n[i + 3]}, p3{n[i + 4], n[i + 5]};
          // s starts at 1 because p0 is already in the polygon; at the last step u is 0, which
          // gives p3.
          for (int s = 1; s <= kCubicSegments; ++s) {
            const double t = static_cast<double>(s) / kCubicSegments, u = 1 - t;
            current.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                               u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
          }
          at = p3;
        }
        continue;
      case 'A':
        if (!need(7)) break;
        for (std::size_t i = 0; i < n.size(); i += 7) {
          // The two flags are read as ordinary numbers, so they need separators between them.
          AddArc(current, at, n[i], n[i + 1], n[i + 2], n[i + 3] != 0, n[i + 4] != 0, n[i + 5], n[i + 6]);
          at = {n[i + 5], n[i + 6]};
        }
        continue;
      case 'Z':
        // The closing point is the first one again: the polygon closes by itself.
        if (current.size() > 1 && current.back().x == current.front().x && current.back().y == current.front().y) {
          current.pop_back();
        }
        if (current.size() >= 3) polygons.push_back(current);
        // The pen returns to the subpath's start, so an H or V after Z takes its other coordinate
        // from there.
        if (!current.empty()) at = current.front();
        current.clear();
        continue;
      default:
        break;
    }
    *error = std::string("path command ") + command + " is not read (only absolute M L H V C A Z)";
    return false;
  }
  if (current.size() >= 3) polygons.push_back(current);
  return true;
}

}  // namespace

std::optional<ShapeOutline> ReadShapeOutline(const std::string& svgText, std::string* error) {
  ShapeOutline outline;
  std::smatch root;
  if (!std::regex_search(svgText, root, std::regex("<svg[^>]*>"))) {
    *error = "no <svg> element";
    return std::nullopt;
  }
  const std::vector<double> box = Numbers(Attribute(root[0].str(), "viewBox"));
  // The origin must be 0 0 because the points are stored as written, with no offset taken off.
  if (box.size() != 4 || box[0] != 0.0 || box[1] != 0.0 || box[2] <= 0.0 || box[3] <= 0.0) {
    *error = "the <svg> element needs a viewBox \"0 0 W H\"";
    return std::nullopt;
  }
  outline.width = box[2];
  outline.height = box[3];
  std::smatch shape;
  // The first match in the text wins, whichever kind it is; later shapes are not read.
  if (!std::regex_search(svgText, shape, std::regex("<(polygon|rect|circle|ellipse|path)\\s[^>]*>"))) {
    *error = "no polygon, rect, circle, ellipse or path";
    return std::nullopt;
  }
  outline.element = shape[0].str();
  const std::string kind = shape[1].str();
  const std::string& e = outline.element;
  Polygon polygon;
  if (kind == "polygon") {
    const std::vector<double> n = Numbers(Attribute(e, "points"));
    for (std::size_t i = 0; i + 1 < n.size(); i += 2) polygon.push_back({n[i], n[i + 1]});
  } else if (kind == "rect") {
    const double x = Number(e, "x"), y = Number(e, "y"), w = Number(e, "width"), h = Number(e, "height");
    polygon = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  } else if (kind == "circle") {
    AddEllipse(polygon, Number(e, "cx"), Number(e, "cy"), Number(e, "r"), Number(e, "r"));
  } else if (kind == "ellipse") {
    AddEllipse(polygon, Number(e, "cx"), Number(e, "cy"), Number(e, "rx"), Number(e, "ry"));
  } else if (!AddPath(Attribute(e, "d"), outline.polygons, error)) {
    return std::nullopt;
  }
  // Paths have already filled outline.polygons and leave `polygon` empty, so this adds the other
  // kinds only.
  if (polygon.size() >= 3) outline.polygons.push_back(polygon);
  if (outline.polygons.empty()) {
    *error = "the " + kind + " has fewer than 3 points";
    return std::nullopt;
  }
  return outline;
}

Polygon ClipToStrip(const Polygon& polygon, double x0, double x1) {
  // One half-plane at a time: keep x >= x0, then x <= x1; a point on the line is inside.
  const auto clip = [](const Polygon& input, double limit, bool keepAbove) {
    Polygon output;
    // The second pass may receive nothing from the first, and back() needs at least one point.
    if (input.empty()) return output;
    const auto inside = [&](const Point& p) { return keepAbove ? p.x >= limit : p.x <= limit; };
    const auto cut = [&](const Point& a, const Point& b) {
      // Called only when a and b lie on different sides of the limit, so their x values differ and
      // the division is defined.
      const double t = (limit - a.x) / (b.x - a.x);
      return Point{limit, a.y + (b.y - a.y) * t};
    };
    // Starting from the last point makes the closing edge be clipped too.
    Point previous = input.back();
    for (const Point& current : input) {
      if (inside(current)) {
        if (!inside(previous)) output.push_back(cut(previous, current));
        output.push_back(current);
      } else if (inside(previous)) {
        output.push_back(cut(previous, current));
      }
      previous = current;
    }
    return output;
  };
  return clip(clip(polygon, x0, true), x1, false);
}

double SignedArea(const Polygon& polygon) {
  double twice = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    // For the square (0,0), (1,0), (1,1), (0,1) the terms add up to 2, so the area is +1: positive
    // means clockwise as seen with y down.
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

Polygon PointsAlong(const Polygon& polygon, int count) {
  Polygon ring = polygon;
  if (ring.size() < 2 || count <= 0) return {};
  // Counter-clockwise as seen (y down: a negative signed area), starting from the topmost point.
  if (SignedArea(ring) > 0) std::reverse(ring.begin(), ring.end());
  // Among points level within 1e-9 the rightmost wins, so an upright square starts at its top
  // right corner and runs left along the top.
  const auto top = std::min_element(ring.begin(), ring.end(), [](const Point& a, const Point& b) {
    return a.y < b.y - 1e-9 || (std::abs(a.y - b.y) <= 1e-9 && a.x > b.x);
  });
  std::rotate(ring.begin(), top, ring.end());
  // Repeating the start brings the closing edge into the perimeter.
  ring.push_back(ring.front());
  std::vector<double> run{0};
  for (std::size_t i = 1; i < ring.size(); ++i) {
    run.push_back(run.back() + std::hypot(ring[i].x - ring[i - 1].x, ring[i].y - ring[i - 1].y));
  }
  Polygon out;
  // Distances only grow with k, so the segment index moves forward and is not reset for each
  // point.
  std::size_t segment = 1;
  for (int k = 0; k < count; ++k) {
    // k stays below count, so the start is not output twice. On a square of side 10 with count 4,
    // the distances 0, 10, 20 and 30 land on the corners.
    const double at = run.back() * k / count;
    while (segment + 1 < run.size() && run[segment] < at) ++segment;
    const double length = run[segment] - run[segment - 1];
    // Two equal neighbouring points make a segment of length 0, which must not be divided by.
    const double t = length > 0 ? (at - run[segment - 1]) / length : 0;
    out.push_back({ring[segment - 1].x + t * (ring[segment].x - ring[segment - 1].x),
                   ring[segment - 1].y + t * (ring[segment].y - ring[segment - 1].y)});
  }
  return out;
}

}  // namespace art
