#include "backend/video_area.h"

#include <algorithm>
#include <cmath>

namespace backend {

VideoAreaShape VideoAreaFor(float width, float height, double time, double length, bool running) {
  VideoAreaShape shape{};
  shape.area = {0.0f, 0.0f, width, height};
  // The bar: 2% of the height (at least 4 pixels) thick, one thickness above the bottom and in from the sides.
  const float thickness = std::max(4.0f, std::round(height * 0.02f));
  shape.track = {thickness, height - 2.0f * thickness, std::max(0.0f, width - 2.0f * thickness), thickness};
  double played = length > 0.0 ? time / length : 0.0;
  if (!(played > 0.0)) played = 0.0;  // not-a-number too
  played = std::min(played, 1.0);
  shape.progress = shape.track;
  shape.progress.w = static_cast<float>(shape.track.w * played);
  shape.showPlaySign = !running;
  // A triangle pointing right, 12% of the height tall, centred on the area.
  const float half = height * 0.06f;
  const float cx = width * 0.5f;
  const float cy = height * 0.5f;
  shape.playSign[0] = {cx - half * 0.8f, cy - half};
  shape.playSign[1] = {cx - half * 0.8f, cy + half};
  shape.playSign[2] = {cx + half, cy};
  return shape;
}

}  // namespace backend
