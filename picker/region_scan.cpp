/*
 * Walks the picture from the top, skipping transparent pixels and closing a rectangle where each
 * stretch of opaque ones ends. Stretches are not merged between rows, so a solid block gives one
 * rectangle for each of its rows. One vector is reused for all batches and cleared after each full
 * one, so the callback must take what it needs before it returns.
 */
#include "picker/region_scan.h"

#include <algorithm>

namespace velkor {

namespace {

bool InBand(unsigned value, unsigned key, unsigned tolerance) {
  // Adding as unsigned lets key 250 with tolerance 10 reach 260 and be capped at 255 instead of
  // wrapping round to 4.
  return value >= key && value <= std::min(key + tolerance, 255u);
}

}  // namespace

bool IsTransparentPixel(std::uint32_t pixel, ScanColor key, ScanColor tolerance) {
  const unsigned red = (pixel >> 16) & 0xFF;
  const unsigned green = (pixel >> 8) & 0xFF;
  const unsigned blue = pixel & 0xFF;
  return InBand(red, key.red, tolerance.red) && InBand(green, key.green, tolerance.green) &&
         InBand(blue, key.blue, tolerance.blue);
}

std::size_t ScanOpaqueRuns(const std::uint32_t* pixels, int width, int height, int stride,
                           ScanColor key, ScanColor tolerance, std::size_t batchSize,
                           const std::function<void(const std::vector<ScanRect>&)>& addBatch) {
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) return 0;
  if (batchSize == 0) batchSize = kRegionBatch;
  std::vector<ScanRect> batch;
  batch.reserve(std::min<std::size_t>(batchSize, 100));
  std::size_t total = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    int x = 0;
    while (x < width) {
      while (x < width && IsTransparentPixel(row[x], key, tolerance)) ++x;
      if (x == width) break;
      const int x0 = x;
      while (x < width && !IsTransparentPixel(row[x], key, tolerance)) ++x;
      // Right and bottom are exclusive: opaque pixels 3 to 5 of row 2 give {3, 2, 6, 3}.
      batch.push_back({x0, y, x, y + 1});
      ++total;
      if (batch.size() == batchSize) {
        addBatch(batch);
        batch.clear();
      }
    }
  }
  if (!batch.empty()) addBatch(batch);
  return total;
}

}  // namespace velkor
