/*
 * Derives the data file's key from a password and keeps it beside the salt and count that produced
 * it, so a save can write a matching header.
 */
#include "store/data_file_key.h"

#include "store/encrypted_format.h"
#include "store/settings.h"

namespace velkor {

bool CDataFileKey::Derive(const std::string& password, const std::string& salt,
                          std::uint32_t iterations) {
  if (iterations == 0 || iterations > kMaxFileKeyIterations) return false;
  std::string key;
  if (!DerivePbkdf2Sha256(password, salt, iterations, kFileKeyBytes, &key)) return false;
  // The old key goes only now that the new one exists, so a failed derivation changes nothing.
  Wipe();
  m_key = std::move(key);
  m_salt = salt;
  m_iterations = iterations;
  return true;
}

bool CDataFileKey::DeriveFresh(const std::string& password) {
  std::string salt;
  return RandomBytes(kFileSaltBytes, &salt) && Derive(password, salt, kFileKeyIterations);
}

void CDataFileKey::Take(CDataFileKey& other) {
  if (&other == this) return;
  // Wiped first, so the swaps leave the other object with empty strings, not the old key.
  Wipe();
  m_key.swap(other.m_key);
  m_salt.swap(other.m_salt);
  m_iterations = other.m_iterations;
  other.m_iterations = 0;
}

void CDataFileKey::Wipe() {
  WipeText(&m_key);
  m_salt.clear();
  m_iterations = 0;
}

CDataFileKey& TheDataFileKey() {
  static CDataFileKey key;
  return key;
}

}  // namespace velkor
