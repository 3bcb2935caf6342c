#include "picker/info_picker_dlg.h"

#include "framework/gdi.h"
#include "framework/win_app.h"
#include "picker/bitmap_region.h"
#include "picker/clipboard_text.h"
#include "picker/pick_commands.h"
#include "store/info_store.h"
#include "store/note_folder.h"
#include "store/program_paths.h"

namespace velkor {

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr COLORREF kTolerance = RGB(0, 0, 0);

struct ButtonPictures {
  UINT id, normal, alternate;
};
constexpr ButtonPictures kButtonPictures[] = {
    {IDC_PICKER_LOGIN, IDB_BTN_LOGIN, IDB_BTN_LOGIN},
    {IDC_PICKER_PERSONAL, IDB_BTN_PERSONAL, IDB_BTN_PERSONAL},
    {IDC_PICKER_WALLET, IDB_BTN_WALLET, IDB_BTN_WALLET},
    {IDC_PICKER_CLOSE, IDB_BTN_CLOSE, IDB_BTN_CLOSE},
    {IDC_PICKER_NAV, IDB_BALL_RED, IDB_BALL_GREEN},
};

HBITMAP LoadPicture(UINT id) { return LoadBitmapA(AppInstance(), MAKEINTRESOURCEA(id)); }

int Scaled(int value, int to, int from) { return (value * to * 2 + from) / (from * 2); }

// The template's dialog units make the window exactly as large as its body picture with
// the dialog font "宋体". Where another font stands in for it (its cells are taller, as
// under Wine), the window and its controls are scaled back to the picture's size, so the
// buttons sit on the body where its artwork expects them and stay as large as their
// pictures. Picture statics keep their own size.
void FitToPicture(HWND dialog, HBITMAP picture) {
  BITMAP info = {};
  if (picture == nullptr || !GetObjectA(picture, sizeof(info), &info)) return;
  RECT client;
  GetClientRect(dialog, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0 || (width == info.bmWidth && height == info.bmHeight)) return;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof(cls));
    const bool picture = lstrcmpiA(cls, "Static") == 0 &&
                         (GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
    const int x = Scaled(r.left, info.bmWidth, width), y = Scaled(r.top, info.bmHeight, height);
    const int w = picture ? r.right - r.left : Scaled(r.right - r.left, info.bmWidth, width);
    const int h = picture ? r.bottom - r.top : Scaled(r.bottom - r.top, info.bmHeight, height);
    SetWindowPos(child, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetWindowPos(dialog, nullptr, 0, 0, info.bmWidth, info.bmHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CInfoPickerDlg::CInfoPickerDlg(CWnd* parent, IChildWindowHost* host)
    : CDialog(kDialogId, parent), m_parent(parent), m_host(host) {
  m_noteNames.assign(kPickNoteLimit, std::string());
}

CInfoPickerDlg::~CInfoPickerDlg() {
  for (HBITMAP b : {m_body, m_indicatorOn, m_indicatorOff})
    if (b != nullptr) DeleteObject(b);
}

BOOL CInfoPickerDlg::Create() { return CDialog::Create(kDialogId, m_parent); }

void CInfoPickerDlg::SetNavButton(bool pressed) {
  Button(kNavButtonId).SetState(pressed ? CHoverBitmapButton::kAlternate : CHoverBitmapButton::kNormal);
}

BOOL CInfoPickerDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // The window takes the shape of its body picture; without a region it stays rectangular.
  m_body = LoadPicture(kBodyBitmapId);
  FitToPicture(m_hWnd, m_body);
  if (HRGN region = RegionFromBitmap(m_body, kTransparent, kTolerance)) {
    if (!SetWindowRgn(m_hWnd, region, TRUE)) DeleteObject(region);
  }

  // Placed and made topmost before the buttons get their tooltips: a window that already
  // owns a topmost tooltip is not raised to the topmost band under Wine.
  const RECT window = GetWindowRect();
  const int width = window.right - window.left;
  SetWindowPos(nullptr, GetSystemMetrics(SM_CXSCREEN) - width - 40, 20, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  for (const ButtonPictures& b : kButtonPictures) {
    CHoverBitmapButton& button = Button(b.id);
    button.SubclassDlgItem(b.id, this);
    button.SetBitmaps(b.normal, b.alternate);
  }
  Button(kNavButtonId).SetHoverDisabled(TRUE);

  m_indicatorOn = LoadPicture(kIndicatorOnId);
  m_indicatorOff = LoadPicture(kIndicatorOffId);
  if (m_indicator.SubclassDlgItem(kIndicatorId, this)) {
    // The picture the template loaded is replaced by ours, which this window owns.
    HBITMAP fromTemplate = m_indicator.SetBitmap(m_indicatorOn);
    if (fromTemplate != nullptr && fromTemplate != m_indicatorOn) DeleteObject(fromTemplate);
  }

  SetFocus();
  return FALSE;  // the focus is set
}

HBITMAP CInfoPickerDlg::IndicatorShown() const {
  return m_indicator.m_hWnd ? m_indicator.GetBitmap() : nullptr;
}

void CInfoPickerDlg::ShowIndicator(bool active) {
  if (m_indicator.m_hWnd != nullptr) m_indicator.SetBitmap(active ? m_indicatorOn : m_indicatorOff);
}

void CInfoPickerDlg::OnPaint() {
  CPaintDC dc(m_hWnd);
  BITMAP info = {};
  if (m_body == nullptr || !GetObjectA(m_body, sizeof(info), &info)) return;
  CMemDC memory(dc);
  CSelectObject select(memory, m_body);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
}

void CInfoPickerDlg::OnLButtonDown(UINT, POINT pt) {
  // Moves the window as if its caption had been grabbed, until the button is released.
  ClientToScreen(&pt);
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
  ShowIndicator(true);
}

void CInfoPickerDlg::OnActivate(UINT state, HWND other, BOOL minimized) {
  CDialog::OnActivate(state, other, minimized);
  if (state == WA_CLICKACTIVE) ShowIndicator(true);
  else if (state == WA_INACTIVE) ShowIndicator(false);
}

bool CInfoPickerDlg::IsNavigatorOpen() const { return m_host != nullptr && m_host->IsNavigatorOpen(); }

UINT CInfoPickerDlg::TrackPopup(HMENU popup, int x, int y) {
  return static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, m_hWnd, nullptr));
}

BOOL CInfoPickerDlg::BuildValueMenu(PickMenuKind kind, CMenu* menu) const {
  if (!menu->LoadMenu(kValueMenuId)) return FALSE;
  HMENU popup = menu->GetSubMenuHandle(0);
  if (popup == nullptr) return FALSE;
  for (const PickMenuItem& record : BuildPickMenu(kind, TheInfoStore(), m_noteNames)) {
    HMENU sub = CreatePopupMenu();
    if (sub == nullptr) continue;
    for (const PickMenuItem& item : record.items)
      AppendMenuA(sub, MF_STRING, item.id, item.text.c_str());
    if (!AppendMenuA(popup, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), record.text.c_str()))
      DestroyMenu(sub);
  }
  DeleteMenu(popup, 0, MF_BYPOSITION);  // the placeholder "willdel"
  return TRUE;
}

void CInfoPickerDlg::ShowValueMenu(PickMenuKind kind, CHoverBitmapButton& button) {
  CMenu menu;
  if (!BuildValueMenu(kind, &menu)) return;
  HMENU popup = menu.GetSubMenuHandle(0);
  if (GetMenuItemCount(popup) <= 0) return;  // nothing stored: nothing shown
  const RECT window = GetWindowRect();
  // The button's tooltip would stay drawn over the menu's first item (and could come back
  // on its timer while the menu runs): it is hidden and kept off until the menu is gone.
  CToolTipCtrl& tip = button.ToolTip();
  if (tip.m_hWnd != nullptr) {
    tip.Activate(FALSE);
    tip.Pop();
  }
  const UINT chosen = TrackPopup(popup, window.left + 50, window.bottom - 5);
  if (tip.m_hWnd != nullptr) tip.Activate(TRUE);
  // The window may have been closed while the menu was open (by the tray window).
  if (chosen >= kPickFirstCommand && chosen <= kPickLastCommand && IsWindow())
    ChooseValue(chosen);
}

BOOL CInfoPickerDlg::BuildProgramMenu(CMenu* menu) const {
  if (!menu->LoadMenu(kProgramMenuId)) return FALSE;
  HMENU popup = menu->GetSubMenuHandle(0);
  if (popup == nullptr) return FALSE;
  ModifyMenuA(popup, kPickerCommand, MF_BYCOMMAND | MF_STRING, kPickerCommand, "关闭信息选择窗");
  if (IsNavigatorOpen())
    ModifyMenuA(popup, kNavCommand, MF_BYCOMMAND | MF_STRING, kNavCommand, "关闭导航窗");
  return TRUE;
}

void CInfoPickerDlg::OnRButtonDown(UINT, POINT) {
  CMenu menu;
  if (!BuildProgramMenu(&menu)) return;
  POINT cursor = {};
  GetCursorPos(&cursor);
  // The chosen command goes out as the menu's own WM_COMMAND would: posted to the picker,
  // which hands what it does not handle on to the tray window.
  const UINT chosen = TrackPopup(menu.GetSubMenuHandle(0), cursor.x, cursor.y);
  if (chosen != 0 && m_hWnd != nullptr) PostMessage(WM_COMMAND, chosen, 0);
}

void CInfoPickerDlg::ReadNoteNames() {
  // Always kPickNoteLimit entries, so that every note identifier has its slot.
  m_noteNames = m_noteNameCache.Names(ThePaths().customInfoFolder, kPickNoteLimit);
  m_noteNames.resize(kPickNoteLimit);
}

BOOL CInfoPickerDlg::ChooseValue(UINT id) {
  PickTarget target;
  if (!DecodePickCommand(id, &target)) return FALSE;
  bool copied = false;
  DWORD sequence = 0;
  if (target.table == PickTable::kNote) {
    const std::string& name = m_noteNames[target.slot];
    std::string text;
    if (!name.empty() && CNoteFolder(ThePaths().customInfoFolder).ReadNoteValue(name, &text))
      copied = CopyTextToClipboard(m_hWnd, text, &sequence);
  } else if (const std::string* field = PickFieldText(TheInfoStore(), target)) {
    copied = CopyTextToClipboard(m_hWnd, *field, &sequence);
  }
  // Armed only when the clipboard holds the chosen value: otherwise the next double click
  // would paste whatever was copied before (possibly another password). The host takes the
  // value off the clipboard again in time, by its sequence number.
  if (m_host != nullptr) m_host->SetFillPending(copied, copied ? sequence : 0);
  return copied ? TRUE : FALSE;
}

void CInfoPickerDlg::ToggleNavigator() {
  CHoverBitmapButton& nav = Button(kNavButtonId);
  nav.SetState(nav.GetState() == CHoverBitmapButton::kNormal ? CHoverBitmapButton::kAlternate
                                                               : CHoverBitmapButton::kNormal);
  if (m_parent != nullptr && m_parent->m_hWnd != nullptr) m_parent->SendMessage(WM_COMMAND, kNavCommand, 0);
  ShowIndicator(true);
}

BOOL CInfoPickerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A value is taken only from the picker's own menu tracking (ShowValueMenu); a command
  // naming one cannot tell who sent it, so it is dropped here and not passed on either.
  if (id >= kPickFirstCommand && id <= kPickLastCommand) return TRUE;
  if (lParam != 0) {
    switch (id) {
      case kLoginButtonId:
      case kPersonalButtonId:
      case kWalletButtonId:
        if (code != BN_CLICKED) return TRUE;
        if (id == kPersonalButtonId) ReadNoteNames();
        ShowValueMenu(id == kLoginButtonId ? PickMenuKind::kLogin
                      : id == kPersonalButtonId ? PickMenuKind::kPersonal
                                                : PickMenuKind::kWallet,
                      Button(id));
        Button(id).ShowAlternate();
        return TRUE;
      case kCloseButtonId:
        if (code != BN_CLICKED) return TRUE;
        Button(id).ShowAlternate();
        DestroyWindow();
        return TRUE;
      case kNavButtonId:
        if (code == BN_DOUBLECLICKED) ToggleNavigator();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CInfoPickerDlg::OnClose() { DestroyWindow(); }
void CInfoPickerDlg::OnOK() { DestroyWindow(); }
void CInfoPickerDlg::OnCancel() { DestroyWindow(); }

void CInfoPickerDlg::OnDestroy() {
  if (m_host != nullptr) m_host->ChildClosed(ChildWindowKind::kPicker);
  CDialog::OnDestroy();
}

void CInfoPickerDlg::PostNcDestroy() { delete this; }

}  // namespace velkor
