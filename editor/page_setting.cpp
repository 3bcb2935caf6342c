// CPageSetting: the page 选项 of the editor. See page_setting.h.
#include "editor/page_setting.h"

#include <cstring>

#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/info_file.h"
#include "store/registry.h"
#include "store/settings.h"

namespace velkor {

namespace {

constexpr char kRekeyFailedText[] =
    "数据文件 vlkInfo.dat 无法用新口令写入，口令没有更改。\r\n数据文件和原来的口令保持不变。";

// The length is compared first because lstrcmpiA stops at a NUL: a longer text with a NUL after
// "yes" would otherwise count as equal.
bool EqualsNoCase(const std::string& text, const char* word) {
  return text.size() == std::strlen(word) && ::lstrcmpiA(text.c_str(), word) == 0;
}

}  // namespace

CPageSetting::CPageSetting() : CPropertyPage(IDD_PAGE_SETTING) {}

CPageSetting::~CPageSetting() = default;

// The two strings are joined with nothing between them, so any separator the key needs must be in
// the resources themselves.
std::string CPageSetting::ToolbarExtensionKey() {
  return LoadResString(IDS_EXTENSIONS_KEY) + LoadResString(IDS_TOOLBAR_CLSID);
}

BOOL CPageSetting::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Setting a box's text sends EN_CHANGE to the page during the call. The flag tells OnCommand
  // that this is not the user's typing.
  m_settingText = true;
  SetDlgItemText(IDC_SETTING_PASSWORD, "");
  SetDlgItemText(IDC_SETTING_CONFIRM, "");
  m_settingText = false;
  // Any value but "yes", in any letter case, counts as off and leaves both password boxes
  // disabled. CheckDlgButton sends no BN_CLICKED, so showing the stored state here writes nothing
  // back to the registry.
  if (EqualsNoCase(ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue), "yes")) {
    ::CheckDlgButton(m_hWnd, IDC_SETTING_PROTECT, BST_CHECKED);
  } else {
    Enable(IDC_SETTING_PASSWORD, false);
    Enable(IDC_SETTING_CONFIRM, false);
  }
  const std::string key = ToolbarExtensionKey();
  const std::string visible = LoadResString(IDS_DEFAULT_VISIBLE);
  if (EqualsNoCase(ReadRegString(HKEY_LOCAL_MACHINE, key.c_str(), visible.c_str()), "Yes"))
    ::CheckDlgButton(m_hWnd, IDC_SETTING_TOOLBAR, BST_CHECKED);
  if (ClipboardClearSeconds() != kClipClearOff)
    ::CheckDlgButton(m_hWnd, IDC_SETTING_CLIPCLEAR, BST_CHECKED);
  Enable(IDC_SETTING_APPLY, false);
  return TRUE;
}

void CPageSetting::Enable(int id, bool enable) { ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE); }

void CPageSetting::SelectAllAndFocus(int id) {
  HWND box = GetDlgItem(id);
  ::SendMessageA(box, EM_SETSEL, 0, -1);
  ::SendMessageA(box, EM_SCROLLCARET, 0, 0);
  ::SetFocus(box);
}

BOOL CPageSetting::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDC_SETTING_PASSWORD:
    case IDC_SETTING_CONFIRM:
      if (code == EN_CHANGE && !m_settingText) Enable(IDC_SETTING_APPLY, true);
      return TRUE;
    case IDC_SETTING_PROTECT:
      if (code == BN_CLICKED) OnProtectClicked();
      return TRUE;
    case IDC_SETTING_APPLY:
      if (code == BN_CLICKED) OnApply();
      return TRUE;
    case IDC_SETTING_TOOLBAR:
      if (code == BN_CLICKED) OnToolbarClicked();
      return TRUE;
    case IDC_SETTING_CLIPCLEAR:
      if (code == BN_CLICKED) OnClipClearClicked();
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

// The choice is stored at the click, apart from any password. Ticking does not enable 应用: that
// waits for an EN_CHANGE from one of the boxes.
void CPageSetting::OnProtectClicked() {
  if (::IsDlgButtonChecked(m_hWnd, IDC_SETTING_PROTECT) == BST_CHECKED) {
    Enable(IDC_SETTING_PASSWORD, true);
    Enable(IDC_SETTING_CONFIRM, true);
    WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "yes");
    SelectAllAndFocus(IDC_SETTING_PASSWORD);
  } else {
    Enable(IDC_SETTING_PASSWORD, false);
    Enable(IDC_SETTING_CONFIRM, false);
    Enable(IDC_SETTING_APPLY, false);
    WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "no");
  }
}

// Both boxes are compared as plain text, then the one password goes to StorePasswordAndRekey. Each
// path out of here wipes both local copies.
void CPageSetting::OnApply() {
  std::string password = GetDlgItemText(IDC_SETTING_PASSWORD);
  std::string confirmation = GetDlgItemText(IDC_SETTING_CONFIRM);
  const bool same = password == confirmation;
  // The result is kept in same, so the second copy can go at once, whichever way the comparison
  // went.
  WipeText(&confirmation);
  if (!same) {
    // Wiped before the message box, which blocks until the user answers: the password would
    // otherwise stay in memory all that time.
    WipeText(&password);
    AppMessageBoxId(IDS_PASSWORD_MISMATCH, MB_OK | MB_ICONEXCLAMATION);
    SelectAllAndFocus(IDC_SETTING_PASSWORD);
    return;
  }
  // Deriving the new key and the stored hash takes a noticeable moment by design.
  HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
  const NewPassword result = StorePasswordAndRekey(password);
  ::SetCursor(previous);
  WipeText(&password);
  // A password that could not be stored (or whose data file could not be written under it)
  // changes nothing: 应用 stays available.
  if (result == NewPassword::kStored) {
    // The button goes off only when the password is stored, and the next typing in a box turns it
    // on again. A result that is neither of the two tested here shows no message from this method.
    Enable(IDC_SETTING_APPLY, false);
  } else if (result == NewPassword::kFileNotWritten) {
    AppMessageBox(PadMessageLines(kRekeyFailedText), MB_OK | MB_ICONEXCLAMATION);
  }
}

void CPageSetting::OnToolbarClicked() {
  const bool shown = ::IsDlgButtonChecked(m_hWnd, IDC_SETTING_TOOLBAR) == BST_CHECKED;
  const std::string key = ToolbarExtensionKey();
  const std::string visible = LoadResString(IDS_DEFAULT_VISIBLE);
  WriteRegString(HKEY_LOCAL_MACHINE, key.c_str(), visible.c_str(), shown ? "Yes" : "No");
}

// OnInitDialog ticks the box for any value but kClipClearOff. A stored number of seconds other
// than the default therefore shows as ticked too, and clicking the box off and on replaces it with
// the default.
void CPageSetting::OnClipClearClicked() {
  const bool clear = ::IsDlgButtonChecked(m_hWnd, IDC_SETTING_CLIPCLEAR) == BST_CHECKED;
  StoreClipboardClearSeconds(clear ? kClipClearDefaultSeconds : kClipClearOff);
}

// A text of six characters is first replaced by "000000" and then by nothing. The undo buffer is
// emptied even when the box is already empty, since an edit control can keep removed text there.
void CPageSetting::WipeBox(int id) {
  HWND box = GetDlgItem(id);
  if (!box) return;
  const int length = ::GetWindowTextLengthA(box);
  if (length > 0) {
    // The same number of characters replaces the text where it lies in the box's buffer.
    const std::string filler(static_cast<size_t>(length), '0');
    // Both replacements send EN_CHANGE, which would otherwise enable 应用 while the page is closing.
    m_settingText = true;
    ::SetWindowTextA(box, filler.c_str());
    ::SetWindowTextA(box, "");
    m_settingText = false;
  }
  ::SendMessageA(box, EM_EMPTYUNDOBUFFER, 0, 0);
}

// The page gets WM_DESTROY while its child windows still exist, so this is the last point where
// the boxes can be reached. The wipes come before the base class's own handling.
void CPageSetting::OnDestroy() {
  WipeBox(IDC_SETTING_PASSWORD);
  WipeBox(IDC_SETTING_CONFIRM);
  CPropertyPage::OnDestroy();
}

}  // namespace velkor
