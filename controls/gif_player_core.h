#pragma once
// What the banner's player does in one step, without the window: the file's bytes, the
// block walker and decoder, and the composition on the canvas. The banner reads the file,
// gives the canvas's pixels and copies them to the window after each step.
#include <cstdint>
#include <vector>

#include "controls/gif_canvas.h"
#include "controls/gif_decoder.h"

namespace velkor {

enum class GifLoadStatus {
  kOk,
  kShortHeader,
  kBadSignature,
  kShortColourTable,
  kCanvasTooLarge,  // more than kGifMaxPixels on the logical screen
};

class CGifPlayerCore {
 public:
  // Takes the whole file; on any status other than kOk the core holds no data.
  GifLoadStatus Load(std::vector<uint8_t> file);
  void Unload();
  bool HasData() const { return !m_file.empty(); }
  int ScreenWidth() const { return m_header.screenWidth; }
  int ScreenHeight() const { return m_header.screenHeight; }

  // Starts again from the first block, drawing on canvas (ScreenWidth() * ScreenHeight()
  // pixels that already hold the background). nullptr detaches the canvas.
  void Start(uint32_t* canvas);
  // One step: puts back what the previous image covered (disposal 2 and 3), reads on to
  // the next image and draws it. Returns how long the step lasts in milliseconds;
  // *drew tells whether a new image was drawn.
  int Step(bool* drew = nullptr);

  const GifGraphicControl& Control() const { return m_decoder.Control(); }
  CGifDecoder& Decoder() { return m_decoder; }

 private:
  std::vector<uint8_t> m_file;
  GifHeader m_header;
  CGifDecoder m_decoder;
  CGifCanvas m_canvas;
};

}  // namespace velkor
