#pragma once
// Turns a picture into the rectangles of its opaque pixels, one run of a row at a time,
// for a window region that follows the picture's shape. Platform-free: the window hands
// in the pixels of a 32-bit device-independent bitmap and makes the region itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace velkor {

struct ScanRect {
  int left, top, right, bottom;
};

struct ScanColor {
  std::uint8_t red, green, blue;
};

// Rectangles are handed on in batches of this many; the last batch holds the rest.
inline constexpr std::size_t kRegionBatch = 2000;

// A pixel is transparent when each component c lies in [key, min(key + tolerance, 255)].
bool IsTransparentPixel(std::uint32_t pixel, ScanColor key, ScanColor tolerance);

// pixels: height rows from the top, each of `stride` 32-bit values laid out as a 32-bit
// DIB holds them (0xAARRGGBB, alpha ignored); width <= stride. For each row from the top,
// each maximal run of opaque pixels becomes one rectangle one pixel high. Whenever
// batchSize rectangles have gathered they go to addBatch; at the end the remainder goes
// too (when there is one). Returns the number of rectangles found.
std::size_t ScanOpaqueRuns(const std::uint32_t* pixels, int width, int height, int stride,
                           ScanColor key, ScanColor tolerance, std::size_t batchSize,
                           const std::function<void(const std::vector<ScanRect>&)>& addBatch);

}  // namespace velkor
