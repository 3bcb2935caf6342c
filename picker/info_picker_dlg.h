#pragma once
// CInfoPickerDlg: the small, always-on-top, borderless window in the shape of its
// artwork from which the user picks a stored value to fill. Its login, personal and
// wallet buttons open popup menus of every stored field (one submenu per record, the
// personal menu also lists the custom notes); a chosen value goes to the clipboard and a
// fill becomes pending. The small ball button double-clicked opens or closes the
// navigation window, a right click shows the program menu.
//
// Modeless dialog 138. Its owner (the tray window) creates it and hands it an
// IChildWindowHost: the picker reports its end there (ChildClosed on WM_DESTROY) and
// whether a chosen value waits to be filled (SetFillPending), and asks it whether the
// navigation window is open. Commands go to the parent window along the command route. The object deletes itself after its window is
// gone and every dispatch that involved it has returned.
//
// A value is chosen only in the picker's own value menus: their choice is taken from the
// tracking itself, never from a WM_COMMAND. A WM_COMMAND naming a value (40000 to 40349),
// from whatever window or process it comes, is ignored, so no other program can have a
// stored secret copied to the clipboard and armed for the next double click.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/hover_bitmap_button.h"
#include "framework/child_window_host.h"
#include "framework/dialog.h"
#include "framework/menu.h"
#include "framework/static_ctrl.h"
#include "picker/note_name_cache.h"
#include "picker/pick_menu_model.h"
#include "res/resource_ids.h"

namespace velkor {

class CInfoPickerDlg : public CDialog {
 public:
  enum : UINT {
    kDialogId = IDD_PICKER,
    kValueMenuId = IDR_VALUE_MENU,
    kProgramMenuId = IDR_TRAY,
    kPlaceholderId = ID_VALUE_PLACEHOLDER,
    kIndicatorId = IDC_PICKER_INDICATOR,
    kLoginButtonId = IDC_PICKER_LOGIN,
    kPersonalButtonId = IDC_PICKER_PERSONAL,
    kWalletButtonId = IDC_PICKER_WALLET,
    kCloseButtonId = IDC_PICKER_CLOSE,
    kNavButtonId = IDC_PICKER_NAV,
    kBodyBitmapId = IDB_PICKER_BODY,
    kIndicatorOnId = IDB_INDICATOR_ON,
    kIndicatorOffId = IDB_INDICATOR_OFF,
    kNavCommand = ID_NAVIGATOR,
    kPickerCommand = ID_PICKER,
  };

  // parent: the window commands go to (the tray window); host: told of the picker's end
  // and of chosen values (may be null: nothing is told).
  CInfoPickerDlg(CWnd* parent, IChildWindowHost* host);
  ~CInfoPickerDlg() override;

  // Creates the modeless window from dialog 138.
  BOOL Create();
  // The navigation button pressed (green ball) or released (red ball).
  void SetNavButton(bool pressed);

  // Loads menu 165 into *menu and fills its first popup with the kind's submenus (from
  // the current custom-note names for the personal menu); the placeholder is removed.
  // The popup is left for the caller to track. FALSE when the resource is missing.
  BOOL BuildValueMenu(PickMenuKind kind, CMenu* menu) const;
  // Loads menu 137 into *menu with the picker's texts: "关闭信息选择窗" for 32771 and, while
  // the navigation window is open, "关闭导航窗" for 32772.
  BOOL BuildProgramMenu(CMenu* menu) const;
  // Re-reads the custom-note names (at most 50) from the note folder; the folder is listed
  // again only when it changed since the last listing (CNoteNameCache).
  void ReadNoteNames();
  CNoteNameCache& NoteNameCache() { return m_noteNameCache; }
  const std::vector<std::string>& NoteNames() const { return m_noteNames; }

  // Copies the value an identifier of 40000 to 40349 names and tells the host a fill is
  // pending; called with what the user chose in a value menu. A note that cannot be read
  // leaves the clipboard as it was and arms nothing.
  // TRUE when a value went to the clipboard.
  BOOL ChooseValue(UINT id);

  CHoverBitmapButton& Button(UINT id) { return m_buttons[id - kLoginButtonId]; }
  HBITMAP IndicatorBitmap(bool active) const { return active ? m_indicatorOn : m_indicatorOff; }
  HBITMAP IndicatorShown() const;

 protected:
  // Shows a built popup at (x, y) in screen coordinates, the picker as owner, until the
  // user chooses or cancels; returns the chosen item's identifier, 0 when none was chosen.
  virtual UINT TrackPopup(HMENU popup, int x, int y);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT flags, POINT pt) override;
  void OnActivate(UINT state, HWND other, BOOL minimized) override;
  void OnClose() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;
  void PostNcDestroy() override;

 private:
  void ShowValueMenu(PickMenuKind kind, CHoverBitmapButton& button);
  void ShowIndicator(bool active);
  void ToggleNavigator();
  bool IsNavigatorOpen() const;

  CWnd* m_parent;
  IChildWindowHost* m_host;
  CHoverBitmapButton m_buttons[5];  // 1011 to 1015
  CStatic m_indicator;
  HBITMAP m_body = nullptr;
  HBITMAP m_indicatorOn = nullptr;
  HBITMAP m_indicatorOff = nullptr;
  std::vector<std::string> m_noteNames;
  CNoteNameCache m_noteNameCache;
};

}  // namespace velkor
