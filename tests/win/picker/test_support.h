#pragma once
// Helpers of the picker's window tests: a stand-in tray window, a picker whose menus are
// captured instead of tracked, menu read-back. The clipboard, files, temporary folders and
// the pump come with this header.
#include <windows.h>

#include <cstdint>
#include <functional>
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
  void SetFillPending(bool pending, std::uint32_t clipboardSequence) override {
    fillPending = pending;
    sequence = clipboardSequence;
  }
  bool IsNavigatorOpen() const override { return navigatorOpen; }
  std::vector<UINT> commands;
  std::vector<ChildWindowKind> closed;
  bool fillPending = false;
  std::uint32_t sequence = 0;  // as last told
  bool navigatorOpen = false;
};

struct MenuEntry {
  std::string text;
  UINT id = 0;                    // 0 for a submenu
  std::vector<MenuEntry> items;   // of a submenu
};
std::vector<MenuEntry> ReadMenu(HMENU menu);

// A picker whose popups are read back instead of tracked: each "tracking" returns choice
// (0: the menu was cancelled), after running duringMenu, if set, as if while the menu is open.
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
  UINT choice = 0;
  std::function<void()> duringMenu;
  // Whether a button's tooltip was on the screen when the last popup was tracked.
  bool tipShownWhileTracked = false;
  // True: popups are read back and then tracked for real (the choice is the user's).
  bool trackForReal = false;

  // Clicks button (BN_CLICKED) with choice = id; false when the menu shown does not list id.
  bool ChooseThroughMenu(UINT buttonId, UINT id);

 protected:
  UINT TrackPopup(HMENU popup, int x, int y) override {
    ++tracked;
    lastMenu = ReadMenu(popup);
    lastPoint = {x, y};
    lastPopup = popup;
    tipShownWhileTracked = false;
    for (UINT b = kLoginButtonId; b <= kNavButtonId; ++b)
      if (HWND tip = Button(b).ToolTip().m_hWnd) tipShownWhileTracked |= ::IsWindowVisible(tip) != FALSE;
    if (duringMenu) duringMenu();
    return trackForReal ? CInfoPickerDlg::TrackPopup(popup, x, y) : choice;
  }

 private:
  bool* m_deleted;
};

// Clicks a dialog button the way the system button reports it.
void SendClick(CWnd& dialog, UINT buttonId, UINT code = BN_CLICKED);

}  // namespace velkor::test
