/*
 * Builds a window region from the pixels of a bitmap that do not match a transparent colour. The
 * bitmap is read as 32-bit rows, the scan hands over its rectangles in batches, and AddRects
 * merges each batch into one growing region.
 */
#include "picker/bitmap_region.h"

#include <vector>

#include "picker/region_scan.h"

namespace velkor {

namespace {

// Unites one batch of row rectangles into *region (creating it with the first batch).
void AddRects(const std::vector<ScanRect>& rects, HRGN* region) {
  // ExtCreateRegion wants the header and the rectangles in one block: three rectangles take 32 + 3
  // * 16 = 80 bytes.
  const DWORD bytes = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  std::vector<BYTE> buffer(bytes);
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  // The bounds start inside out, so the first rectangle replaces all four sides; (0,0,5,1) and
  // (2,1,9,2) end as (0,0,9,2).
  RECT bounds = {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
  RECT* out = reinterpret_cast<RECT*>(data->Buffer);
  for (size_t i = 0; i < rects.size(); ++i) {
    out[i] = {rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
    if (out[i].left < bounds.left) bounds.left = out[i].left;
    if (out[i].top < bounds.top) bounds.top = out[i].top;
    if (out[i].right > bounds.right) bounds.right = out[i].right;
    if (out[i].bottom > bounds.bottom) bounds.bottom = out[i].bottom;
  }
  data->rdh.rcBound = bounds;
  HRGN part = ExtCreateRegion(nullptr, bytes, data);
  if (part == nullptr) return;
  // The first part becomes the region itself and must stay alive; later parts are only merged in,
  // then deleted.
  if (*region == nullptr) {
    *region = part;
    return;
  }
  CombineRgn(*region, *region, part, RGN_OR);
  DeleteObject(part);
}

}  // namespace

// Returns null for an unreadable bitmap and also when the scan yields no rectangles. The caller
// owns the region. The bitmap must not be selected into a device context during the call, as
// GetDIBits requires.
HRGN RegionFromBitmap(HBITMAP bitmap, COLORREF transparent, COLORREF tolerance) {
  if (bitmap == nullptr) return nullptr;
  BITMAP info = {};
  if (GetObjectA(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return nullptr;
  const int width = info.bmWidth, height = info.bmHeight;

  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height;  // top-down: row 0 is the top
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  // Rows of 32-bit pixels need no padding, so the scan's stride is simply the width.
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &bmi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != height) return nullptr;

  // COLORREF keeps red in its low byte while the DIB pixels keep blue there, so the colours are
  // passed as separate channels.
  const ScanColor key = {GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)};
  const ScanColor band = {GetRValue(tolerance), GetGValue(tolerance), GetBValue(tolerance)};
  HRGN region = nullptr;
  ScanOpaqueRuns(pixels.data(), width, height, width, key, band, kRegionBatch,
                 [&region](const std::vector<ScanRect>& rects) { AddRects(rects, &region); });
  return region;
}

}  // namespace velkor
