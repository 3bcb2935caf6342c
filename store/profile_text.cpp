/*
 * Prepares byte strings for INI values by cutting them at character boundaries and flattening line
 * breaks.
 */
#include "store/profile_text.h"

namespace velkor {

std::string CutProfileValue(const std::string& text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[end]);
    std::size_t width = (c >= 0x81 && c <= 0xFE && end + 1 < text.size()) ? 2 : 1;
    // With limit 199, a double-byte character starting at 198 is dropped whole, leaving 198 bytes.
    if (end + width > limit) break;
    end += width;
  }
  return text.substr(0, end);
}

std::string OneLineProfileValue(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace velkor
