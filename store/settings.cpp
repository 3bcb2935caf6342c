/*
 * Reads and stores settings in the registry and handles the protection password. Storing a
 * password draws a random salt, derives a key with PBKDF2 and writes the formatted result.
 * Checking one parses the stored text and repeats the derivation with the values found there, then
 * compares the keys.
 */
#include "store/settings.h"

#include <windows.h>
#include <bcrypt.h>

#include "store/cng_algorithm.h"
#include "store/password_hash.h"
#include "store/registry.h"

namespace velkor {

namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

}  // namespace

// Fills a local string first, so *out keeps its old value when the generator fails. The
// system-preferred flag requires the null algorithm handle.
bool RandomBytes(std::size_t count, std::string* out) {
  std::string bytes(count, '\0');
  if (count == 0) {
    out->clear();
    return true;
  }
  if (!Succeeded(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&bytes[0]),
                                 static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
    return false;
  *out = std::move(bytes);
  return true;
}

void WipeText(std::string* text) {
  // A plain clear() could leave the characters in memory. Only size() bytes are overwritten, so
  // wipe a text before shortening it.
  if (!text->empty()) SecureZeroMemory(&(*text)[0], text->size());
  text->clear();
}

bool DerivePbkdf2Sha256(const std::string& password, const std::string& salt,
                        std::uint32_t iterations, std::size_t length, std::string* key) {
  if (iterations == 0 || length == 0) return false;
  // Without the HMAC flag the provider cannot key the hash: Wine then answers success
  // with wrong bytes.
  CCngAlgorithm prf(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (!prf.get()) return false;
  UCHAR none = 0;  // the call wants real pointers even for empty inputs
  std::string derived(length, '\0');
  NTSTATUS status = BCryptDeriveKeyPBKDF2(
      prf.get(),
      password.empty() ? &none : reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())),
      static_cast<ULONG>(password.size()),
      salt.empty() ? &none : reinterpret_cast<PUCHAR>(const_cast<char*>(salt.data())),
      static_cast<ULONG>(salt.size()), iterations, reinterpret_cast<PUCHAR>(&derived[0]),
      static_cast<ULONG>(length), 0);
  if (!Succeeded(status)) {
    WipeText(&derived);
    return false;
  }
  *key = std::move(derived);
  return true;
}

bool IsProtectionOn() {
  return IsProtectionText(ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue));
}

unsigned ClipboardClearSeconds() {
  std::string text;
  const RegRead read = ReadRegStringChecked(HKEY_LOCAL_MACHINE, kSettingsKey, kClipClearValue, &text);
  // An unreadable value counts as present with empty text, so the parser can tell it from one that
  // was never set.
  return ParseClipClearSeconds(read != RegRead::kMissing, text);
}

void StoreClipboardClearSeconds(unsigned seconds) {
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kClipClearValue, FormatClipClearSeconds(seconds));
}

std::string HashPassword(const std::string& password, std::uint32_t iterations) {
  if (iterations == 0 || iterations > kMaxPasswordIterations) return {};
  PasswordHash hash;
  hash.iterations = iterations;
  if (!RandomBytes(kPasswordSaltBytes, &hash.salt)) return {};
  if (!DerivePbkdf2Sha256(password, hash.salt, hash.iterations, kPasswordKeyBytes, &hash.key))
    return {};
  std::string text = FormatPasswordHash(hash);
  WipeText(&hash.key);
  return text;
}

bool VerifyPassword(const std::string& entry, const std::string& stored) {
  PasswordHash hash;
  if (!ParsePasswordHash(stored, &hash)) {
    if (HasPasswordHashPrefix(stored)) return false;  // damaged or tampered: no entry fits
    // Stored text without the hash prefix is compared with the entry itself, not with a derived
    // key.
    return ConstantTimeEqual(entry, stored);
  }
  std::string key;
  // Iteration count, salt and key length come from the stored hash, so one made with another count
  // can still be checked.
  if (!DerivePbkdf2Sha256(entry, hash.salt, hash.iterations, hash.key.size(), &key)) return false;
  bool equal = ConstantTimeEqual(key, hash.key);
  WipeText(&key);
  return equal;
}

bool VerifyProtectionPassword(const std::string& entry, std::string* stored) {
  // A missing value goes on with *stored empty. An unreadable one must stop here, because it
  // leaves *stored empty too and would otherwise pass for a missing one.
  if (ReadRegStringChecked(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue, stored) ==
      RegRead::kUnreadable)
    return false;  // there, but not a value anyone could have typed
  return VerifyPassword(entry, *stored);
}

bool StorePassword(const std::string& password, std::uint32_t iterations) {
  std::string stored = HashPassword(password, iterations);
  // Hashing gives empty text on failure; stopping here keeps that from overwriting the password
  // already stored.
  if (stored.empty()) return false;
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue, stored);
  return true;
}

}  // namespace velkor
