/*
 * Splits and joins Windows paths held as code page 936 bytes, without touching the file system.
 * The running module's path is cut to its folder, the folder is made into the program's paths, and
 * those are then checked against the buffer size. Both the cut and the trailing-backslash test
 * rest on one scan that steps over double-byte characters.
 */
#include "store/path_layout.h"

namespace velkor {

namespace {
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Position of the last single-byte backslash, or npos.
size_t LastBackslash(const std::string& path) {
  size_t last = std::string::npos;
  // Scans forward because a trail byte may also be 0x5C, which a backward search would take for a
  // separator: for the bytes 43 3A 5C 81 5C the result is 2, not 4.
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsLeadByte(c) && i + 1 < path.size()) {
      ++i;  // the trail byte is part of this character
      continue;
    }
    if (c == '\\') last = i;
  }
  return last;
}
}  // namespace

std::string CutBeforeLastBackslash(const std::string& path) {
  const size_t at = LastBackslash(path);
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

std::string ProgramFolderOfModule(const std::string& modulePath) {
  if (modulePath.empty() || modulePath.size() >= kPathBufferSize) return {};
  return CutBeforeLastBackslash(modulePath);
}

bool ProgramPathsFit(const ProgramPaths& paths, const std::string& programFolder) {
  if (programFolder.empty()) return false;
  for (const std::string* path : {&paths.infoFilePath, &paths.urlListPath, &paths.customInfoFolder})
    if (path->size() >= kPathBufferSize) return false;
  return true;
}

bool EndsWithBackslash(const std::string& path) {
  // The empty test must come first: size() - 1 would wrap to npos, which LastBackslash also
  // returns for an empty path.
  return !path.empty() && LastBackslash(path) == path.size() - 1;
}

ProgramPaths ComposeProgramPaths(const std::string& programFolder,
                                 const std::string& shellFavorites,
                                 const std::string& windowsFolder) {
  ProgramPaths paths;
  paths.infoFilePath = programFolder + "\\vlkInfo.dat";
  paths.urlListPath = programFolder + "\\urls.nvi";
  paths.customInfoFolder = programFolder + "\\自定义信息\\";
  if (!shellFavorites.empty())
    paths.favoritesFolder = shellFavorites + (EndsWithBackslash(shellFavorites) ? "" : "\\");
  else
    paths.favoritesFolder = windowsFolder + "\\Favorites\\";
  return paths;
}

}  // namespace velkor
