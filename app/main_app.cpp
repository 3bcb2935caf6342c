#include "app/main_app.h"

#include <commctrl.h>

#include "app/app_globals.h"
#include "app/browser_integration.h"
#include "app/hook_bridge.h"
#include "app/tray_wnd.h"
#include "store/info_file.h"
#include "store/password_check_dlg.h"
#include "store/program_paths.h"
#include "store/settings.h"

namespace velkor {

namespace {

constexpr UINT kMissingHookLibraryText = 57346;  // "Not find the 'vlkhook.dll' file!"
constexpr UINT kHomePageText = 57354;
constexpr UINT kFrameResourceId = 137;

void ReportMissingHookLibrary() {
  AppMessageBoxId(kMissingHookLibraryText, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CMainApp::CMainApp() = default;

CMainApp::~CMainApp() {
  if (g_trayWindow.load() == m_tray.get()) g_trayWindow.store(nullptr);
}

BOOL CMainApp::InitInstance() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);

  // One instance: a running one owns the bridge window; it opens its picker instead.
  if (HWND running = ::FindWindowA(kBridgeClassName, kBridgeWindowName)) {
    ::PostMessageA(running, kSecondInstanceMessage, 0, 0);
    return FALSE;
  }

  if (IsProtectionOn()) {
    CPasswordCheckDlg prompt;
    if (prompt.DoModal() != IDOK) return FALSE;
  }

  if (!StartHookBridge(m_hInstance ? m_hInstance : AppInstance())) ReportMissingHookLibrary();

  SetupPaths();
  LoadInfoFile();
  RegisterToolbarButton();
  const CInfoStore& store = TheInfoStore();
  for (int slot = 0; slot < CInfoStore::kLoginSlots; ++slot)
    if (!store.logins[slot].IsEmpty()) AddLoginMenuEntry(slot);
  m_bLoaded = true;

  auto tray = std::make_unique<CTrayWnd>();
  if (!tray->LoadFrame(kFrameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr))
    return FALSE;
  tray->ShowWindow(SW_HIDE);
  tray->UpdateWindow();
  m_tray = std::move(tray);
  m_pMainWnd = m_tray.get();
  g_trayWindow.store(m_tray.get());

  if (!InstallHooks(true)) ReportMissingHookLibrary();

  m_tray->PostMessage(WM_COMMAND, MAKEWPARAM(CTrayWnd::kCmdPicker, 0), 0);
  return TRUE;
}

int CMainApp::ExitInstance() {
  // The framework runs this once per run: at the end of the loop, after a refused start,
  // or early when the session ends (log-off, shut-down).
  if (m_bLoaded) {
    SaveInfoFile();
    EmptyLoginScripts();
  }
  return CWinApp::ExitInstance();
}

BOOL CMainApp::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kCmdEditor:
      OpenEditor(kLoginPage);
      return TRUE;
    case kCmdAbout:
      OpenEditor(kAboutPage);
      return TRUE;
    case kCmdHomePage:
      OpenInBrowser(LoadResString(kHomePageText));
      return TRUE;
    case kCmdQuickLogin:
      OpenInBrowser(ProgramFolder() + "\\fastlog\\fastlog.htm");
      return TRUE;
    default:
      return CWinApp::OnCommand(wParam, lParam);
  }
}

void CMainApp::OpenEditor(int page) {
  if (m_editorOpen) {
    SetEditorPage(page);
    return;
  }
  const CInfoStore& store = TheInfoStore();
  for (int slot = 0; slot < CInfoStore::kLoginSlots; ++slot) m_loginSnapshot[slot] = store.logins[slot];
  m_editorOpen = true;
  RunEditor(page);
  m_editorOpen = false;
  SyncLoginMenuEntries(m_loginSnapshot);
}

void CMainApp::RunEditor(int /*page*/) {
  // The information editor comes here: create it without parent, set its page, run it
  // modally, destroy it. Until it exists the command shows nothing.
}

void CMainApp::SetEditorPage(int /*page*/) {}

}  // namespace velkor
