#pragma once
// Reading a GIF file (87a and 89a) straight from its bytes, one image per call: the header
// with the logical screen and the global colour table, the block walker that passes over
// extensions and takes in graphic control values, and the LZW decoder of one image.
//
// The decoder never reads outside the bytes it is given and never allocates more than
// kGifMaxPixels bytes for an image. It holds pointers into the caller's bytes; the caller
// keeps them alive while the decoder is in use.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkor {

// Largest canvas and largest image buffer, in pixels, that the banner accepts.
constexpr uint64_t kGifMaxPixels = uint64_t{16} << 20;
// Shown for an image whose graphic control delay is 0.
constexpr int kGifDefaultDelayMs = 50;

enum class GifHeaderStatus { kOk, kShortHeader, kBadSignature, kShortColourTable };

struct GifHeader {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<uint8_t> globalTable;  // 3 bytes per colour, empty without a global table
  size_t dataOffset = 0;             // first byte after the header and the global table
};

// Reads the 13-byte header and logical screen descriptor and the global colour table.
GifHeaderStatus ParseGifHeader(const uint8_t* bytes, size_t size, GifHeader* header);

// Values of the last graphic control extension; they stay until the next one.
struct GifGraphicControl {
  int disposal = 0;  // 0 to 7; 2 and 3 put back what lay under the image
  bool transparent = false;
  int transparentIndex = 0;
  int delayCs = 0;  // hundredths of a second
};

// One decoded image: palette indices, rows top-down, width bytes per row.
struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  uint8_t palette[256 * 3] = {};  // entries beyond the table in use are black
  int paletteCount = 0;           // entries that came from a colour table
  std::vector<uint8_t> pixels;    // width * height
};

class CGifDecoder {
 public:
  // data: the file's bytes after the header and global table; table: count RGB triples.
  void Reset(const uint8_t* data, size_t size, const uint8_t* table, int count);
  void Rewind() { m_pos = 0; }

  // One step of the walker: true when an image was decoded into *image. Graphic control
  // extensions met on the way update Control(). False means no image this step: a stray
  // byte, a failed image, a block cut short by the end of the data, or the end of the data
  // (the walker then starts again from the first block).
  bool NextFrame(GifImage* image);

  // Images of more pixels give no image (kGifMaxPixels unless set lower).
  void SetMaxPixels(uint64_t pixels) { m_maxPixels = pixels < kGifMaxPixels ? pixels : kGifMaxPixels; }

  const GifGraphicControl& Control() const { return m_control; }
  void ClearDisposal() { m_control.disposal = 0; }
  size_t Position() const { return m_pos; }
  // The last image's code stream held a code beyond the table (see GifLzwResult).
  bool LastImageGuessed() const { return m_guessed; }

 private:
  enum class Outcome { kImage, kNoImage, kCutShort };
  Outcome DecodeImage(GifImage* image);
  bool SkipSubBlocks();

  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
  size_t m_pos = 0;
  const uint8_t* m_table = nullptr;
  int m_tableCount = 0;
  GifGraphicControl m_control;
  bool m_guessed = false;
  uint64_t m_maxPixels = kGifMaxPixels;
  std::vector<uint8_t> m_codes;  // the image's data sub-blocks joined, plus padding
};

enum class GifLzwResult {
  kFailed,   // a code after a clear code that is not a colour, or a minimum code size
             // outside 1 to 8
  kDecoded,
  kGuessed,  // decoded, but a code beyond the next free one was met: it was taken as the
             // previous string and its first pixel, which no encoder writes
};

// Decodes the LZW code stream codes[0..size) with minimum code size minCodeSize into
// out[0..count), rows in stream order. Pixels after count are dropped; pixels the stream
// does not reach become 0. The 8 bytes after codes[size - 1] must be readable (they are
// not used).
GifLzwResult DecodeGifLzw(const uint8_t* codes, size_t size, int minCodeSize, uint8_t* out,
                          size_t count);

}  // namespace velkor
