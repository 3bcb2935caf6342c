// Feeds arbitrary pictures to the region scan: the rectangles must cover exactly the opaque
// pixels, one maximal run of a row each, from the top row down and left to right, handed on
// in full batches with the rest last.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "picker/region_scan.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velkor;

using fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const int width = data[0] % 40, height = data[1] % 40, stride = width + data[2] % 4;
  const ScanColor key{data[3], data[4], data[5]};
  const ScanColor tolerance{data[6], static_cast<uint8_t>(data[6] ^ data[7]), data[7]};
  const size_t batchSize = data[7] % 7;  // 0 stands for the default batch
  data += 8;
  size -= 8;
  // Pixels from the rest of the bytes, repeated; a pixel byte chooses key-near or free colour.
  std::vector<uint32_t> pixels(static_cast<size_t>(stride) * height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    uint32_t p = 0;
    if (size > 0) {
      const uint8_t b = data[i % size];
      const uint8_t* c = data + (i * 3 + 1) % size;
      if (b & 1) {
        // near the key: key plus a small step that may fall in or out of the tolerance
        const int step = (b >> 1) & 7;
        auto near = [&](uint8_t k) { return static_cast<uint32_t>((k + step) & 0xFF); };
        p = near(key.red) << 16 | near(key.green) << 8 | near(key.blue);
      } else {
        p = static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(b) << 8 | (b * 7u & 0xFF);
      }
      p |= static_cast<uint32_t>(b) << 24;  // alpha plays no part
    }
    pixels[i] = p;
  }

  std::vector<ScanRect> all;
  std::vector<size_t> batches;
  const size_t count = ScanOpaqueRuns(width > 0 && height > 0 ? pixels.data() : nullptr, width, height,
                                      stride, key, tolerance, batchSize,
                                      [&](const std::vector<ScanRect>& batch) {
                                        batches.push_back(batch.size());
                                        all.insert(all.end(), batch.begin(), batch.end());
                                      });
  Require(count == all.size());

  // Batches: all full but the last, which is not empty.
  const size_t full = batchSize == 0 ? kRegionBatch : batchSize;
  for (size_t i = 0; i < batches.size(); ++i) {
    Require(batches[i] > 0 && batches[i] <= full);
    if (i + 1 < batches.size()) Require(batches[i] == full);
  }

  // Coverage: each opaque pixel in exactly one rectangle, no transparent pixel in any.
  std::vector<uint8_t> covered(static_cast<size_t>(width) * height);
  const ScanRect* previous = nullptr;
  for (const ScanRect& r : all) {
    Require(r.top >= 0 && r.top < height && r.bottom == r.top + 1);
    Require(r.left >= 0 && r.left < r.right && r.right <= width);
    if (previous) {
      // In order, and never touching the previous run of the same row (runs are maximal).
      Require(r.top > previous->top || (r.top == previous->top && r.left > previous->right));
    }
    for (int x = r.left; x < r.right; ++x) covered[static_cast<size_t>(r.top) * width + x]++;
    previous = &r;
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * stride + x];
      const bool transparent = ((p >> 16 & 0xFF) >= key.red && (p >> 16 & 0xFF) <= key.red + tolerance.red) &&
                               ((p >> 8 & 0xFF) >= key.green && (p >> 8 & 0xFF) <= key.green + tolerance.green) &&
                               ((p & 0xFF) >= key.blue && (p & 0xFF) <= key.blue + tolerance.blue);
      Require(IsTransparentPixel(p, key, tolerance) == transparent);
      Require(covered[static_cast<size_t>(y) * width + x] == (transparent ? 0 : 1));
    }
  return 0;
}
