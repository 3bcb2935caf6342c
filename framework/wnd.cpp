// CWnd: handle map, binding on the first message, dispatch, reflection, command route.
// The way a message travels is written down in wnd.h.
#include "framework/wnd.h"

#include <commctrl.h>

#include <cstdio>
#include <mutex>
#include <set>

#include "framework/handle_map.h"
#include "framework/menu.h"
#include "framework/win_app.h"
#include "framework/window_guard.h"

namespace velkor {

namespace {

// Windows keeps a subclass under its procedure and this id together, so installing and removing
// must use the same value.
constexpr UINT_PTR kSubclassId = 0x564C4B52;  // "VLKR"

// Built at first use, so a global window object can bind or unbind whatever order the source files
// are initialised in.
HandleMap<HWND, CWnd>& Handles() {
  static HandleMap<HWND, CWnd> map;
  return map;
}

std::mutex& ClassLock() {
  static std::mutex lock;
  return lock;
}

// Names RegisterWndClass has registered, guarded by ClassLock. Set entries do not move and none is
// removed, so the c_str() handed out from here stays valid.
std::set<std::string>& OurClasses() {
  static std::set<std::string> names;
  return names;
}

bool IsOurClass(const char* name) {
  // A class may be given as an atom in place of a string; that must not be read as text.
  if (!name || IS_INTRESOURCE(name)) return false;
  std::lock_guard<std::mutex> guard(ClassLock());
  return OurClasses().count(name) != 0;
}

std::string TextOf(HWND hwnd) {
  int length = ::GetWindowTextLengthA(hwnd);
  if (length <= 0) return std::string();
  // The reported length can be larger than the real one, and the extra byte takes the terminator.
  // The resize below cuts the string to what was really copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = ::GetWindowTextA(hwnd, &text[0], length + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

// Sets the style (GWL_STYLE) or extended style (GWL_EXSTYLE) bits; FALSE when unchanged.
BOOL ModifyStyleBits(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags) {
  DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, index));
  // Removal comes first, so a bit named in both stays set. Style 0x50000000 with remove 0x10000000
  // and add 0x00800000 becomes 0x40800000.
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(changed));
  // Windows caches the frame, so a border or caption change needs SWP_FRAMECHANGED here to show.
  // With 0 only the bits are changed.
  if (swpFlags)
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

// The halves are signed: coordinates are negative left of or above the client area under mouse
// capture, or on a monitor left of the primary one. 0x0014FFF6 gives x = -10 and y = 20; without
// the cast to short x would be 65526.
POINT PointFromLParam(LPARAM lParam) {
  POINT pt;
  pt.x = static_cast<short>(LOWORD(lParam));
  pt.y = static_cast<short>(HIWORD(lParam));
  return pt;
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd) {
    HWND hwnd = m_hWnd;
    if (m_ownsWindow && ::IsWindow(hwnd)) {
      // The derived parts are gone: the window ends with this class's handlers only.
      ::DestroyWindow(hwnd);
    } else if (m_subclassed) {
      UnsubclassWindow();
    }
    // Does nothing when WM_NCDESTROY has already unbound the handle during DestroyWindow. A window
    // that was merely attached is let go here and lives on.
    UnbindHandle();
  }
  // Deleted before a deferred PostNcDestroy came (also one its own DestroyWindow above
  // deferred): it must not run on a gone object.
  CDispatchScope::Forget(this);
}

// ---------------------------------------------------------------- handle map

CWnd* CWnd::FromHandle(HWND hwnd) { return Handles().Find(hwnd); }

// Ties one object to one window: an object that already has a window is refused, and m_hWnd is set
// only once the map has taken the entry.
BOOL CWnd::BindToHandle(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  if (!Handles().Add(hwnd, this)) return FALSE;
  m_hWnd = hwnd;
  return TRUE;
}

void CWnd::UnbindHandle() {
  if (!m_hWnd) return;
  Handles().Remove(m_hWnd, this);
  m_hWnd = nullptr;
}

// Enters the window in the map without subclassing it. FromHandle finds the object and
// notifications can be reflected to it, but the messages of a foreign window class do not reach
// its handlers. The window is not owned, so the destructor leaves it alive.
BOOL CWnd::Attach(HWND hwnd) { return BindToHandle(hwnd); }

HWND CWnd::Detach() { return UnsubclassWindow(); }

// Holds the object waiting for its window. CreateWindowEx sends the first messages on the calling
// thread before it returns a handle, so a slot per thread is enough to match the two.
CWnd::PendingCreate& CWnd::Pending() {
  static thread_local PendingCreate pending;
  return pending;
}

CWnd* CWnd::ClaimPending(HWND hwnd, CreateKind kind) {
  PendingCreate& pending = Pending();
  // The kind must match, so a plain window created while a dialog is pending does not take the
  // dialog's object.
  if (!pending.wnd || pending.kind != kind) return nullptr;
  CWnd* wnd = pending.wnd;
  // Emptied before anything else runs, so windows created from the first handlers cannot claim the
  // same object again.
  pending.wnd = nullptr;
  if (!wnd->BindToHandle(hwnd)) return nullptr;
  return wnd;
}

// ---------------------------------------------------------------- window procedures

LRESULT CALLBACK CWnd::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first message of a new window finds no object in the map and claims the pending one; later
  // messages find it directly. A window without an object gets the default treatment.
  CWnd* wnd = FromHandle(hwnd);
  if (!wnd) wnd = ClaimPending(hwnd, CreateKind::kWindow);
  if (!wnd) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  return Dispatch(wnd, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR refData) {
  CWnd* wnd = reinterpret_cast<CWnd*>(refData);
  // An object that has let go of this window, or taken another, gets no more of its messages; they
  // go on to the next procedure in the chain.
  if (!wnd || wnd->m_hWnd != hwnd) return ::DefSubclassProc(hwnd, message, wParam, lParam);
  return Dispatch(wnd, hwnd, message, wParam, lParam);
}

// The handle must be bound first. On failure, for instance when the window belongs to another
// thread, the binding is undone and the object is free for another try.
BOOL CWnd::InstallSubclass() {
  if (!m_hWnd) return FALSE;
  if (!::SetWindowSubclass(m_hWnd, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
    UnbindHandle();
    return FALSE;
  }
  m_subclassed = true;
  return TRUE;
}

LRESULT CWnd::Dispatch(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Counts this thread's dispatches of our objects: PostNcDestroy (which may delete the
  // object) waits until the outermost of them has returned, so that an object destroyed
  // from a child's notification is not deleted under the child's own dispatch.
  CDispatchScope scope;
  // A handler may cause another message to the same object, such as a resize sent from a command.
  // Saving and restoring lets Default() in the outer handler still pass on the outer message.
  const CurrentMessage saved = wnd->m_current;
  wnd->m_current = CurrentMessage{message, wParam, lParam};
  ++wnd->m_dispatchDepth;
  if (message == WM_NCDESTROY && wnd->m_subclassed) {
    // Taken off before the window goes; DefSubclassProc still passes this message on.
    ::RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
  }
  LRESULT result = 0;
  try {
    result = wnd->WindowProc(message, wParam, lParam);
  } catch (...) {
    ReportStrayException("window procedure");  // nothing crosses the window procedure
    result = 0;
  }
  // The last message a window gets, handled after the catch so that the object is unbound even
  // when a handler threw. During creation no PostNcDestroy is marked as due, since the object then
  // still belongs to the caller of Create.
  if (message == WM_NCDESTROY) {
    wnd->UnbindHandle();
    wnd->m_subclassed = false;
    wnd->m_ownsWindow = false;
    if (!wnd->m_creating) wnd->m_postNcDestroyDue = true;
    CWinApp* app = TheApp();
    // The end of the main window ends the program: the pointer is cleared before it can dangle,
    // and Run returns when it reads the WM_QUIT.
    if (app && app->m_pMainWnd == wnd) {
      app->m_pMainWnd = nullptr;
      ::PostQuitMessage(0);
    }
  }
  --wnd->m_dispatchDepth;
  wnd->m_current = saved;
  // Two counts are at work: this one covers the object's own calls, the scope those of the whole
  // thread. A window destroyed in its WM_COMMAND gets WM_NCDESTROY at depth 2; back at 1 nothing
  // happens yet, and at 0, when the command returns, the object is handed over. As the scope's
  // destructor may then delete wnd, the return uses only a local.
  if (wnd->m_dispatchDepth == 0 && wnd->m_postNcDestroyDue) {
    wnd->m_postNcDestroyDue = false;
    CDispatchScope::Defer(wnd);  // runs PostNcDestroy as the outermost scope ends
  }
  return result;
}

// Passes on the message as it arrived; arguments a handler has changed for itself have no effect
// here.
LRESULT CWnd::Default() {
  return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return 0;
  // For a subclassed control the default is the control's own procedure. DefWindowProcA in its
  // place would leave it without its drawing and behaviour.
  if (m_subclassed) return ::DefSubclassProc(m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// ---------------------------------------------------------------- creation

const char* CWnd::RegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background,
                                   HICON icon, HICON smallIcon) {
  char name[128];
  // The name spells out all the parameters, so the same set finds the class registered earlier,
  // and a different cursor, brush or icon makes a new one. Style CS_DBLCLKS (8) gives a name
  // starting with "VelkorWnd:8:".
  std::snprintf(name, sizeof name, "VelkorWnd:%x:%p:%p:%p:%p", classStyle,
                static_cast<void*>(cursor), static_cast<void*>(background),
                static_cast<void*>(icon), static_cast<void*>(smallIcon));
  std::lock_guard<std::mutex> guard(ClassLock());
  auto it = OurClasses().find(name);
  if (it != OurClasses().end()) return it->c_str();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = classStyle;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = AppInstance();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.hIconSm = smallIcon;
  wc.lpszClassName = name;
  // A class already registered under this name counts as success. The name is then noted as ours,
  // which later lets its windows claim their objects.
  if (!::RegisterClassExA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  return OurClasses().insert(name).first->c_str();
}

// Hook for derived classes: they may change the fields before creation, or return FALSE to stop it
// while there is no window yet.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    void* param) {
  if (m_hWnd) return FALSE;
  CREATESTRUCTA cs{};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = style;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = menuOrId;
  cs.hInstance = AppInstance();
  cs.lpCreateParams = param;
  // Called before the class is chosen and checked, so an override can still supply or replace
  // lpszClass, and the check below sees the final name.
  if (!PreCreateWindow(cs)) return FALSE;
  if (!cs.lpszClass)
    cs.lpszClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
  if (!cs.lpszClass) return FALSE;
  // Only a window of our own class starts in WndProc and can claim the object. For a system class
  // nothing is left pending, otherwise an unrelated window of ours created meanwhile could take
  // it.
  return CreateAndBind(IsOurClass(cs.lpszClass), CreateKind::kWindow, [&cs] {
    return ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                             cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  });
}

// Runs create with this object pending, then makes sure object and window are bound. The old
// pending entry is put back afterwards, so creations can nest, and an entry nobody claimed does
// not linger.
BOOL CWnd::CreateAndBind(bool claimable, CreateKind kind, const std::function<HWND()>& create) {
  const PendingCreate saved = Pending();
  if (claimable) Pending() = PendingCreate{this, kind};
  m_creating = true;
  ++m_dispatchDepth;  // a failed creation must not run PostNcDestroy under our feet
  HWND hwnd = create();
  --m_dispatchDepth;
  m_creating = false;
  Pending() = saved;
  m_postNcDestroyDue = false;
  // Also reached when OnCreate returned -1 and Windows destroyed the window again. The object is
  // left unbound, and the caller still has it and may try once more.
  if (!hwnd) {
    UnbindHandle();
    m_subclassed = false;
    return FALSE;
  }
  // Windows bound here have already had their WM_CREATE, so OnCreate is not called for them.
  // Set-up for such controls belongs in PreSubclassWindow, which SubclassWindow calls.
  if (!m_hWnd) {
    // Not claimed: a class of the system or of someone else, or a dialog whose procedure
    // saw no message (should not happen). Bind it now.
    if (!SubclassWindow(hwnd)) {
      ::DestroyWindow(hwnd);
      return FALSE;
    }
  }
  // Marks the window as created here, which makes the destructor destroy it.
  m_ownsWindow = true;
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  // Turns the corners into a size: {10, 20, 110, 50} gives position 10, 20 and size 100 by 30. The
  // id travels in the menu parameter, which Windows reads as a control id for a child window but
  // as a menu handle for others, so those should pass 0.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id) {
  return CreateEx(0, className, windowName, style, rect, parent, id);
}

// Outside any dispatch PostNcDestroy has run by the time this returns, so an object that deletes
// itself there is gone and must not be used again.
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------- subclassing

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!hwnd || m_hWnd || !::IsWindow(hwnd)) return FALSE;
  // The order matters: InstallSubclass needs m_hWnd, and PreSubclassWindow comes last, when the
  // control's messages already reach the object. Ownership is not taken, so a dialog's control
  // stays the dialog's to destroy.
  if (!BindToHandle(hwnd) || !InstallSubclass()) return FALSE;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND parentHwnd = SafeHwnd(parent);
  if (!parentHwnd) return FALSE;
  // An id the parent does not have gives a null handle, which SubclassWindow refuses.
  return SubclassWindow(::GetDlgItem(parentHwnd, static_cast<int>(id)));
}

// Lets go of the window without destroying it. Ownership is dropped too, so from here on its end
// is up to the caller.
HWND CWnd::UnsubclassWindow() {
  HWND hwnd = m_hWnd;
  if (!hwnd) return nullptr;
  if (m_subclassed) ::RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
  m_subclassed = false;
  UnbindHandle();
  m_ownsWindow = false;
  return hwnd;
}

void CWnd::PreSubclassWindow() {}

// ---------------------------------------------------------------- dispatch

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Windows sends a control's notifications to the parent; this offers them to the control's own
// object first, through OnChildNotify. When the sender has no object or declines, handled stays
// false and the parent goes on with its own handler.
LRESULT CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = false;
  HWND child = nullptr;
  switch (message) {
    case WM_COMMAND:
      child = reinterpret_cast<HWND>(lParam);  // 0 for menus and accelerators
      break;
    case WM_NOTIFY:
      if (lParam) child = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
      break;
    case WM_DRAWITEM:
      child = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
      break;
    case WM_MEASUREITEM:
      // This message carries an id but no handle. A control that asks while it is being created
      // may have no object yet, and the question then falls to the parent's OnMeasureItem.
      child = ::GetDlgItem(m_hWnd, static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID));
      break;
    case WM_DELETEITEM:
      child = reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
      break;
    case WM_COMPAREITEM:
      child = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
      child = reinterpret_cast<HWND>(lParam);
      break;
    default:
      return 0;
  }
  // The window's own scroll bars send no handle, and WM_CTLCOLORDLG names the dialog itself. Both
  // go to this window's handlers instead of being reflected.
  if (!child || child == m_hWnd) return 0;
  CWnd* wnd = FromHandle(child);
  if (!wnd) return 0;
  LRESULT result = 0;
  if (wnd->OnChildNotify(message, wParam, lParam, &result)) {
    *handled = true;
    return result;
  }
  return 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Owner-drawn menu items go to the menu's object.
  if (message == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
    if (CMenu::RouteDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
  } else if (message == WM_MEASUREITEM &&
             reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
    if (CMenu::RouteMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
  } else {
    // Comes before the window's own handlers: when a child object takes a notification, the
    // parent's OnCommand or OnNotify is not called for it.
    bool handled = false;
    LRESULT reflected = ReflectToChild(message, wParam, lParam, &handled);
    if (handled) return reflected;
  }

  switch (message) {
    case WM_CREATE:
      return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_COMMAND:
      // A control notification not taken here goes to the default procedure. A command with lParam
      // 0 moves on to the parent or owner, and the sender gets 0 whether or not it was taken
      // there.
      if (OnCommand(wParam, lParam)) return 0;
      if (lParam == 0) {
        // A menu or accelerator command: on along the route.
        RouteOnward(wParam, lParam);
        return 0;
      }
      return Default();
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (OnNotify(wParam, lParam, &result)) return result;
      return Default();
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
             static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_SHOWWINDOW:
      OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<UINT>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_RBUTTONUP:
      OnRButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_SETCURSOR:
      return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_NCHITTEST:
      return OnNcHitTest(PointFromLParam(lParam));
    case WM_CONTEXTMENU:
      // Opened from the keyboard, the menu has no mouse position: lParam is then -1, and the
      // handler gets the point (-1, -1).
      OnContextMenu(reinterpret_cast<HWND>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_KEYDOWN:
      // lParam splits into repeat count and flags: 0x401E0001 gives count 1 and flags 0x401E,
      // where 0x4000 says the key was already down.
      OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_CHAR:
      OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SETFOCUS:
      OnSetFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // The messages are numbered in a row, so the difference is the CTLCOLOR_ code from 0 to 6:
      // WM_CTLCOLOREDIT gives 1, WM_CTLCOLORSTATIC 6.
      return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<HDC>(wParam),
                                                  reinterpret_cast<HWND>(lParam),
                                                  message - WM_CTLCOLORMSGBOX));
    case WM_HSCROLL:
      // The position has just 16 bits. A handler for a longer range has to ask the scroll bar for
      // its position.
      OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COPYDATA:
      return OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam));
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_ENDSESSION:
      OnEndSession(static_cast<BOOL>(wParam));
      return 0;
    default:
      return Default();
  }
}

// One step of the command route: this window's OnCommand gets the first chance, and if it declines
// RouteOnward finds the next object. An exception counts as declined.
BOOL CWnd::RouteCommand(WPARAM wParam, LPARAM lParam) {
  if (m_hWnd) {
    // Handled as if it had been sent to this window, so that Default() works in OnCommand.
    CDispatchScope scope;
    const CurrentMessage saved = m_current;
    m_current = CurrentMessage{WM_COMMAND, wParam, lParam};
    ++m_dispatchDepth;
    BOOL handled = FALSE;
    try {
      handled = OnCommand(wParam, lParam);
    } catch (...) {
      ReportStrayException("command handler");
      handled = FALSE;
    }
    --m_dispatchDepth;
    m_current = saved;
    // A handler may have destroyed this window. The same steps as in Dispatch apply, as the last
    // of the object's running calls may end here.
    if (m_dispatchDepth == 0 && m_postNcDestroyDue) {
      m_postNcDestroyDue = false;
      CDispatchScope::Defer(this);
    }
    if (handled) return TRUE;
  }
  return RouteOnward(wParam, lParam);
}

BOOL CWnd::RouteOnward(WPARAM wParam, LPARAM lParam) {
  HWND next = GetParentOrOwner();
  // Windows without an object are passed over. A child leads to its parent, another window to its
  // owner, so a command in an owned dialog can reach the main window and after that the
  // application.
  while (next && !FromHandle(next)) {
    next = (::GetWindowLongPtrA(next, GWL_STYLE) & WS_CHILD) ? ::GetParent(next)
                                                           : ::GetWindow(next, GW_OWNER);
  }
  if (CWnd* nextWnd = FromHandle(next)) return nextWnd->RouteCommand(wParam, lParam);
  CWinApp* app = TheApp();
  return app ? app->OnCommand(wParam, lParam) : FALSE;
}

// ---------------------------------------------------------------- default handlers

int CWnd::OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// The base does not call Default(): FALSE tells WindowProc and RouteCommand to carry on.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
// The default procedure is what sends WM_SIZE and WM_MOVE, so an override that leaves it out stops
// OnSize from being called.
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
BOOL CWnd::OnSetCursor(HWND, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(POINT) { return Default(); }
void CWnd::OnContextMenu(HWND, POINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnActivate(UINT, HWND, BOOL) { Default(); }
HBRUSH CWnd::OnCtlColor(HDC, HWND, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnHScroll(UINT, UINT, HWND) { Default(); }
void CWnd::OnVScroll(UINT, UINT, HWND) { Default(); }
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT*) { Default(); }
void CWnd::OnInitMenuPopup(HMENU, UINT, BOOL) { Default(); }
BOOL CWnd::OnCopyData(HWND, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }

void CWnd::OnEndSession(BOOL ending) {
  Default();
  CWinApp* app = TheApp();
  // Windows may end the process once this message has been answered, before Run sees a WM_QUIT, so
  // ExitInstance has to run now. When the session end was called off, ending is FALSE and the
  // program goes on.
  if (ending && app && app->m_pMainWnd == this) app->ExitOnce();
}

// ---------------------------------------------------------------- timers and helpers

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs) {
  // With no callback the timer arrives as WM_TIMER and ends up in OnTimer with this id. Setting an
  // id that is already running restarts that timer.
  return ::SetTimer(m_hWnd, id, elapseMs, nullptr);
}

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

HWND CWnd::GetParentOrOwner() const {
  if (!m_hWnd) return nullptr;
  // The style decides which link to follow: parent for a child, owner for a top-level window, null
  // when there is none.
  if (GetStyle() & WS_CHILD) return ::GetParent(m_hWnd);
  return ::GetWindow(m_hWnd, GW_OWNER);
}

CWnd* CWnd::GetParent() const { return FromHandle(GetParentOrOwner()); }

RECT CWnd::GetClientRect() const {
  // Starts as zeros, so a failed call gives an empty rectangle.
  RECT rc{};
  ::GetClientRect(m_hWnd, &rc);
  return rc;
}

RECT CWnd::GetWindowRect() const {
  RECT rc{};
  ::GetWindowRect(m_hWnd, &rc);
  return rc;
}

std::string CWnd::GetWindowText() const { return TextOf(m_hWnd); }

std::string CWnd::GetDlgItemText(int id) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  return item ? TextOf(item) : std::string();
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  return ModifyStyleBits(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
  return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

void CWnd::CenterWindow(HWND alternateOwner) {
  if (!m_hWnd) return;
  RECT area{};
  HWND around = alternateOwner ? alternateOwner : GetParentOrOwner();
  // A hidden or minimised window has no useful position on the screen; the work area, the screen
  // without the taskbar, is used instead.
  if (around && ::IsWindowVisible(around) && !::IsIconic(around)) {
    ::GetWindowRect(around, &area);
  } else {
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT rc = GetWindowRect();
  int w = rc.right - rc.left;
  int h = rc.bottom - rc.top;
  // Half of the spare width goes to each side: in an area from 0 to 1920 a window 400 wide starts
  // at 760. A window wider than the area gets a start left of it.
  int x = area.left + ((area.right - area.left) - w) / 2;
  int y = area.top + ((area.bottom - area.top) - h) / 2;
  // SetWindowPos takes a child's position relative to the client area of its parent, while x and y
  // are screen coordinates up to here.
  if (GetStyle() & WS_CHILD) {
    POINT pt{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &pt);
    x = pt.x;
    y = pt.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velkor
