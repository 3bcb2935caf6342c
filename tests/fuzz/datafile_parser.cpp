// Feeds arbitrary bytes to the data file's line parser and to the unscramble transform
// (in memory and in place), and checks that what they produce survives the way back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/info_store.h"
#include "store/line_format.h"
#include "store/memory_file.h"
#include "store/scramble_core.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velkor::fuzz::Require;

// The tables as a save and reload leave them: occupied slots moved up, in order.
template <typename Entry, int N>
void CloseUp(Entry (&table)[N]) {
  int next = 0;
  for (int i = 0; i < N; ++i)
    if (!table[i].IsEmpty()) table[next++] = table[i];
  for (; next < N; ++next) table[next].Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string key = kDefaultScramblingKey;

  // Parsing: whatever the lines, the tables hold and a save of them reads back the same.
  CInfoStore parsed;
  ParseInfoText(input, parsed);
  const std::string text = FormatInfoText(parsed);
  CInfoStore reparsed;
  ParseInfoText(text, reparsed);
  CloseUp(parsed.logins);
  CloseUp(parsed.personal);
  CloseUp(parsed.wallet);
  Require(parsed == reparsed);
  Require(FormatInfoText(reparsed) == text);

  // Field values: marking round-trips every byte string.
  Require(DecodeFieldValue(EncodeFieldValue(input)) == input);

  // Unscrambling: the image and the in-place forms agree and stay inside the file.
  std::string plain;
  const UnscrambleOutcome fromImage = UnscrambleImage(input, key, &plain);
  CMemoryFile file(input);
  const UnscrambleOutcome inPlace = UnscrambleInPlace(file, key);
  Require(fromImage == inPlace);
  if (fromImage == UnscrambleOutcome::kRestored) {
    Require(file.bytes() == plain);
    Require(plain.size() + 1000 <= input.size());
  } else {
    Require(file.bytes() == input);
  }

  // Scrambling any bytes restores them.
  const std::string image = ScrambleImage(input, key);
  std::string restored;
  Require(UnscrambleImage(image, key, &restored) == UnscrambleOutcome::kRestored);
  Require(restored == input);
  CMemoryFile scrambled(input);
  const ScrambleOutcome outcome = ScrambleInPlace(scrambled, key);
  if (HasScrambleMagic(input))
    Require(outcome == ScrambleOutcome::kAlreadyScrambled && scrambled.bytes() == input);
  else
    Require(outcome == ScrambleOutcome::kScrambled && scrambled.bytes() == image);
  return 0;
}
