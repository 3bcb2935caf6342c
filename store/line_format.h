#pragma once
// The plain text of the data file: one record per line, the type digit ("1" login,
// "2" personal, "3" wallet), then every field followed by ";", then CR LF. Platform-free.
//
// Values holding ";", CR or LF cannot stand in that format as they are. Such a value is
// written marked: the byte 0x01, then the value with each of these bytes replaced by
// 0x01 and a letter:  0x01 -> 0x01 'A',  ';' -> 0x01 'S',  CR -> 0x01 'R',  LF -> 0x01 'N'.
// A value that itself begins with 0x01 is marked the same way, so that it cannot be
// taken for a marked one. Every other value is written exactly as it is held, so files
// without marked values read as plain field texts in both directions. None of these
// bytes occurs inside a double-byte character of code page 936 (trail bytes are
// 0x40-0xFE), so the encoding works on bytes.
#include <string>

namespace velkor {

class CInfoStore;

constexpr char kValueMarker = '\x01';

// The field text as it goes into a line, and back. DecodeFieldValue(EncodeFieldValue(v))
// is v for every v; an unmarked text decodes to itself, an unknown escape stays as it is.
std::string EncodeFieldValue(const std::string& value);
std::string DecodeFieldValue(const std::string& text);

// The whole text of the tables: logins 0..19, personal 0..9, wallet 0..9, one line per
// occupied slot, in slot order. Empty tables give the empty text.
std::string FormatInfoText(const CInfoStore& store);

// Fills the tables from a text (into empty tables; nothing is cleared). A line ends at LF,
// a CR before it is dropped, the last line needs no terminator. Lines whose first byte is
// not "1", "2" or "3" are skipped. Each table takes its lines in file order from slot 0,
// a line with an empty name included; lines beyond the table's last slot are dropped.
// Text after the last expected separator is ignored; fields without a separator read
// as empty.
void ParseInfoText(const std::string& text, CInfoStore& store);

// True when text can be the plain form of a data file: the empty text (empty tables), or
// code page 936 text without NUL bytes (every byte 0x01-0x7F, or a lead byte 0x81-0xFE
// with a trail byte 0x40-0x7E / 0x80-0xFE) holding at least one record line: "1", "2" or
// "3" followed by at least as many ";" as its record has fields. Anything else is some
// other file standing at the data file's place.
bool CouldBeInfoText(const std::string& text);

}  // namespace velkor
