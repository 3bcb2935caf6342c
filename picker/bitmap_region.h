#pragma once
// A window region in the shape of a bitmap: every pixel that is not the transparent
// colour (within a tolerance) belongs to it.
#include <windows.h>

namespace velkor {

// Renders the bitmap into a 32-bit top-down DIB, scans its opaque runs row by row and
// unites them into one region, 2000 rectangles at a time. Returns nullptr when the bitmap
// cannot be read or has no opaque pixel. The caller owns the region.
HRGN RegionFromBitmap(HBITMAP bitmap, COLORREF transparent, COLORREF tolerance);

}  // namespace velkor
