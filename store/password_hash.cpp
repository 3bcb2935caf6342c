/*
 * Converts the password record to and from its one-line text, compares byte strings and reads the
 * protection setting. Parsing goes strictly from left to right through prefix, count, salt and
 * key. It fills a local record, so the caller's record changes only when the whole text has
 * passed. The functions keep no state between calls and derive no key themselves.
 */
#include "store/password_hash.h"

#include <cstring>

namespace velkor {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::string ToHex(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // The byte is taken as unsigned so that values from 0x80 up still shift to an index from 0 to
  // 15: 0xA7 gives "a7".
  for (unsigned char c : bytes) {
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0x0F];
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FromHex(const std::string& text, std::string* bytes) {
  if (text.size() % 2 != 0) return false;
  bytes->clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = HexValue(text[i]), low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    *bytes += static_cast<char>(high << 4 | low);
  }
  return true;
}

}  // namespace

std::string FormatPasswordHash(const PasswordHash& hash) {
  return kPasswordHashPrefix + std::to_string(hash.iterations) + "$" + ToHex(hash.salt) + "$" +
         ToHex(hash.key);
}

bool ParsePasswordHash(const std::string& text, PasswordHash* hash) {
  const std::size_t prefixLength = std::strlen(kPasswordHashPrefix);
  if (!HasPasswordHashPrefix(text)) return false;
  std::size_t pos = prefixLength;
  std::uint64_t iterations = 0;
  std::size_t digits = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (digits == 0 && text[pos] == '0') return false;  // no leading zeros, no zero
    iterations = iterations * 10 + static_cast<unsigned>(text[pos] - '0');
    // Checked after each digit, so the number never exceeds 20000009 before it is refused, and the
    // later cast to 32 bits loses nothing.
    if (iterations > kMaxPasswordIterations) return false;
    ++pos;
    ++digits;
  }
  if (digits == 0 || pos >= text.size() || text[pos] != '$') return false;
  std::size_t saltEnd = text.find('$', ++pos);
  if (saltEnd == std::string::npos) return false;
  PasswordHash parsed;
  parsed.iterations = static_cast<std::uint32_t>(iterations);
  if (!FromHex(text.substr(pos, saltEnd - pos), &parsed.salt)) return false;
  if (parsed.salt.size() < kMinPasswordSaltBytes || parsed.salt.size() > kMaxPasswordSaltBytes)
    return false;
  // A further '$' fails here because it is no hex digit. An empty key converts to zero bytes and
  // fails the length check below.
  if (!FromHex(text.substr(saltEnd + 1), &parsed.key)) return false;
  if (parsed.key.size() != kPasswordKeyBytes) return false;
  // A null hash asks only whether the form is right, as CPasswordCheckDlg::OnOK does.
  if (hash) *hash = std::move(parsed);
  return true;
}

bool HasPasswordHashPrefix(const std::string& text) {
  return text.compare(0, std::strlen(kPasswordHashPrefix), kPasswordHashPrefix) == 0;
}

bool ConstantTimeEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  volatile unsigned char diff = 0;
  // Differences gather in diff and the loop has no early exit, so the position of a mismatch does
  // not change the number of passes.
  for (std::size_t i = 0; i < a.size(); ++i)
    diff = static_cast<unsigned char>(diff | (static_cast<unsigned char>(a[i]) ^
                                              static_cast<unsigned char>(b[i])));
  return diff == 0;
}

bool IsProtectionText(const std::string& configpsw) {
  if (configpsw.size() != 3) return false;
  static const char kYes[] = "yes";
  for (std::size_t i = 0; i < 3; ++i) {
    char c = configpsw[i];
    // Folds ASCII letters by hand, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kYes[i]) return false;
  }
  return true;
}

}  // namespace velkor
