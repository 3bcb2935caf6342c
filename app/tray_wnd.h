#pragma once
// CTrayWnd: the program's hidden main window. It owns the notification-area icon, shows
// the program menu from it, opens and closes the picker and the navigation window, and
// types the fill (Ctrl+V, 150 ms after a request) into whatever window has the focus.
// A value the picker put on the clipboard comes off it again (CClipboardExpiry, timer 2):
// "clipclear" seconds after its fill, max("clipclear", 60 s) after the choice when no fill
// used it (the fill disarms then), and at exit; each time only while the clipboard still
// holds it, by its sequence number.
//
// Messages it takes (besides the frame window's own):
//   0x401  tray icon notification: wParam icon id (137), lParam the mouse message;
//          right-button release shows the menu, left double click runs its first item.
//   0x402  requests of the hook bridge: lParam 100 types the fill after 150 ms (timer 1),
//          101 opens or closes the picker, wParam = lParam = 1111 opens a closed picker.
//   "TaskbarCreated"  the shell restarted: the icon is added again.
//   WM_COMMAND 32771 picker on/off, 32772 navigation window on/off, 32776 exit;
//          the other menu commands travel on to the application.
#include <windows.h>

#include "controls/side_bar_menu.h"
#include "framework/child_window_host.h"
#include "framework/frame_wnd.h"
#include "picker/clipboard_expiry.h"
#include "res/resource_ids.h"

namespace velkor {

class CInfoPickerDlg;

// The shell's notification icon record in its first, 88-byte layout (NOTIFYICONDATAA up
// to and including the 64-byte tip); the shell reads as many bytes as cbSize says.
struct TrayIconRecord {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];
};
static_assert(sizeof(TrayIconRecord) == 88, "the notification record has 88 bytes");

// The tray window is the host of its tool windows (IChildWindowHost): they report their end
// and a chosen value to it, and ask it whether the navigation window is open.
class CTrayWnd : public CFrameWnd, public IChildWindowHost {
 public:
  static constexpr UINT kIconId = IDR_TRAY;
  static constexpr UINT kNotifyMessage = IDM_TRAY_NOTIFY;   // WM_USER + 1
  static constexpr UINT kRequestMessage = IDM_TRAY_REQUEST;  // WM_USER + 2
  static constexpr UINT_PTR kFillTimer = 1;
  static constexpr UINT kFillDelayMs = 150;
  static constexpr UINT_PTR kClipboardTimer = 2;
  static constexpr LPARAM kRequestFill = 100;
  static constexpr LPARAM kRequestTogglePicker = 101;
  static constexpr WPARAM kRequestOpenPicker = 1111;  // in both parameters
  static constexpr UINT kCmdPicker = ID_PICKER;
  static constexpr UINT kCmdNavigator = ID_NAVIGATOR;
  static constexpr UINT kCmdExit = ID_EXIT;

  CTrayWnd();
  // unusedDelayMs: the least time a chosen value waits for its fill (the program's is
  // CClipboardExpiry::kUnusedDelayMs; tests wait less).
  explicit CTrayWnd(CClipboardExpiry::Millis unusedDelayMs);
  ~CTrayWnd() override;

  // IChildWindowHost. A tool window reports its end from its WM_DESTROY: the tray forgets it.
  void ChildClosed(ChildWindowKind kind) override;
  // Arms (or disarms) the fill that the next double click elsewhere types. Armed: the
  // chosen value's time on the clipboard starts, after "clipclear" read now.
  void SetFillPending(bool pending, std::uint32_t clipboardSequence) override;
  // The end of the run: a chosen value still on the clipboard comes off, its fill disarms.
  // Also run when the window goes; later calls find nothing to do.
  void ClearClipboardAtExit();
  const CClipboardExpiry& ClipboardExpiry() const { return m_clipExpiry; }
  bool IsNavigatorOpen() const override { return m_pNavigator != nullptr; }
  bool IsPickerOpen() const { return m_pPicker != nullptr; }
  CInfoPickerDlg* Picker() const { return m_pPicker; }
  CWnd* Navigator() const { return m_pNavigator; }

  // The notification icon record as last given to the shell.
  const TrayIconRecord& IconRecord() const { return m_iconRecord; }
  // The menu of the tray icon; it holds a menu only while the icon's message is handled.
  const CSideBarMenu& TrayMenu() const { return m_trayMenu; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(CREATESTRUCTA* cs) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnUpdateMenuItem(HMENU popup, UINT id) override;

 protected:
  // Creates and opens the navigation window; null while the program has none.
  virtual CWnd* OpenNavigator();

 private:
  LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
  LRESULT OnRequest(WPARAM wParam, LPARAM lParam);
  void TypeFill();
  enum class ClearResult { kCleared, kReplaced, kBusy };
  // Empties the clipboard if it still shows sequence (checked again while it is open).
  ClearResult ClearOurValue(std::uint32_t sequence);
  void OnClipboardTimer();
  void ScheduleClipboardTimer();
  void TogglePicker();
  void OpenPicker();
  void ToggleNavigator();
  void Exit();
  bool AddIcon();

  TrayIconRecord m_iconRecord{};
  CSideBarMenu m_trayMenu;
  bool m_trayMenuBusy = false;  // the tray menu is loaded (and maybe tracked)
  CInfoPickerDlg* m_pPicker = nullptr;
  CWnd* m_pNavigator = nullptr;
  UINT m_taskbarCreated = 0;
  CClipboardExpiry m_clipExpiry;
};

}  // namespace velkor
