#include "controls/gif_decoder.h"

#include <algorithm>
#include <cstring>

namespace velkor {
namespace {

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImageDescriptor = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControl = 0xF9;
constexpr uint8_t kPlainText = 0x01;
constexpr uint8_t kApplication = 0xFF;
constexpr int kMaxCodes = 4096;
constexpr size_t kCodePadding = 8;  // the bit reader loads 8 bytes at a time

int Read16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// Copies len bytes from src to dst where src + len <= dst (earlier output). Copies 8 bytes
// at a time when room is left after dst + len; the extra bytes are overwritten later.
inline void CopyEarlier(uint8_t* dst, const uint8_t* src, size_t len, size_t room) {
  if (len + 8 <= room) {
    for (size_t i = 0; i < len; i += 8) {
      uint64_t t;
      std::memcpy(&t, src + i, 8);
      std::memcpy(dst + i, &t, 8);
    }
  } else {
    std::memcpy(dst, src, std::min(len, room));
  }
}

}  // namespace

GifHeaderStatus ParseGifHeader(const uint8_t* bytes, size_t size, GifHeader* header) {
  *header = GifHeader();
  if (size < 13) return GifHeaderStatus::kShortHeader;
  if (std::memcmp(bytes, "GIF8", 4) != 0 || (bytes[4] != '7' && bytes[4] != '9') ||
      bytes[5] != 'a')
    return GifHeaderStatus::kBadSignature;
  header->screenWidth = Read16(bytes + 6);
  header->screenHeight = Read16(bytes + 8);
  const uint8_t flags = bytes[10];
  size_t offset = 13;
  if (flags & 0x80) {
    const size_t count = size_t{1} << ((flags & 7) + 1);
    if (size - offset < 3 * count) return GifHeaderStatus::kShortColourTable;
    header->globalTable.assign(bytes + offset, bytes + offset + 3 * count);
    offset += 3 * count;
  }
  header->dataOffset = offset;
  return GifHeaderStatus::kOk;
}

GifLzwResult DecodeGifLzw(const uint8_t* codes, size_t size, int minCodeSize, uint8_t* out,
                          size_t count) {
  if (minCodeSize < 1 || minCodeSize > 8) return GifLzwResult::kFailed;
  // Every string in the table is a run of earlier output: the table keeps where the run
  // starts and how long it is, so writing a string is one forward copy.
  uint32_t start[kMaxCodes];
  uint16_t length[kMaxCodes];
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  const int firstFree = clear + 2;
  int codeSize = minCodeSize + 1;
  uint32_t mask = (1u << codeSize) - 1;
  int next = firstFree;
  bool havePrev = false;  // the stream is read as if it began with a clear code
  bool guessed = false;
  size_t prevStart = 0, prevLen = 0;
  size_t p = 0;
  const uint64_t totalBits = uint64_t{size} * 8;
  uint64_t bit = 0;
  while (p < count && bit + codeSize <= totalBits) {
    uint64_t word;
    std::memcpy(&word, codes + (bit >> 3), 8);
    const int code = static_cast<int>((word >> (bit & 7)) & mask);
    bit += codeSize;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      mask = (1u << codeSize) - 1;
      next = firstFree;
      havePrev = false;
      continue;
    }
    if (code == end) break;
    if (!havePrev) {
      if (code > clear) return GifLzwResult::kFailed;  // only a colour may follow a clear code
      out[p] = static_cast<uint8_t>(code);
      prevStart = p++;
      prevLen = 1;
      havePrev = true;
      continue;
    }
    const size_t room = count - p;
    size_t len;
    if (code < clear) {
      out[p] = static_cast<uint8_t>(code);
      len = 1;
    } else if (code < next) {
      len = length[code];
      CopyEarlier(out + p, out + start[code], len, room);
    } else {
      // A code not yet in the table: the previous string and its own first pixel.
      guessed |= code > next;
      len = prevLen + 1;
      CopyEarlier(out + p, out + prevStart, prevLen, room);
      if (prevLen < room) out[p + prevLen] = out[prevStart];
    }
    if (next < kMaxCodes) {
      // The new entry: the previous string and the first pixel of this one, which
      // follow each other in the output.
      start[next] = static_cast<uint32_t>(prevStart);
      length[next] = static_cast<uint16_t>(prevLen + 1);
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) {
        ++codeSize;
        mask = (1u << codeSize) - 1;
      }
    }
    prevStart = p;
    prevLen = len;
    p += std::min(len, room);
  }
  if (p < count) std::memset(out + p, 0, count - p);
  return guessed ? GifLzwResult::kGuessed : GifLzwResult::kDecoded;
}

void CGifDecoder::Reset(const uint8_t* data, size_t size, const uint8_t* table, int count) {
  m_data = data;
  m_size = data ? size : 0;
  m_pos = 0;
  m_table = table;
  m_tableCount = table ? std::clamp(count, 0, 256) : 0;
  m_control = GifGraphicControl();
}

// Passes over data sub-blocks and their terminator; false when they run past the data.
bool CGifDecoder::SkipSubBlocks() {
  while (m_pos < m_size) {
    const size_t len = m_data[m_pos++];
    if (len == 0) return true;
    if (m_size - m_pos < len) return false;
    m_pos += len;
  }
  return false;
}

bool CGifDecoder::NextFrame(GifImage* image) {
  if (m_size == 0) return false;
  bool rewound = false;
  while (m_pos < m_size) {
    const uint8_t byte = m_data[m_pos++];
    if (byte == 0x00) continue;
    if (byte == kImageDescriptor) {
      const Outcome outcome = DecodeImage(image);
      if (outcome == Outcome::kImage) return true;
      if (outcome == Outcome::kCutShort) m_pos = 0;
      return false;
    }
    if (byte == kTrailer) {
      m_pos = 0;
      // A second trailer in one step means the data holds no image at all.
      if (rewound) return false;
      rewound = true;
      continue;
    }
    if (byte != kExtension) return false;  // a stray byte: nothing this step
    if (m_pos >= m_size) break;
    const uint8_t label = m_data[m_pos++];
    bool whole = true;
    if (label == kGraphicControl) {
      // block size (not looked at), flags, delay, transparent index, terminator
      if (m_size - m_pos < 6) {
        whole = false;
      } else {
        const uint8_t* g = m_data + m_pos;
        m_control.disposal = (g[1] >> 2) & 7;
        m_control.transparent = (g[1] & 1) != 0;
        m_control.delayCs = Read16(g + 2);
        m_control.transparentIndex = g[4];
        m_pos += 6;
      }
    } else {
      // Plain text and application extensions start with a fixed block of 13 and 12
      // bytes; comments and extensions of other labels are sub-blocks only.
      const size_t fixed = label == kPlainText ? 13 : label == kApplication ? 12 : 0;
      if (m_size - m_pos < fixed) {
        whole = false;
      } else {
        m_pos += fixed;
        whole = SkipSubBlocks();
      }
    }
    if (!whole) {
      m_pos = 0;
      return false;
    }
  }
  m_pos = 0;  // the end of the data without a trailer
  return false;
}

CGifDecoder::Outcome CGifDecoder::DecodeImage(GifImage* image) {
  if (m_size - m_pos < 9) return Outcome::kCutShort;
  const uint8_t* d = m_data + m_pos;
  image->left = Read16(d);
  image->top = Read16(d + 2);
  image->width = Read16(d + 4);
  image->height = Read16(d + 6);
  const uint8_t flags = d[8];
  image->interlaced = (flags & 0x40) != 0;
  m_pos += 9;
  const uint8_t* table = m_table;
  int count = m_tableCount;
  if (flags & 0x80) {
    count = 1 << ((flags & 7) + 1);
    if (m_size - m_pos < size_t(3) * count) return Outcome::kCutShort;
    table = m_data + m_pos;
    m_pos += size_t(3) * count;
  }
  std::memset(image->palette, 0, sizeof image->palette);
  if (count > 0) std::memcpy(image->palette, table, size_t(3) * count);
  image->paletteCount = count;
  if (m_pos >= m_size) return Outcome::kCutShort;
  const int minCodeSize = m_data[m_pos++];

  // Join the data sub-blocks; the image's data ends at their terminator or at the end of
  // the data, whichever comes first.
  m_codes.clear();
  while (m_pos < m_size) {
    const size_t len = m_data[m_pos++];
    if (len == 0) break;
    const size_t take = std::min(len, m_size - m_pos);
    m_codes.insert(m_codes.end(), m_data + m_pos, m_data + m_pos + take);
    m_pos += take;
  }
  const size_t codeBytes = m_codes.size();
  m_codes.resize(codeBytes + kCodePadding, 0);

  const uint64_t pixels = uint64_t(image->width) * image->height;
  if (pixels > m_maxPixels) {
    image->pixels.clear();
    return Outcome::kNoImage;
  }
  const size_t n = static_cast<size_t>(pixels);
  image->pixels.resize(n);
  const bool straight = !image->interlaced || image->height < 2 || n == 0;
  std::vector<uint8_t> rows(straight ? 0 : n);
  const GifLzwResult result = DecodeGifLzw(m_codes.data(), codeBytes, minCodeSize,
                                           straight ? image->pixels.data() : rows.data(), n);
  m_guessed = result == GifLzwResult::kGuessed;
  if (result == GifLzwResult::kFailed) return Outcome::kNoImage;
  if (straight) return Outcome::kImage;
  // The four passes: rows 0, 8, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...
  static const int kStart[4] = {0, 4, 2, 1};
  static const int kStep[4] = {8, 8, 4, 2};
  const size_t w = image->width;
  const uint8_t* src = rows.data();
  for (int pass = 0; pass < 4; ++pass) {
    for (int row = kStart[pass]; row < image->height; row += kStep[pass]) {
      std::memcpy(image->pixels.data() + row * w, src, w);
      src += w;
    }
  }
  return Outcome::kImage;
}

}  // namespace velkor
