#include "store/file_name.h"

#include <cctype>
#include <cstring>

namespace velkor {

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// A lead byte followed by a trail byte is one double-byte character. A lead byte before
// anything else (an ASCII separator such as '/' or ':') is no character at all.
bool StartsDoubleByte(const std::string& s, size_t i) {
  return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
         IsTrailByte(static_cast<unsigned char>(s[i + 1]));
}

bool IsForbiddenByte(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, alone or before a dot.
bool IsDeviceName(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0))
    return stem[3] >= '1' && stem[3] <= '9';
  return false;
}

}  // namespace

bool IsValidFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (StartsDoubleByte(name, i)) {
      ++i;
      continue;
    }
    if (IsLeadByte(c) || IsForbiddenByte(c)) return false;  // a stray lead byte too
  }
  char last = name.back();
  if (last == '.' || last == ' ') return false;
  return !IsDeviceName(name);
}

std::string ToSafeFileName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (StartsDoubleByte(name, i)) {
      out += name[i];
      out += name[++i];
    } else if (IsLeadByte(c) || IsForbiddenByte(c)) {
      out += '_';
    } else {
      out += name[i];
    }
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.back() = '_';
  if (out.empty()) out = "_";
  if (IsDeviceName(out)) out.insert(0, "_");
  return out;
}

}  // namespace velkor
