// CWinApp: the application object and the message loop. See win_app.h.
#include "framework/win_app.h"

#include <commctrl.h>

#include <vector>

#include "framework/common_controls.h"
#include "framework/window_guard.h"
#include "framework/wnd.h"

namespace velkor {

namespace {

// The application object built last; a plain pointer that owns nothing.
CWinApp* g_app = nullptr;

constexpr ATOM kDialogClassAtom = 32770;

bool IsDialogWindow(HWND hwnd) {
  // The cast keeps the low 16 bits, where the atom is. A dialog with a window class of its own is
  // not recognised here.
  return static_cast<ATOM>(::GetClassLongPtrA(hwnd, GCW_ATOM)) == kDialogClassAtom;
}

}  // namespace

CWinApp::CWinApp() : m_hInstance(::GetModuleHandleA(nullptr)) { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

CWinApp* TheApp() { return g_app; }

HINSTANCE AppInstance() {
  if (g_app && g_app->m_hInstance) return g_app->m_hInstance;
  return ::GetModuleHandleA(nullptr);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_quitCode; }

BOOL CWinApp::OnCommand(WPARAM, LPARAM) { return FALSE; }

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return FilterMessage(msg); }

BOOL CWinApp::FilterMessage(MSG* msg) {
  // Messages posted to the thread have no window to ask.
  if (!msg->hwnd) return FALSE;
  // The target window, then its parents up to the top-level window.
  for (HWND hwnd = msg->hwnd; hwnd;) {
    if (CWnd* wnd = CWnd::FromHandle(hwnd)) {
      if (wnd->PreTranslateMessage(msg)) return TRUE;
    }
    // The handler may have destroyed hwnd, so it is tested before its style is read. The walk ends
    // at the first window without WS_CHILD, because GetParent would go on to the owner of a
    // pop-up, which has no say in the pop-up's messages.
    if (!::IsWindow(hwnd) || !(::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD)) break;
    hwnd = ::GetParent(hwnd);
  }
  if (!::IsWindow(msg->hwnd)) return FALSE;
  HWND top = ::GetAncestor(msg->hwnd, GA_ROOT);
  if (top && IsDialogWindow(top) && ::IsDialogMessageA(top, msg)) return TRUE;
  return FALSE;
}

void CWinApp::ProcessMessage(MSG* msg) {
  BOOL eaten = FALSE;
  {
    // A window that PreTranslateMessage or IsDialogMessage destroys (Escape in a dialog)
    // is deleted only after the chain has returned.
    CDispatchScope scope;
    try {
      CWinApp* app = TheApp();
      // An override in the application replaces the walk over the windows unless it calls the
      // base.
      eaten = app ? app->PreTranslateMessage(msg) : FilterMessage(msg);
    } catch (...) {
      ReportStrayException("PreTranslateMessage");
      eaten = FALSE;
    }
  }
  if (!eaten) {
    ::TranslateMessage(msg);
    ::DispatchMessageA(msg);
  }
}

BOOL CWinApp::PumpMessage(int* quitCode) {
  MSG msg{};
  for (;;) {
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // WM_QUIT is now off the queue: a nested loop that gets FALSE must post it again for the
      // outer loop to end too.
      if (quitCode) *quitCode = static_cast<int>(msg.wParam);
      return FALSE;
    }
    if (got != -1) break;
    // -1 is an error for one message (under Wine a WM_COPYDATA of 2 MB or more from
    // another process), not the end of the queue: wait for the next one.
  }
  ProcessMessage(&msg);
  return TRUE;
}

int CWinApp::Run() {
  m_exitDone = false;
  int quitCode = 0;
  while (PumpMessage(&quitCode)) {
  }
  // Stored before ExitOnce, since the base ExitInstance returns it.
  m_quitCode = quitCode;
  return ExitOnce();
}

int CWinApp::ExitOnce() {
  if (!m_exitDone) {
    // Set before the call, so that an ExitInstance that throws or comes back here is not run a
    // second time.
    m_exitDone = true;
    try {
      m_exitCode = ExitInstance();
    } catch (...) {
      ReportStrayException("ExitInstance");
      m_exitCode = -1;
    }
  }
  return m_exitCode;
}

std::string LoadResString(UINT id) {
  std::vector<char> buffer(512);
  for (;;) {
    int length = ::LoadStringA(AppInstance(), id, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) return std::string();
    // LoadStringA cuts a long string to the buffer size less one, so a length of 511 in 512 bytes
    // may be a cut string and is tried again with 2048. The sizes go on to 8192, 32768 and 131072,
    // where the result is taken as it is.
    if (static_cast<size_t>(length) < buffer.size() - 1 || buffer.size() >= 65536)
      return std::string(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 4);
  }
}

int CWinApp::AppMessageBox(const char* text, UINT flags) {
  HWND owner = ::GetActiveWindow();
  if (owner) owner = ::GetAncestor(owner, GA_ROOT);
  if (!owner && g_app && g_app->m_pMainWnd) owner = g_app->m_pMainWnd->m_hWnd;
  std::string title = LoadResString(kAppTitleStringId);
  return ::MessageBoxA(owner, text ? text : "", title.c_str(), flags);
}

int AppMessageBox(const char* text, UINT flags) { return CWinApp::AppMessageBox(text, flags); }

int AppMessageBox(const std::string& text, UINT flags) {
  return CWinApp::AppMessageBox(text.c_str(), flags);
}

std::string PadMessageLines(const std::string& text) {
  static const char kIdeographicSpace[] = "\xA1\xA1";  // code page 936
  std::string out;
  size_t start = 0;
  // "a\r\nb" gets the space after a and after b. Text ending in a line break also gets one on its
  // empty last line.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    out += text.substr(start, end - start) + kIdeographicSpace + "\r\n";
  return out + text.substr(start) + kIdeographicSpace;
}

int AppMessageBoxId(UINT stringId, UINT flags) {
  return CWinApp::AppMessageBox(LoadResString(stringId).c_str(), flags);
}

int AppWinMain(HINSTANCE instance, LPSTR cmdLine, int cmdShow) {
  CWinApp* app = TheApp();
  if (!app) return -1;
  app->m_hInstance = instance ? instance : ::GetModuleHandleA(nullptr);
  app->m_lpCmdLine = cmdLine ? cmdLine : "";
  app->m_nCmdShow = cmdShow;

  EnsureCommonControls();

  BOOL started = FALSE;
  try {
    started = app->InitInstance();
  } catch (...) {
    ReportStrayException("InitInstance");
    started = FALSE;
  }
  if (!started) {
    // The loop is not entered on this path, so a main window that InitInstance left behind is
    // destroyed here, before ExitInstance runs.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitOnce();
  }
  return app->Run();
}

}  // namespace velkor
