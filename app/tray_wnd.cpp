#include "app/tray_wnd.h"

#include <cstddef>
#include <shellapi.h>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "controls/menu_image_list.h"
#include "framework/win_app.h"
#include "navigator/navigator_dlg.h"
#include "picker/info_picker_dlg.h"
#include "store/settings.h"

namespace velkor {

static_assert(offsetof(TrayIconRecord, hIcon) == offsetof(NOTIFYICONDATAA, hIcon) &&
                  offsetof(TrayIconRecord, szTip) == offsetof(NOTIFYICONDATAA, szTip) &&
                  sizeof(TrayIconRecord) == NOTIFYICONDATAA_V1_SIZE,
              "the record is the first layout of NOTIFYICONDATAA");

namespace {

constexpr UINT kAppIconId = IDI_APP;
constexpr UINT kMenuIconsBitmapId = IDB_MENU_ICONS;
constexpr UINT kTrayMenuId = IDR_TRAY;

// One synthesised key event of the fill.
void KeyEvent(BYTE vk, BYTE scan, DWORD flags) { keybd_event(vk, scan, flags, 0); }

CClipboardExpiry::Millis Now() { return GetTickCount64(); }

// How often a clear at exit tries a clipboard that another program holds open.
constexpr int kExitClearTries = 4;
constexpr DWORD kExitClearPauseMs = 50;

}  // namespace

CTrayWnd::CTrayWnd() = default;

CTrayWnd::CTrayWnd(CClipboardExpiry::Millis unusedDelayMs) : m_clipExpiry(unusedDelayMs) {}

CTrayWnd::~CTrayWnd() {
  ClearClipboardAtExit();  // the object may go while its window still exists
  // A tool window still registered goes with the tray window. A picker whose window still
  // exists deletes itself once its window is gone (and reports ChildClosed on the way).
  if (m_pPicker) {
    CInfoPickerDlg* picker = m_pPicker;
    m_pPicker = nullptr;
    if (picker->IsWindow())
      ::DestroyWindow(picker->m_hWnd);
    else
      delete picker;
  }
  if (m_pNavigator) {
    CWnd* navigator = m_pNavigator;
    m_pNavigator = nullptr;
    if (navigator->IsWindow())
      ::DestroyWindow(navigator->m_hWnd);
    else
      delete navigator;
  }
  if (g_trayWindow.load() == this) g_trayWindow.store(nullptr);
}

void CTrayWnd::ChildClosed(ChildWindowKind kind) {
  if (kind == ChildWindowKind::kPicker) {
    m_pPicker = nullptr;
  } else if (kind == ChildWindowKind::kNavigator) {
    m_pNavigator = nullptr;
    if (m_pPicker) m_pPicker->SetNavButton(false);
  }
}

void CTrayWnd::SetFillPending(bool pending, std::uint32_t clipboardSequence) {
  g_fillPending.store(pending);
  // A failed choice copied nothing: a value copied before keeps its time.
  if (!pending) return;
  m_clipExpiry.Copied(clipboardSequence, Now(), ClipboardClearSeconds());
  ScheduleClipboardTimer();
}

CTrayWnd::ClearResult CTrayWnd::ClearOurValue(std::uint32_t sequence) {
  // 0: the number could not be read after the copy, so the value cannot be told apart.
  if (sequence == 0 || GetClipboardSequenceNumber() != sequence) return ClearResult::kReplaced;
  if (!OpenClipboard(m_hWnd)) return ClearResult::kBusy;
  // Somebody may have copied between the first look and the opening.
  const bool ours = GetClipboardSequenceNumber() == sequence;
  if (ours) EmptyClipboard();
  CloseClipboard();
  return ours ? ClearResult::kCleared : ClearResult::kReplaced;
}

void CTrayWnd::ScheduleClipboardTimer() {
  if (!m_hWnd) return;
  CClipboardExpiry::Millis delay = 0;
  if (!m_clipExpiry.NextDueIn(Now(), &delay)) {
    KillTimer(kClipboardTimer);
    return;
  }
  if (delay < USER_TIMER_MINIMUM) delay = USER_TIMER_MINIMUM;
  if (delay > USER_TIMER_MAXIMUM) delay = USER_TIMER_MAXIMUM;
  SetTimer(kClipboardTimer, static_cast<UINT>(delay));
}

void CTrayWnd::OnClipboardTimer() {
  KillTimer(kClipboardTimer);
  const CClipboardExpiry::Millis now = Now();
  const ClipboardDue due = m_clipExpiry.DueAt(now);
  if (due != ClipboardDue::kNothing) {
    // Unused in time: the next double click must not paste whatever the clipboard holds.
    if (due == ClipboardDue::kClearUnused) g_fillPending.store(false);
    std::uint32_t sequence = 0;
    m_clipExpiry.Waiting(&sequence);
    if (ClearOurValue(sequence) == ClearResult::kBusy)
      m_clipExpiry.RetryLater(now);
    else
      m_clipExpiry.Forget();
  }
  ScheduleClipboardTimer();  // a timer that came a little early is set for the rest
}

void CTrayWnd::ClearClipboardAtExit() {
  std::uint32_t sequence = 0;
  if (!m_clipExpiry.Waiting(&sequence)) return;
  if (m_clipExpiry.WaitsForFill()) g_fillPending.store(false);
  for (int i = 0; i < kExitClearTries && ClearOurValue(sequence) == ClearResult::kBusy; ++i)
    Sleep(kExitClearPauseMs);
  m_clipExpiry.Forget();
  if (m_hWnd) KillTimer(kClipboardTimer);
}

LRESULT CTrayWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kNotifyMessage:
      return OnTrayNotify(wParam, lParam);
    case kRequestMessage:
      return OnRequest(wParam, lParam);
    default:
      break;
  }
  // The shell (re)started and lost its icons: put ours back.
  if (m_taskbarCreated != 0 && message == m_taskbarCreated) {
    AddIcon();
    return 0;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

int CTrayWnd::OnCreate(CREATESTRUCTA* cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  HICON icon = ::LoadIconA(AppInstance(), MAKEINTRESOURCEA(kAppIconId));
  SetIcon(icon, TRUE);

  m_iconRecord = TrayIconRecord{};
  m_iconRecord.cbSize = sizeof(TrayIconRecord);
  m_iconRecord.hWnd = m_hWnd;
  m_iconRecord.uID = kIconId;
  m_iconRecord.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_iconRecord.uCallbackMessage = kNotifyMessage;
  m_iconRecord.hIcon = icon;
  lstrcpynA(m_iconRecord.szTip, LoadResString(kAppTitleStringId).c_str(), sizeof m_iconRecord.szTip);
  m_taskbarCreated = ::RegisterWindowMessageA("TaskbarCreated");
  AddIcon();

  CreateMenuImageList(AppInstance(), kMenuIconsBitmapId);  // made once, kept for the run
  return 0;
}

bool CTrayWnd::AddIcon() {
  return Shell_NotifyIconA(NIM_ADD, reinterpret_cast<NOTIFYICONDATAA*>(&m_iconRecord)) != FALSE;
}

void CTrayWnd::OnDestroy() {
  if (g_trayWindow.load() == this) g_trayWindow.store(nullptr);
  KillTimer(kFillTimer);
  ClearClipboardAtExit();
  CFrameWnd::OnDestroy();
}

LRESULT CTrayWnd::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage) {
  if (iconId != kIconId || (mouseMessage != WM_RBUTTONUP && mouseMessage != WM_LBUTTONDBLCLK))
    return 0;
  // A notification that arrives while the menu is open (the shell sends them from inside
  // the menu's loop) must not load or release the menu under it: the open menu draws its
  // items from the records the menu holds.
  if (m_trayMenuBusy) return 0;
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(m_trayMenuBusy);
  // Built afresh from the template each time, thrown away afterwards.
  if (!m_trayMenu.LoadFromResource(kTrayMenuId)) {
    m_trayMenu.ReleaseItems();
    return 0;
  }
  CMenu* popup = CMenu::FromHandle(::GetSubMenu(m_trayMenu.m_hMenu, 0));
  if (!popup) {
    m_trayMenu.ReleaseItems();
    return 0;
  }
  if (mouseMessage == WM_LBUTTONDBLCLK) {
    SendMessage(WM_COMMAND, MAKEWPARAM(popup->GetMenuItemID(0), 0), 0);
  } else {
    POINT pt{};
    ::GetCursorPos(&pt);
    SetForegroundWindow();  // so that a click elsewhere closes the menu
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
    // Lets the next tray menu open at once (the shell's menu quirk for hidden owners).
    PostMessage(WM_NULL);
  }
  m_trayMenu.ReleaseItems();
  return 1;
}

LRESULT CTrayWnd::OnRequest(WPARAM wParam, LPARAM lParam) {
  if (lParam == kRequestFill) {
    SetTimer(kFillTimer, kFillDelayMs);  // a second request restarts the same timer
  } else if (lParam == kRequestTogglePicker) {
    PostMessage(WM_COMMAND, MAKEWPARAM(kCmdPicker, 0), 0);
  } else if (wParam == kRequestOpenPicker && lParam == static_cast<LPARAM>(kRequestOpenPicker)) {
    if (!m_pPicker) OpenPicker();
  }
  return 1;
}

void CTrayWnd::OnTimer(UINT_PTR id) {
  if (id == kClipboardTimer) {
    OnClipboardTimer();
    return;
  }
  if (id != kFillTimer) {
    CFrameWnd::OnTimer(id);
    return;
  }
  TypeFill();
  KillTimer(kFillTimer);
  g_fillPending.store(false);
  // The chosen value has done its work: its clear comes "clipclear" seconds from now.
  m_clipExpiry.FillTyped(Now());
  ScheduleClipboardTimer();
}

void CTrayWnd::TypeFill() {
  KeyEvent(VK_CONTROL, 0x9D, KEYEVENTF_EXTENDEDKEY);
  KeyEvent('V', 0x2F, KEYEVENTF_EXTENDEDKEY);
  KeyEvent('V', 0x2F, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP);
  KeyEvent(VK_CONTROL, 0x9D, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP);
}

BOOL CTrayWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) {
    switch (LOWORD(wParam)) {
      case kCmdPicker:
        TogglePicker();
        return TRUE;
      case kCmdNavigator:
        ToggleNavigator();
        return TRUE;
      case kCmdExit:
        Exit();
        return TRUE;
      default:
        break;
    }
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

void CTrayWnd::OnUpdateMenuItem(HMENU popup, UINT id) {
  if (id == kCmdPicker)
    CheckMenuCommand(popup, id, IsPickerOpen());
  else if (id == kCmdNavigator)
    CheckMenuCommand(popup, id, IsNavigatorOpen());
  else
    CFrameWnd::OnUpdateMenuItem(popup, id);
}

void CTrayWnd::TogglePicker() {
  if (m_pPicker)
    m_pPicker->SendMessage(WM_CLOSE);  // it reports ChildClosed(1) as it goes
  else
    OpenPicker();
}

void CTrayWnd::OpenPicker() {
  auto* picker = new CInfoPickerDlg(this, this);
  m_pPicker = picker;
  if (!picker->Create()) {
    // No window came to be, so the picker will not delete itself.
    if (m_pPicker == picker && !picker->IsWindow()) delete picker;
    m_pPicker = nullptr;
    return;
  }
  ::SetForegroundWindow(picker->m_hWnd);
  if (IsNavigatorOpen()) picker->SetNavButton(true);
}

CWnd* CTrayWnd::OpenNavigator() {
  auto* navigator = new CNavigatorDlg(this, this);
  if (!navigator->OpenWindow()) {
    // No window came to be, so the navigation window will not delete itself.
    if (!navigator->IsWindow()) delete navigator;
    return nullptr;
  }
  navigator->m_animateNextSlide = true;  // its first hide slides away
  return navigator;
}

void CTrayWnd::ToggleNavigator() {
  if (m_pNavigator) {
    m_pNavigator->SendMessage(WM_CLOSE);  // it reports ChildClosed(2)
    if (m_pPicker) m_pPicker->SetNavButton(false);
    return;
  }
  m_pNavigator = OpenNavigator();
  if (!m_pNavigator) {
    if (m_pPicker) m_pPicker->SetNavButton(false);  // the button pressed itself: nothing opened
    return;
  }
  SetForegroundWindow();
  if (m_pPicker) m_pPicker->SetNavButton(true);
}

void CTrayWnd::Exit() {
  InstallHooks(false);
  if (m_pPicker) m_pPicker->SendMessage(WM_CLOSE);
  if (m_pNavigator) m_pNavigator->SendMessage(WM_CLOSE);
  Shell_NotifyIconA(NIM_DELETE, reinterpret_cast<NOTIFYICONDATAA*>(&m_iconRecord));
  DestroyWindow();  // the main window: its end ends the run
}

}  // namespace velkor
