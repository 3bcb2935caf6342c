#pragma once
// CCellEdit: the in-place edit box the editable grid (CEditableListCtrl) lays over the cell
// being edited. A single-line edit child of the list, control id IDC_CELL_EDIT.
//
// Enter, Delete, Escape and every key pressed with Ctrl held go straight to the box (never
// to dialog navigation). Enter gives the keyboard focus back to the list, Escape does the
// same and cancels. Losing the focus for whatever reason ends the edit: the box sends
// LVN_ENDLABELEDIT to the list's parent (which reflects it to the list) with its text, or
// without text when cancelled. The list then destroys the box; the object deletes itself
// once its window is gone. The box's text is wiped from memory when its window goes (it
// may be a password).
#include <string>

#include "framework/edit.h"

namespace velkor {

class CListCtrl;

class CCellEdit : public CEdit {
 public:
  CCellEdit(int row, int column, const std::string& initialText);
  ~CCellEdit() override;

  // Creates the box over nothing yet (1 by 1 pixel at the list's origin), with the list's
  // font and the initial text, all of it selected, and gives it the keyboard focus.
  // On failure the caller still owns the object.
  BOOL CreateIn(CListCtrl* list);
  BOOL PreTranslateMessage(MSG* msg) override;

  // Grows the box (never shrinks it) to fit its text, within the list's client area.
  void SizeToText();
  // Shows the text from its first character, keeping the selection and the caret.
  void ScrollToStart();
  // The box ends without telling anyone: for destroying it with the list.
  void EndSilently() { m_ended = true; }

  int GetRow() const { return m_row; }
  int GetColumn() const { return m_column; }
  bool IsCancelled() const { return m_cancelled; }

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnKillFocus(HWND newFocus) override;
  void OnDestroy() override;
  void PostNcDestroy() override;  // deletes the object

 private:
  void SendEndNotification();

  int m_row;
  int m_column;
  std::string m_initialText;
  bool m_cancelled = false;
  bool m_ended = false;  // the end notification went (or must not go)
};

}  // namespace velkor
