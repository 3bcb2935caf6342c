#pragma once
// CInfoPickerDlg: the small, always-on-top, borderless window in the shape of its
// artwork from which the user picks a stored value to fill. Its login, personal and
// wallet buttons open popup menus of every stored field (one submenu per record, the
// personal menu also lists the custom notes); a chosen value goes to the clipboard and a
// fill becomes pending. The small ball button double-clicked opens or closes the
// navigation window, a right click shows the program menu.
//
// Modeless dialog 138, parent the tray window, which creates it and is told when it ends
// (ChildClosed(1) on WM_DESTROY). The object deletes itself after its window is gone.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/hover_bitmap_button.h"
#include "framework/dialog.h"
#include "framework/menu.h"
#include "framework/static_ctrl.h"
#include "picker/pick_menu_model.h"

namespace velkor {

class CInfoPickerDlg : public CDialog {
 public:
  enum : UINT {
    kDialogId = 138,
    kValueMenuId = 165,
    kProgramMenuId = 137,
    kPlaceholderId = 32785,
    kIndicatorId = 1006,
    kLoginButtonId = 1011,
    kPersonalButtonId = 1012,
    kWalletButtonId = 1013,
    kCloseButtonId = 1014,
    kNavButtonId = 1015,
    kBodyBitmapId = 152,
    kIndicatorOnId = 140,
    kIndicatorOffId = 141,
    kNavCommand = 32772,
    kPickerCommand = 32771,
  };

  explicit CInfoPickerDlg(CWnd* trayWnd);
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
  // Re-reads the custom-note names (at most 50) from the note folder.
  void ReadNoteNames();
  const std::vector<std::string>& NoteNames() const { return m_noteNames; }

  // Copies the value an identifier of 40000 to 40349 names and marks a fill as pending.
  void ChooseValue(UINT id);

  CHoverBitmapButton& Button(UINT id) { return m_buttons[id - kLoginButtonId]; }
  HBITMAP IndicatorBitmap(bool active) const { return active ? m_indicatorOn : m_indicatorOff; }
  HBITMAP IndicatorShown() const;

 protected:
  // Shows a built popup; the choice arrives as WM_COMMAND.
  virtual void TrackPopup(HMENU popup, int x, int y);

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
  void ShowValueMenu(PickMenuKind kind);
  void ShowIndicator(bool active);
  void ToggleNavigator();
  bool IsNavigatorOpen() const;

  CWnd* m_tray;
  CHoverBitmapButton m_buttons[5];  // 1011 to 1015
  CStatic m_indicator;
  HBITMAP m_body = nullptr;
  HBITMAP m_indicatorOn = nullptr;
  HBITMAP m_indicatorOff = nullptr;
  std::vector<std::string> m_noteNames;
};

}  // namespace velkor
