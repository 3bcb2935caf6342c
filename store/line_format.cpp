/*
 * Turns the record tables into line text and back, and judges whether a text could be such a file.
 * Writing goes table by table and escapes each value before its separator is added, so a raw ';'
 * or line break in the output is always structure. Reading can therefore split on those bytes
 * first and decode each piece afterwards. Slot positions are not stored: a lone login in slot 5
 * comes back in slot 0.
 */
#include "store/line_format.h"

#include "store/info_store.h"

namespace velkor {

namespace {

bool NeedsMarking(const std::string& value) {
  // Only the first byte decides whether a text gets decoded, so a marker further in needs no
  // escape by itself: 'a', 0x01, 'S' is written and read back unchanged.
  if (!value.empty() && value[0] == kValueMarker) return true;
  return value.find_first_of(";\r\n") != std::string::npos;
}

template <typename Entry>
void AppendLine(std::string& out, char type, const Entry& entry) {
  out += type;
  for (int i = 0; i < Entry::kFieldCount; ++i) {
    out += EncodeFieldValue(entry.Field(i));
    out += ';';
  }
  out += "\r\n";
}

template <typename Entry, int N>
void AppendTable(std::string& out, char type, const Entry (&table)[N]) {
  for (const Entry& e : table)
    if (!e.IsEmpty()) AppendLine(out, type, e);
}

// Splits line (the bytes after the type digit) into the entry's fields.
template <typename Entry>
void ReadFields(const char* begin, const char* end, Entry& entry) {
  const char* pos = begin;
  for (int i = 0; i < Entry::kFieldCount; ++i) {
    const char* sep = pos;
    while (sep < end && *sep != ';') ++sep;
    // A piece counts only once its separator is found: "1a;b;c" gives name a and user b, but the
    // password reads empty because no ';' follows the c.
    if (sep == end) {
      // No separator left: this field and the rest read as empty.
      for (int j = i; j < Entry::kFieldCount; ++j) entry.Field(j).clear();
      return;
    }
    entry.Field(i) = DecodeFieldValue(std::string(pos, sep));
    pos = sep + 1;
  }
}

}  // namespace

std::string EncodeFieldValue(const std::string& value) {
  if (!NeedsMarking(value)) return value;
  // Example: "a;b" becomes 0x01, 'a', 0x01, 'S', 'b', so three bytes grow to five.
  std::string out(1, kValueMarker);
  out.reserve(value.size() + 8);
  for (char c : value) {
    switch (c) {
      case kValueMarker: out += kValueMarker; out += 'A'; break;
      case ';': out += kValueMarker; out += 'S'; break;
      case '\r': out += kValueMarker; out += 'R'; break;
      case '\n': out += kValueMarker; out += 'N'; break;
      default: out += c;
    }
  }
  return out;
}

std::string DecodeFieldValue(const std::string& text) {
  if (text.empty() || text[0] != kValueMarker) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == kValueMarker && i + 1 < text.size()) {
      char replaced = 0;
      switch (text[i + 1]) {
        case 'A': replaced = kValueMarker; break;
        case 'S': replaced = ';'; break;
        case 'R': replaced = '\r'; break;
        case 'N': replaced = '\n'; break;
      }
      // No escape stands for the zero byte, so zero means an unknown letter. The marker is then
      // kept, and the letter is copied on the next pass.
      if (replaced) {
        out += replaced;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string FormatInfoText(const CInfoStore& store) {
  std::string out;
  AppendTable(out, '1', store.logins);
  AppendTable(out, '2', store.personal);
  AppendTable(out, '3', store.wallet);
  return out;
}

void ParseInfoText(const std::string& text, CInfoStore& store) {
  int nextLogin = 0, nextPersonal = 0, nextWallet = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* eol = p;
    while (eol < end && *eol != '\n') ++eol;
    const char* lineEnd = eol;
    if (lineEnd > p && lineEnd[-1] == '\r' && eol < end) --lineEnd;  // CR before LF
    if (lineEnd > p) {
      switch (*p) {
        case '1':
          // Each type has its own slot counter, so record types may be mixed in the text, and a
          // full table drops its extra lines without affecting the others.
          if (nextLogin < CInfoStore::kLoginSlots)
            ReadFields(p + 1, lineEnd, store.logins[nextLogin++]);
          break;
        case '2':
          if (nextPersonal < CInfoStore::kPersonalSlots)
            ReadFields(p + 1, lineEnd, store.personal[nextPersonal++]);
          break;
        case '3':
          if (nextWallet < CInfoStore::kWalletSlots)
            ReadFields(p + 1, lineEnd, store.wallet[nextWallet++]);
          break;
        default: break;
      }
    }
    p = eol < end ? eol + 1 : end;
  }
}

namespace {

// Separators a record line of this type digit needs; 0 for no record type.
int FieldCountOf(char type) {
  switch (type) {
    case '1': return LoginEntry::kFieldCount;
    case '2': return PersonalEntry::kFieldCount;
    case '3': return WalletEntry::kFieldCount;
    default: return 0;
  }
}

}  // namespace

bool CouldBeInfoText(const std::string& text) {
  if (text.empty()) return true;
  bool recordLine = false;
  bool lineStart = true;
  int needed = 0;  // separators the current record line still lacks
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0 || c == 0x80 || c == 0xFF) return false;
    if (c >= 0x81) {
      if (i + 1 >= text.size()) return false;
      const unsigned char trail = static_cast<unsigned char>(text[i + 1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
      // Steps over the trail byte as well, since its value may lie in the lead byte range and
      // would otherwise be paired with the byte after it.
      ++i;
      lineStart = false;
      continue;
    }
    if (lineStart) needed = FieldCountOf(static_cast<char>(c));
    lineStart = c == '\n';
    // A complete record does not end the scan, because a bad byte further on must still refuse the
    // text.
    if (c == ';' && needed > 0 && --needed == 0) recordLine = true;
    // The separators must stand on one line: "1a;b" followed by ";;" on the next line is no
    // record.
    if (c == '\n') needed = 0;
  }
  return recordLine;
}

}  // namespace velkor
