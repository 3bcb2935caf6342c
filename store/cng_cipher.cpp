/*
 * Encrypts and authenticates one text with AES-GCM through CNG, and reverses it. Seal and Open
 * take the same path: check the sizes, make a key object for this call alone, describe nonce,
 * header and tag, then run a single CNG call. Nothing is remembered between calls, so the caller
 * must supply a fresh nonce for each Seal under the same key, as GCM requires, and output buffers
 * as long as the input text.
 */
#include "store/cng_cipher.h"

#include <windows.h>
#include <bcrypt.h>

#include "store/cng_algorithm.h"

namespace velkor {

namespace {

// STATUS_AUTH_TAG_MISMATCH: the tag does not verify.
constexpr NTSTATUS kTagMismatch = static_cast<NTSTATUS>(0xC000A002L);

PUCHAR Bytes(std::string_view s) {
  // CNG takes non-const pointers for its inputs; it does not write through them.
  static UCHAR none = 0;  // and it wants real pointers even for empty inputs
  return s.empty() ? &none : reinterpret_cast<PUCHAR>(const_cast<char*>(s.data()));
}

// An AES key in GCM mode, for one call.
class GcmKey {
 public:
  explicit GcmKey(std::string_view key) {
    // The mode is set on the provider before the key is made, since the key takes its chaining
    // mode from there. A failure at any step leaves get() null, which callers must test.
    if (!m_aes.get() ||
        BCryptSetProperty(m_aes.get(), BCRYPT_CHAINING_MODE,
                          reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                          sizeof BCRYPT_CHAIN_MODE_GCM, 0) < 0)
      return;
    if (BCryptGenerateSymmetricKey(m_aes.get(), &m_key, nullptr, 0, Bytes(key),
                                   static_cast<ULONG>(key.size()), 0) < 0)
      m_key = nullptr;
  }
  ~GcmKey() {
    if (m_key) BCryptDestroyKey(m_key);
  }
  GcmKey(const GcmKey&) = delete;
  GcmKey& operator=(const GcmKey&) = delete;
  BCRYPT_KEY_HANDLE get() const { return m_key; }

 private:
  CCngAlgorithm m_aes{BCRYPT_AES_ALGORITHM, 0};  // declared first: it outlives the key
  BCRYPT_KEY_HANDLE m_key = nullptr;
};

// The structure points at the caller's bytes and copies none, so nonce, header and tag must stay
// alive until the CNG call is over. The tag is written when encrypting and read when decrypting.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO ModeInfo(std::string_view nonce, std::string_view header,
                                               PUCHAR tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  // Clears the structure and fills in its size and version, so it has to come before the fields
  // are set.
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = Bytes(nonce);
  info.cbNonce = static_cast<ULONG>(nonce.size());
  info.pbAuthData = header.empty() ? nullptr : Bytes(header);
  info.cbAuthData = static_cast<ULONG>(header.size());
  info.pbTag = tag;
  info.cbTag = kFileTagBytes;
  return info;
}

// The upper limit on the text keeps its length intact when it is cast to ULONG for CNG.
bool Fits(std::string_view key, std::string_view nonce, std::string_view text) {
  return key.size() == kFileKeyBytes && nonce.size() == kFileNonceBytes && text.size() <= 0x7FFFFFFF;
}

}  // namespace

bool CCngAesGcm::Seal(std::string_view key, std::string_view nonce, std::string_view header,
                      std::string_view plain, char* encrypted, char* tag) {
  if (!Fits(key, nonce, plain)) return false;
  GcmKey gcm(key);
  if (!gcm.get()) return false;
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = ModeInfo(nonce, header, reinterpret_cast<PUCHAR>(tag));
  // A null output pointer would make CNG only report the size needed. An empty text therefore gets
  // this byte as its output, so that the call really runs and makes the tag.
  UCHAR none = 0;
  ULONG written = 0;
  const NTSTATUS status =
      BCryptEncrypt(gcm.get(), Bytes(plain), static_cast<ULONG>(plain.size()), &info, nullptr, 0,
                    plain.empty() ? &none : reinterpret_cast<PUCHAR>(encrypted),
                    static_cast<ULONG>(plain.size()), &written, 0);
  return status >= 0 && written == plain.size();
}

IAuthenticatedCipher::Opened CCngAesGcm::Open(std::string_view key, std::string_view nonce,
                                              std::string_view header, std::string_view encrypted,
                                              std::string_view tag, char* plain) {
  if (!Fits(key, nonce, encrypted) || tag.size() != kFileTagBytes) return Opened::kFailed;
  GcmKey gcm(key);
  if (!gcm.get()) return Opened::kFailed;
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = ModeInfo(nonce, header, Bytes(tag));
  UCHAR none = 0;
  ULONG written = 0;
  // Wine's CNG writes the text out even when the tag does not verify: the caller wipes it.
  const NTSTATUS status =
      BCryptDecrypt(gcm.get(), Bytes(encrypted), static_cast<ULONG>(encrypted.size()), &info,
                    nullptr, 0, encrypted.empty() ? &none : reinterpret_cast<PUCHAR>(plain),
                    static_cast<ULONG>(encrypted.size()), &written, 0);
  // A wrong key, a changed header or altered bytes end here as kRefused; wrong sizes and other CNG
  // errors give kFailed. Only after kOpened does the output hold verified text.
  if (status == kTagMismatch) return Opened::kRefused;
  return status >= 0 && written == encrypted.size() ? Opened::kOpened : Opened::kFailed;
}

}  // namespace velkor
