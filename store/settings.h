#pragma once
// The user settings under the settings key (HKEY_LOCAL_MACHINE kSettingsKey):
// "configpsw" (protection of start-up on or off), "admpsw" (the protection password in
// its stored form, see store/password_hash.h) and "clipclear" (when a filled value leaves
// the clipboard). Nothing is cached: each call reads or writes the registry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/clipboard_setting.h"
#include "store/password_hash.h"

namespace velkor {

constexpr char kConfigPswValue[] = "configpsw";
constexpr char kAdmPswValue[] = "admpsw";

// True when "configpsw" reads "yes" in any letter case.
bool IsProtectionOn();

// Overwrites the bytes of a password or key with zeros and empties the text.
void WipeText(std::string* text);

// The stored form of password: a fresh 16-byte salt from the system generator and
// PBKDF2-HMAC-SHA256 with `iterations` (the program stores kPasswordIterations; tests
// that are not about the cost store fewer). The empty text when the system's
// cryptography fails (nothing should be stored then).
std::string HashPassword(const std::string& password,
                         std::uint32_t iterations = kPasswordIterations);

// True when entry matches stored: a hashed stored form is checked by deriving the key
// with its own salt and count and comparing in constant time; any other stored text is
// a plain password from an earlier version, compared byte for byte (case-sensitive).
// A text that begins like the hashed form but does not parse (damaged, or a count above
// kMaxPasswordIterations) matches no entry.
bool VerifyPassword(const std::string& entry, const std::string& stored);

// The start-up check of entry against "admpsw": a missing value is the empty password;
// a value that is there but cannot be read (no text, longer than the 300-byte buffer)
// matches no entry. *stored receives the text read (empty otherwise).
bool VerifyProtectionPassword(const std::string& entry, std::string* stored);

// Writes HashPassword(password, iterations) under "admpsw". False (and nothing written)
// when the password could not be hashed; registry write failures are silent.
bool StorePassword(const std::string& password, std::uint32_t iterations = kPasswordIterations);

// count bytes from the system's random generator. False when it fails.
bool RandomBytes(std::size_t count, std::string* out);

// The "clipclear" setting (store/clipboard_setting.h): seconds after which a value the
// picker put on the clipboard comes off it again, 0 for never. Read at each call; a missing
// or unusable value reads as kClipClearDefaultSeconds.
unsigned ClipboardClearSeconds();
// Stores seconds as "clipclear" (decimal text).
void StoreClipboardClearSeconds(unsigned seconds);

// PBKDF2-HMAC-SHA256 from the system's CNG (bcrypt.dll). False when CNG fails.
bool DerivePbkdf2Sha256(const std::string& password, const std::string& salt,
                        std::uint32_t iterations, std::size_t length, std::string* key);

}  // namespace velkor
