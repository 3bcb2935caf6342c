#pragma once
// Registry, file and process helpers of the browser-integration tests. The shared file
// helpers come with this header.
#include <windows.h>

#include <set>
#include <string>

#include "tests/win_support/files.h"

namespace velkor {
namespace test {

extern const char kMenuExtKey[];  // "Software\\Microsoft\\Internet Explorer\\MenuExt"

std::string SourceFolder();              // the tree's root as a Wine path (Z:\...)

bool KeyExists(HKEY hive, const std::string& key);
std::set<std::string> SubKeys(HKEY hive, const std::string& key);
bool ReadDword(HKEY hive, const std::string& key, const char* value, DWORD* out);
void DeleteTree(HKEY hive, const std::string& key);

std::set<std::string> FilesIn(const std::string& folder);

// Waits up to timeoutMs for path to exist; true when it does.
bool WaitForFile(const std::string& path, DWORD timeoutMs);

// Runs commandLine with its standard output into outputPath; waits for the end.
bool RunAndCapture(const std::string& commandLine, const std::string& outputPath,
                   DWORD* exitCode);

// Plants a symbolic link at linkPath that points to targetPath, the way another local
// user could. Under Wine a Unix symbolic link made by /bin/ln (Wine's CreateSymbolicLinkA
// reports success and makes nothing); on Windows CreateSymbolicLinkA. True when the link
// stands there.
bool PlantSymbolicLink(const std::string& linkPath, const std::string& targetPath);

}  // namespace test
}  // namespace velkor
