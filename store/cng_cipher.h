#pragma once
// AES-256-GCM from the system's CNG (bcrypt.dll): the cipher of the encrypted data file.
#include "store/encrypted_format.h"

namespace velkor {

class CCngAesGcm : public IAuthenticatedCipher {
 public:
  bool Seal(std::string_view key, std::string_view nonce, std::string_view header,
            std::string_view plain, char* encrypted, char* tag) override;
  Opened Open(std::string_view key, std::string_view nonce, std::string_view header,
              std::string_view encrypted, std::string_view tag, char* plain) override;
};

}  // namespace velkor
