// CWinApp: the application object and the message loop. See win_app.h.
#include "framework/win_app.h"

#include <commctrl.h>

#include <vector>

#include "framework/wnd.h"

namespace velkor {

namespace {

CWinApp* g_app = nullptr;

constexpr ATOM kDialogClassAtom = 32770;

bool IsDialogWindow(HWND hwnd) {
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
  if (!msg->hwnd) return FALSE;
  // The target window, then its parents up to the top-level window.
  for (HWND hwnd = msg->hwnd; hwnd;) {
    if (CWnd* wnd = CWnd::FromHandle(hwnd)) {
      if (wnd->PreTranslateMessage(msg)) return TRUE;
    }
    if (!::IsWindow(hwnd) || !(::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD)) break;
    hwnd = ::GetParent(hwnd);
  }
  if (!::IsWindow(msg->hwnd)) return FALSE;
  HWND top = ::GetAncestor(msg->hwnd, GA_ROOT);
  if (top && IsDialogWindow(top) && ::IsDialogMessageA(top, msg)) return TRUE;
  return FALSE;
}

BOOL CWinApp::PumpMessage(int* quitCode) {
  MSG msg{};
  const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    if (quitCode) *quitCode = got == 0 ? static_cast<int>(msg.wParam) : -1;
    return FALSE;
  }
  BOOL eaten = FALSE;
  try {
    CWinApp* app = TheApp();
    eaten = app ? app->PreTranslateMessage(&msg) : FilterMessage(&msg);
  } catch (...) {
    eaten = FALSE;
  }
  if (!eaten) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return TRUE;
}

int CWinApp::Run() {
  m_exitDone = false;
  int quitCode = 0;
  while (PumpMessage(&quitCode)) {
  }
  m_quitCode = quitCode;
  return ExitOnce();
}

int CWinApp::ExitOnce() {
  if (!m_exitDone) {
    m_exitDone = true;
    try {
      m_exitCode = ExitInstance();
    } catch (...) {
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

int AppMessageBoxId(UINT stringId, UINT flags) {
  return CWinApp::AppMessageBox(LoadResString(stringId).c_str(), flags);
}

int AppWinMain(HINSTANCE instance, LPSTR cmdLine, int cmdShow) {
  CWinApp* app = TheApp();
  if (!app) return -1;
  app->m_hInstance = instance ? instance : ::GetModuleHandleA(nullptr);
  app->m_lpCmdLine = cmdLine ? cmdLine : "";
  app->m_nCmdShow = cmdShow;

  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof icc;
  icc.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
  ::InitCommonControlsEx(&icc);

  BOOL started = FALSE;
  try {
    started = app->InitInstance();
  } catch (...) {
    started = FALSE;
  }
  if (!started) {
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitOnce();
  }
  return app->Run();
}

}  // namespace velkor
