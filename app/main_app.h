#pragma once
// CMainApp: the application object. InitInstance decides whether this process runs at all
// (one instance, the start-up password), brings up the store, the browser entries, the
// hook bridge, the tray window and the picker; ExitInstance saves the data file and
// empties the browser scripts. The commands no window takes end here: the editor (32773
// at page 0, 32775 at page 6), the maker's page (32774) and the quick-login page (32777).
#include <windows.h>

#include <memory>
#include <string>

#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/info_store.h"

namespace velkor {

class CTrayWnd;

class CMainApp : public CWinApp {
 public:
  static constexpr UINT kCmdEditor = ID_EDITOR;
  static constexpr UINT kCmdHomePage = ID_HOME_PAGE;
  static constexpr UINT kCmdAbout = ID_ABOUT;
  static constexpr UINT kCmdQuickLogin = ID_QUICK_LOGIN;
  static constexpr UINT kSecondInstanceMessage = IDM_SECOND_INSTANCE;
  // Held by the running instance from before its password prompt: a second start while
  // the first still asks for its password (no bridge window yet) ends at once too.
  static constexpr char kInstanceMutexName[] = "Local\\VelkorInstance";
  static constexpr int kLoginPage = 0;
  static constexpr int kAboutPage = 6;
  static constexpr int kStartFailedExitCode = 1;
  // How long after a session end the program must still be running to count it as not
  // ended: a session that really ends has ended the process long before.
  static constexpr UINT kSessionEndGraceMs = 3000;

  CMainApp();
  ~CMainApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  // The framework's loop; after it the end of the run, also when a session end that did
  // not end the process ran ExitInstance early.
  int Run() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Runs the information editor modally at `page`; while it runs, a further call only
  // switches its page. Afterwards the browser entries of the changed logins are rewritten.
  void OpenEditor(int page);

  bool IsLoaded() const { return m_bLoaded; }
  bool StartFailed() const { return m_startFailed; }
  bool IsEditorOpen() const { return m_editorOpen; }
  CTrayWnd* TrayWindow() const { return m_tray.get(); }

 protected:
  // Shows the editor at `page` and returns when it has closed; it changes the tables in
  // place. The program has no editor yet: nothing is shown.
  virtual void RunEditor(int page);
  // Switches the open editor to `page`.
  virtual void SetEditorPage(int page);
  // The running program's own file path; empty when the system cannot give it whole.
  virtual std::string ModulePath() const;

 private:
  LoginEntry m_loginSnapshot[CInfoStore::kLoginSlots];
  BOOL StartUp();
  BOOL FailStart(const char* why);
  static void CALLBACK SessionWentOn(HWND, UINT, UINT_PTR timer, DWORD);

  bool m_bLoaded = false;
  bool m_scriptsWritten = false;  // the fill pages hold passwords until emptied
  bool m_editorOpen = false;
  bool m_startFailed = false;
  bool m_bridgeStarted = false;
  bool m_pumping = false;         // Run's loop is running
  bool m_endedEarly = false;      // a session end ran ExitInstance while the loop ran
  UINT_PTR m_sessionTimer = 0;
  HANDLE m_instanceMutex = nullptr;  // held from the first step of the start to the end
  std::unique_ptr<CTrayWnd> m_tray;
};

}  // namespace velkor
