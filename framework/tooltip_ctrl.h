#pragma once
// CToolTipCtrl: the common-controls tooltip window. Its tools get their mouse messages
// relayed to it (RelayEvent), typically from the tool window's PreTranslateMessage.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/wnd.h"

namespace velkor {

class CToolTipCtrl : public CWnd {
 public:
  CToolTipCtrl() = default;

  // The tooltip is always a top-level pop-up owned by parent (it must float above every
  // other window); WS_CHILD in style is replaced by WS_POPUP and WS_VISIBLE is dropped,
  // since the control shows and hides itself. Other bits (TTS_ALWAYSTIP, ...) are kept.
  BOOL Create(CWnd* parent, DWORD style = 0);

  // One tool: a rectangle of window `tool` (its client rectangle when rect is null).
  BOOL AddTool(CWnd* tool, const char* text, const RECT* rect = nullptr, UINT_PTR toolId = 0);
  void DelTool(CWnd* tool, UINT_PTR toolId = 0);
  void UpdateTipText(const char* text, CWnd* tool, UINT_PTR toolId = 0);
  std::string GetText(CWnd* tool, UINT_PTR toolId = 0) const;
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active); }
  // Hides the tip if it is shown.
  void Pop() { SendMessage(TTM_POP); }
  void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

 private:
  TOOLINFOA Info(CWnd* tool, UINT_PTR toolId) const;
};

}  // namespace velkor
