#include "store/program_paths.h"

#include <windows.h>
#include <shlobj.h>

#include "store/path_layout.h"

namespace velkor {

ProgramPaths& ThePaths() {
  static ProgramPaths paths;
  return paths;
}

std::string ProgramFolder() {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return CutBeforeLastBackslash(std::string(buffer, n));
}

void SetupPaths() {
  // On NT-family systems the browser's Favorites live in the user's profile; the
  // Windows folder's "Favorites" is only the stand-in when the shell names none.
  char favorites[MAX_PATH] = {};
  std::string shellFavorites;
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_FAVORITES, nullptr, SHGFP_TYPE_CURRENT, favorites)))
    shellFavorites = favorites;

  char windows[100] = {};
  const UINT n = GetWindowsDirectoryA(windows, sizeof windows);
  const std::string windowsFolder = (n > 0 && n < sizeof windows) ? std::string(windows, n) : std::string();

  ThePaths() = ComposeProgramPaths(ProgramFolder(), shellFavorites, windowsFolder);
}

}  // namespace velkor
