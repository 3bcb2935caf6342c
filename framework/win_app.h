#pragma once
// CWinApp: the application object, its message loop and the end of the command route.
//
// One object per program (a global of a class derived from CWinApp); TheApp() finds it.
// AppWinMain runs it: InitInstance; if that fails, ExitInstance and the end; otherwise Run,
// which pumps until WM_QUIT (posted when the main window m_pMainWnd is destroyed) and then
// runs ExitInstance. ExitInstance runs once per run: when the session ends (log-off,
// shut-down) the main window runs it early, through ExitOnce().
//
// The loop (PumpMessage) is shared with CDialog::DoModal and the tests' pump:
//   GetMessage (0 ends the loop; -1 is an error for one message and the loop goes on)
//   -> PreTranslateMessage (the application's, which walks the target window
//   and its parents up to the top-level window, then IsDialogMessage for a dialog there)
//   -> TranslateMessage + DispatchMessage.
#include <windows.h>

#include <string>

#include "res/resource_ids.h"

namespace velkor {

class CWnd;

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();  // base: TRUE
  virtual int ExitInstance();   // base: returns the WM_QUIT code
  virtual int Run();            // pumps until WM_QUIT, then ExitOnce()
  // End of the command route: a menu command nobody on the window chain took. TRUE: handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // Base: FilterMessage.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // PreTranslateMessage of msg->hwnd and its parents up to its top-level window, then
  // IsDialogMessage when that top-level window is a dialog. TRUE: do not dispatch.
  static BOOL FilterMessage(MSG* msg);
  // Waits for one message and handles it (ProcessMessage). FALSE when it was WM_QUIT
  // (*quitCode set). A failed GetMessage (-1) is no end: it waits for the next message.
  static BOOL PumpMessage(int* quitCode);
  // Handles one message taken from the queue: TheApp()->PreTranslateMessage (or
  // FilterMessage without an application), then TranslateMessage + DispatchMessage.
  static void ProcessMessage(MSG* msg);

  int ExitOnce();  // ExitInstance unless it already ran in this run; returns its code

  // A message box with the program's title (string 57344), owned by the active window.
  static int AppMessageBox(const char* text, UINT flags = MB_OK);

  CWnd* m_pMainWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  const char* m_lpCmdLine = "";
  int m_nCmdShow = SW_SHOWNORMAL;
  int m_quitCode = 0;

 private:
  bool m_exitDone = false;
  int m_exitCode = 0;
};

// The application object, or nullptr (tests without one).
CWinApp* TheApp();
// The module whose resources the program uses.
HINSTANCE AppInstance();
// A string resource as ANSI bytes ("" when missing).
std::string LoadResString(UINT id);
// Message boxes with the program's title (string 57344).
int AppMessageBox(const char* text, UINT flags = MB_OK);
int AppMessageBox(const std::string& text, UINT flags = MB_OK);
int AppMessageBoxId(UINT stringId, UINT flags = MB_OK);
// text with an ideographic space at the end of every line: Wine sizes a message box a
// little too narrow for the CJK font it draws with and clips the end of the widest line,
// and the space takes the cut. For the program's own longer messages (not the fixed texts
// that peers and tests look for).
std::string PadMessageLines(const std::string& text);
// For WinMain: runs TheApp() as described above and returns the exit code.
int AppWinMain(HINSTANCE instance, LPSTR cmdLine, int cmdShow);

constexpr UINT kAppTitleStringId = IDS_APP_TITLE;

}  // namespace velkor
