// The GIF block walker, LZW decoder and canvas composition over any bytes: they must
// never crash or read outside the file; where giflib accepts a file (with the fixed-size
// blocks the walker expects) and the banner loads it, both must give the same images and
// canvases.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "controls/gif_player_core.h"
#include "tests/native/controls/gif_oracle.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy: a read past the file's end is a read past this block.
  const std::vector<uint8_t> file(data, data + size);
  bool loads = false;
  {
    CGifPlayerCore core;
    loads = core.Load(file) == GifLoadStatus::kOk;
    if (loads) {
      // Smaller bounds than the banner's keep each run quick; the bounds themselves are
      // checked by the decoder's tests.
      core.Decoder().SetMaxPixels(1u << 18);
      const uint64_t pixels = uint64_t(core.ScreenWidth()) * core.ScreenHeight();
      std::vector<uint32_t> canvas(pixels <= (1u << 18) ? size_t(pixels) : 0, 0x00123456);
      core.Start(canvas.empty() ? nullptr : canvas.data());
      for (int i = 0; i < 24; ++i) core.Step();
    }
  }
  if (!loads) return 0;  // giflib takes signatures and screens that the banner refuses
  const giforacle::File ref = giforacle::Decode(file.data(), file.size());
  if (!ref.accepted || !ref.regular || ref.frames.empty()) return 0;
  uint64_t total = 0;
  for (const auto& f : ref.frames) total += uint64_t(f.width) * f.height;
  if (total > (1u << 20)) return 0;
  const bool withCanvas = uint64_t(ref.width) * ref.height <= (1u << 16) && ref.frames.size() <= 64;
  const std::string diff = giforacle::Difference(file, ref, withCanvas);
  if (!diff.empty()) {
    std::fprintf(stderr, "differs from giflib: %s\n", diff.c_str());
    std::abort();
  }
  return 0;
}
