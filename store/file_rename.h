#pragma once
// Renaming a file without ever replacing another one.
#include <string>

namespace velkor {

// Renames from to to. When to names another existing file the call fails and changes
// nothing; when to names the same file in another letter case, the file takes the new
// spelling. False when nothing was renamed.
bool RenameFileNoReplace(const std::string& from, const std::string& to);

// True when both paths name one existing file (same volume and file index).
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace velkor
