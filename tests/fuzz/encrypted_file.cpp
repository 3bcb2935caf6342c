// Feeds arbitrary bytes to the encrypted data file's reader, as they are and with a sound
// tag put over them, and checks that what it opens survives the way back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/encrypted_format.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/host_support/openssl_aes_gcm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string key(kFileKeyBytes, '\x07');
  test::COpenSslAesGcm cipher;

  // The bytes as they come: only a header that reads back may open, and then the image
  // is that header, the text and a tag.
  std::string plain = "untouched";
  EncryptedHeader header;
  const EncryptedRead headerRead = ReadEncryptedHeader(input, &header);
  const EncryptedRead read = OpenEncryptedImage(input, key, cipher, &plain);
  fuzz::Require(HasEncryptedMagic(input) == (headerRead != EncryptedRead::kNotEncrypted));
  if (read == EncryptedRead::kOpened) {
    fuzz::Require(headerRead == EncryptedRead::kOpened);
    fuzz::Require(plain.size() + 16 + header.salt.size() + kFileNonceBytes + kFileTagBytes == input.size());
  } else {
    fuzz::Require(plain.empty());
  }

  // The bytes as a text, sealed under a header made from their first bytes: it opens to
  // the same text, and a flipped byte (chosen by the input) does not.
  EncryptedHeader made;
  made.iterations = size > 0 ? 1 + data[0] : 1;
  made.salt = std::string(kFileSaltBytes + (size > 1 ? data[1] % 49 : 0), 's');
  made.nonce = std::string(kFileNonceBytes, 'n');
  std::string image;
  fuzz::Require(SealEncryptedImage(input, made, key, cipher, &image));
  std::string opened;
  fuzz::Require(OpenEncryptedImage(image, key, cipher, &opened) == EncryptedRead::kOpened);
  fuzz::Require(opened == input);
  if (size > 2) {
    std::string changed = image;
    const size_t at = (data[2] * 7919u + size) % changed.size();
    changed[at] = static_cast<char>(changed[at] ^ (data[size - 1] | 1));
    fuzz::Require(OpenEncryptedImage(changed, key, cipher, &opened) != EncryptedRead::kOpened);
  }
  return 0;
}
