#pragma once
// Finding and reading the windows of other processes.
#include <windows.h>

#include <string>
#include <vector>

namespace velkor::test {

// Top-level windows of a process, optionally only of one class.
std::vector<HWND> TopWindowsOf(DWORD pid, const char* className = nullptr);
std::string ClassOf(HWND hwnd);
std::string TextOf(HWND hwnd);
// The text of another process's edit control (WM_GETTEXT with a 2 s timeout).
std::string EditText(HWND edit);

}  // namespace velkor::test
