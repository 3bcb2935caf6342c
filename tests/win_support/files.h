#pragma once
// Paths, whole files and folder trees for the Win32 tests and benchmarks.
#include <windows.h>

#include <string>
#include <vector>

#include "store/win_file.h"

namespace velkor::test {

// The path cut before its last backslash; empty when it has none.
std::string FolderOf(const std::string& path);
// The folder of this program (the build's bin folder), no trailing backslash.
std::string ExeFolder();
// The program folder the build lays out beside the bin folder (<build>/win/program).
std::string BuiltProgramFolder();
// The Windows folder's "temp" folder, no trailing backslash.
std::string WindowsTempFolder();

bool FileExists(const std::string& path);
// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string* bytes);
// Writes exactly these bytes, creating the file or cutting it to zero first.
using velkor::WriteWholeFile;
// Last-write time of a file as a 64-bit count; 0 when it cannot be read.
unsigned long long LastWriteTime(const std::string& path);

// The names of the files and folders inside folder (with or without a trailing
// backslash), sorted.
std::vector<std::string> EntriesOf(const std::string& folder);
// Copies a folder with everything in it; false when anything could not be copied.
bool CopyTree(const std::string& from, const std::string& to);
// Removes a folder with everything in it, read-only files too; what cannot go stays.
void RemoveTree(const std::string& folder);

}  // namespace velkor::test
