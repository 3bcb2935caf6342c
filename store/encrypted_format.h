#pragma once
// The encrypted form of the data file, written while start-up protection is on.
// Platform-free: the cipher comes in through IAuthenticatedCipher (CNG in the program).
//
// Layout (integers little-endian), S the salt's length:
//   0       4   "VLKE"
//   4       2   format version, 1
//   6       1   key derivation, 1: PBKDF2-HMAC-SHA256 over the password's bytes (code page 936)
//   7       1   cipher, 1: AES-256-GCM
//   8       4   iteration count of the key derivation
//   12      1   S, from kMinFileSaltBytes to kMaxFileSaltBytes
//   13      1   nonce length, 12
//   14      1   tag length, 16
//   15      1   0
//   16      S   salt of the key derivation (never the salt of the stored password hash)
//   16+S    12  nonce, fresh at every save
//   28+S    L   the whole plain data file, encrypted
//   28+S+L  16  tag over the header (bytes 0 .. 28+S) as associated data and the text
// Any byte changed anywhere makes the file unreadable: the header is authenticated with
// the text, and a changed count or salt derives another key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/password_hash.h"

namespace velkor {

constexpr char kEncryptedMagic[4] = {'V', 'L', 'K', 'E'};
constexpr std::uint16_t kEncryptedVersion = 1;
constexpr std::uint8_t kKdfPbkdf2Sha256 = 1;
constexpr std::uint8_t kCipherAes256Gcm = 1;
constexpr std::size_t kEncryptedFixedHeader = 16;
constexpr std::size_t kFileKeyBytes = 32;
constexpr std::size_t kFileNonceBytes = 12;
constexpr std::size_t kFileTagBytes = 16;
constexpr std::size_t kFileSaltBytes = 16;
constexpr std::size_t kMinFileSaltBytes = 16;
constexpr std::size_t kMaxFileSaltBytes = 64;
// New files use the cost of the stored password hash; files with fewer iterations are
// read and get a new key at once. A count above the hash's bound is refused before any
// key is derived: a tampered header must not stall the start.
constexpr std::uint32_t kFileKeyIterations = kPasswordIterations;
constexpr std::uint32_t kMaxFileKeyIterations = kMaxPasswordIterations;

// AES-256-GCM (a 32-byte key, a 12-byte nonce, a 16-byte tag); header goes in as
// associated data. Seal writes plain.size() bytes to encrypted and kFileTagBytes to tag;
// Open writes encrypted.size() bytes to plain, whatever it answers (the caller wipes them
// unless kOpened).
class IAuthenticatedCipher {
 public:
  enum class Opened { kOpened, kRefused, kFailed };  // kRefused: the tag does not verify

  virtual bool Seal(std::string_view key, std::string_view nonce, std::string_view header,
                    std::string_view plain, char* encrypted, char* tag) = 0;
  virtual Opened Open(std::string_view key, std::string_view nonce, std::string_view header,
                      std::string_view encrypted, std::string_view tag, char* plain) = 0;

 protected:
  ~IAuthenticatedCipher() = default;
};

// What the header says: how the key is derived, and the nonce of this save.
struct EncryptedHeader {
  std::uint32_t iterations = 0;
  std::string salt;
  std::string nonce;
};

enum class EncryptedRead {
  kOpened,        // the text came out and its tag verified
  kNotEncrypted,  // no "VLKE" at the start: another format
  kDamaged,       // "VLKE", but no header this build can read (version, lengths, size)
  kRefused,       // the tag does not verify: another key, or a changed byte
  kFailed,        // the cipher could not run
};

// True when the image begins with the magic.
bool HasEncryptedMagic(const std::string& image);

// Reads only the header (to derive the key before opening). kOpened when it is readable.
EncryptedRead ReadEncryptedHeader(const std::string& image, EncryptedHeader* header);

// Decrypts and verifies the image with key. *plain holds the text only on kOpened; it is
// empty otherwise (what a refused decryption wrote is overwritten first).
EncryptedRead OpenEncryptedImage(const std::string& image, const std::string& key,
                                 IAuthenticatedCipher& cipher, std::string* plain);

// The encrypted image of plain under key, with the header's count, salt and nonce. False
// when the header is not one the reader accepts or the cipher fails.
bool SealEncryptedImage(const std::string& plain, const EncryptedHeader& header,
                        const std::string& key, IAuthenticatedCipher& cipher, std::string* image);

}  // namespace velkor
