#pragma once
// Two guards every window procedure of the program goes through.
//
// CDispatchScope counts, per thread, the dispatches of our window objects that are running
// (CWnd::Dispatch, CWnd::RouteCommand, the pump's PreTranslateMessage chain). A window
// object whose window is gone gets its PostNcDestroy (which may delete it) only when the
// outermost of them has returned: a window that destroys itself from a child's
// notification (the picker's close button, a page's button in the editor) is thereby not
// deleted while the child's dispatch, or its own, is still on the stack. A modal loop run
// inside a dispatch keeps the count above zero, so such objects wait until it ends.
//
// ReportStrayException, called from a catch (...) where no exception may pass (a window
// procedure, a hook, a thread), writes what was caught to the debugger output
// (OutputDebugStringA) instead of dropping it silently.
namespace velkor {

class CWnd;

class CDispatchScope {
 public:
  CDispatchScope();
  ~CDispatchScope();  // the outermost one runs the deferred PostNcDestroy calls
  CDispatchScope(const CDispatchScope&) = delete;
  CDispatchScope& operator=(const CDispatchScope&) = delete;

  // Dispatches of this thread now running.
  static int Depth();
  // PostNcDestroy of wnd now, or when the outermost scope of this thread ends.
  static void Defer(CWnd* wnd);
  // wnd is being deleted: its deferred PostNcDestroy must not run any more.
  static void Forget(CWnd* wnd);
};

// Inside a catch block only: reports the exception being handled, with where it was caught.
void ReportStrayException(const char* where);

}  // namespace velkor
