#pragma once
// Registry, file and process helpers of the browser-integration tests.
#include <windows.h>

#include <set>
#include <string>

namespace velkor {
namespace test {

extern const char kMenuExtKey[];  // "Software\\Microsoft\\Internet Explorer\\MenuExt"

std::string WindowsTempFolder();         // %windir%\temp, no trailing backslash
std::string ExeFolder();                 // folder of this test program, no trailing backslash
std::string SourceFolder();              // the tree's root as a Wine path (Z:\...)

bool KeyExists(HKEY hive, const std::string& key);
std::set<std::string> SubKeys(HKEY hive, const std::string& key);
bool ReadDword(HKEY hive, const std::string& key, const char* value, DWORD* out);
void DeleteTree(HKEY hive, const std::string& key);

bool FileExists(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string* bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
std::set<std::string> FilesIn(const std::string& folder);

// Waits up to timeoutMs for path to exist; true when it does.
bool WaitForFile(const std::string& path, DWORD timeoutMs);

// Runs commandLine with its standard output into outputPath; waits for the end.
bool RunAndCapture(const std::string& commandLine, const std::string& outputPath,
                   DWORD* exitCode);

}  // namespace test
}  // namespace velkor
