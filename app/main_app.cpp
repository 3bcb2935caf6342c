#include "app/main_app.h"

#include <exception>

#include "app/app_globals.h"
#include "app/browser_integration.h"
#include "app/hook_bridge.h"
#include "app/tray_wnd.h"
#include "editor/info_editor_dlg.h"
#include "store/data_file_key.h"
#include "store/info_file.h"
#include "store/password_check_dlg.h"
#include "store/path_layout.h"
#include "store/program_paths.h"
#include "store/settings.h"

namespace velkor {

namespace {

void ReportMissingHookLibrary() {
  AppMessageBoxId(IDS_NO_HOOK_LIBRARY, MB_OK | MB_ICONEXCLAMATION);
}

// Message texts carry their own line breaks (Wine's message box cuts the last character of
// the lines it wraps itself) and are shown through PadMessageLines.
constexpr char kNoProgramFolderText[] =
    "无法确定程序所在的文件夹（路径太长）。\r\nVelkor 不能启动，没有读写任何文件。";
constexpr char kDataFileTooLargeText[] =
    "数据文件 vlkInfo.dat 太大，无法读入。\r\nVelkor 不能启动，数据文件保持原样。";
constexpr char kDataFileUnreadableText[] =
    "数据文件 vlkInfo.dat 无法读取。\r\nVelkor 不能启动，数据文件保持原样。";
constexpr char kStartFailedText[] = "Velkor 启动时出错，不能启动。\r\n数据文件保持原样。";
constexpr char kNoTrayWindowText[] = "无法创建程序的窗口。\r\nVelkor 不能启动，数据文件保持原样。";
constexpr char kNotDecryptedText[] =
    "数据文件 vlkInfo.dat 无法用输入的口令解密\r\n"
    "（口令不对，或者文件已被改动、损坏）。\r\n"
    "它已改名保存为 %s\r\n"
    "（不会被覆盖）。Velkor 以空的数据启动。";

// Asks for the start-up password; true with the accepted entry in *password.
bool AskPassword(std::string* password) {
  CPasswordCheckDlg prompt;
  if (prompt.DoModal() != IDOK) return false;
  *password = prompt.TakeEntry();
  return true;
}

void ReportNotDecrypted() {
  const std::string& aside = LastSetAsidePath();
  const size_t slash = aside.find_last_of('\\');
  const std::string name = slash == std::string::npos ? aside : aside.substr(slash + 1);
  std::string text(kNotDecryptedText);
  text.replace(text.find("%s"), 2, name);
  AppMessageBox(PadMessageLines(text), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CMainApp::CMainApp() = default;

CMainApp::~CMainApp() {
  // The bridge thread reads the tray-window pointer: it ends before the window object goes.
  if (g_trayWindow.load() == m_tray.get()) g_trayWindow.store(nullptr);
  if (m_bridgeStarted) StopHookBridge();
  if (m_instanceMutex) ::CloseHandle(m_instanceMutex);
}

BOOL CMainApp::InitInstance() {
  // One instance: a running one owns the bridge window; it opens its picker instead.
  if (HWND running = ::FindWindowA(kBridgeClassName, kBridgeWindowName)) {
    ::PostMessageA(running, kSecondInstanceMessage, 0, 0);
    return FALSE;
  }
  // One that has not made its window yet (it asks for its password): two instances would
  // save the data file under two keys, the last one winning.
  m_instanceMutex = ::CreateMutexA(nullptr, FALSE, kInstanceMutexName);
  if (m_instanceMutex && ::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(m_instanceMutex);
    m_instanceMutex = nullptr;
    return FALSE;
  }
  // Without its folder every file and the toolbar button's server would land at the
  // drive root: end before anything is read or written.
  if (ProgramFolderOfModule(ModulePath()).empty()) return FailStart(kNoProgramFolderText);
  try {
    return StartUp();
  } catch (const std::exception&) {
    return FailStart(kStartFailedText);
  }
}

BOOL CMainApp::StartUp() {
  // The typed password lives only until the data file's key is derived from it.
  std::string password;
  struct Wiper {
    std::string* text;
    ~Wiper() { WipeText(text); }
  } wiper{&password};
  bool asked = false;
  if (IsProtectionOn()) {
    if (!AskPassword(&password)) return FALSE;
    asked = true;
  }

  m_bridgeStarted = StartHookBridge(m_hInstance ? m_hInstance : AppInstance());
  if (!m_bridgeStarted) ReportMissingHookLibrary();

  if (!SetupPaths()) return FailStart(kNoProgramFolderText);
  // An encrypted data file opens only with the password, even while protection is off.
  if (!asked && IsEncryptedInfoFile(ThePaths().infoFilePath)) {
    if (!AskPassword(&password)) return FALSE;
    asked = true;
  }
  const InfoLoad load = LoadInfoFile(asked ? &password : nullptr);
  WipeText(&password);
  if (!MayRunOn(load))
    return FailStart(load == InfoLoad::kTooLarge ? kDataFileTooLargeText : kDataFileUnreadableText);
  if (load == InfoLoad::kNotDecrypted) ReportNotDecrypted();
  RegisterToolbarButton();
  const CInfoStore& store = TheInfoStore();
  m_scriptsWritten = true;
  for (int slot = 0; slot < CInfoStore::kLoginSlots; ++slot)
    if (!store.logins[slot].IsEmpty()) AddLoginMenuEntry(slot);
  m_bLoaded = true;

  auto tray = std::make_unique<CTrayWnd>();
  if (!tray->LoadFrame(IDR_TRAY, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr))
    return FailStart(kNoTrayWindowText);
  tray->ShowWindow(SW_HIDE);
  tray->UpdateWindow();
  m_tray = std::move(tray);
  m_pMainWnd = m_tray.get();
  g_trayWindow.store(m_tray.get());

  if (!InstallHooks(true)) ReportMissingHookLibrary();

  m_tray->PostMessage(WM_COMMAND, MAKEWPARAM(ID_PICKER, 0), 0);
  return TRUE;
}

BOOL CMainApp::FailStart(const char* why) {
  // The run's data is not written back: the data file stays as it was found.
  m_bLoaded = false;
  m_startFailed = true;
  AppMessageBox(PadMessageLines(why).c_str(), MB_OK | MB_ICONSTOP);
  return FALSE;
}

int CMainApp::Run() {
  int quitCode = 0;
  m_pumping = true;
  while (PumpMessage(&quitCode)) {
  }
  m_pumping = false;
  m_quitCode = quitCode;
  const int code = ExitOnce();
  // A session end ran the end of the run early and the program went on: this is the end.
  return m_endedEarly ? ExitInstance() : code;
}

int CMainApp::ExitInstance() {
  // The framework runs this once: at the end of the loop, after a refused start, or early,
  // from inside the loop, when the session ends (log-off, shut-down).
  const bool sessionEnd = m_pumping;
  if (!sessionEnd) {
    if (m_sessionTimer) ::KillTimer(nullptr, m_sessionTimer);
    m_sessionTimer = 0;
    if (g_trayWindow.load() == m_tray.get()) g_trayWindow.store(nullptr);
    if (m_bridgeStarted) StopHookBridge();
    m_bridgeStarted = false;
  }
  // A chosen value does not outlive the run on the clipboard (the tray window's end does the
  // same; a session end comes here with the window still there).
  if (m_tray) m_tray->ClearClipboardAtExit();
  if (m_bLoaded) SaveInfoFile();
  // A session end that does not end the program keeps the key for the saves still to come.
  if (!sessionEnd) TheDataFileKey().Wipe();
  if (m_scriptsWritten) EmptyLoginScripts();
  if (sessionEnd && !m_sessionTimer) {
    m_endedEarly = true;
    m_sessionTimer = ::SetTimer(nullptr, 0, kSessionEndGraceMs, &CMainApp::SessionWentOn);
  }
  const int code = CWinApp::ExitInstance();
  // Saved and done: the next start may begin (a session end keeps the program running).
  if (!sessionEnd && m_instanceMutex) {
    ::CloseHandle(m_instanceMutex);
    m_instanceMutex = nullptr;
  }
  return m_startFailed ? kStartFailedExitCode : code;
}

void CALLBACK CMainApp::SessionWentOn(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  auto* app = static_cast<CMainApp*>(TheApp());
  if (!app || app->m_sessionTimer != timer) return;
  app->m_sessionTimer = 0;
  // Still running: the session did not end. The fill pages work again until the real end.
  if (!app->m_scriptsWritten) return;
  const CInfoStore& store = TheInfoStore();
  for (int slot = 0; slot < CInfoStore::kLoginSlots; ++slot)
    if (!store.logins[slot].IsEmpty()) AddLoginMenuEntry(slot);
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
      OpenInBrowser(LoadResString(IDS_HOME_PAGE_URL));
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
  // What was typed survives a crash or a kill after the editor: the same atomic, scrambled
  // save as at exit (nothing when the data file was not loaded).
  SaveInfoFile();
}

namespace {
CInfoEditorDlg* g_openEditor = nullptr;  // the editor while RunEditor runs it
}  // namespace

void CMainApp::RunEditor(int page) {
  CInfoEditorDlg editor;
  editor.SetPage(page);
  g_openEditor = &editor;
  editor.DoModal();
  g_openEditor = nullptr;
}

void CMainApp::SetEditorPage(int page) {
  if (!g_openEditor) return;
  g_openEditor->SetPage(page);
  if (g_openEditor->m_hWnd) g_openEditor->SetForegroundWindow();
}

std::string CMainApp::ModulePath() const {
  char buffer[2 * kPathBufferSize] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (n == 0 || n >= sizeof buffer) return {};
  return std::string(buffer, n);
}

}  // namespace velkor
