#pragma once
// CMainApp: the application object. InitInstance decides whether this process runs at all
// (one instance, the start-up password), brings up the store, the browser entries, the
// hook bridge, the tray window and the picker; ExitInstance saves the data file and
// empties the browser scripts. The commands no window takes end here: the editor (32773
// at page 0, 32775 at page 6), the maker's page (32774) and the quick-login page (32777).
#include <windows.h>

#include <memory>

#include "framework/win_app.h"
#include "store/info_store.h"

namespace velkor {

class CTrayWnd;

class CMainApp : public CWinApp {
 public:
  static constexpr UINT kCmdEditor = 32773;
  static constexpr UINT kCmdHomePage = 32774;
  static constexpr UINT kCmdAbout = 32775;
  static constexpr UINT kCmdQuickLogin = 32777;
  static constexpr UINT kSecondInstanceMessage = 1027;
  static constexpr int kLoginPage = 0;
  static constexpr int kAboutPage = 6;

  CMainApp();
  ~CMainApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Runs the information editor modally at `page`; while it runs, a further call only
  // switches its page. Afterwards the browser entries of the changed logins are rewritten.
  void OpenEditor(int page);

  bool IsLoaded() const { return m_bLoaded; }
  bool IsEditorOpen() const { return m_editorOpen; }
  CTrayWnd* TrayWindow() const { return m_tray.get(); }

 protected:
  // Shows the editor at `page` and returns when it has closed; it changes the tables in
  // place. The program has no editor yet: nothing is shown.
  virtual void RunEditor(int page);
  // Switches the open editor to `page`.
  virtual void SetEditorPage(int page);

 private:
  LoginEntry m_loginSnapshot[CInfoStore::kLoginSlots];
  bool m_bLoaded = false;
  bool m_editorOpen = false;
  std::unique_ptr<CTrayWnd> m_tray;
};

}  // namespace velkor
