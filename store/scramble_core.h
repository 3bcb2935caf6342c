#pragma once
// The scramble transform of the data file. Platform-free.
//
// Layout of a scrambled file whose plain form is L bytes long (32-bit little-endian):
//   0     4         "KQRV"
//   4     4         L
//   8     4         K, the key's length
//   12    K + 1     the key and one 0 byte
//   13+K  987 - K   0 bytes up to offset 1000
//   1000  L - 1000  plain bytes 1000.. (only when L > 1000), at their own place
//   max(L,1000)     1000 bytes: plain bytes 0..999 XOR key[i mod K]
// Plain files shorter than 1000 bytes count as padded with zero bytes for the block.
// Only the first 1000 bytes and the last block are ever read or written.
#include <cstdint>
#include <string>

#include "store/random_access_file.h"

namespace velkor {

constexpr size_t kScrambleBlockSize = 1000;
constexpr char kScrambleMagic[4] = {'K', 'Q', 'R', 'V'};

// The built-in scrambling key. Files written by one build are read by every other, so
// this text never changes.
extern const char kDefaultScramblingKey[];  // six lower-case ASCII letters

// True for a key text the files can carry: six lower-case ASCII letters.
bool IsUsableScramblingKey(const std::string& key);

enum class ScrambleOutcome {
  kScrambled,         // the file now lies scrambled
  kAlreadyScrambled,  // it began with "KQRV": left as it was
  kFailed,            // a read or write failed, or the file is too long for the header
};

enum class UnscrambleOutcome {
  kRestored,      // the plain form was restored
  kNotScrambled,  // no "KQRV" at the start: a plain file
  kOtherKey,      // "KQRV" with another key
  kDamaged,       // "KQRV" and our key, but the header's length does not fit the file
  kFailed,        // a read or write failed
};

// True when the image begins with the magic.
bool HasScrambleMagic(const std::string& image);

// The scrambled image of a plain text.
std::string ScrambleImage(const std::string& plain, const std::string& key);

// Restores the plain text of a scrambled image into *plain (only on kRestored).
UnscrambleOutcome UnscrambleImage(const std::string& image, const std::string& key,
                                  std::string* plain);

// The same transforms in place on a file.
ScrambleOutcome ScrambleInPlace(IRandomAccessFile& file, const std::string& key);
UnscrambleOutcome UnscrambleInPlace(IRandomAccessFile& file, const std::string& key);

}  // namespace velkor
