/*
 * Builds and reads the encrypted image in memory: header, encrypted text, tag. Both directions go
 * through AcceptedHeader, so nothing is sealed that the reader would refuse for its count, salt or
 * nonce length. A caller first reads the header to get the salt and count, derives the key from
 * them, then opens the image, which parses the header again. The cipher receives the header bytes
 * exactly as they stand in the image, since the tag covers them too.
 */
#include "store/encrypted_format.h"

#include <cstring>

namespace velkor {

namespace {

std::uint32_t U32At(const std::string& s, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  // The top byte is cast before its shift because a value of 0x80 or more would not fit a signed
  // int. Bytes 40 0D 03 00 give 0x00030D40, 200000. The caller checks that four bytes are there.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint8_t U8At(const std::string& s, std::size_t at) {
  return static_cast<std::uint8_t>(s[at]);
}

void PutU32(std::string* s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *s += static_cast<char>(v >> (8 * i) & 0xFF);
}

bool AcceptedHeader(const EncryptedHeader& header) {
  return header.iterations >= 1 && header.iterations <= kMaxFileKeyIterations &&
         header.salt.size() >= kMinFileSaltBytes && header.salt.size() <= kMaxFileSaltBytes &&
         header.nonce.size() == kFileNonceBytes;
}

std::string HeaderBytes(const EncryptedHeader& header) {
  std::string out(kEncryptedMagic, sizeof kEncryptedMagic);
  out += static_cast<char>(kEncryptedVersion & 0xFF);
  out += static_cast<char>(kEncryptedVersion >> 8);
  out += static_cast<char>(kKdfPbkdf2Sha256);
  out += static_cast<char>(kCipherAes256Gcm);
  PutU32(&out, header.iterations);
  // The length fits one byte because SealEncryptedImage has already held the salt to
  // kMaxFileSaltBytes.
  out += static_cast<char>(header.salt.size());
  out += static_cast<char>(kFileNonceBytes);
  out += static_cast<char>(kFileTagBytes);
  out += '\0';
  out += header.salt;
  out += header.nonce;
  return out;
}

// The header's length when image holds a readable header and room for the tag; 0 otherwise.
std::size_t ParseHeader(const std::string& image, EncryptedHeader* header) {
  // The magic is not looked at here; both callers test it first, which keeps "another format"
  // apart from "damaged".
  if (image.size() < kEncryptedFixedHeader) return 0;
  if ((U8At(image, 4) | U8At(image, 5) << 8) != kEncryptedVersion) return 0;
  if (U8At(image, 6) != kKdfPbkdf2Sha256 || U8At(image, 7) != kCipherAes256Gcm) return 0;
  if (U8At(image, 13) != kFileNonceBytes || U8At(image, 14) != kFileTagBytes || U8At(image, 15) != 0)
    return 0;
  EncryptedHeader read;
  read.iterations = U32At(image, 8);
  const std::size_t saltBytes = U8At(image, 12);
  const std::size_t length = kEncryptedFixedHeader + saltBytes + kFileNonceBytes;
  // This must come before the salt and nonce are cut out, as the salt length is still an unchecked
  // byte of up to 255. A 16-byte salt makes the header 44 bytes, so the smallest image is 60.
  if (image.size() < length + kFileTagBytes) return 0;
  read.salt = image.substr(kEncryptedFixedHeader, saltBytes);
  read.nonce = image.substr(kEncryptedFixedHeader + saltBytes, kFileNonceBytes);
  if (!AcceptedHeader(read)) return 0;
  *header = std::move(read);
  return length;
}

}  // namespace

bool HasEncryptedMagic(const std::string& image) {
  return image.size() >= sizeof kEncryptedMagic &&
         std::memcmp(image.data(), kEncryptedMagic, sizeof kEncryptedMagic) == 0;
}

EncryptedRead ReadEncryptedHeader(const std::string& image, EncryptedHeader* header) {
  if (!HasEncryptedMagic(image)) return EncryptedRead::kNotEncrypted;
  return ParseHeader(image, header) ? EncryptedRead::kOpened : EncryptedRead::kDamaged;
}

EncryptedRead OpenEncryptedImage(const std::string& image, const std::string& key,
                                 IAuthenticatedCipher& cipher, std::string* plain) {
  plain->clear();
  if (!HasEncryptedMagic(image)) return EncryptedRead::kNotEncrypted;
  EncryptedHeader header;
  const std::size_t headerBytes = ParseHeader(image, &header);
  if (headerBytes == 0) return EncryptedRead::kDamaged;
  if (key.size() != kFileKeyBytes) return EncryptedRead::kFailed;
  const std::string_view all(image);
  // Cannot wrap below zero, since ParseHeader made sure of room for the tag. It is 0 for an empty
  // text, and the cipher then gets the address of a spare byte.
  const std::size_t textBytes = image.size() - headerBytes - kFileTagBytes;
  std::string text(textBytes, '\0');  // may throw std::bad_alloc
  char unused = 0;
  const IAuthenticatedCipher::Opened opened =
      cipher.Open(key, header.nonce, all.substr(0, headerBytes), all.substr(headerBytes, textBytes),
                  all.substr(headerBytes + textBytes), textBytes ? &text[0] : &unused);
  if (opened == IAuthenticatedCipher::Opened::kOpened) {
    *plain = std::move(text);
    return EncryptedRead::kOpened;
  }
  // A refused decryption may have written the unverified text: it goes before anything else.
  volatile char* bytes = textBytes ? &text[0] : &unused;
  // Written through a volatile pointer so that the compiler keeps these stores although the buffer
  // is about to be freed.
  for (std::size_t i = 0; i < textBytes; ++i) bytes[i] = 0;
  return opened == IAuthenticatedCipher::Opened::kRefused ? EncryptedRead::kRefused
                                                          : EncryptedRead::kFailed;
}

bool SealEncryptedImage(const std::string& plain, const EncryptedHeader& header,
                        const std::string& key, IAuthenticatedCipher& cipher, std::string* image) {
  if (!AcceptedHeader(header) || key.size() != kFileKeyBytes) return false;
  const std::string head = HeaderBytes(header);
  std::string out(head.size() + plain.size() + kFileTagBytes, '\0');  // may throw std::bad_alloc
  out.replace(0, head.size(), head);
  // The cipher writes straight into the final places: with a 44-byte header and 100 bytes of text,
  // the text starts at 44 and the tag at 144. The caller's image is assigned only after success.
  if (!cipher.Seal(key, header.nonce, head, plain, &out[head.size()],
                   &out[head.size() + plain.size()]))
    return false;
  *image = std::move(out);
  return true;
}

}  // namespace velkor
