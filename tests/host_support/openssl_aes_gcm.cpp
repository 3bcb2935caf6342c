/*
 * Encrypts and decrypts one message per call with AES-256-GCM through OpenSSL's EVP interface.
 * Both directions build a fresh context that has already taken in the key, nonce and header, then
 * pass the text through it and finish with the tag: sealing reads the tag out, opening compares
 * it. No state is kept between calls, and the context is freed on every return path.
 */
#include "tests/host_support/openssl_aes_gcm.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace velkor::test {

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// A context keyed for one call; null when the inputs do not fit AES-256-GCM.
Context Start(std::string_view key, std::string_view nonce, std::string_view header, bool encrypt,
              std::size_t textBytes) {
  Context ctx(nullptr, EVP_CIPHER_CTX_free);
  if (key.size() != kFileKeyBytes || nonce.size() != kFileNonceBytes || textBytes > INT_MAX ||
      header.size() > INT_MAX)
    return ctx;
  ctx.reset(EVP_CIPHER_CTX_new());
  if (!ctx) return ctx;
  // The order matters: the cipher is chosen first, then the nonce length, and only then are key
  // and nonce loaded, since the nonce is read at the length set by then.
  int ok = EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) &&
           EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()),
                               nullptr) &&
           EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce), encrypt);
  int unused = 0;
  // A null output makes the header authenticated data: the tag covers it, but no text comes out.
  if (ok && !header.empty())
    ok = EVP_CipherUpdate(ctx.get(), nullptr, &unused, Bytes(header), static_cast<int>(header.size()));
  if (!ok) ctx.reset();
  return ctx;
}

}  // namespace

bool COpenSslAesGcm::Seal(std::string_view key, std::string_view nonce, std::string_view header,
                          std::string_view plain, char* encrypted, char* tag) {
  Context ctx = Start(key, nonce, header, true, plain.size());
  if (!ctx) return false;
  auto* out = reinterpret_cast<unsigned char*>(encrypted);
  int n = 0, last = 0;
  // Empty text skips the update, so n stays 0 and the tag covers the header alone.
  if (!plain.empty() &&
      !EVP_CipherUpdate(ctx.get(), out, &n, Bytes(plain), static_cast<int>(plain.size())))
    return false;
  unsigned char end[16];
  return EVP_CipherFinal_ex(ctx.get(), end, &last) &&
         static_cast<std::size_t>(n + last) == plain.size() &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kFileTagBytes, tag);
}

IAuthenticatedCipher::Opened COpenSslAesGcm::Open(std::string_view key, std::string_view nonce,
                                                  std::string_view header,
                                                  std::string_view encrypted, std::string_view tag,
                                                  char* plain) {
  if (tag.size() != kFileTagBytes) return Opened::kFailed;
  Context ctx = Start(key, nonce, header, false, encrypted.size());
  if (!ctx) return Opened::kFailed;
  auto* out = reinterpret_cast<unsigned char*>(plain);
  int n = 0, last = 0;
  if (!encrypted.empty() && !EVP_CipherUpdate(ctx.get(), out, &n, Bytes(encrypted),
                                              static_cast<int>(encrypted.size())))
    return Opened::kFailed;
  // The expected tag must be set before the final call, which does the comparison.
  if (!EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kFileTagBytes,
                           const_cast<char*>(tag.data())))
    return Opened::kFailed;
  unsigned char end[16];
  // Text is already in plain by now, so callers may use it only on kOpened.
  return EVP_CipherFinal_ex(ctx.get(), end, &last) > 0 ? Opened::kOpened : Opened::kRefused;
}

}  // namespace velkor::test
