/*
 * Turns a GIF held in memory into timed drawing steps. Load checks the header and points the
 * decoder at the block data, Start rewinds it and attaches a canvas, and each Step undoes, decodes
 * and draws. The decoder keeps raw pointers into m_file and m_header, so both must stay unchanged
 * until Unload.
 */
#include "controls/gif_player_core.h"

#include <utility>

namespace velkor {

GifLoadStatus CGifPlayerCore::Load(std::vector<uint8_t> file) {
  Unload();
  GifHeader header;
  switch (ParseGifHeader(file.data(), file.size(), &header)) {
    case GifHeaderStatus::kOk:
      break;
    case GifHeaderStatus::kShortHeader:
      return GifLoadStatus::kShortHeader;
    case GifHeaderStatus::kBadSignature:
      return GifLoadStatus::kBadSignature;
    case GifHeaderStatus::kShortColourTable:
      return GifLoadStatus::kShortColourTable;
  }
  if (uint64_t(header.screenWidth) * header.screenHeight > kGifMaxPixels)
    return GifLoadStatus::kCanvasTooLarge;
  // Moved before Reset, so that the decoder points into the members and not into the argument.
  m_file = std::move(file);
  m_header = std::move(header);
  m_decoder.Reset(m_file.data() + m_header.dataOffset, m_file.size() - m_header.dataOffset,
                  m_header.globalTable.data(), static_cast<int>(m_header.globalTable.size() / 3));
  return GifLoadStatus::kOk;
}

void CGifPlayerCore::Unload() {
  m_canvas.Detach();
  m_decoder.Reset(nullptr, 0, nullptr, 0);
  m_header = GifHeader();
  m_file.clear();
  m_file.shrink_to_fit();
}

void CGifPlayerCore::Start(uint32_t* canvas) {
  m_decoder.Rewind();
  m_canvas.Attach(canvas, m_header.screenWidth, m_header.screenHeight);
}

int CGifPlayerCore::Step(bool* drew) {
  m_canvas.RestoreSaved();
  // Control values outlive their image; clearing this one keeps an old disposal from applying to
  // an image without its own.
  m_decoder.ClearDisposal();
  GifImage image;
  const bool got = m_decoder.NextFrame(&image);
  if (got) m_canvas.Draw(image, m_decoder.Control());
  if (drew) *drew = got;
  const int delayCs = m_decoder.Control().delayCs;
  return delayCs == 0 ? kGifDefaultDelayMs : delayCs * 10;
}

}  // namespace velkor
