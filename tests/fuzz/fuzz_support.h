#pragma once
// What the fuzz targets share: the check that stops a run on a broken property (the fuzzer
// then keeps the input), and code page 936 text as the conversion to wide characters reads
// it: a lead byte followed by a valid trail byte is one character, any other byte stands alone.
#include <cstddef>
#include <string>

namespace velkor::fuzz {

inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}

inline bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The width in bytes (1 or 2) of the character that starts at s[i].
inline size_t CharacterWidth(const std::string& s, size_t i) {
  return IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
                 IsTrail(static_cast<unsigned char>(s[i + 1]))
             ? 2
             : 1;
}

}  // namespace velkor::fuzz
