#include "store/program_paths.h"

#include <windows.h>
#include <shlobj.h>

#include <utility>

#include "store/path_layout.h"

namespace velkor {

ProgramPaths& ThePaths() {
  static ProgramPaths paths;
  return paths;
}

std::string ProgramFolder() {
  // Room for more than a path buffer holds, so that a long path shows as too long
  // instead of coming back cut.
  char buffer[2 * kPathBufferSize] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (n == 0 || n >= sizeof buffer) return {};
  return ProgramFolderOfModule(std::string(buffer, n));
}

bool SetupPaths() {
  ThePaths() = ProgramPaths();
  const std::string programFolder = ProgramFolder();
  if (programFolder.empty()) return false;

  // On NT-family systems the browser's Favorites live in the user's profile; the
  // Windows folder's "Favorites" is only the stand-in when the shell names none.
  char favorites[MAX_PATH] = {};
  std::string shellFavorites;
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_FAVORITES, nullptr, SHGFP_TYPE_CURRENT, favorites)))
    shellFavorites = favorites;

  char windows[100] = {};
  const UINT n = GetWindowsDirectoryA(windows, sizeof windows);
  const std::string windowsFolder = (n > 0 && n < sizeof windows) ? std::string(windows, n) : std::string();

  ProgramPaths paths = ComposeProgramPaths(programFolder, shellFavorites, windowsFolder);
  if (!ProgramPathsFit(paths, programFolder)) return false;
  ThePaths() = std::move(paths);
  return true;
}

}  // namespace velkor
