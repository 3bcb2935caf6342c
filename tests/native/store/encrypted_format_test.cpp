/*
 * Checks the encrypted file image: a header with iteration count, salt and nonce, then the cipher
 * text and a tag. SealEncryptedImage builds an image from a caller's header and a ready key,
 * ReadEncryptedHeader takes the header back without any key, and OpenEncryptedImage checks and
 * decrypts the whole. The tests fix the byte layout, show that altered images are not opened, and
 * hold both writer and reader to the same header bounds. The cipher is the OpenSSL one from the
 * test support code.
 */
#include "store/encrypted_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/info_store.h"
#include "store/line_format.h"
#include "store/scramble_core.h"
#include "tests/host_support/openssl_aes_gcm.h"

namespace velkor {
namespace {

using test::COpenSslAesGcm;

// The key is given directly, so no key derivation runs here and the iteration count in the header
// is only a stored number. It must be 32 bytes long; a 31-byte key is refused further down.
const std::string kKey(32, '\x5a');

// Repeatable bytes with a period of 251, starting 7, 138, 18. The period does not line up with
// 16-byte blocks, and the values include zero and bytes above 0x7F.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) % 251);
  return s;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF pairs as they are, so the texts keep their exact bytes on every
  // platform.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

EncryptedHeader Header(uint32_t iterations = kFileKeyIterations, size_t saltBytes = kFileSaltBytes) {
  EncryptedHeader h;
  h.iterations = iterations;
  // Starts three bytes into the pattern, so the salt differs from the opening bytes of the pattern
  // texts that get sealed.
  h.salt = Pattern(saltBytes + 3).substr(3);
  h.nonce = "nonce-12byte";
  return h;
}

uint32_t U32At(const std::string& s, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  // Reads little-endian. The top byte is widened to unsigned before the shift, because a value of
  // 0x80 or more moved up 24 places does not fit a signed int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The plain texts the data-file tests use: the seed files (restored when scrambled), a
// formatted store with every kind of value, and texts of lengths around the block sizes.
std::vector<std::string> PlainTexts() {
  std::vector<std::string> texts;
  const std::string seeds = std::string(VELKOR_SOURCE_DIR) + "/tests/fuzz/corpus/datafile_parser/";
  for (const char* name : {"plain.txt", "scrambled.dat", "scrambled_long.dat"}) {
    std::string bytes = ReadFile(seeds + name), plain;
    // Only a restored image is replaced by its plain text; a seed that is not scrambled is used
    // just as it was read.
    if (UnscrambleImage(bytes, kDefaultScramblingKey, &plain) == UnscrambleOutcome::kRestored)
      bytes = plain;
    texts.push_back(bytes);
  }
  CInfoStore store;
  store.logins[0] = {"a", "u;1", "p;w;\r\nd"};
  store.logins[19] = {"名;字", "\r", "\n"};
  store.personal[3].name = "me";
  store.personal[3].fields[9] = "x";
  store.wallet[2] = {"card", "4111 1111 1111 1111", "123"};
  texts.push_back(FormatInfoText(store));
  // 15, 16 and 17 surround the AES block size, 0 gives an image with no cipher text at all, and
  // 70000 is more than a 16-bit length could hold.
  for (size_t n : {0, 1, 15, 16, 17, 1000, 70000}) texts.push_back(Pattern(n));
  return texts;
}

TEST(EncryptedFormat, EveryPlainTextRoundTripsInTheDocumentedLayout) {
  COpenSslAesGcm cipher;
  const EncryptedHeader h = Header();
  for (const std::string& plain : PlainTexts()) {
    std::string image;
    ASSERT_TRUE(SealEncryptedImage(plain, h, kKey, cipher, &image)) << plain.size();
    // 16 fixed bytes, the salt and a 12-byte nonce: 44 in all with a 16-byte salt. GCM adds no
    // padding, so an empty text gives 44 + 0 + 16 = 60 bytes.
    const size_t headerBytes = 16 + h.salt.size() + 12;
    ASSERT_EQ(image.size(), headerBytes + plain.size() + 16);
    // The length is passed because the literal holds a zero byte and would otherwise end after
    // five characters. The reader tests below treat byte 4 as the version and byte 7 as the
    // cipher.
    EXPECT_EQ(image.substr(0, 8), std::string("VLKE\x01\x00\x01\x01", 8));
    EXPECT_EQ(U32At(image, 8), kFileKeyIterations);
    // The lengths of salt, nonce and tag, 16, 12 and 16, followed by a zero byte.
    EXPECT_EQ(image.substr(12, 4), std::string("\x10\x0c\x10\x00", 4));
    EXPECT_EQ(image.substr(16, h.salt.size()), h.salt);
    EXPECT_EQ(image.substr(16 + h.salt.size(), 12), h.nonce);
    // Shorter texts are left out: an empty one is found in any string, and a single byte can turn
    // up in the cipher text by chance.
    if (plain.size() >= 16) {
      EXPECT_EQ(image.find(plain.substr(0, 16)), std::string::npos) << "plain text in the image";
    }

    EncryptedHeader read;
    // kOpened here means only that the header is sound; the tag has not been checked at this
    // point.
    ASSERT_EQ(ReadEncryptedHeader(image, &read), EncryptedRead::kOpened);
    EXPECT_EQ(read.iterations, h.iterations);
    EXPECT_EQ(read.salt, h.salt);
    EXPECT_EQ(read.nonce, h.nonce);
    std::string opened;
    ASSERT_EQ(OpenEncryptedImage(image, kKey, cipher, &opened), EncryptedRead::kOpened);
    EXPECT_EQ(opened, plain);
  }
}

TEST(EncryptedFormat, AnyChangedByteAndAnyOtherKeyAreRefused) {
  COpenSslAesGcm cipher;
  std::string image;
  ASSERT_TRUE(SealEncryptedImage("1bank;alice;pw;\r\n", Header(), kKey, cipher, &image));
  // Covers the header as well as cipher text and tag. The key is passed in and does not depend on
  // the salt, so a changed salt is noticed only because the tag covers the header too.
  for (size_t at = 0; at < image.size(); ++at) {
    // None of the masks is zero, so the byte really changes each time: by its lowest bit, its
    // highest bit, or all of them.
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string changed = image;
      changed[at] = static_cast<char>(changed[at] ^ flip);
      // Filled beforehand to prove that a failed open empties the output and leaves no old text
      // for the caller.
      std::string plain = "left over";
      const EncryptedRead read = OpenEncryptedImage(changed, kKey, cipher, &plain);
      // Either failure is fine here: a broken header field may be reported as damaged before the
      // tag is tried, other changes as refused.
      EXPECT_NE(read, EncryptedRead::kOpened) << "byte " << at;
      EXPECT_TRUE(plain.empty()) << "byte " << at;
    }
  }
  std::string plain;
  std::string otherKey = kKey;
  // A single bit in the last key byte, which shows that the key is used to its full length.
  otherKey[31] ^= 1;
  EXPECT_EQ(OpenEncryptedImage(image, otherKey, cipher, &plain), EncryptedRead::kRefused);
  // Shorter and longer images: the tag no longer lies where it was.
  EXPECT_EQ(OpenEncryptedImage(image.substr(0, image.size() - 1), kKey, cipher, &plain),
            EncryptedRead::kRefused);
  EXPECT_EQ(OpenEncryptedImage(image + "x", kKey, cipher, &plain), EncryptedRead::kRefused);
  EXPECT_TRUE(plain.empty());
}

TEST(EncryptedFormat, HeadersOutsideTheBoundsAreNeitherWrittenNorRead) {
  COpenSslAesGcm cipher;
  struct Case {
    const char* what;
    EncryptedHeader header;
    bool accepted;
  };
  EncryptedHeader shortNonce = Header();
  // Leaves 11 bytes, since Header always supplies a nonce of 12.
  shortNonce.nonce.pop_back();
  const Case cases[] = {
      {"one iteration", Header(1), true},
      {"largest count", Header(kMaxFileKeyIterations), true},
      {"no iterations", Header(0), false},
      {"count above the bound", Header(kMaxFileKeyIterations + 1), false},
      {"smallest salt", Header(kFileKeyIterations, kMinFileSaltBytes), true},
      {"largest salt", Header(kFileKeyIterations, kMaxFileSaltBytes), true},
      {"salt too short", Header(kFileKeyIterations, kMinFileSaltBytes - 1), false},
      {"salt too long", Header(kFileKeyIterations, kMaxFileSaltBytes + 1), false},
      {"nonce of 11 bytes", shortNonce, false},
  };
  for (const Case& c : cases) {
    std::string image;
    EXPECT_EQ(SealEncryptedImage("text", c.header, kKey, cipher, &image), c.accepted) << c.what;
  }
  std::string unused;
  // The header is good in this call, so the refusal comes from the 31-byte key.
  EXPECT_FALSE(SealEncryptedImage("text", Header(), kKey.substr(1), cipher, &unused));

  // A header that claims a count above the bound is damaged: no key is derived for it.
  std::string image;
  ASSERT_TRUE(SealEncryptedImage("text", Header(), kKey, cipher, &image));
  std::string tampered = image;
  // Offset 8 holds the iteration count. Replacing four bytes by four keeps every later field in
  // place, so the count is the only thing wrong.
  tampered.replace(8, 4, std::string("\x81\x84\x1e\x00", 4));  // 2,000,001
  EncryptedHeader read;
  EXPECT_EQ(ReadEncryptedHeader(tampered, &read), EncryptedRead::kDamaged);
  const struct {
    const char* what;
    std::string image;
    // The magic decides between the two failures: without it an image is not encrypted, with it
    // any other fault means damaged. The image cut to 16 + 16 + 12 + 15 = 59 bytes is one short of
    // the smallest possible, even though the header itself is complete.
    EncryptedRead expected;
  } reads[] = {
      {"empty", "", EncryptedRead::kNotEncrypted},
      {"scrambled", ScrambleImage("1a;b;c;\r\n", kDefaultScramblingKey), EncryptedRead::kNotEncrypted},
      {"magic only", "VLKE", EncryptedRead::kDamaged},
      {"header without tag", image.substr(0, 16 + 16 + 12 + 15), EncryptedRead::kDamaged},
      {"version 2", image.substr(0, 4) + '\x02' + image.substr(5), EncryptedRead::kDamaged},
      {"another cipher", image.substr(0, 7) + '\x02' + image.substr(8), EncryptedRead::kDamaged},
      {"sound", image, EncryptedRead::kOpened},
  };
  for (const auto& r : reads) EXPECT_EQ(ReadEncryptedHeader(r.image, &read), r.expected) << r.what;
}

}  // namespace
}  // namespace velkor
