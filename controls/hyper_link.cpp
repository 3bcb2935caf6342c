/*
 * Makes a static control act as a link that opens m_target through the shell. PreSubclassWindow
 * prepares text, font, size, cursor and tooltip in that order, since each size depends on the text
 * and font before it. Mouse, focus and key handlers then keep the m_over, m_armed and m_visited
 * flags, which OnChildNotify turns into a text colour when the control is painted. Clicks and the
 * space bar all end in Activate. The control uses m_linkFont by handle, so that font must live as
 * long as it is set.
 */
#include "controls/hyper_link.h"

#include <shellapi.h>

#include <vector>

#include "controls/hover_bitmap_button.h"  // CopyHandCursor
#include "framework/win_app.h"

namespace velkor {

namespace {

constexpr UINT_PTR kToolId = 1;

HCURSOR g_handCursor = nullptr;  // shared by all links, kept for the whole run

// The default value of HKEY_CLASSES_ROOT\subKey as text; false when the key cannot be
// opened or holds no text. Values of any length are read whole; an expandable one is
// expanded.
bool ReadClassesDefault(const std::string& subKey, std::string* text) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  DWORD type = 0, size = 0;
  // Without a buffer this call only reports the size. The value can grow before the second call,
  // so the read is tried up to three times with the newly reported size.
  LONG status = RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size);
  std::vector<char> data;
  for (int tries = 0; status == ERROR_SUCCESS && tries < 3; ++tries) {
    data.assign(size + 1, '\0');
    DWORD got = size;
    status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got);
    if (status == ERROR_MORE_DATA) {  // grew meanwhile
      size = got;
      status = ERROR_SUCCESS;
      continue;
    }
    size = got;
    break;
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  // Registry text may be stored with or without its terminator. Four bytes holding "abc" and a
  // zero give a length of 3, and so do three bytes without the zero.
  std::string value(data.data(), strnlen(data.data(), size));
  if (type == REG_EXPAND_SZ) {
    const DWORD need = ExpandEnvironmentStringsA(value.c_str(), nullptr, 0);
    if (need > 0) {
      std::vector<char> expanded(need + 1, '\0');
      if (ExpandEnvironmentStringsA(value.c_str(), expanded.data(), need) != 0) value = expanded.data();
    }
  }
  *text = value;
  return true;
}

LinkAlign AlignOf(DWORD style) {
  // The alignment is a number in the low style bits, not a set of flags, so it has to be masked
  // out and compared whole.
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      return LinkAlign::kCenter;
    case SS_RIGHT:
      return LinkAlign::kRight;
    default:
      return LinkAlign::kLeft;
  }
}

}  // namespace

CHyperLink::CHyperLink() = default;

CHyperLink::~CHyperLink() {
  // A control that outlives this object goes back to its own font before the link font goes.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && m_linkFont && GetFont() == m_linkFont.Get())
    SetFont(m_originalFont, FALSE);
  if (m_toolTip.m_hWnd != nullptr) m_toolTip.DestroyWindow();
}

HCURSOR CHyperLink::SharedHandCursor() { return g_handCursor; }

// Hides the control while fn changes its font, size or tooltip, so the steps between are not seen.
// Visibility is read first because hiding clears that bit; a control that was hidden stays hidden.
template <typename Fn>
void CHyperLink::WhileHidden(Fn fn) {
  const bool shown = (GetStyle() & WS_VISIBLE) != 0;  // its own bit: the parent may be hidden yet
  ShowWindow(SW_HIDE);
  fn();
  if (shown) ShowWindow(SW_SHOW);
}

// Before a window is attached only the string is stored, and PreSubclassWindow uses it later. The
// text shown by the control is not changed here.
void CHyperLink::SetLinkTarget(const std::string& target) {
  m_target = target;
  if (!IsWindow()) return;
  WhileHidden([this] {
    FitToText();
    if (m_toolTip.m_hWnd != nullptr) m_toolTip.UpdateTipText(m_target.c_str(), this, kToolId);
  });
}

BOOL CHyperLink::ChangeLinkStyle(DWORD remove, DWORD add, BOOL apply) {
  std::uint32_t style = m_style;
  if (!ChangeStyleBits(&style, remove, add)) return FALSE;
  m_style = style;
  if (apply && IsWindow()) {
    if ((add | remove) & LinkUnderline) {
      LOGFONTA lf{};
      if (HFONT current = GetFont(); current && GetObjectA(current, sizeof lf, &lf) == sizeof lf) {
        // Underlining is part of the font, so changing it means building a new one. SetLinkFont
        // makes its own copy, so rebuilt can be destroyed at the end of this block.
        lf.lfUnderline = (m_style & LinkUnderline) ? TRUE : FALSE;
        CFont rebuilt(CreateFontIndirectA(&lf));
        if (rebuilt) SetLinkFont(rebuilt);
      }
    }
    if (add & LinkFitToText) FitToText();
    if (remove & LinkHoverColour) Invalidate();
  }
  return TRUE;
}

// Works on a copy, so the caller keeps ownership of font. If the handle cannot be described or
// copied, the current link font stays.
void CHyperLink::SetLinkFontNow(HFONT font) {
  LOGFONTA lf{};
  if (font == nullptr || GetObjectA(font, sizeof lf, &lf) != sizeof lf) return;
  CFont copy(CreateFontIndirectA(&lf));
  if (!copy) return;
  SetFont(copy, TRUE);
  m_linkFont = std::move(copy);  // the old link font goes only once the control holds the new
}

void CHyperLink::SetLinkFont(HFONT font) {
  if (!IsWindow()) return;
  WhileHidden([this, font] {
    SetLinkFontNow(font);
    FitToText();
  });
}

void CHyperLink::FitToText() {
  if (!(m_style & LinkFitToText) || !IsWindow()) return;
  RECT window = GetWindowRect();
  // GetWindowRect gives screen coordinates, but MoveWindow places a child relative to its parent,
  // so both corners are converted.
  if (HWND parent = ::GetParent(m_hWnd))
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
  const RECT client = GetClientRect();
  const std::string text = GetWindowText();
  SIZE size{};
  {
    CClientDC dc(m_hWnd);
    // A fresh DC does not carry the control's font. It must be selected before measuring, or the
    // extent would be that of another font.
    HFONT font = m_linkFont ? m_linkFont.Get() : GetFont();
    CSelectObject keep(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    if (!GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size)) return;
  }
  const DWORD style = GetStyle();
  const LinkPlacement placed =
      FitLinkToText(LinkRect{window.left, window.top, window.right, window.bottom},
                    client.right - client.left, client.bottom - client.top, size.cx, size.cy,
                    AlignOf(style), (style & SS_CENTERIMAGE) != 0);
  MoveWindow(placed.x, placed.y, placed.width, placed.height, TRUE);
}

int CHyperLink::OpenTarget(const std::string& target, int show) {
  const int shell = static_cast<int>(reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, show)));
  // ShellExecute reports success with a value above 32. Otherwise the program registered for .htm
  // files is started directly: a class of "htmlfile" leads to the key
  // "htmlfile\shell\open\command". If either lookup fails, the shell's own code is returned, so
  // that the error shown is the first one.
  if (shell > 32) return shell;
  std::string htmClass, command;
  if (!ReadClassesDefault(".htm", &htmClass)) return shell;
  if (!ReadClassesDefault(htmClass + "\\shell\\open\\command", &command)) return shell;
  const std::string line = HandlerCommandLine(command, target);
  return static_cast<int>(WinExec(line.c_str(), static_cast<UINT>(show)));
}

void CHyperLink::ShowOpenError(int code) {
  AppMessageBox(OpenErrorMessage(code), MB_OK | MB_ICONEXCLAMATION);
}

void CHyperLink::Activate() {
  const int result = OpenTarget(m_target, SW_SHOW);
  if (result <= 32) {
    MessageBeep(MB_ICONEXCLAMATION);
    ShowOpenError(result);
    return;
  }
  m_visited = TRUE;
  if (IsWindow()) Invalidate();
}

void CHyperLink::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  // Target and text stand in for each other when one is empty. This comes before FitToText, which
  // measures the window text.
  if (m_target.empty()) m_target = GetWindowText();
  if (GetWindowText().empty()) SetWindowText(m_target.c_str());

  HFONT font = GetFont();
  LOGFONTA lf{};
  if (font == nullptr || GetObjectA(font, sizeof lf, &lf) != sizeof lf) {
    // With no font to describe, no link font is built and fitting is switched off for later calls
    // as well.
    m_style &= ~static_cast<DWORD>(LinkFitToText);
  } else {
    m_originalFont = font;
    lf.lfUnderline = (m_style & LinkUnderline) ? TRUE : FALSE;
    CFont link(CreateFontIndirectA(&lf));
    if (link) {
      // The control gets the handle first; the move then changes only the owner, so the font stays
      // valid throughout.
      SetFont(link, TRUE);
      m_linkFont = std::move(link);
    }
    FitToText();
  }

  if (!(m_style & LinkNoHandCursor) && g_handCursor == nullptr) g_handCursor = CopyHandCursor();

  if (m_toolTip.m_hWnd == nullptr && m_toolTip.Create(this, 0)) {
    // Taken after FitToText, so the tooltip covers the fitted size.
    const RECT client = GetClientRect();
    m_toolTip.AddTool(this, m_target.c_str(), &client, kToolId);
  }
}

BOOL CHyperLink::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.m_hWnd != nullptr) m_toolTip.RelayEvent(msg);
  return CStatic::PreTranslateMessage(msg);
}

// Answers the colour request sent for this control before it paints; wParam is the DC it will draw
// with. The null brush and transparent mode leave the parent's background showing behind the text.
BOOL CHyperLink::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) return FALSE;
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, ChooseLinkColour(m_over, m_armed, m_visited, m_style));
  SetBkMode(dc, TRANSPARENT);
  *result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  return TRUE;
}

BOOL CHyperLink::OnSetCursor(HWND, UINT, UINT) {
  if (g_handCursor == nullptr) return FALSE;  // not handled; the pointer stays as it is
  ::SetCursor(g_handCursor);
  return TRUE;
}

void CHyperLink::OnMouseMove(UINT, POINT pt) {
  Default();
  // The first move over the link takes the capture, so that a later move outside still arrives
  // here and can end the hover.
  if (!m_over) {
    m_over = TRUE;
    Invalidate();
    SetCapture();
    return;
  }
  const RECT client = GetClientRect();
  if (!PtInRect(&client, pt)) {
    m_over = FALSE;
    ReleaseCapture();
    Invalidate();
  }
}

void CHyperLink::OnLButtonDown(UINT, POINT) {
  if (m_style & LinkFocusOnClick) SetFocus();
  if (m_style & LinkOpenOnPress) Activate();
  // Arms the release: OnLButtonUp opens the target only after a press here or after the link has
  // gained the focus.
  m_armed = TRUE;
}

void CHyperLink::OnLButtonUp(UINT, POINT) {
  // With LinkOpenOnPress the press has already opened the target, so the release must not open it
  // again.
  if (m_armed && !(m_style & LinkOpenOnPress)) Activate();
}

void CHyperLink::OnSetFocus(HWND) {
  Default();
  m_armed = TRUE;
  Invalidate();
}

void CHyperLink::OnKillFocus(HWND) {
  Default();
  m_over = FALSE;
  m_armed = FALSE;
  Invalidate();
}

void CHyperLink::OnKeyDown(UINT vk, UINT, UINT) {
  if (vk == VK_SPACE) {
    Activate();
    return;
  }
  Default();
}

// A plain static control can report itself as transparent to the mouse, which would send clicks
// and moves to the parent; HTCLIENT keeps them here.
LRESULT CHyperLink::OnNcHitTest(POINT) { return HTCLIENT; }

}  // namespace velkor
