#pragma once
// Helpers of the tray window and program tests: velkor.exe started from a program folder,
// finding its windows. The shared ones (folders, files, pumping, input, notepad, the
// clipboard, tray icons) come with this header.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win_support/clipboard.h"
#include "tests/win_support/files.h"
#include "tests/win_support/input.h"
#include "tests/win_support/notepad.h"
#include "tests/win_support/process.h"
#include "tests/win_support/pump.h"
#include "tests/win_support/temp_folder.h"
#include "tests/win_support/top_windows.h"
#include "tests/win_support/tray_icon.h"

namespace velkor::test {

// velkor.exe of a program folder, started as a process.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& folder);
  ~RunningProgram();  // ends the process when it still runs
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  bool Started() const { return m_process.Started(); }
  DWORD Pid() const { return m_process.Pid(); }
  HANDLE Process() const { return m_process.Handle(); }
  // Waits for the process to end, pumping messages; true when it did within timeoutMs.
  bool WaitExit(DWORD timeoutMs);
  bool HasExited() const { return m_process.HasExited(); }
  // Sends the exit command to the tray window and waits for the end of the process.
  bool Exit(DWORD timeoutMs = 15000);

 private:
  ChildProcess m_process;
};

// The program's tray window: its top-level frame window (not a dialog, not the bridge).
HWND FindTrayWindow(DWORD pid);
// The bridge window of any running instance.
HWND FindBridgeWindow();
// A dialog (class "#32770") of the process with a child static whose text is text;
// nullptr when there is none. text nullptr: any dialog.
HWND FindDialogOf(DWORD pid, const char* text = nullptr);

// The visible picker of the process (the dialog with the login and navigation buttons).
HWND FindPicker(DWORD pid);

// Waits until the started program runs with its picker open: tray window, tray icon,
// picker. The tray window, or nullptr when that did not happen within timeoutMs.
HWND WaitForPicker(RunningProgram& prog, DWORD timeoutMs);

// The browser fill page that the program writes for a login (in the Windows temp folder).
std::string LoginScriptPath(const std::string& loginName);

// As a user does it with the real mouse: a click on the picker's button, then in its menu
// of records item `record` of `records` (its submenu opens under the pointer), then in
// that submenu a click on field `field` of `fields`. True when every menu opened and all
// of them closed after the click.
bool ChooseFromPickerMenu(DWORD pid, int buttonId, int record, int records, int field, int fields);

}  // namespace velkor::test
