#pragma once
// Helpers of the tray window and program tests: a private copy of the program folder,
// starting and ending velkor.exe, finding its windows, and waiting while messages flow.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace velkor::test {

// Pumps this thread's messages until done() holds or timeoutMs passes; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Pumps this thread's messages for ms milliseconds.
void PumpFor(DWORD ms);

// The folder laid out by the build beside the test programs (<build>/win/program).
std::string BuiltProgramFolder();

// A copy of the built program folder in a fresh temporary folder, removed at the end.
class ProgramCopy {
 public:
  ProgramCopy();
  ~ProgramCopy();
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;
  const std::string& Folder() const { return m_folder; }
  std::string Path(const std::string& name) const { return m_folder + "\\" + name; }

 private:
  std::string m_folder;
};

// velkor.exe of a program folder, started as a process.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& folder);
  ~RunningProgram();  // ends the process when it still runs
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  bool Started() const { return m_pi.hProcess != nullptr; }
  DWORD Pid() const { return m_pi.dwProcessId; }
  HANDLE Process() const { return m_pi.hProcess; }
  // Waits for the process to end; true when it did within timeoutMs.
  bool WaitExit(DWORD timeoutMs);
  bool HasExited() const;
  // Sends the exit command to the tray window and waits for the end of the process.
  bool Exit(DWORD timeoutMs = 15000);

 private:
  PROCESS_INFORMATION m_pi{};
};

// Top-level windows of a process, optionally only of one class.
std::vector<HWND> TopWindowsOf(DWORD pid, const char* className = nullptr);
std::string ClassOf(HWND hwnd);
std::string TextOf(HWND hwnd);
// The program's tray window: its top-level frame window (not a dialog, not the bridge).
HWND FindTrayWindow(DWORD pid);
// The bridge window of any running instance.
HWND FindBridgeWindow();
// True when the shell holds the notification icon (hwnd, id): an icon that does not
// exist cannot be modified.
bool TrayIconPresent(HWND hwnd, UINT id = 137);
// A dialog (class "#32770") of the process with a child static whose text is text;
// nullptr when there is none. text nullptr: any dialog.
HWND FindDialogOf(DWORD pid, const char* text = nullptr);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string* bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Last-write time of a file as a 64-bit count; 0 when it cannot be read.
unsigned long long LastWriteTime(const std::string& path);

// The Windows folder's "temp" folder, where the browser scripts are written.
std::string WindowsTempFolder();

// The clipboard's CF_TEXT, as the picker puts it there.
bool PutClipboardText(const std::string& text);
// The text of another process's edit control.
std::string EditText(HWND edit);
// Real mouse clicks (SendInput) in the middle of a window.
void ClickInto(HWND window, int clicks);
// The hot key Ctrl+\ typed with keybd_event (scan code 0x2B).
void TypeCtrlBackslash();

// Wine's notepad, started and ended by the test, in the foreground once it shows.
class Notepad {
 public:
  Notepad();
  ~Notepad();
  Notepad(const Notepad&) = delete;
  Notepad& operator=(const Notepad&) = delete;
  HWND window = nullptr;
  HWND edit = nullptr;

 private:
  PROCESS_INFORMATION m_pi{};
};

}  // namespace velkor::test
