#pragma once
// CWnd: the base of every window of the program.
//
// How a message travels
// ---------------------
//  1. The pump (CWinApp::Run, and CDialog::DoModal's loop, which is the same loop) takes a
//     queued message and offers it to PreTranslateMessage of the target window, then of
//     each parent up to the top-level window (first one that answers TRUE eats it). Then a
//     dialog at the top of that chain gets IsDialogMessage (Tab, Enter, Escape). Otherwise
//     TranslateMessage + DispatchMessage.
//  2. The window procedure of the window is one of three static callbacks, all of which
//     land in the same place (CWnd::Dispatch):
//       - WndProc      windows of classes we register (CreateEx / LoadFrame);
//       - SubclassProc windows we subclass (template controls, dialogs) via SetWindowSubclass;
//       - CDialog::DialogProc, which only claims a new dialog and then subclasses it.
//     A window we create is bound to its object on its first message: CreateEx sets the
//     thread's "object being created" pointer, the first message claims it.
//  3. Dispatch calls the virtual WindowProc(message, wParam, lParam) of the object, inside a
//     try/catch (no exception leaves a window procedure; ReportStrayException writes what
//     was caught to the debugger output).
//  4. CWnd::WindowProc, before its switch:
//       - reflection: WM_COMMAND from a control, WM_NOTIFY, WM_DRAWITEM/WM_MEASUREITEM/
//         WM_DELETEITEM/WM_COMPAREITEM of a control, WM_CTLCOLOR*, WM_HSCROLL/WM_VSCROLL of
//         a scroll bar or control are first offered to the child's object, OnChildNotify;
//         if it returns TRUE its *result is the answer (0 can be a real answer);
//       - owner-drawn menus: WM_MEASUREITEM/WM_DRAWITEM with ODT_MENU go to the CMenu
//         object of the popup (CMenu::RouteMeasureItem / RouteDrawItem).
//     Then the switch calls the named handler (OnCreate, OnTimer, OnCommand, ...). A handler
//     that does not handle its message calls Default(): the previous window procedure
//     (DefSubclassProc), DefWindowProc, or for a dialog the dialog manager's default.
//  5. Commands: WM_COMMAND goes to OnCommand. A menu/accelerator command (lParam 0) that
//     OnCommand does not take is sent on to the nearest parent/owner window that is ours,
//     and from a window without one (the main window) to CWinApp::OnCommand.
//  6. WM_NCDESTROY: the handle-map entry is dropped, m_hWnd becomes null, and once the
//     outermost dispatch of this thread has returned (CDispatchScope, window_guard.h: not
//     only this object's, also a child's whose notification made it destroy itself),
//     virtual PostNcDestroy runs (it may `delete this`). If the object was the
//     application's main window, the run ends.
#include <windows.h>

#include <functional>
#include <string>

namespace velkor {

class CWinApp;

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();  // destroys a window still alive (with this class's handlers)
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  // ---- handle map
  static CWnd* FromHandle(HWND hwnd);  // our object of that window, or nullptr
  HWND GetSafeHwnd() const { return m_hWnd; }
  static HWND SafeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }
  operator HWND() const { return m_hWnd; }
  BOOL Attach(HWND hwnd);  // map only: messages do not reach this object
  HWND Detach();

  // ---- creation and destruction
  // className nullptr: the program's default class (arrow cursor, no background brush).
  // A class registered by RegisterWndClass is claimed on its first message; any other
  // class (system controls) is created and then subclassed.
  virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName,
                        DWORD style, int x, int y, int width, int height, HWND parent,
                        HMENU menuOrId, void* param = nullptr);
  BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
  BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
              CWnd* parent, UINT id);
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);  // last chance to change the styles
  virtual BOOL DestroyWindow();
  // After WM_NCDESTROY, once no dispatch of this thread is running any more; the window is
  // gone and the object may delete itself here. Not called when the creation itself failed (the
  // caller of CreateEx / Create still owns the object then).
  virtual void PostNcDestroy();

  // Registers (once per set of values) a class whose procedure is ours; returns its name.
  static const char* RegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                      HBRUSH background = nullptr, HICON icon = nullptr,
                                      HICON smallIcon = nullptr);

  // ---- subclassing (template controls, foreign windows)
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  virtual void PreSubclassWindow();  // called once m_hWnd is set by SubclassWindow

  // ---- dispatch
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();  // default processing of the message being handled
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG* msg);  // TRUE: the message is eaten
  // Reflection: a message the parent got from this object's window. TRUE: handled and
  // *result is the answer the parent gives.
  // Runs outside this object's own dispatch: answer through *result, don't call Default().
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Sends a menu/accelerator command along the route (this window, parents, application).
  BOOL RouteCommand(WPARAM wParam, LPARAM lParam);

  // ---- message handlers; the base versions call Default()
  virtual int OnCreate(CREATESTRUCTA* cs);  // -1 fails the creation
  virtual void OnDestroy();
  virtual void OnClose();
  virtual void OnTimer(UINT_PTR id);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);  // TRUE: handled (base: FALSE)
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);  // base: FALSE
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(HDC dc);
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnWindowPosChanged(WINDOWPOS* pos);
  virtual void OnMouseMove(UINT flags, POINT pt);
  virtual void OnLButtonDown(UINT flags, POINT pt);
  virtual void OnLButtonUp(UINT flags, POINT pt);
  virtual void OnLButtonDblClk(UINT flags, POINT pt);
  virtual void OnRButtonDown(UINT flags, POINT pt);
  virtual void OnRButtonUp(UINT flags, POINT pt);
  virtual BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message);
  virtual LRESULT OnNcHitTest(POINT screenPt);
  virtual void OnContextMenu(HWND hwnd, POINT screenPt);
  virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnSetFocus(HWND oldFocus);
  virtual void OnKillFocus(HWND newFocus);
  virtual void OnActivate(UINT state, HWND other, BOOL minimized);
  virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlType);  // ctlType CTLCOLOR_*
  virtual void OnHScroll(UINT code, UINT pos, HWND scrollBar);
  virtual void OnVScroll(UINT code, UINT pos, HWND scrollBar);
  virtual void OnDrawItem(int id, DRAWITEMSTRUCT* dis);
  virtual void OnMeasureItem(int id, MEASUREITEMSTRUCT* mis);
  virtual void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);
  virtual BOOL OnCopyData(HWND from, COPYDATASTRUCT* data);
  virtual BOOL OnQueryEndSession();
  // The base version runs the application's ExitInstance when this is the main window and
  // the session ends (log-off, shut-down), so the run's work is not lost.
  virtual void OnEndSession(BOOL ending);

  // ---- timers
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
  BOOL KillTimer(UINT_PTR id);

  // ---- thin helpers over the window functions
  BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
  CWnd* GetParent() const;       // our object of the parent (or owner), or nullptr
  HWND GetParentOrOwner() const; // parent of a child window, owner of a top-level one
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
  BOOL MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) {
    return ::MoveWindow(m_hWnd, x, y, w, h, repaint);
  }
  BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
  }
  RECT GetClientRect() const;
  RECT GetWindowRect() const;
  void ClientToScreen(POINT* pt) const { ::ClientToScreen(m_hWnd, pt); }
  void ScreenToClient(POINT* pt) const { ::ScreenToClient(m_hWnd, pt); }
  LRESULT SendMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, msg, w, l); }
  BOOL PostMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return ::PostMessageA(m_hWnd, msg, w, l); }
  void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
  std::string GetWindowText() const;
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }
  std::string GetDlgItemText(int id) const;
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  HWND SetFocus() { return ::SetFocus(m_hWnd); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
  HWND SetCapture() { return ::SetCapture(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
  void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
  HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
  HICON SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
  }
  HMENU GetMenu() const { return ::GetMenu(m_hWnd); }
  void CenterWindow(HWND alternateOwner = nullptr);

 protected:
  // The window procedures. Each binds the window to its object and calls Dispatch.
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR idSubclass, DWORD_PTR refData);
  // Runs WindowProc for one message, keeps Default() working, handles WM_NCDESTROY.
  static LRESULT Dispatch(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // "Object being created": the next window that claims it is bound to `wnd`.
  enum class CreateKind { kWindow, kDialog };
  struct PendingCreate {
    CWnd* wnd = nullptr;
    CreateKind kind = CreateKind::kWindow;
  };
  static PendingCreate& Pending();  // of the calling thread
  static CWnd* ClaimPending(HWND hwnd, CreateKind kind);  // binds and returns it, or nullptr
  BOOL BindToHandle(HWND hwnd);    // map entry + m_hWnd
  void UnbindHandle();             // drops the map entry, m_hWnd becomes null
  BOOL InstallSubclass();          // SetWindowSubclass(m_hWnd, SubclassProc); unbinds on failure
  // Runs `create` (the CreateWindowEx or CreateDialog call) with this object pending for the
  // first window of `kind` that claims it (when `claimable`), then binds the result: a window
  // nobody claimed is subclassed; on failure the object is left unbound.
  BOOL CreateAndBind(bool claimable, CreateKind kind, const std::function<HWND()>& create);

  // For Default(): the message being handled by this object.
  struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  CurrentMessage m_current;
  bool m_subclassed = false;  // Default() -> DefSubclassProc
  bool m_isDialog = false;    // Default() -> the dialog manager's default
  bool m_ownsWindow = false;  // made by us: the destructor destroys a window still alive
  bool m_creating = false;    // inside CreateEx / dialog creation
  int m_dispatchDepth = 0;
  bool m_postNcDestroyDue = false;

 private:
  LRESULT ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
  BOOL RouteOnward(WPARAM wParam, LPARAM lParam);  // next window of ours on the route, or the app
  friend class CDialog;
  friend class CWinApp;
};

}  // namespace velkor
