/*
 * Reduces a picture to per-row column runs, then maps those runs onto a scaled copy without
 * touching pixels again. FindRowMiddles scans the source once; its rows feed ScaledMiddles, which
 * picks the source row for each copy row, converts the run ends through FirstShowing and merges
 * similar neighbours into bands. All positions use 16.16 fixed point sampled half a step in, so
 * the results hold only for a scaler that steps the same way.
 */
#include "backend/scaled_interior.h"

#include <algorithm>

namespace backend {

namespace {

// The first pixel of a copy `size` long whose source pixel (of `sourceSize`) is at `source` or past it.
int FirstShowing(int source, int sourceSize, int size) {
  // Scaling 4 pixels to 8 gives step 32768; source 1 needs 65536 - 16384 = 49152, which rounds up
  // to column 2, the first to sample pixel 1.
  const std::int64_t step = (std::int64_t{sourceSize} << 16) / size;
  // An enormous enlargement truncates the step to 0, which would be divided by below.
  if (step <= 0) return size;
  // The smallest x with step / 2 + step * x >= source << 16.
  const std::int64_t need = (std::int64_t{source} << 16) - step / 2;
  const std::int64_t x = need <= 0 ? 0 : (need + step - 1) / step;
  return static_cast<int>(std::min<std::int64_t>(x, size));
}

}  // namespace

void FindRowMiddles(const std::vector<std::uint32_t>& pixels, int width, int height, std::vector<RowMiddle>& rows) {
  rows.clear();
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  const int cx = width / 2;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    int inkLeft = 0;
    while (inkLeft < width && (row[inkLeft] >> 24) == 0) ++inkLeft;
    int inkRight = width;
    while (inkRight > inkLeft && (row[inkRight - 1] >> 24) == 0) --inkRight;
    if (inkLeft == inkRight) inkLeft = inkRight = 0;
    const std::uint32_t colour = row[cx];
    // A row without a middle still gets an entry, because ScaledMiddles indexes rows by source y.
    if ((colour >> 24) != 255) {
      rows.push_back({0, 0, 0, inkLeft, inkRight});
      continue;
    }
    // With pixels clear, A, B, B, B, clear and B opaque, cx is 3, the middle is [2, 5) and the ink
    // [1, 5).
    int left = cx;
    while (left > 0 && row[left - 1] == colour) --left;
    int right = cx + 1;
    while (right < width && row[right] == colour) ++right;
    rows.push_back({left, right, colour, inkLeft, inkRight});
  }
}

bool ScaledMiddles(const std::vector<RowMiddle>& rows, int sourceWidth, int width, int height, int slack,
                   std::size_t mostBands, std::vector<MiddleBand>& bands) {
  bands.clear();
  const int sourceHeight = static_cast<int>(rows.size());
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  const std::int64_t stepY = (std::int64_t{sourceHeight} << 16) / height;
  for (int y = 0; y < height; ++y) {
    const int sourceY = static_cast<int>(std::min<std::int64_t>((stepY / 2 + stepY * y) >> 16, sourceHeight - 1));
    const RowMiddle& middle = rows[static_cast<std::size_t>(sourceY)];
    // The copy's columns taking source columns [from, to): [first, last), or 0, 0.
    const auto shown = [&](int from, int to, int& first, int& last) {
      first = last = 0;
      if (to <= from) return;
      first = FirstShowing(from, sourceWidth, width);
      last = FirstShowing(to, sourceWidth, width);
      // When shrinking, a narrow run can fall between two samples and vanish from the copy.
      if (last <= first) first = last = 0;
    };
    int left, right, inkLeft, inkRight;
    shown(middle.left, middle.right, left, right);
    shown(middle.inkLeft, middle.inkRight, inkLeft, inkRight);
    const bool empty = right <= left;
    if (!bands.empty()) {
      MiddleBand& last = bands.back();
      const bool lastEmpty = last.right <= last.left;
      const int commonLeft = std::max(last.left, left);
      const int commonRight = std::min(last.right, right);
      const int common = commonRight - commonLeft;
      // The shared middle is the intersection, so it stays one colour in every row. With slack 2,
      // [10, 50) and [11, 49) share 38 columns, losing 2 and 0, and join as [11, 49).
      const bool middleJoins = lastEmpty ? empty
                                         : !empty && middle.colour == last.colour && common > 0 &&
                                               last.right - last.left - common <= slack &&
                                               right - left - common <= slack;
      const bool noInk = inkRight <= inkLeft;
      const bool lastNoInk = last.inkRight <= last.inkLeft;
      // Ink grows to the union so no inked pixel falls outside it; a side without ink is skipped,
      // as its 0, 0 would drag the left end to 0.
      const int unionLeft = lastNoInk ? inkLeft : noInk ? last.inkLeft : std::min(last.inkLeft, inkLeft);
      const int unionRight = lastNoInk ? inkRight : noInk ? last.inkRight : std::max(last.inkRight, inkRight);
      const bool inkJoins = noInk == lastNoInk &&
                            (noInk || ((unionRight - unionLeft) - (last.inkRight - last.inkLeft) <= slack &&
                                       (unionRight - unionLeft) - (inkRight - inkLeft) <= slack));
      if (middleJoins && inkJoins) {
        if (!empty) {
          last.left = commonLeft;
          last.right = commonRight;
        }
        if (!noInk) {
          last.inkLeft = unionLeft;
          last.inkRight = unionRight;
        }
        ++last.height;
        continue;
      }
    }
    // Checked only when a new band is needed, so exactly mostBands bands still succeed.
    if (bands.size() >= mostBands) {
      bands.clear();
      return false;
    }
    bands.push_back({y, 1, left, right, empty ? 0 : middle.colour, inkLeft, inkRight});
  }
  return true;
}

}  // namespace backend
