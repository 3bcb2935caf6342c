#pragma once
// CEditableListCtrl: the grid of the record pages. A report-view list in which the user
// moves a current cell with the mouse and the Left and Right keys (Up and Down move the
// focused row, which is the current row) and edits any cell in place with a CCellEdit.
//
// The current column is a display position (the header's order, which the user changes by
// dragging headers); editing always writes the field of the column's own index. Each row's
// item data is the index of its entry in the bound table; column i shows field i. When an
// edit ends the text goes straight into that field of the store. One column can be masked:
// its cells show one "*" per byte, the edit box shows the real value.
//
// The start and the end of an edit travel as LVN_BEGINLABELEDIT / LVN_ENDLABELEDIT through
// the list's parent, which reflects them back here (the parent must be a window of ours);
// the parent does not handle them itself. The current cell's frame is drawn through the
// reflected NM_CUSTOMDRAW.
//
// The rules themselves are platform-free, in editor/cell_edit_core.h.
#include <string>
#include <vector>

#include "editor/cell_edit_core.h"
#include "framework/list_ctrl.h"

namespace velkor {

class CCellEdit;

class CEditableListCtrl : public CListCtrl {
 public:
  CEditableListCtrl();
  ~CEditableListCtrl() override;  // an edit still in progress ends without storing

  BOOL PreTranslateMessage(MSG* msg) override;

  // ---- what the pages call
  // Once the window exists: report view, no label editing of the platform's own, full-row
  // selection and header drag-and-drop.
  void SetUp();
  void SetMaskedColumn(int column) { m_maskedColumn = column; }
  void SetTableKind(int kind) { m_tableKind = kind; }
  // The store whose table the rows belong to (TheInfoStore() unless set).
  void SetStore(CInfoStore* store) { m_store = store; }
  int GetSelectedRow() const;  // the first selected row, or -1
  // Makes `row` the selected row (and the focused one while the list has the focus).
  void SelectRow(int row);
  // Appends a row showing `text` in its first cell for entry `entry`, makes it current and
  // starts editing its first cell.
  void AddRow(const std::string& text, int entry);

  // ---- state, for the pages and tests
  int GetCurrentColumn() const { return m_state.CurrentColumn(); }  // display position
  int GetMaskedColumn() const { return m_maskedColumn; }
  int GetTableKind() const { return m_tableKind; }
  CCellEdit* GetEditBox() const { return m_edit; }  // the edit in progress, or nullptr
  // Starts an edit of the current cell (as Enter does). False when none started.
  bool StartEdit();

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnHScroll(UINT code, UINT pos, HWND scrollBar) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  void OnDestroy() override;

 private:
  int FocusedRow() const;
  std::vector<int> ColumnWidths() const;
  void ScrollColumnIntoView(int column);
  void RedrawFocusedRow();
  void PlaceEditBox(int row, int column);
  void OnBeginEdit(const NMLVDISPINFOA* info);
  void OnEndEdit(const NMLVDISPINFOA* info);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
  void DrawCurrentCell(HDC dc, int row, int column);
  void DropEditBox();  // destroys an edit in progress without storing it

  CCellEdit* m_edit = nullptr;  // owned; deletes itself once its window is gone
  CellEditState m_state;        // the current column and whether an edit runs
  int m_maskedColumn = -1;
  int m_tableKind = kLoginTable;
  CInfoStore* m_store;
  // The focused row, read once as a paint begins: rows keep their states while they are
  // drawn, and asking the list row by row costs a message each.
  int m_paintFocusedRow = -1;
};

}  // namespace velkor
