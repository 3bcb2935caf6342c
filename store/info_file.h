#pragma once
// Loading the record tables from the data file at start-up and writing them back at exit.
// Win32 adapter over the platform-free line format and scramble transform.
//
// Load reads the whole file and unscrambles it in memory (the plain text never lands on
// disk); a plain file is read and then left scrambled. A file that cannot be the data
// file, one with the scrambling header that cannot be restored (another key, a damaged
// header or length) or one that is no plain data text (NUL bytes, bytes that are not code
// page 936 text, no record line), is moved aside as "<data file>.unreadable"
// (".unreadable-2", ... when that name is taken) and the tables stay empty. A file whose
// plain text is larger than kMaxInfoFileBytes, or one that cannot be opened or read, is
// left as it is and the load fails: the program must not run on (and save over it) then.
// Save writes the scrambled image to "<data file>.tmp", flushes it and renames it over
// the data file in one step, so a failed save keeps the previous file.
#include <cstdint>
#include <string>

namespace velkor {

class CInfoStore;

// The largest plain text of a data file the program loads (a scrambled file may be
// larger by its 1000-byte header, so that what the program saves it reads back): far
// beyond what the tables ever hold, and small enough that the file, its unscrambled copy
// and the tables fit the address space of a 32-bit process (measured under Wine: a text
// of this size loads, saves and loads again).
constexpr std::uint64_t kMaxInfoFileBytes = 128ull << 20;

enum class InfoLoad {
  kLoaded,     // read into the tables (a plain file is left scrambled)
  kMissing,    // no data file: the tables stay empty
  kSetAside,   // not a data file the program can read: moved aside, tables empty
  kTooLarge,   // larger than kMaxInfoFileBytes: left untouched, tables empty
  kUnreadable, // there but cannot be read or moved aside (or memory ran out): untouched
};

// True for the outcomes after which the program may run and save at exit.
inline bool MayRunOn(InfoLoad load) {
  return load != InfoLoad::kTooLarge && load != InfoLoad::kUnreadable;
}

// Fills TheInfoStore() from ThePaths().infoFilePath. Unless MayRunOn(result), the tables
// stay empty and SaveInfoFile writes nothing.
InfoLoad LoadInfoFile();

// Writes TheInfoStore() to ThePaths().infoFilePath, scrambled, with the fixed file times.
// Does nothing unless LoadInfoFile ran in this process and the program may run on.
void SaveInfoFile();

// The same two steps on any path and store (the program uses the two above).
InfoLoad ReadInfoFile(const std::string& path, CInfoStore& store);
// ReadInfoFile(...) and MayRunOn of its outcome.
bool LoadInfoFileFrom(const std::string& path, CInfoStore& store);
bool SaveInfoFileTo(const std::string& path, const CInfoStore& store);

}  // namespace velkor
