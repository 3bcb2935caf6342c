/*
 * Pins the scrambled file format and the two ways to make and undo it: on a whole image in memory
 * and in place through a file object. An image has a 1000-byte header, then the plain bytes from
 * offset 1000 on, then a block with the first 1000 plain bytes XORed with the repeated key.
 * ScrambleImage is checked against this layout first and then serves as the reference for the
 * in-place calls and as the source of damaged images. Input that cannot be restored must leave
 * both the file and the output string unchanged.
 */
#include "store/scramble_core.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/memory_file.h"
#include "store/posix_file.h"

namespace velkor {
namespace {

const std::string kKey = kDefaultScramblingKey;

// 251 is prime, so the values repeat only after 251 bytes: 7, 138, 18 and so on. As 1000 is no
// multiple of 251, bytes that land 1000 places off never match by chance.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) % 251);
  return s;
}

// Reads the low byte first. Unsigned bytes matter: 1500 is stored as DC 05, and a signed DC would
// count as negative. The cast keeps a high top byte from overflowing int.
uint32_t U32At(const std::string& s, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The lengths lie on both sides of the 1000-byte header, and 70000 needs more than two bytes in
// the length word.
const size_t kLengths[] = {0, 1, 999, 1000, 1001, 1500, 70000};

TEST(ScrambleCore, ScrambledLayoutHoldsHeaderMiddleAndCombinedBlock) {
  for (size_t L : kLengths) {
    const std::string plain = Pattern(L);
    const std::string image = ScrambleImage(plain, kKey);
    // A file shorter than the header still gets a full one, so the block never starts before
    // offset 1000. A length of 999 gives 2000 bytes, and 1500 gives 2500 with the block at 1500.
    const size_t body = L > 1000 ? L : 1000;
    ASSERT_EQ(image.size(), body + 1000) << L;
    EXPECT_EQ(image.substr(0, 4), "KQRV");
    EXPECT_EQ(U32At(image, 4), L);
    EXPECT_EQ(U32At(image, 8), kKey.size());
    EXPECT_EQ(image.substr(12, kKey.size()), kKey);
    EXPECT_EQ(image.substr(12 + kKey.size(), 1000 - 12 - kKey.size()),
              std::string(1000 - 12 - kKey.size(), '\0'));
    if (L > 1000) {
      EXPECT_EQ(image.substr(1000, L - 1000), plain.substr(1000)) << L;
    }
    // The key starts again whenever it runs out. For a short file this check covers only the first
    // L bytes of the block and says nothing of the padding after them.
    for (size_t i = 0; i < 1000 && i < L; ++i)
      ASSERT_EQ(static_cast<unsigned char>(image[body + i]),
                static_cast<unsigned char>(plain[i] ^ kKey[i % kKey.size()]))
          << L << " at " << i;
  }
}

TEST(ScrambleCore, InPlaceMatchesTheImageAndBothRestoreTheFile) {
  for (size_t L : kLengths) {
    const std::string plain = Pattern(L);
    CMemoryFile file(plain);
    ASSERT_EQ(ScrambleInPlace(file, kKey), ScrambleOutcome::kScrambled) << L;
    EXPECT_EQ(file.bytes(), ScrambleImage(plain, kKey)) << L;

    // The image form has to come first, because the in-place call below turns the file back into
    // plain bytes.
    std::string restored;
    ASSERT_EQ(UnscrambleImage(file.bytes(), kKey, &restored), UnscrambleOutcome::kRestored) << L;
    EXPECT_EQ(restored, plain) << L;
    ASSERT_EQ(UnscrambleInPlace(file, kKey), UnscrambleOutcome::kRestored) << L;
    EXPECT_EQ(file.bytes(), plain) << L;
  }
}

TEST(ScrambleCore, ScrambledFileIsLeftAsItIsAndPlainFileIsNotUnscrambled) {
  // Scrambling twice would push the header itself into the block, and one unscrambling would then
  // no longer give the plain text. The mark at the start has to prevent that.
  const std::string image = ScrambleImage("1a;b;c;\r\n", kKey);
  CMemoryFile scrambled(image);
  EXPECT_EQ(ScrambleInPlace(scrambled, kKey), ScrambleOutcome::kAlreadyScrambled);
  EXPECT_EQ(scrambled.bytes(), image);

  // The empty file and the three-byte one are too short to hold the four-byte mark, so they must
  // count as plain.
  for (const std::string& plain : {std::string(), std::string("KQR"), Pattern(1500)}) {
    CMemoryFile file(plain);
    EXPECT_EQ(UnscrambleInPlace(file, kKey), UnscrambleOutcome::kNotScrambled);
    EXPECT_EQ(file.bytes(), plain);
    std::string out = "untouched";
    EXPECT_EQ(UnscrambleImage(plain, kKey, &out), UnscrambleOutcome::kNotScrambled);
    EXPECT_EQ(out, "untouched");
  }
}

// Writes the low byte first, as U32At reads it. The string is taken by value, so the caller's
// image stays intact for the next case.
std::string WithU32(std::string s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
  return s;
}

TEST(ScrambleCore, OtherKeysAndDamagedHeadersLeaveTheFileAlone) {
  const std::string small = ScrambleImage(Pattern(10), kKey);   // 2000 bytes
  const std::string big = ScrambleImage(Pattern(1500), kKey);   // 2500 bytes
  std::string unterminated = small;
  // The key length and the key letters still match here; only the zero that ends the key text is
  // gone.
  unterminated[12 + kKey.size()] = 'x';
  struct Case {
    const char* what;
    std::string bytes;
    UnscrambleOutcome outcome;
  };
  // A header that does not carry this key counts as another key, and sizes matter only once the
  // key matches. The file size must then fit the length word exactly: the big image has 2500 bytes
  // for length 1500, while 1501 would need 2501 and 1200 would need 2200.
  const std::vector<Case> cases = {
      {"another key", ScrambleImage(Pattern(10), "abcdef"), UnscrambleOutcome::kOtherKey},
      {"a longer key", ScrambleImage(Pattern(10), kKey + "z"), UnscrambleOutcome::kOtherKey},
      {"key length word altered", WithU32(small, 8, 0xFFFFFFFF), UnscrambleOutcome::kOtherKey},
      {"key text without its zero", unterminated, UnscrambleOutcome::kOtherKey},
      {"magic only", "KQRV", UnscrambleOutcome::kOtherKey},
      {"header cut short", small.substr(0, 700), UnscrambleOutcome::kDamaged},
      {"block cut short", small.substr(0, 1999), UnscrambleOutcome::kDamaged},
      {"header without block", small.substr(0, 1000), UnscrambleOutcome::kDamaged},
      {"length beyond the file", WithU32(big, 4, 0x7FFFFFFF), UnscrambleOutcome::kDamaged},
      {"length one too long", WithU32(big, 4, 1501), UnscrambleOutcome::kDamaged},
      {"length shorter than the file", WithU32(big, 4, 1200), UnscrambleOutcome::kDamaged},
      {"extra bytes after the block", small + "x", UnscrambleOutcome::kDamaged},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    EXPECT_EQ(UnscrambleImage(c.bytes, kKey, &out), c.outcome) << c.what;
    EXPECT_EQ(out, "untouched") << c.what;
    CMemoryFile file(c.bytes);
    EXPECT_EQ(UnscrambleInPlace(file, kKey), c.outcome) << c.what;
    EXPECT_EQ(file.bytes(), c.bytes) << c.what;
  }
}

// Records where the transform reads and writes.
class CRecordingFile : public CMemoryFile {
 public:
  using CMemoryFile::CMemoryFile;
  struct Access { uint64_t offset, size; };
  std::vector<Access> reads, writes;
  std::vector<uint64_t> sizes;
  // The request is noted before it is passed on, so a short or failed read is listed too, with the
  // size asked for.
  bool ReadAt(uint64_t o, void* b, size_t n, size_t* got) override {
    reads.push_back({o, n});
    return CMemoryFile::ReadAt(o, b, n, got);
  }
  bool WriteAt(uint64_t o, const void* d, size_t n) override {
    writes.push_back({o, n});
    return CMemoryFile::WriteAt(o, d, n);
  }
  bool SetSize(uint64_t s) override {
    sizes.push_back(s);
    return CMemoryFile::SetSize(s);
  }
};

TEST(ScrambleCore, OnlyTheFirstAndTheLastThousandBytesAreTouched) {
  const size_t L = 1 << 20;
  const std::string plain = Pattern(L);
  CRecordingFile file(plain);
  ASSERT_EQ(ScrambleInPlace(file, kKey), ScrambleOutcome::kScrambled);
  ASSERT_EQ(UnscrambleInPlace(file, kKey), UnscrambleOutcome::kRestored);
  EXPECT_EQ(file.bytes(), plain);
  // An access must lie wholly in the header or wholly in the block; one that reaches from either
  // into the middle is refused.
  auto inHeadOrTail = [&](const CRecordingFile::Access& a) {
    return (a.offset + a.size <= 1000) || (a.offset >= L && a.offset + a.size <= L + 1000);
  };
  for (const auto& a : file.reads) EXPECT_TRUE(inHeadOrTail(a)) << a.offset << "+" << a.size;
  for (const auto& a : file.writes) EXPECT_TRUE(inHeadOrTail(a)) << a.offset << "+" << a.size;
  // The single size change for both runs is the cut back to L when unscrambling. Scrambling grows
  // the file just by writing past its end.
  EXPECT_EQ(file.sizes, std::vector<uint64_t>{L});
}

TEST(ScrambleCore, PosixFileAdapterScramblesARealFileInPlace) {
  char dir[] = "/tmp/velkor-scramble-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/vlkInfo.dat";
  const std::string plain = Pattern(70000);
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // it is opened again.
  std::ofstream(path, std::ios::binary) << plain;
  auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  {
    CPosixFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(ScrambleInPlace(file, kKey), ScrambleOutcome::kScrambled);
  }
  EXPECT_EQ(read(), ScrambleImage(plain, kKey));
  {
    CPosixFile file(path);
    EXPECT_EQ(UnscrambleInPlace(file, kKey), UnscrambleOutcome::kRestored);
  }
  EXPECT_EQ(read(), plain);
  CPosixFile missing(std::string(dir) + "/none");
  EXPECT_FALSE(missing.IsOpen());
  // A file that did not open must give a failure, not pass for one that needs no work.
  EXPECT_EQ(ScrambleInPlace(missing, kKey), ScrambleOutcome::kFailed);
  // rmdir removes only an empty folder, so the file has to go first.
  unlink(path.c_str());
  rmdir(dir);
}

TEST(ScrambleCore, KeySettingMustBeSixLowerCaseLetters) {
  EXPECT_TRUE(IsUsableScramblingKey(kDefaultScramblingKey));
  for (const char* good : {"abcdef", "zzzzzz"}) EXPECT_TRUE(IsUsableScramblingKey(good)) << good;
  for (const char* bad : {"", "abcde", "abcdefg", "Abcdef", "abc1ef", "abc ef", "密码密"})
    EXPECT_FALSE(IsUsableScramblingKey(bad)) << bad;
  // A key the header cannot carry never yields plain text.
  EXPECT_EQ(ScrambleImage("secret", ""), ScrambleImage("secret", kKey));
}

}  // namespace
}  // namespace velkor
