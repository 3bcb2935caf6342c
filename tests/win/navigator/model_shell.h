#pragma once
// A model of the shell's desktop-toolbar service, in place of SHAppBarMessage (which is
// thin under Wine): it reserves work area for docked bars, keeps one auto-hide bar per
// edge and refuses a second, answers the taskbar state it is given, and records every
// call the bar makes.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "navigator/edge_bar_dlg.h"

namespace velkor::test {

struct ShellCall {
  DWORD message = 0;
  HWND hwnd = nullptr;
  int edge = 0;
  RECT rc = {};
  LPARAM lParam = 0;
  UINT callback = 0;
  DWORD cbSize = 0;
};

class CModelShell {
 public:
  // Installs itself as the shell of the bars made from now on; the destructor puts the
  // previous shell back.
  explicit CModelShell(int screenWidth = GetSystemMetrics(SM_CXSCREEN),
                       int screenHeight = GetSystemMetrics(SM_CYSCREEN));
  ~CModelShell();
  CModelShell(const CModelShell&) = delete;
  CModelShell& operator=(const CModelShell&) = delete;

  UINT_PTR Call(DWORD message, APPBARDATA* data);

  // The screen less every strip the registered bars reserve.
  RECT WorkArea() const;
  // Makes another (foreign) window a bar of `edge`: auto-hidden, or reserving `thickness`.
  void AddForeignBar(HWND hwnd, int edge, bool autoHide, int thickness);
  HWND AutoHideBar(int edge) const { return m_autoHide[edge]; }
  bool IsRegistered(HWND hwnd) const;

  std::vector<ShellCall> calls;
  UINT taskbarState = ABS_ALWAYSONTOP;

  // The calls from `from` on, as names ("SETPOS left 0,0,0,0"), for reading in a failure.
  std::vector<std::string> Names(size_t from = 0) const;
  std::vector<DWORD> Messages(size_t from = 0) const;

 private:
  struct Bar {
    HWND hwnd = nullptr;
    int edge = -1;
    RECT rc = {};  // reserved strip; empty when none
  };
  Bar* Find(HWND hwnd);
  void Adjust(HWND hwnd, int edge, RECT* rc) const;
  int m_width, m_height;
  std::vector<Bar> m_bars;
  HWND m_autoHide[4] = {};
  CEdgeBarDlg::ShellFunction m_previous;
};

}  // namespace velkor::test
