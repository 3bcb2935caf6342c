#pragma once
// CDialog: modal and modeless dialogs from a dialog template.
//
// The dialog window is made with CreateDialogIndirectParamA in both cases. Its dialog
// procedure (DialogProc) only binds the window to the object on the first message and then
// subclasses it, so from there on every message goes through CWnd::Dispatch like any other
// window, and Default() reaches the dialog manager (which calls DialogProc again; for a
// bound window DialogProc answers FALSE = "not handled").
//
// DoModal does not use DialogBox: it creates the dialog modeless, disables the owner and
// runs the program's own loop (CWinApp::PumpMessage: PreTranslateMessage chain, then
// IsDialogMessage) until EndDialog. A WM_QUIT seen meanwhile ends the dialog with IDCANCEL
// and is posted again for the outer loop.
//
// Enter and Escape: IsDialogMessage turns them into WM_COMMAND IDOK (or the default push
// button's id) and IDCANCEL; OnCommand sends IDOK to OnOK and IDCANCEL to OnCancel, whose
// base versions call EndDialog. WM_CLOSE becomes IDCANCEL (dialog manager).
// EndDialog of a modal dialog ends its loop; of a modeless one it destroys the window.
#include <windows.h>

#include "framework/wnd.h"

namespace velkor {

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
  CDialog(const DLGTEMPLATE* templ, CWnd* parent);  // a template in memory
  ~CDialog() override;

  // Modal: returns the EndDialog result, or -1 when the dialog could not be created.
  virtual INT_PTR DoModal();
  // Modeless, from a resource template or from a template in memory.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL CreateIndirect(const DLGTEMPLATE* templ, CWnd* parent = nullptr);

  // Base: calls DoDataExchange() and returns TRUE (focus to the first tab stop).
  virtual BOOL OnInitDialog();
  // Base: nothing. A page attaches its controls here (SubclassDlgItem).
  virtual void DoDataExchange();
  virtual void OnOK();      // base: EndDialog(IDOK)
  virtual void OnCancel();  // base: EndDialog(IDCANCEL)
  void EndDialog(int result);
  bool IsModal() const { return m_modal; }
  INT_PTR GetModalResult() const { return m_modalResult; }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;  // IDOK / IDCANCEL
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The dialog procedure of our dialogs (see above).
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // For a page made by a common-controls property sheet: PROPSHEETPAGEA::pfnDlgProc =
  // PageDialogProc and PROPSHEETPAGEA::lParam = the CDialog*; the page is bound on
  // WM_INITDIALOG (the messages before it go to the dialog manager).
  static INT_PTR CALLBACK PageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The value a dialog procedure returns for `message` whose result is `result`: the result
  // itself for the messages that return it directly, else TRUE with DWLP_MSGRESULT set.
  static INT_PTR DialogResult(HWND hwnd, UINT message, LRESULT result);

  UINT m_nIDTemplate = 0;
  const DLGTEMPLATE* m_lpTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  BOOL CreateFromTemplate(const DLGTEMPLATE* templ, HWND parent);
  const DLGTEMPLATE* FindTemplate() const;  // m_lpTemplate or the resource m_nIDTemplate

  bool m_modal = false;
  bool m_modalRunning = false;
  INT_PTR m_modalResult = -1;
};

}  // namespace velkor
