/*
 * Tries one encoding after another and returns at the first match, so a plain copy hides any other
 * form from the answer.
 */
#include "tests/win_support/secret_search.h"

namespace velkor::test {

namespace {

std::string Hex(const std::string& s, const char* digits) {
  std::string out;
  // Unsigned, so that a byte such as 0xE9 gives the indexes 14 and 9 and not negative ones.
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Utf16(const std::string& s) {
  std::string out;
  for (char c : s) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace

std::string FormOfSecretIn(const std::string& bytes, const std::string& secret,
                           const std::string& scramblingKey) {
  // find would report an empty string as present in any bytes.
  if (secret.empty()) return "";
  if (bytes.find(secret) != std::string::npos) return "plain";
  if (bytes.find(Utf16(secret)) != std::string::npos) return "utf-16";
  if (bytes.find(Hex(secret, "0123456789abcdef")) != std::string::npos ||
      bytes.find(Hex(secret, "0123456789ABCDEF")) != std::string::npos)
    return "hex";
  // Each shift is another key byte under the secret's first byte: with a 4-byte key, shift 3 uses
  // key bytes 3, 0, 1, 2.
  for (size_t shift = 0; shift < scramblingKey.size(); ++shift) {
    std::string xored = secret;
    for (size_t i = 0; i < xored.size(); ++i)
      xored[i] = static_cast<char>(xored[i] ^ scramblingKey[(i + shift) % scramblingKey.size()]);
    if (bytes.find(xored) != std::string::npos) return "scrambled";
  }
  return "";
}

}  // namespace velkor::test
