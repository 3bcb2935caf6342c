#pragma once
// The data file's scrambling, in place on a file of any length (Win32 adapter over the
// platform-free core in scramble_core.h). Only the first 1000 bytes and one 1000-byte
// block at the end are ever read or written.
#include <string>

namespace velkor {

// Scrambles the file in place; a missing or already scrambled file is left as it is.
void ScrambleFile(const std::string& path);

// Unscrambles the file in place. True when it restored a scrambled file; false for a
// missing file, a plain file, another key or a damaged header (the file stays unchanged).
bool UnscrambleFile(const std::string& path);

// Sets the creation, last-access and last-write times to 20 December 1999 12:00:00 local
// time and keeps of the attributes only the archive bit. Failures are ignored.
void StampFileTime(const std::string& path);

// The scrambling key in use: the setting kScramblingKeyValue under the settings key when
// it holds six lower-case ASCII letters, else the built-in default (scramble_core.h).
std::string ScramblingKey();

// Name of the registry value (under kSettingsKey, HKEY_LOCAL_MACHINE) with the key.
extern const char kScramblingKeyValue[];

}  // namespace velkor
