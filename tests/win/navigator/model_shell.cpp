/*
 * Answers the desktop-toolbar messages from two tables, the list of bars with their reserved
 * strips and the auto-hide holder of each edge, which the bar under test changes through Call and
 * a test can fill through AddForeignBar. Every request is logged before it is handled, and the
 * work area is computed afresh from the strips when asked for. Construction redirects
 * CEdgeBarDlg's shell function here, so a model has to exist before the bar and outlive it.
 */
#include "tests/win/navigator/model_shell.h"

#include <algorithm>
#include <cstdio>

namespace velkor::test {

CModelShell::CModelShell(int screenWidth, int screenHeight)
    : m_width(screenWidth), m_height(screenHeight) {
  m_previous = CEdgeBarDlg::SetShellFunction(
      [this](DWORD message, APPBARDATA* data) { return Call(message, data); });
}

// Restores what was there at construction, so nested models must be destroyed in reverse order.
CModelShell::~CModelShell() { CEdgeBarDlg::SetShellFunction(m_previous); }

// The pointer goes into m_bars and is good only until a bar is added or removed.
CModelShell::Bar* CModelShell::Find(HWND hwnd) {
  for (Bar& b : m_bars)
    if (b.hwnd == hwnd) return &b;
  return nullptr;
}

bool CModelShell::IsRegistered(HWND hwnd) const {
  return std::any_of(m_bars.begin(), m_bars.end(), [&](const Bar& b) { return b.hwnd == hwnd; });
}

// Shrinks rc so that it does not overlap the strips the other bars reserve at that edge.
void CModelShell::Adjust(HWND hwnd, int edge, RECT* rc) const {
  for (const Bar& b : m_bars) {
    // The bar's own strip is skipped, or it would be pushed aside by its earlier position each
    // time it is placed.
    if (b.hwnd == hwnd || IsRectEmpty(&b.rc)) continue;
    switch (b.edge) {
      case ABE_LEFT: rc->left = std::max(rc->left, b.rc.right); break;
      case ABE_TOP: rc->top = std::max(rc->top, b.rc.bottom); break;
      case ABE_RIGHT: rc->right = std::min(rc->right, b.rc.left); break;
      case ABE_BOTTOM: rc->bottom = std::min(rc->bottom, b.rc.top); break;
    }
  }
  (void)edge;
}

UINT_PTR CModelShell::Call(DWORD message, APPBARDATA* data) {
  ShellCall c;
  c.message = message;
  c.hwnd = data->hWnd;
  c.edge = static_cast<int>(data->uEdge);
  c.rc = data->rc;
  c.lParam = data->lParam;
  c.callback = data->uCallbackMessage;
  c.cbSize = data->cbSize;
  calls.push_back(c);
  const int edge = static_cast<int>(data->uEdge);
  switch (message) {
    case ABM_NEW:
      if (Find(data->hWnd)) return FALSE;
      m_bars.push_back(Bar{data->hWnd, -1, {}});
      return TRUE;
    case ABM_REMOVE:
      m_bars.erase(std::remove_if(m_bars.begin(), m_bars.end(),
                                  [&](const Bar& b) { return b.hwnd == data->hWnd; }),
                   m_bars.end());
      // A removed bar gives up its auto-hide edges too, so another can claim them.
      for (HWND& h : m_autoHide)
        if (h == data->hWnd) h = nullptr;
      return TRUE;
    case ABM_QUERYPOS:
      Adjust(data->hWnd, edge, &data->rc);
      return TRUE;
    case ABM_SETPOS: {
      Bar* b = Find(data->hWnd);
      if (!b) return FALSE;
      Adjust(data->hWnd, edge, &data->rc);
      b->edge = edge;
      // An edge outside 0 to 3 stores an empty strip, which frees whatever the bar reserved while
      // docked.
      b->rc = (edge >= 0 && edge <= 3) ? data->rc : RECT{};
      return TRUE;
    }
    case ABM_GETSTATE:
      return taskbarState;
    case ABM_GETAUTOHIDEBAR:
      return (edge >= 0 && edge <= 3) ? reinterpret_cast<UINT_PTR>(m_autoHide[edge]) : 0;
    case ABM_SETAUTOHIDEBAR:
      if (edge < 0 || edge > 3) return FALSE;
      if (data->lParam) {
        if (m_autoHide[edge] && m_autoHide[edge] != data->hWnd) return FALSE;
        m_autoHide[edge] = data->hWnd;
      } else if (m_autoHide[edge] == data->hWnd) {
        // Only the holder can free the edge; the answer is TRUE either way.
        m_autoHide[edge] = nullptr;
      }
      return TRUE;
    default:
      return TRUE;  // ACTIVATE, WINDOWPOSCHANGED
  }
}

RECT CModelShell::WorkArea() const {
  RECT work = {0, 0, m_width, m_height};
  for (const Bar& b : m_bars) {
    if (IsRectEmpty(&b.rc)) continue;
    switch (b.edge) {
      // Two bars at one edge do not add up: the strip reaching furthest decides.
      case ABE_LEFT: work.left = std::max(work.left, b.rc.right); break;
      case ABE_TOP: work.top = std::max(work.top, b.rc.bottom); break;
      case ABE_RIGHT: work.right = std::min(work.right, b.rc.left); break;
      case ABE_BOTTOM: work.bottom = std::min(work.bottom, b.rc.top); break;
    }
  }
  return work;
}

void CModelShell::AddForeignBar(HWND hwnd, int edge, bool autoHide, int thickness) {
  Bar b{hwnd, edge, {}};
  if (autoHide) {
    m_autoHide[edge] = hwnd;
  } else {
    // Starts as the whole screen and loses all but one side: 30 pixels at the right of an
    // 800-pixel screen give left 770.
    b.rc = RECT{0, 0, m_width, m_height};
    switch (edge) {
      case ABE_LEFT: b.rc.right = thickness; break;
      case ABE_TOP: b.rc.bottom = thickness; break;
      case ABE_RIGHT: b.rc.left = m_width - thickness; break;
      case ABE_BOTTOM: b.rc.top = m_height - thickness; break;
    }
  }
  m_bars.push_back(b);
}

std::vector<DWORD> CModelShell::Messages(size_t from) const {
  std::vector<DWORD> out;
  for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].message);
  return out;
}

std::vector<std::string> CModelShell::Names(size_t from) const {
  // Ordered by the ABM_ values, 0 for ABM_NEW to 9 for ABM_WINDOWPOSCHANGED.
  static const char* const names[] = {"NEW", "REMOVE", "QUERYPOS", "SETPOS", "GETSTATE",
                                      "GETTASKBARPOS", "ACTIVATE", "GETAUTOHIDEBAR",
                                      "SETAUTOHIDEBAR", "WINDOWPOSCHANGED"};
  std::vector<std::string> out;
  for (size_t i = from; i < calls.size(); ++i) {
    const ShellCall& c = calls[i];
    char line[128];
    std::snprintf(line, sizeof(line), "%s %d %ld,%ld,%ld,%ld %ld",
                  c.message < 10 ? names[c.message] : "?", c.edge, c.rc.left, c.rc.top,
                  c.rc.right, c.rc.bottom, static_cast<long>(c.lParam));
    out.push_back(line);
  }
  return out;
}

}  // namespace velkor::test
