#pragma once
// Pictures the tests and benchmarks read pixel by pixel: a top-down 32-bit DIB section in
// a memory DC, and a window's client area read back through one.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace velkor::test {

// A w x h top-down 32-bit DIB section (0x00RRGGBB pixels, rows from the top) selected into
// a memory DC compatible with `like` (nullptr: the screen). The destructor restores the DC
// and frees both.
class CDibCanvas {
 public:
  CDibCanvas(int w, int h, HDC like = nullptr);
  ~CDibCanvas();
  CDibCanvas(const CDibCanvas&) = delete;
  CDibCanvas& operator=(const CDibCanvas&) = delete;
  HDC dc() const { return m_dc; }
  uint32_t* bits() const { return m_bits; }

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  uint32_t* m_bits = nullptr;
};

// The top-left w x h of hwnd's client area as 0x00RRGGBB pixels, rows from the top, read
// back from the window's device context.
std::vector<uint32_t> WindowPixels(HWND hwnd, int w, int h);

}  // namespace velkor::test
