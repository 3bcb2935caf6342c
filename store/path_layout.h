#pragma once
// How the program's paths are made from the folders the system names. Platform-free;
// byte strings of code page 936, where a double-byte character may end in 0x5C.
#include <string>

#include "store/program_paths.h"

namespace velkor {

// The path cut before its last backslash (not one that is the trail byte of a double-byte
// character); "" when it has none.
std::string CutBeforeLastBackslash(const std::string& path);

// The size of the buffers the program's paths are held in, terminator included.
constexpr size_t kPathBufferSize = 260;

// The program folder of the running program's own file path: the path cut before its last
// backslash. Empty when it cannot be determined: the path is empty, has no backslash, or
// does not fit kPathBufferSize (a longer path comes back cut short, so its folder would
// be wrong).
std::string ProgramFolderOfModule(const std::string& modulePath);

// True when the paths made from the program folder (the data file, the bookmark list and
// the note folder) are not empty and each fits kPathBufferSize.
bool ProgramPathsFit(const ProgramPaths& paths, const std::string& programFolder);

// True when the last character of path is a backslash.
bool EndsWithBackslash(const std::string& path);

// The four paths for a program folder. shellFavorites is the shell's Favorites folder
// ("" when the shell names none: then windowsFolder + "\Favorites\" stands in).
ProgramPaths ComposeProgramPaths(const std::string& programFolder,
                                 const std::string& shellFavorites,
                                 const std::string& windowsFolder);

}  // namespace velkor
