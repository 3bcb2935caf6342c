#pragma once
// Helpers of the picker's window tests: a stand-in tray window, a picker whose menus are
// captured instead of tracked, menu read-back. The clipboard, files, temporary folders and
// the pump come with this header.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/wnd.h"
#include "picker/info_picker_dlg.h"
#include "tests/win_support/clipboard.h"
#include "tests/win_support/files.h"
#include "tests/win_support/input.h"
#include "tests/win_support/pump.h"
#include "tests/win_support/temp_folder.h"

namespace velkor::test {

// A hidden top-level window that records the commands it receives, and the host of the
// picker: it records what the picker tells it and answers from navigatorOpen.
class CStandInTray : public CWnd, public IChildWindowHost {
 public:
  CStandInTray();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void ChildClosed(ChildWindowKind kind) override { closed.push_back(kind); }
  void SetFillPending(bool pending) override { fillPending = pending; }
  bool IsNavigatorOpen() const override { return navigatorOpen; }
  std::vector<UINT> commands;
  std::vector<ChildWindowKind> closed;
  bool fillPending = false;
  bool navigatorOpen = false;
};

struct MenuEntry {
  std::string text;
  UINT id = 0;                    // 0 for a submenu
  std::vector<MenuEntry> items;   // of a submenu
};
std::vector<MenuEntry> ReadMenu(HMENU menu);

// A picker whose popups are read back instead of tracked.
class CTestPicker : public CInfoPickerDlg {
 public:
  explicit CTestPicker(CStandInTray* tray, bool* deleted = nullptr)
      : CInfoPickerDlg(tray, tray), m_deleted(deleted) {}
  ~CTestPicker() override {
    if (m_deleted) *m_deleted = true;
  }
  int tracked = 0;
  std::vector<MenuEntry> lastMenu;
  POINT lastPoint = {};
  HMENU lastPopup = nullptr;

 protected:
  void TrackPopup(HMENU popup, int x, int y) override {
    ++tracked;
    lastMenu = ReadMenu(popup);
    lastPoint = {x, y};
    lastPopup = popup;
  }

 private:
  bool* m_deleted;
};

// Clicks a dialog button the way the system button reports it.
void SendClick(CWnd& dialog, UINT buttonId, UINT code = BN_CLICKED);

}  // namespace velkor::test
