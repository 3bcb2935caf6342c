/*
 * Takes the salt and count from the image's header, derives the key from them and the password,
 * and decrypts the image with it. Each step that fails returns its own marker text, and
 * OpensWithPassword looks for those markers.
 */
#include "tests/win_support/encrypted_data.h"

#include "store/cng_cipher.h"
#include "store/data_file_key.h"
#include "store/encrypted_format.h"

namespace velkor::test {

std::string DecryptDataFile(const std::string& image, const std::string& password) {
  EncryptedHeader header;
  if (ReadEncryptedHeader(image, &header) != EncryptedRead::kOpened) return "<not encrypted>";
  CDataFileKey key;
  if (!key.Derive(password, header.salt, header.iterations)) return "<no key>";
  CCngAesGcm cipher;
  std::string plain;
  // AES-GCM authenticates what it decrypts, so a wrong password ends here and not in garbled text.
  if (OpenEncryptedImage(image, key.key(), cipher, &plain) != EncryptedRead::kOpened) return "<refused>";
  return plain;
}

bool OpensWithPassword(const std::string& image, const std::string& password) {
  const std::string plain = DecryptDataFile(image, password);
  return plain != "<not encrypted>" && plain != "<no key>" && plain != "<refused>";
}

}  // namespace velkor::test
