#pragma once
// Loading the record tables from the data file at start-up and writing them back at exit.
// Win32 adapter over the platform-free line format and scramble transform.
//
// Load reads the whole file and unscrambles it in memory (the plain text never lands on
// disk); a plain file is read and then left scrambled. A file that carries the scrambling
// header but cannot be restored (another key, a damaged header or length) is moved aside
// as "<data file>.unreadable" (".unreadable-2", ... when that name is taken) and the
// tables stay empty. Save writes the scrambled image to "<data file>.tmp", flushes it and
// renames it over the data file in one step, so a failed save keeps the previous file.
#include <string>

namespace velkor {

class CInfoStore;

// Fills TheInfoStore() from ThePaths().infoFilePath. Returns false when saving must not
// happen at exit because the file could not be read or set aside (it would be lost);
// SaveInfoFile then writes nothing. True otherwise, also for a missing file.
bool LoadInfoFile();

// Writes TheInfoStore() to ThePaths().infoFilePath, scrambled, with the fixed file times.
// Does nothing unless LoadInfoFile ran in this process and returned true.
void SaveInfoFile();

// The same two steps on any path and store (the program uses the two above).
bool LoadInfoFileFrom(const std::string& path, CInfoStore& store);
bool SaveInfoFileTo(const std::string& path, const CInfoStore& store);

}  // namespace velkor
