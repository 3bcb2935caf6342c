#include "app/browser_argument.h"

namespace velkor {

namespace {
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }
}  // namespace

std::string QuoteBrowserArgument(const std::string& target) {
  std::string out = "\"";
  size_t trailingBackslashes = 0;
  for (size_t i = 0; i < target.size(); ++i) {
    char c = target[i];
    if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < target.size() &&
        IsTrailByte(static_cast<unsigned char>(target[i + 1]))) {
      // A double-byte character of code page 936: its trail byte may be 0x5C, which is
      // no backslash there. A lead byte before anything else (a quote, a blank) stands
      // alone, as the conversion to wide characters reads it.
      out += c;
      out += target[++i];
      trailingBackslashes = 0;
    } else if (c == '"') {
      out += "%22";
      trailingBackslashes = 0;
    } else {
      out += c;
      trailingBackslashes = c == '\\' ? trailingBackslashes + 1 : 0;
    }
  }
  out.append(trailingBackslashes, '\\');
  out += '"';
  return out;
}

}  // namespace velkor
