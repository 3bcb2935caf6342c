#pragma once
// An algorithm provider of the system's CNG (bcrypt.dll), open for the object's lifetime.
#include <windows.h>
#include <bcrypt.h>

namespace velkor {

class CCngAlgorithm {
 public:
  // get() is null when the provider could not be opened.
  CCngAlgorithm(LPCWSTR algorithm, ULONG flags) {
    if (BCryptOpenAlgorithmProvider(&m_handle, algorithm, nullptr, flags) < 0) m_handle = nullptr;
  }
  ~CCngAlgorithm() {
    if (m_handle) BCryptCloseAlgorithmProvider(m_handle, 0);
  }
  CCngAlgorithm(const CCngAlgorithm&) = delete;
  CCngAlgorithm& operator=(const CCngAlgorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return m_handle; }

 private:
  BCRYPT_ALG_HANDLE m_handle = nullptr;
};

}  // namespace velkor
