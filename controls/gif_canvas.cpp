/*
 * Draws palette images into a caller's pixel buffer and can undo the last one. For disposal 2 or
 * 3, Draw first copies the covered area to m_saved, and RestoreSaved writes it back. There is one
 * saved area, so RestoreSaved has to run before the next Draw.
 */
#include "controls/gif_canvas.h"

#include <algorithm>
#include <cstring>

namespace velkor {

void CGifCanvas::Attach(uint32_t* pixels, int width, int height) {
  m_pixels = pixels;
  // A zero size without pixels leaves Draw nothing to cover.
  m_width = pixels ? width : 0;
  m_height = pixels ? height : 0;
  m_hasSaved = false;
  m_saved.clear();
  m_saved.shrink_to_fit();
}

void CGifCanvas::RestoreSaved() {
  if (!m_hasSaved) return;
  m_hasSaved = false;
  for (int y = 0; y < m_savedH; ++y)
    std::memcpy(m_pixels + size_t(m_savedY + y) * m_width + m_savedX,
                m_saved.data() + size_t(y) * m_savedW, sizeof(uint32_t) * m_savedW);
}

void CGifCanvas::Draw(const GifImage& image, const GifGraphicControl& control) {
  // The part of the image that lies on the canvas.
  const int x0 = image.left, y0 = image.top;
  // Clips right and bottom only, so left and top must not be negative. On a canvas 100 wide, an
  // image 20 wide at left 90 gives x1 = 100 and w = 10.
  const int x1 = std::min(m_width, image.left + image.width);
  const int y1 = std::min(m_height, image.top + image.height);
  if (!m_pixels || x0 >= x1 || y0 >= y1) return;
  if (image.pixels.size() < size_t(image.width) * image.height) return;
  const int w = x1 - x0, h = y1 - y0;

  if (control.disposal == 2 || control.disposal == 3) {
    m_saved.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(m_saved.data() + size_t(y) * w, m_pixels + size_t(y0 + y) * m_width + x0,
                  sizeof(uint32_t) * w);
    m_savedX = x0;
    m_savedY = y0;
    m_savedW = w;
    m_savedH = h;
    m_hasSaved = true;
  }

  // All 256 entries are read, so the palette must hold 768 bytes even when paletteCount is
  // smaller.
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = GifPaletteColour(image.palette, i);
  // A transparent index beyond the table in use names no colour: the image is drawn whole.
  const bool keyed = control.transparent && control.transparentIndex < image.paletteCount;
  // The mask keeps the lookup inside the table, as this line runs for unkeyed images too.
  const uint32_t key = colours[control.transparentIndex & 0xFF];
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = image.pixels.data() + size_t(y) * image.width;
    uint32_t* dst = m_pixels + size_t(y0 + y) * m_width + x0;
    if (keyed) {
      for (int x = 0; x < w; ++x) {
        const uint32_t c = colours[src[x]];
        if (c != key) dst[x] = c;
      }
    } else {
      for (int x = 0; x < w; ++x) dst[x] = colours[src[x]];
    }
  }
}

}  // namespace velkor
