#pragma once
// The key of the encrypted data file. It is derived from the start-up password (PBKDF2-
// HMAC-SHA256 with the file's own salt and count, store/encrypted_format.h), held in this
// process's memory only, and wiped when it is replaced and at exit. The password itself
// is never kept.
#include <cstdint>
#include <string>

namespace velkor {

class CDataFileKey {
 public:
  CDataFileKey() = default;
  ~CDataFileKey() { Wipe(); }
  CDataFileKey(const CDataFileKey&) = delete;
  CDataFileKey& operator=(const CDataFileKey&) = delete;

  bool IsSet() const { return !m_key.empty(); }
  // The key for a file's salt and count. On failure the key held before stays.
  bool Derive(const std::string& password, const std::string& salt, std::uint32_t iterations);
  // A key under a fresh salt from the system generator and kFileKeyIterations.
  bool DeriveFresh(const std::string& password);
  // Takes the other's key (the other is left empty).
  void Take(CDataFileKey& other);
  void Wipe();

  const std::string& key() const { return m_key; }
  const std::string& salt() const { return m_salt; }
  std::uint32_t iterations() const { return m_iterations; }

 private:
  std::string m_key;
  std::string m_salt;
  std::uint32_t m_iterations = 0;
};

// The key of the program's data file (set at start-up or when a new password is applied).
CDataFileKey& TheDataFileKey();

}  // namespace velkor
