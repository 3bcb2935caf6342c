#pragma once
// The file-system locations the program uses, computed once at start-up.
#include <string>

namespace velkor {

struct ProgramPaths {
  std::string infoFilePath;      // program folder + "\vlkInfo.dat"
  std::string urlListPath;       // program folder + "\urls.nvi"
  std::string customInfoFolder;  // program folder + "\自定义信息\" (trailing backslash)
  std::string favoritesFolder;   // the browser's Favorites folder (trailing backslash)
};

// The process-wide paths; empty until SetupPaths runs.
ProgramPaths& ThePaths();

// Win32: fills ThePaths(). The Favorites folder is the shell's (CSIDL_FAVORITES); only
// when the shell names none is it the Windows folder + "\Favorites\". False, with the
// paths left empty, when the program folder cannot be determined or a path made from it
// does not fit its buffer: nothing may then be read or written (it would land elsewhere,
// at the drive root).
bool SetupPaths();

// Win32: the running program's own file path cut before its last backslash; empty when
// it cannot be determined (ProgramFolderOfModule).
std::string ProgramFolder();

}  // namespace velkor
