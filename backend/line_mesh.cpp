#include "backend/line_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/material.h"
#include "engine/rendering/line_renderer.h"
#include "engine/transform.h"

namespace backend {

namespace {

using engine::Color;
using engine::Vector3;

float Distance(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// u before scale and offset at each of the segments + 1 points.
void FillAlong(engine::LineTextureMode mode, const std::vector<Vector3>& points, std::size_t segments,
               std::vector<float>& along) {
  along.assign(segments + 1, 0.0f);
  const std::size_t count = points.size();
  float total = 0.0f;
  for (std::size_t i = 1; i <= segments; ++i) {
    total += Distance(points[(i - 1) % count], points[i % count]);
    along[i] = total;
  }
  for (std::size_t i = 0; i <= segments; ++i) {
    const float byIndex = static_cast<float>(i) / static_cast<float>(segments);
    switch (mode) {
      case engine::LineTextureMode::Stretch:
        along[i] = total > 0.0f ? along[i] / total : byIndex;
        break;
      case engine::LineTextureMode::Tile:
        break;  // world units already
      case engine::LineTextureMode::DistributePerSegment:
        along[i] = byIndex;
        break;
      case engine::LineTextureMode::RepeatPerSegment:
        along[i] = static_cast<float>(i);
        break;
    }
  }
}

// The picture's column for u in a piece that starts at whole number `base`.
float Column(float u, float base) {
  const float column = u - base;
  if (!(column > 0.0f)) return 0.0f;  // not-a-number too
  return column < 1.0f ? column : 1.0f;
}

struct Side {
  Vector3 centre;
  float nx, ny, half;
  Color colour;
  float u;
};

void AddQuad(const Side& a, const Side& b, float base, LineMesh& mesh) {
  const int first = static_cast<int>(mesh.vertices.size());
  const float ua = Column(a.u, base);
  const float ub = Column(b.u, base);
  // Right side (v 1), left side (v 0) at a, then left and right at b.
  mesh.vertices.push_back({{a.centre.x - a.nx * a.half, a.centre.y - a.ny * a.half, a.centre.z}, a.colour, {ua, 1}});
  mesh.vertices.push_back({{a.centre.x + a.nx * a.half, a.centre.y + a.ny * a.half, a.centre.z}, a.colour, {ua, 0}});
  mesh.vertices.push_back({{b.centre.x + b.nx * b.half, b.centre.y + b.ny * b.half, b.centre.z}, b.colour, {ub, 0}});
  mesh.vertices.push_back({{b.centre.x - b.nx * b.half, b.centre.y - b.ny * b.half, b.centre.z}, b.colour, {ub, 1}});
  for (int index : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + index);
}

// A fan around `centre` of radius `half`: `steps` + 1 arc points from direction (fx, fy) turned by `sweep`
// radians (anticlockwise when positive).
void AddFan(Vector3 centre, float fx, float fy, float sweep, int steps, float half, Color colour, float u,
            LineMesh& mesh) {
  const int first = static_cast<int>(mesh.vertices.size());
  const engine::Vector2 uv{u - std::floor(u), 0.5f};
  mesh.vertices.push_back({centre, colour, uv});
  for (int k = 0; k <= steps; ++k) {
    const float angle = sweep * static_cast<float>(k) / static_cast<float>(steps);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    mesh.vertices.push_back(
        {{centre.x + (fx * c - fy * s) * half, centre.y + (fx * s + fy * c) * half, centre.z}, colour, uv});
  }
  for (int k = 0; k < steps; ++k) {
    for (int index : {0, k + 1, k + 2}) mesh.indices.push_back(first + index);
  }
}

}  // namespace

void BuildLineMesh(const engine::LineRenderer& line, const engine::Material* material, bool textured,
                   LineMesh& mesh) {
  mesh.vertices.clear();
  mesh.indices.clear();
  mesh.points.clear();
  const std::vector<Vector3>& given = line.GetPositions();
  const std::size_t count = given.size();
  if (count < 2) return;
  const engine::Transform& transform = line.transform();
  for (const Vector3& p : given) mesh.points.push_back(line.useWorldSpace() ? p : transform.TransformPoint(p));
  const std::size_t segments = line.loop() ? count : count - 1;
  const Color tint = material != nullptr ? material->color : Color::white;
  const engine::Vector2 scale = material != nullptr ? material->textureScale : engine::Vector2{1.0f, 1.0f};
  const engine::Vector2 offset = material != nullptr ? material->textureOffset : engine::Vector2{0.0f, 0.0f};
  FillAlong(line.textureMode(), mesh.points, segments, mesh.along);
  for (float& u : mesh.along) u = u * scale.x + offset.x;

  auto tAt = [segments](std::size_t i) { return static_cast<float>(i) / static_cast<float>(segments); };
  auto colourAt = [&](float t) { return line.GetColorAt(t) * tint; };
  // The unit normal (left of the direction) of segment i; false for a segment of no length.
  auto normalOf = [&](std::size_t i, float& nx, float& ny) {
    const Vector3 a = mesh.points[i % count];
    const Vector3 b = mesh.points[(i + 1) % count];
    const float length = Distance(a, b);
    if (!(length > 0.0f)) return false;
    nx = -(b.y - a.y) / length;
    ny = (b.x - a.x) / length;
    return true;
  };

  for (std::size_t i = 0; i < segments; ++i) {
    float nx = 0.0f;
    float ny = 0.0f;
    if (!normalOf(i, nx, ny)) continue;
    const Side a{mesh.points[i % count], nx, ny, line.GetWidthAt(tAt(i)) * 0.5f, colourAt(tAt(i)), mesh.along[i]};
    const Side b{mesh.points[(i + 1) % count], nx, ny, line.GetWidthAt(tAt(i + 1)) * 0.5f, colourAt(tAt(i + 1)),
                 mesh.along[i + 1]};
    const float low = std::min(a.u, b.u);
    const float high = std::max(a.u, b.u);
    const float firstBase = std::floor(low);
    // Pieces end where u crosses a whole number (one piece without a picture).
    const float crossings = textured ? std::ceil(high) - firstBase - 1.0f : 0.0f;
    if (!(crossings >= 1.0f)) {
      AddQuad(a, b, textured ? firstBase : 0.0f, mesh);
      continue;
    }
    if (crossings >= LineMesh::kMaxPiecesPerSegment) {  // too many repeats to cut: the picture once, stretched
      Side from = a;
      Side to = b;
      from.u = 0.0f;
      to.u = 1.0f;
      AddQuad(from, to, 0.0f, mesh);
      continue;
    }
    const bool rising = b.u > a.u;
    Side start = a;
    for (float k = 1.0f; k <= crossings + 1.0f; k += 1.0f) {
      const float cut = rising ? firstBase + k : std::ceil(high) - k;
      const float s = k > crossings ? 1.0f : (cut - a.u) / (b.u - a.u);
      const Side end{Vector3::LerpUnclamped(a.centre, b.centre, s), nx, ny, a.half + (b.half - a.half) * s,
                     Color::LerpUnclamped(a.colour, b.colour, s), k > crossings ? b.u : cut};
      AddQuad(start, end, rising ? firstBase + k - 1.0f : std::ceil(high) - k, mesh);
      start = end;
    }
  }

  constexpr float kPi = std::numbers::pi_v<float>;
  const int caps = line.numCapVertices();
  if (caps > 0 && !line.loop()) {
    float nx = 0.0f;
    float ny = 0.0f;
    if (normalOf(0, nx, ny)) {  // from the right side round the back to the left side
      AddFan(mesh.points[0], -nx, -ny, -kPi, caps + 1, line.GetWidthAt(0.0f) * 0.5f, colourAt(0.0f), mesh.along[0],
             mesh);
    }
    if (normalOf(segments - 1, nx, ny)) {  // from the left side round the front to the right side
      AddFan(mesh.points[count - 1], nx, ny, -kPi, caps + 1, line.GetWidthAt(1.0f) * 0.5f, colourAt(1.0f),
             mesh.along[segments], mesh);
    }
  }
  const int corners = line.numCornerVertices();
  if (corners > 0) {
    const std::size_t firstJoint = line.loop() ? 0 : 1;
    for (std::size_t j = firstJoint; j < count - (line.loop() ? 0 : 1); ++j) {
      const std::size_t in = (j + segments - 1) % segments;  // the segment that ends at point j
      float n1x = 0.0f, n1y = 0.0f, n2x = 0.0f, n2y = 0.0f;
      if (!normalOf(in, n1x, n1y) || !normalOf(j % segments, n2x, n2y)) continue;
      const float turn = std::atan2(n1x * n2y - n1y * n2x, n1x * n2x + n1y * n2y);  // anticlockwise positive
      if (turn == 0.0f) continue;
      // A left turn opens a gap on the right side, a right turn on the left.
      const float side = turn > 0.0f ? -1.0f : 1.0f;
      const float t = tAt(j);
      AddFan(mesh.points[j], side * n1x, side * n1y, turn, corners + 1, line.GetWidthAt(t) * 0.5f, colourAt(t),
             mesh.along[j], mesh);
    }
  }
}

}  // namespace backend
