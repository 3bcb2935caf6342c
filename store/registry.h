#pragma once
// The three registry operations every part of the program uses.
// Failures are silent: a value that cannot be read reads as the empty text.
#include <windows.h>
#include <string>

namespace velkor {

// The settings key under HKEY_LOCAL_MACHINE.
extern const char kSettingsKey[];  // "SOFTWARE\\kqrvSoft\\velkorini"

// Reads a REG_SZ value into a 300-byte buffer. A value that does not fit the buffer
// (terminator included) reads as the empty text: it is never read past the buffer.
std::string ReadRegString(HKEY hive, const char* subKey, const char* valueName);

enum class RegRead {
  kText,        // a text value that fits the 300-byte buffer: *text holds it
  kMissing,     // no such key or value
  kUnreadable,  // the value is there but is no text, or does not fit the buffer
};

// ReadRegString that tells a missing value from one that is there but cannot be read;
// *text is empty unless the result is kText. For values where that difference matters
// (a stored password).
RegRead ReadRegStringChecked(HKEY hive, const char* subKey, const char* valueName,
                             std::string* text);

// Creates or opens the key with full access and sets a REG_SZ value (nullptr: the
// key's default value). The stored size counts the terminating zero. False when the key
// could not be opened or the value not set (most callers do not report it).
bool WriteRegString(HKEY hive, const char* subKey, const char* valueName, const std::string& text);

// Creates or opens the key with full access and sets a 4-byte REG_DWORD value.
void WriteRegDword(HKEY hive, const char* subKey, const char* valueName, DWORD value);

}  // namespace velkor
