// CDibCanvas and WindowPixels. See window_pixels.h.
#include "tests/win_support/window_pixels.h"

namespace velkor::test {

CDibCanvas::CDibCanvas(int w, int h, HDC like) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run from the top down.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  m_dc = CreateCompatibleDC(like);
  void* bits = nullptr;
  // Without a reference DC the new memory DC stands in for it.
  m_bitmap = CreateDIBSection(like ? like : m_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<uint32_t*>(bits);
  m_old = SelectObject(m_dc, m_bitmap);
}

CDibCanvas::~CDibCanvas() {
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(m_dc, m_old);
  DeleteDC(m_dc);
  DeleteObject(m_bitmap);
}

std::vector<uint32_t> WindowPixels(HWND hwnd, int w, int h) {
  HDC window = GetDC(hwnd);
  std::vector<uint32_t> out;
  {
    CDibCanvas canvas(w, h, window);
    BitBlt(canvas.dc(), 0, 0, w, h, window, 0, 0, SRCCOPY);
    // GDI may batch drawing calls; the flush completes the copy before the bits are read directly.
    GdiFlush();
    out.assign(canvas.bits(), canvas.bits() + w * h);
  }
  // The top byte of a 32-bit GDI pixel carries no colour, so it is cleared to let pixels compare
  // equal.
  for (auto& p : out) p &= 0xFFFFFF;
  ReleaseDC(hwnd, window);
  return out;
}

}  // namespace velkor::test
