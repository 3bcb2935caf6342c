#include "store/file_name.h"

#include <cctype>
#include <cstring>

namespace velkor {

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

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
    if (IsLeadByte(c)) {
      if (i + 1 >= name.size()) return false;  // a lead byte without its trail byte
      ++i;
      continue;
    }
    if (IsForbiddenByte(c)) return false;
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
    if (IsLeadByte(c) && i + 1 < name.size()) {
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
