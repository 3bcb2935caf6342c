/*
 * Checks the scan that turns a picture into rectangles covering its opaque pixels. Small pictures
 * are drawn as text, ScanOpaqueRuns hands its rectangles to a callback in batches, and ScanAll
 * joins these again so that a test can compare the whole list or count the cover of each pixel.
 * IsTransparentPixel, the colour test, is also checked by itself.
 */
#include "picker/region_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace velkor {
namespace {

// The same colour as kKey in packed form, with a zero top byte. ExpectCoverExactly compares whole
// pixels with it.
constexpr std::uint32_t kMagenta = 0x00FF00FF;
constexpr ScanColor kKey = {255, 0, 255};
constexpr ScanColor kExact = {0, 0, 0};

// Rows drawn as text: '.' is magenta, anything else an opaque colour.
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows, int stride) {
  // Padding beyond the drawn columns keeps this value, which is not the key colour. A scan that
  // ran past the width into the stride would therefore report extra opaque pixels.
  std::vector<std::uint32_t> px(rows.size() * stride, 0x00123456);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      px[y * stride + x] = rows[y][x] == '.' ? kMagenta : 0xFF000000u | (0x10 * (x % 16));
  return px;
}

// Joins the batches in the order they arrive; the optional vector also records the size of each,
// which the joined list no longer shows.
std::vector<ScanRect> ScanAll(const std::vector<std::uint32_t>& px, int w, int h, int stride,
                              std::vector<size_t>* batches = nullptr, size_t batchSize = kRegionBatch) {
  std::vector<ScanRect> all;
  ScanOpaqueRuns(px.data(), w, h, stride, kKey, kExact, batchSize,
                 [&](const std::vector<ScanRect>& batch) {
                   if (batches) batches->push_back(batch.size());
                   all.insert(all.end(), batch.begin(), batch.end());
                 });
  return all;
}

// The rectangles cover exactly the opaque pixels, each once, and each is one row high.
void ExpectCoverExactly(const std::vector<std::uint32_t>& px, int w, int h, int stride,
                        const std::vector<ScanRect>& rects) {
  // One counter per pixel: 0 after the loop means not covered, 2 means that rectangles overlap.
  std::vector<int> cover(static_cast<size_t>(w) * h, 0);
  for (const ScanRect& r : rects) {
    // Right and bottom are exclusive, so a one-pixel run at x = 0 in row 3 is {0, 3, 1, 4}. The
    // bounds must hold before the counters are indexed.
    ASSERT_EQ(r.bottom, r.top + 1);
    ASSERT_LT(r.left, r.right);
    ASSERT_TRUE(r.left >= 0 && r.right <= w && r.top >= 0 && r.top < h);
    for (int x = r.left; x < r.right; ++x) ++cover[r.top * w + x];
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A plain comparison is enough because Picture writes transparent pixels as exactly kMagenta
      // and ScanAll uses a zero tolerance.
      const bool opaque = px[y * stride + x] != kMagenta;
      EXPECT_EQ(cover[y * w + x], opaque ? 1 : 0) << x << "," << y;
    }
}

TEST(RegionScan, EachRunOfARowIsOneRectangle) {
  const std::vector<std::string> rows = {
      "..####..##",
      "##########",
      "..........",
      "#.#.#.#.#.",
      ".........#",
  };
  const int w = 10, h = 5, stride = 12;  // stride wider than the picture: padding ignored
  // Neighbouring opaque pixels get different colours, 0x10 apart, so a run has to go on across a
  // change of colour.
  auto px = Picture(rows, stride);
  const auto rects = ScanAll(px, w, h, stride);
  ExpectCoverExactly(px, w, h, stride, rects);
  // Runs are maximal and come row by row from the top, left to right.
  const std::vector<std::vector<int>> expected = {
      {2, 0, 6, 1}, {8, 0, 10, 1}, {0, 1, 10, 2}, {0, 3, 1, 4}, {2, 3, 3, 4},
      {4, 3, 5, 4}, {6, 3, 7, 4},  {8, 3, 9, 4},  {9, 4, 10, 5}};
  ASSERT_EQ(rects.size(), expected.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ((std::vector<int>{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom}),
              expected[i])
        << i;
  }
}

TEST(RegionScan, RectanglesGoOnInBatchesOfTwoThousand) {
  // Every other pixel opaque: 5 runs per row of 10.
  struct Case {
    // Rows times five gives the rectangles: 900 rows make 4500, sent as 2000, 2000 and 500, while
    // 800 rows make exactly 4000. With no rows the callback is not called at all.
    int rows;
    std::vector<size_t> batches;
  } cases[] = {
      {900, {2000, 2000, 500}},
      {800, {2000, 2000}},  // an exact multiple leaves no empty remainder
      {3, {15}},
      {0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows(c.rows, "#.#.#.#.#.");
    auto px = Picture(rows, 10);
    std::vector<size_t> batches;
    const auto rects = ScanAll(px, 10, c.rows, 10, &batches);
    EXPECT_EQ(batches, c.batches) << c.rows;
    ExpectCoverExactly(px, 10, c.rows, 10, rects);
  }
}

TEST(RegionScan, FullyTransparentPictureGivesNoRectangles) {
  auto px = Picture({"....", "...."}, 4);
  // Counts calls rather than rectangles, so even one call with an empty batch would fail.
  int calls = 0;
  EXPECT_EQ(ScanOpaqueRuns(px.data(), 4, 2, 4, kKey, kExact, kRegionBatch,
                           [&](const std::vector<ScanRect>&) { ++calls; }),
            0u);
  EXPECT_EQ(calls, 0);
}

TEST(RegionScan, ToleranceWidensTheTransparentBandUpToWhite) {
  struct Case {
    // A pixel is transparent when every channel lies between the key and key plus tolerance. Green
    // 0x05 fits the band 0 to 10 and 0x0B, which is 11, does not. The band never reaches below the
    // key: 0xF9 is 249, one under 250, and that single channel makes the pixel opaque. 250 + 10 is
    // held at 255; wrapped to a byte it would be 4 and white would fall out.
    std::uint32_t pixel;
    ScanColor key, tolerance;
    bool transparent;
  } cases[] = {
      {0x00FF00FF, kKey, kExact, true},
      {0x00FE00FF, kKey, kExact, false},
      {0x00FF01FF, kKey, kExact, false},
      {0xFFFF00FF, kKey, kExact, true},  // alpha is not looked at
      {0x00FF05FF, kKey, {0, 10, 0}, true},
      {0x00FF0BFF, kKey, {0, 10, 0}, false},
      {0x00FAFAFA, {250, 250, 250}, {10, 10, 10}, true},  // the band starts at the key ...
      {0x00FFFFFF, {250, 250, 250}, {10, 10, 10}, true},  // ... and stops at 255
      {0x00F9FFFF, {250, 250, 250}, {10, 10, 10}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTransparentPixel(c.pixel, c.key, c.tolerance), c.transparent) << std::hex << c.pixel;
  }
}

}  // namespace
}  // namespace velkor
