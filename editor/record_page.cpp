// CRecordPage: a record page of the editor. See record_page.h.
#include "editor/record_page.h"

#include "editor/cell_edit_core.h"
#include "framework/common_controls.h"
#include "framework/image_list.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/info_store.h"

namespace velkor {

namespace {

// The confirmation text: the entry's name in place of the placeholder (the name is data,
// never a format).
std::string DeleteQuestion(const std::string& name) {
  std::string text = LoadResString(IDS_CONFIRM_DELETE);
  const size_t at = text.find("%s");
  if (at == std::string::npos) return text;
  return text.replace(at, 2, name);
}

// The small images that make every grid's rows 16 pixels high: one list for all the
// record pages of every editor opened, made the first time a page opens. The lists share
// it (their templates say LVS_SHAREIMAGELISTS): none of them destroys it.
HIMAGELIST RowHeightImages() {
  static CImageList images;
  if (!images.GetSafeHandle()) images.Create(IDB_ROW_HEIGHT, 1, 0, RGB(255, 255, 255));
  return images.GetSafeHandle();
}

}  // namespace

CRecordPage::CRecordPage(const RecordPageLayout& layout, CInfoStore& store)
    : CPropertyPage(layout.templateId), m_layout(layout), m_store(store) {
  EnsureCommonControls();  // the template holds a list view
}

CRecordPage::~CRecordPage() = default;

void CRecordPage::DoDataExchange() {
  if (!m_list.m_hWnd) m_list.SubclassDlgItem(m_layout.listId, this);
}

BOOL CRecordPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_list.m_hWnd) return TRUE;
  m_list.SetUp();
  // Every message to the grid is costly (each passes its subclass chain), and each column
  // or row added with drawing on makes the list lay itself out, update its scroll bars and
  // invalidate: the grid is built with drawing off and drawn once it is whole.
  m_list.SendMessage(WM_SETREDRAW, FALSE);
  // The list view sizes its rows to its small images.
  m_list.SetImageList(RowHeightImages(), LVSIL_SMALL);
  m_list.InsertColumn(0, kNameLabel, LVCFMT_LEFT, kNameColumnWidth);
  for (int i = 0; i < m_layout.labelCount; ++i)
    m_list.InsertColumn(i + 1, m_layout.labels[i], LVCFMT_LEFT, kFieldColumnWidth);
  FillList();
  m_list.SendMessage(WM_SETREDRAW, TRUE);
  // All of it: the header and the scroll bars were built unseen as well.
  ::RedrawWindow(m_list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  m_list.SetStore(&m_store);
  m_list.SetTableKind(m_layout.tableKind);
  m_list.SetMaskedColumn(m_layout.maskedColumn);
  return TRUE;
}

void CRecordPage::FillList() {
  const int kind = m_layout.tableKind;
  const int fields = TableFieldCount(kind);
  // Each row goes in with its entry index in the insert itself.
  int rows = m_list.GetItemCount();
  for (int entry = 0; entry < TableEntryCount(kind); ++entry) {
    const std::string& name = *TableField(m_store, kind, entry, 0);
    if (name.empty()) continue;
    const int row = m_list.InsertItem(rows, name.c_str(), static_cast<DWORD_PTR>(entry));
    if (row < 0) continue;
    ++rows;
    for (int f = 1; f < fields; ++f) {
      const std::string& value = *TableField(m_store, kind, entry, f);
      if (value.empty()) continue;  // a new row's cells are empty already
      m_list.SetItemText(row, f, (f == m_layout.maskedColumn ? MaskedText(value) : value).c_str());
    }
  }
}

BOOL CRecordPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && lParam) {
    if (LOWORD(wParam) == m_layout.newId) {
      AddEntry();
      return TRUE;
    }
    if (LOWORD(wParam) == m_layout.deleteId) {
      DeleteEntry();
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CRecordPage::AddEntry() {
  const int kind = m_layout.tableKind;
  const int entry = FirstFreeEntry(m_store, kind);
  if (entry < 0) return;  // a full table: nothing happens
  const std::string name = MakeDefaultName(LoadResString(IDS_UNNAMED), TableNames(m_store, kind));
  *TableField(m_store, kind, entry, 0) = name;
  m_list.AddRow(name, entry);
}

void CRecordPage::DeleteEntry() {
  const int row = m_list.GetSelectedRow();
  if (row < 0) return;
  const int entry = static_cast<int>(m_list.GetItemData(row));
  const std::string* name = TableField(m_store, m_layout.tableKind, entry, 0);
  if (!name) return;
  if (AppMessageBox(DeleteQuestion(*name), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (m_list.DeleteItem(row)) ClearTableEntry(m_store, m_layout.tableKind, entry);
}

}  // namespace velkor
