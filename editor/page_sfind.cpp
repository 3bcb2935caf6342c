// CPageSFind: the page 自定义信息 of the editor. See page_sfind.h.
#include "editor/page_sfind.h"

#include "editor/cell_edit_core.h"
#include "editor/info_editor_dlg_text.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/program_paths.h"
#include "store/win_file.h"

namespace velkor {

CPageSFind::CPageSFind() : CPropertyPage(IDD_PAGE_SFIND) {}

CPageSFind::~CPageSFind() = default;

namespace {

// Longest note the page edits whole; a longer file shows (and saves) its first bytes only.
constexpr LONGLONG kLongestEditedNote = 4 * 1024 * 1024;

}  // namespace

// Reads through the folder first and opens the file itself only when the result may have been cut.
// If that second read is not possible, the folder's shorter text stands and the result is still
// true.
bool CPageSFind::ReadWholeNote(const std::string& name, std::string* value) const {
  const CNoteFolder folder = Folder();
  if (!folder.ReadNoteValue(name, value)) return false;
  // A text that fills the limit may have more behind it. With a limit of 2000, 1998 bytes are
  // taken as complete, while 1999 bytes lead to the second read.
  if (value->size() + 1 < static_cast<size_t>(CNoteFolder::kMaxValueBytes)) return true;
  // The folder's reads stop at kMaxValueBytes; the page keeps the rest, so that saving a
  // change to a long note does not drop its end.
  CFileHandle file(::CreateFileA(folder.NotePath(name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.IsOpen() || !::GetFileSizeEx(file.get(), &size) || size.QuadPart > kLongestEditedNote)
    return true;
  std::string whole(static_cast<size_t>(size.QuadPart), '\0');
  size_t got = 0;
  if (!whole.empty() && !ReadAll(file.get(), &whole[0], whole.size(), &got)) return true;
  // Cuts the buffer to the bytes really read, so that no NUL padding reaches the box if the file
  // gave fewer than its size promised.
  whole.resize(got);
  value->swap(whole);
  return true;
}

CNoteFolder CPageSFind::Folder() const { return CNoteFolder(ThePaths().customInfoFolder); }

std::vector<std::string> CPageSFind::ListedNames() const {
  std::vector<std::string> names;
  const int count = m_list.GetCount();
  for (int i = 0; i < count; ++i) names.push_back(m_list.GetText(i));
  return names;
}

void CPageSFind::DoDataExchange() { m_list.SubclassDlgItem(IDC_SFIND_LIST, this); }

BOOL CPageSFind::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (const std::string& name : Folder().ListNoteNames()) m_list.AddString(name.c_str());
  Enable(IDC_SFIND_SAVE, false);
  Enable(IDC_SFIND_DELETE, false);
  Enable(IDC_SFIND_NAME, false);
  Enable(IDC_SFIND_VALUE, false);
  m_valueChanged = false;
  m_lastLoaded = -1;
  return TRUE;
}

// The box sends EN_CHANGE before SetDlgItemText returns, so raising the flag just around the call
// is enough for OnCommand to ignore it.
void CPageSFind::SetBoxText(int id, const std::string& text) {
  m_settingText = true;
  SetDlgItemText(id, text.c_str());
  m_settingText = false;
}

void CPageSFind::Enable(int id, bool enable) { ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE); }

void CPageSFind::SelectAllAndFocus(int id) {
  HWND box = GetDlgItem(id);
  ::SendMessageA(box, EM_SETSEL, 0, -1);
  ::SendMessageA(box, EM_SCROLLCARET, 0, 0);
  ::SetFocus(box);
}

BOOL CPageSFind::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDC_SFIND_LIST:
      if (code == LBN_SELCHANGE) OnSelectionChange();
      return TRUE;
    case IDC_SFIND_NAME:
      if (code == EN_CHANGE && !m_settingText) Enable(IDC_SFIND_SAVE, true);
      return TRUE;
    case IDC_SFIND_VALUE:
      // The value has its own flag besides the 保存 button's state: after a change of name alone,
      // OnSave renames the file and does not write its contents again.
      if (code == EN_CHANGE && !m_settingText) {
        Enable(IDC_SFIND_SAVE, true);
        m_valueChanged = true;
      }
      return TRUE;
    case IDC_SFIND_NEW:
      if (code == BN_CLICKED) OnNew();
      return TRUE;
    case IDC_SFIND_DELETE:
      if (code == BN_CLICKED) OnDelete();
      return TRUE;
    case IDC_SFIND_SAVE:
      if (code == BN_CLICKED) OnSave();
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

// Loads the selected note into the boxes, or disables them when nothing is selected. OnNew calls
// it directly too, as setting the selection from code sends no LBN_SELCHANGE.
void CPageSFind::OnSelectionChange() {
  const int selected = m_list.GetCurSel();
  if (selected < 0) {
    Enable(IDC_SFIND_NAME, false);
    Enable(IDC_SFIND_VALUE, false);
    Enable(IDC_SFIND_SAVE, false);
    Enable(IDC_SFIND_DELETE, false);
    m_valueChanged = false;
    return;
  }
  Enable(IDC_SFIND_DELETE, true);
  // Without this test, a click on the row already loaded would read the file again and lose
  // unsaved typing.
  if (selected == m_lastLoaded) return;  // the boxes keep what the user typed
  Enable(IDC_SFIND_NAME, true);
  Enable(IDC_SFIND_VALUE, true);
  const std::string name = m_list.GetText(selected);
  std::string value;
  ReadWholeNote(name, &value);
  SetBoxText(IDC_SFIND_NAME, name);
  SetBoxText(IDC_SFIND_VALUE, value);
  // The boxes now match the file, so there is nothing to save until the next change by the user.
  Enable(IDC_SFIND_SAVE, false);
  m_valueChanged = false;
  m_lastLoaded = selected;
}

void CPageSFind::OnNew() {
  const std::string name = MakeDefaultName(LoadResString(IDS_UNNAMED), ListedNames());
  SetBoxText(IDC_SFIND_VALUE, "");
  Folder().WriteNoteValue(name, "");
  // Position -1 appends the row without sorting. With three rows the new one gets position 3,
  // which m_lastLoaded cannot hold yet, so OnSelectionChange does load it.
  const int position = m_list.InsertString(-1, name.c_str());
  if (position < 0) return;
  m_list.SetCurSel(position);
  OnSelectionChange();
  SelectAllAndFocus(IDC_SFIND_NAME);
}

void CPageSFind::OnDelete() {
  const int selected = m_list.GetCurSel();
  if (selected < 0) return;
  // The name is copied before the row goes, since the file is deleted by name afterwards.
  const std::string name = m_list.GetText(selected);
  if (AppMessageBox(FillPlaceholder(LoadResString(IDS_CONFIRM_DELETE), name),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_list.DeleteString(selected);
  Folder().DeleteNote(name);
  SetBoxText(IDC_SFIND_NAME, "");
  SetBoxText(IDC_SFIND_VALUE, "");
  Enable(IDC_SFIND_NAME, false);
  Enable(IDC_SFIND_VALUE, false);
  Enable(IDC_SFIND_SAVE, false);
  Enable(IDC_SFIND_DELETE, false);
  m_valueChanged = false;
  // The rows below move up by one. After row 2 is deleted, the former row 3 has position 2, and a
  // remembered 2 would keep OnSelectionChange from loading it.
  m_lastLoaded = -1;
}

// The order matters: first the name is checked, then the file is renamed, then the row is
// replaced, and the value is written last. Every refusal returns before anything has changed, with
// the typed text still in the boxes.
void CPageSFind::OnSave() {
  const int selected = m_list.GetCurSel();
  if (selected < 0) return;
  std::string name = GetDlgItemText(IDC_SFIND_NAME);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Trailing spaces are already gone, so a name of spaces alone is refused here as well.
  if (name.empty()) {
    AppMessageBoxId(IDS_NAME_EMPTY, MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(GetDlgItem(IDC_SFIND_NAME));
    return;
  }
  const int count = m_list.GetCount();
  for (int i = 0; i < count; ++i) {
    // The selected row is left out, or saving a note under its own name would count as a
    // duplicate. This comparison is exact: names that differ only in letter case pass it and are
    // left to RenameNote.
    if (i != selected && m_list.GetText(i) == name) {
      AppMessageBoxId(IDS_NAME_DUPLICATE, MB_OK | MB_ICONEXCLAMATION);
      SelectAllAndFocus(IDC_SFIND_NAME);
      return;
    }
  }
  const CNoteFolder folder = Folder();
  const std::string oldName = m_list.GetText(selected);
  if (oldName != name) {
    if (!folder.RenameNote(oldName, name)) {
      // The file system holds that name already (for instance another note's name in
      // another letter case): writing now would land in that other note's file.
      AppMessageBoxId(IDS_NAME_DUPLICATE, MB_OK | MB_ICONEXCLAMATION);
      SelectAllAndFocus(IDC_SFIND_NAME);
      return;
    }
    // A list box cannot change a row's text, so the row is deleted and inserted again. Using the
    // same position keeps m_lastLoaded right, and the selection lost with the old row is set
    // again.
    m_list.DeleteString(selected);
    m_list.InsertString(selected, name.c_str());
    m_list.SetCurSel(selected);
    m_list.SetFocus();
  }
  // Comes after the rename, so the value goes to the file under its new name and no second file
  // appears under the old one.
  if (m_valueChanged) {
    folder.WriteNoteValue(name, GetDlgItemText(IDC_SFIND_VALUE));
    m_valueChanged = false;
  }
  Enable(IDC_SFIND_SAVE, false);
}

}  // namespace velkor
