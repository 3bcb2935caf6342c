#pragma once
// CRecordPage: the one design of the three record pages of the editor (网络登录, 个人资料,
// 电子钱包). Each shows one table of the store in an editable grid (CEditableListCtrl) with
// a row per used entry, and has 新增(&A) to add an entry and 删除(&D) to delete the
// selected one. Editing a cell changes the table at once; there is nothing to save.
//
// The pages differ only in their RecordPageLayout: template and control ids, the table,
// its field labels (the column headings after "标识名") and the masked column.
#include <windows.h>

#include <string>

#include "editor/editable_list.h"
#include "framework/property_page.h"

namespace velkor {

class CInfoStore;

struct RecordPageLayout {
  UINT templateId;
  UINT listId;
  UINT newId;     // 新增(&A)
  UINT deleteId;  // 删除(&D)
  int tableKind;  // kLoginTable, kPersonalTable, kWalletTable
  int maskedColumn;  // -1 for none
  const char* const* labels;  // field labels of fields 1.., in field order
  int labelCount;
};

class CRecordPage : public CPropertyPage {
 public:
  static constexpr int kNameColumnWidth = 90;
  static constexpr int kFieldColumnWidth = 100;

  CRecordPage(const RecordPageLayout& layout, CInfoStore& store);
  ~CRecordPage() override;

  CEditableListCtrl& GetList() { return m_list; }
  const RecordPageLayout& GetLayout() const { return m_layout; }

  // The buttons' work (also reached by their clicks).
  void AddEntry();     // 新增(&A)
  void DeleteEntry();  // 删除(&D): asks first

 protected:
  void DoDataExchange() override;  // attaches the grid to the template's list
  BOOL OnInitDialog() override;    // fills the grid from the table
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList();

  RecordPageLayout m_layout;
  CInfoStore& m_store;
  CEditableListCtrl m_list;
};

}  // namespace velkor
