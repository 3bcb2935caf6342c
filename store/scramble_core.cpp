/*
 * Turns plain data into its scrambled form and back, once on strings in memory and once in place
 * on a file. Scrambling moves the first 1000 bytes, XORed with the key, to the end and puts a
 * header in their place; restoring checks the header, brings that block back and cuts the result
 * to the recorded length. The bytes between stay where they are, so the work done in place does
 * not grow with the file. Both forms share the header builder, the header check and the XOR, which
 * keeps their layouts the same.
 */
#include "store/scramble_core.h"

#include <cstring>

namespace velkor {

const char kDefaultScramblingKey[] = "vlkqrx";

namespace {

constexpr size_t kMagicOffset = 0, kLengthOffset = 4, kKeyLengthOffset = 8, kKeyOffset = 12;
constexpr uint64_t kMaxPlainLength = 0xFFFFFFFFull;

// Written byte by byte so that the stored order is little-endian on any processor: 1000 (0x3E8)
// becomes E8 03 00 00.
void PutU32(unsigned char* at, uint32_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
  at[2] = static_cast<unsigned char>(v >> 16);
  at[3] = static_cast<unsigned char>(v >> 24);
}

uint32_t GetU32(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// XOR undoes itself, so the same call scrambles and restores. The key must not be empty, as the
// index is taken modulo its size; with six letters, byte 7 meets key[1].
void CombineWithKey(unsigned char* block, const std::string& key) {
  for (size_t i = 0; i < kScrambleBlockSize; ++i)
    block[i] ^= static_cast<unsigned char>(key[i % key.size()]);
}

void BuildHeader(unsigned char* header, uint32_t plainLength, const std::string& key) {
  std::memset(header, 0, kScrambleBlockSize);
  std::memcpy(header + kMagicOffset, kScrambleMagic, sizeof kScrambleMagic);
  PutU32(header + kLengthOffset, plainLength);
  PutU32(header + kKeyLengthOffset, static_cast<uint32_t>(key.size()));
  std::memcpy(header + kKeyOffset, key.data(), key.size());  // 0 byte follows from memset
}

bool BeginsWithMagic(const unsigned char* block, size_t size) {
  return size >= sizeof kScrambleMagic &&
         std::memcmp(block, kScrambleMagic, sizeof kScrambleMagic) == 0;
}

// Checks a header block (zero-filled past what the file held) against the key and the
// file's size; on success *plainLength is the length to restore.
UnscrambleOutcome CheckHeader(const unsigned char* block, uint64_t fileSize,
                              const std::string& key, uint32_t* plainLength) {
  if (!BeginsWithMagic(block, kScrambleBlockSize)) return UnscrambleOutcome::kNotScrambled;
  // The key is compared before the length, so kDamaged is reported only for a file that carries
  // this key.
  if (GetU32(block + kKeyLengthOffset) != key.size()) return UnscrambleOutcome::kOtherKey;
  if (kKeyOffset + key.size() + 1 > kScrambleBlockSize ||
      std::memcmp(block + kKeyOffset, key.data(), key.size()) != 0 ||
      block[kKeyOffset + key.size()] != 0)
    return UnscrambleOutcome::kOtherKey;
  const uint32_t length = GetU32(block + kLengthOffset);
  // A plain length of 300 needs a file of 2000 bytes and one of 2500 needs 3500; any other size
  // means that the header and the file do not belong together.
  const uint64_t body = length > kScrambleBlockSize ? length : kScrambleBlockSize;
  if (fileSize != body + kScrambleBlockSize) return UnscrambleOutcome::kDamaged;
  *plainLength = length;
  return UnscrambleOutcome::kRestored;
}

// A key may have 1 to 987 bytes: with 987, the 12 bytes before it and the zero after it fill the
// block exactly. This is wider than IsUsableScramblingKey, which asks for six letters.
bool UsableKey(const std::string& key) {
  return !key.empty() && kKeyOffset + key.size() + 1 <= kScrambleBlockSize &&
         key.find('\0') == std::string::npos;
}

}  // namespace

bool IsUsableScramblingKey(const std::string& key) {
  if (key.size() != 6) return false;
  for (char c : key)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool HasScrambleMagic(const std::string& image) {
  return BeginsWithMagic(reinterpret_cast<const unsigned char*>(image.data()), image.size());
}

std::string ScrambleImage(const std::string& plain, const std::string& givenKey) {
  // Never hand back plain text: a key the header cannot carry gives way to the built-in one.
  const std::string key = UsableKey(givenKey) ? givenKey : std::string(kDefaultScramblingKey);
  unsigned char block[kScrambleBlockSize] = {};
  std::memcpy(block, plain.data(), plain.size() < kScrambleBlockSize ? plain.size() : kScrambleBlockSize);
  CombineWithKey(block, key);
  unsigned char header[kScrambleBlockSize];
  BuildHeader(header, static_cast<uint32_t>(plain.size()), key);

  std::string image(reinterpret_cast<const char*>(header), kScrambleBlockSize);
  if (plain.size() > kScrambleBlockSize) image.append(plain, kScrambleBlockSize, std::string::npos);
  image.append(reinterpret_cast<const char*>(block), kScrambleBlockSize);
  return image;
}

UnscrambleOutcome UnscrambleImage(const std::string& image, const std::string& key,
                                  std::string* plain) {
  unsigned char block[kScrambleBlockSize] = {};
  std::memcpy(block, image.data(), image.size() < kScrambleBlockSize ? image.size() : kScrambleBlockSize);
  if (!UsableKey(key))
    return BeginsWithMagic(block, image.size()) ? UnscrambleOutcome::kOtherKey
                                                : UnscrambleOutcome::kNotScrambled;
  if (!BeginsWithMagic(block, image.size())) return UnscrambleOutcome::kNotScrambled;
  uint32_t length = 0;
  UnscrambleOutcome outcome = CheckHeader(block, image.size(), key, &length);
  if (outcome != UnscrambleOutcome::kRestored) return outcome;

  // CheckHeader has matched the size, so the image holds at least 2000 bytes and this block cannot
  // overlap the header.
  std::memcpy(block, image.data() + image.size() - kScrambleBlockSize, kScrambleBlockSize);
  CombineWithKey(block, key);
  std::string out(reinterpret_cast<const char*>(block),
                  length < kScrambleBlockSize ? length : kScrambleBlockSize);
  if (length > kScrambleBlockSize) out.append(image, kScrambleBlockSize, length - kScrambleBlockSize);
  *plain = std::move(out);
  return UnscrambleOutcome::kRestored;
}

ScrambleOutcome ScrambleInPlace(IRandomAccessFile& file, const std::string& key) {
  if (!UsableKey(key)) return ScrambleOutcome::kFailed;
  unsigned char block[kScrambleBlockSize] = {};
  size_t got = 0;
  if (!file.ReadAt(0, block, kScrambleBlockSize, &got)) return ScrambleOutcome::kFailed;
  // Scrambling twice would bury the first header inside the block, so a file with the magic is
  // left alone.
  if (BeginsWithMagic(block, got)) return ScrambleOutcome::kAlreadyScrambled;
  CombineWithKey(block, key);

  uint64_t length = 0;
  // Leaves room for the appended block, so that length plus 1000 still fits in 32 bits.
  if (!file.GetSize(&length) || length > kMaxPlainLength - kScrambleBlockSize)
    return ScrambleOutcome::kFailed;
  uint64_t blockAt = length;
  // A 300-byte file gets 700 bytes at 300, then the block at 1000, and the header finally covers 0
  // to 999.
  if (length < kScrambleBlockSize) {
    // Pad to 1000 bytes; the header below covers the padding.
    if (!file.WriteAt(length, block, kScrambleBlockSize - static_cast<size_t>(length)))
      return ScrambleOutcome::kFailed;
    blockAt = kScrambleBlockSize;
  }
  // The block goes to the end before the header overwrites the start; if this write fails, the
  // original first bytes are still in place.
  if (!file.WriteAt(blockAt, block, kScrambleBlockSize)) return ScrambleOutcome::kFailed;
  unsigned char header[kScrambleBlockSize];
  BuildHeader(header, static_cast<uint32_t>(length), key);
  if (!file.WriteAt(0, header, kScrambleBlockSize)) return ScrambleOutcome::kFailed;
  return ScrambleOutcome::kScrambled;
}

UnscrambleOutcome UnscrambleInPlace(IRandomAccessFile& file, const std::string& key) {
  unsigned char block[kScrambleBlockSize] = {};
  size_t got = 0;
  if (!file.ReadAt(0, block, kScrambleBlockSize, &got)) return UnscrambleOutcome::kFailed;
  if (!BeginsWithMagic(block, got)) return UnscrambleOutcome::kNotScrambled;
  // The magic is tested before the key, so a plain file is reported as such whatever the key is.
  if (!UsableKey(key)) return UnscrambleOutcome::kOtherKey;
  uint64_t size = 0;
  if (!file.GetSize(&size)) return UnscrambleOutcome::kFailed;
  uint32_t length = 0;
  UnscrambleOutcome outcome = CheckHeader(block, size, key, &length);
  if (outcome != UnscrambleOutcome::kRestored) return outcome;

  // The size check above guarantees the block lies wholly inside the file.
  if (!file.ReadAt(size - kScrambleBlockSize, block, kScrambleBlockSize, &got) ||
      got != kScrambleBlockSize)
    return UnscrambleOutcome::kFailed;
  CombineWithKey(block, key);
  if (!file.WriteAt(0, block, kScrambleBlockSize)) return UnscrambleOutcome::kFailed;
  // The write above puts back all 1000 bytes even for a shorter plain file; this cuts off the
  // padding together with the block at the end.
  if (!file.SetSize(length)) return UnscrambleOutcome::kFailed;
  return UnscrambleOutcome::kRestored;
}

}  // namespace velkor
