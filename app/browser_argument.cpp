#include "app/browser_argument.h"

namespace velkor {

namespace {
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
}  // namespace

std::string QuoteBrowserArgument(const std::string& target) {
  std::string out = "\"";
  size_t trailingBackslashes = 0;
  for (size_t i = 0; i < target.size(); ++i) {
    char c = target[i];
    if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < target.size()) {
      // A double-byte character of code page 936: its trail byte may be 0x5C, which is
      // no backslash there.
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
