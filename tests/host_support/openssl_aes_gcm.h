#pragma once
// AES-256-GCM from OpenSSL's libcrypto: the cipher of the encrypted data file in the native
// tests and the fuzzer (the program uses CNG).
#include "store/encrypted_format.h"

namespace velkor::test {

class COpenSslAesGcm : public IAuthenticatedCipher {
 public:
  bool Seal(std::string_view key, std::string_view nonce, std::string_view header,
            std::string_view plain, char* encrypted, char* tag) override;
  Opened Open(std::string_view key, std::string_view nonce, std::string_view header,
              std::string_view encrypted, std::string_view tag, char* plain) override;
};

}  // namespace velkor::test
