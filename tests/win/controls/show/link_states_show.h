#pragma once
// What the look-at programs that show the four colour states of a link share: a private
// ".htm" handler that runs the program again with "--quit" (so opening a link starts
// nothing else), a white window that rests the mouse on one link and closes itself after
// a while, the four links, and the loop that runs the show.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/hyper_link.h"
#include "framework/wnd.h"

namespace velkor::show {

// Routes ".htm" to "<this program> --quit" through a private HKEY_CLASSES_ROOT kept under
// HKEY_CURRENT_USER\<classesKey>, and makes an empty page <temp>\<pageName> to link to.
// The destructor undoes both.
class CQuitHtmHandler {
 public:
  CQuitHtmHandler(const char* classesKey, const char* pageName);
  ~CQuitHtmHandler();
  CQuitHtmHandler(const CQuitHtmHandler&) = delete;
  CQuitHtmHandler& operator=(const CQuitHtmHandler&) = delete;
  const std::string& Page() const { return m_page; }

 private:
  std::string m_key, m_page;
  HKEY m_classes = nullptr;
};

// A white window; after the show starts it moves the mouse onto `hover` and later
// destroys itself.
class CShowWnd : public CWnd {
 public:
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnTimer(UINT_PTR id) override;
  CHyperLink* hover = nullptr;
};

// Four links on Static children of `parent`, one for each colour state (plain, visited,
// focused, under the mouse), the i-th at (x, y + i * step) of size w x h, all opening page.
class CStateLinks {
 public:
  CStateLinks(HWND parent, const std::string& page, int x, int y, int w, int h, int step);
  ~CStateLinks();
  CStateLinks(const CStateLinks&) = delete;
  CStateLinks& operator=(const CStateLinks&) = delete;

 private:
  friend void RunShow(CShowWnd& wnd, CStateLinks& links);
  HFONT m_font = nullptr;
  std::vector<std::unique_ptr<CHyperLink>> m_links;
};

// Puts the links into their states (a press and a release open the second one's page, the
// third takes the focus, the mouse comes to rest on the fourth) and runs the messages
// until the window has closed itself, 8 s later.
void RunShow(CShowWnd& wnd, CStateLinks& links);

}  // namespace velkor::show
