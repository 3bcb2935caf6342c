#include "store/clipboard_setting.h"

namespace velkor {

namespace {

// At most four digits: 3600 has four, and a longer text is refused before any arithmetic.
constexpr std::string::size_type kMaxDigits = 4;

}  // namespace

unsigned ParseClipClearSeconds(bool present, const std::string& text) {
  if (!present) return kClipClearDefaultSeconds;
  if (text.empty() || text.size() > kMaxDigits) return kClipClearDefaultSeconds;
  unsigned seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return kClipClearDefaultSeconds;
    seconds = seconds * 10 + static_cast<unsigned>(c - '0');
  }
  return seconds <= kClipClearMaxSeconds ? seconds : kClipClearDefaultSeconds;
}

std::string FormatClipClearSeconds(unsigned seconds) { return std::to_string(seconds); }

}  // namespace velkor
