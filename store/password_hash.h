#pragma once
// The stored form of the start-up password, platform-free.
//
// A hashed password is kept as one line of text that names its function and its
// iteration count, so that it can never be mistaken for a password stored in plain:
//
//   $pbkdf2-sha256$i=600000$<salt, lower-case hex>$<derived key, lower-case hex>
//
// The derived key is PBKDF2 with HMAC-SHA256 over the password's bytes (code page 936),
// 32 bytes long. The line is about 130 bytes, well inside the 300-byte registry buffer.
// Any other text is a password stored in plain by an earlier version.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velkor {

constexpr char kPasswordHashPrefix[] = "$pbkdf2-sha256$i=";
constexpr std::uint32_t kPasswordIterations = 600000;
// Larger counts are refused: a tampered value must not stall the prompt (10 M took 19 s
// per try under Wine). The bound leaves room to raise the stored count about threefold
// in later builds while one try stays within a few seconds.
constexpr std::uint32_t kMaxPasswordIterations = 2000000;
constexpr std::size_t kPasswordSaltBytes = 16;
constexpr std::size_t kMinPasswordSaltBytes = 8;
constexpr std::size_t kMaxPasswordSaltBytes = 64;
constexpr std::size_t kPasswordKeyBytes = 32;

struct PasswordHash {
  std::uint32_t iterations = 0;
  std::string salt;  // raw bytes
  std::string key;   // raw bytes, kPasswordKeyBytes long
};

// The text form above. Expects a well-formed record.
std::string FormatPasswordHash(const PasswordHash& hash);

// True when text is exactly the text form: the prefix, a decimal count from 1 to
// kMaxPasswordIterations without leading zeros, a salt of kMinPasswordSaltBytes to
// kMaxPasswordSaltBytes, and a key of kPasswordKeyBytes (hex in either case).
bool ParsePasswordHash(const std::string& text, PasswordHash* hash);

// True when text begins like the hashed form (kPasswordHashPrefix). Such a text that
// ParsePasswordHash refuses is a damaged or tampered value, never a plain password.
bool HasPasswordHashPrefix(const std::string& text);

// Compares two byte strings in time that depends only on their lengths.
bool ConstantTimeEqual(const std::string& a, const std::string& b);

// "configpsw" turns protection on when it is "yes" in any letter case, nothing else.
bool IsProtectionText(const std::string& configpsw);

}  // namespace velkor
