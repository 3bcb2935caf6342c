// CWnd: handle map, binding, PostNcDestroy, subclassing, command route, reflection.
#include "framework/wnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/win_app.h"
#include "framework/window_guard.h"
#include "tests/win/framework/test_util.h"

namespace velkor {
namespace {

// Records the messages it gets and when its object ends.
class RecordingWnd : public CWnd {
 public:
  std::vector<UINT> messages;
  int creates = 0;
  int postNcDestroys = 0;
  // Makes OnCreate return -1, on which Windows destroys the half-made window and creation fails.
  bool failCreate = false;
  std::vector<std::string>* log = nullptr;

  // Recorded before the base call, so WM_NCDESTROY is in the list even though the object loses its
  // window while that message is handled.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int OnCreate(CREATESTRUCTA* cs) override {
    ++creates;
    if (failCreate) return -1;
    return CWnd::OnCreate(cs);
  }
  // Does not delete the object, because the tests keep it on the stack or as a member and read the
  // counters afterwards.
  void PostNcDestroy() override {
    ++postNcDestroys;
    if (log) log->push_back("PostNcDestroy");
  }
};

// Drops the result of CreateEx. A failure shows as a null handle, which the caller has to check.
// The window is not made visible.
HWND CreateTop(CWnd& wnd, const char* title = "t") {
  wnd.CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr);
  return wnd.m_hWnd;
}

TEST(HandleMap, BindsOnFirstMessageAndDropsOnDestroy) {
  RecordingWnd wnd;
  HWND hwnd = CreateTop(wnd);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), &wnd);
  // The object saw the creation messages, the ones before WM_CREATE included.
  ASSERT_FALSE(wnd.messages.empty());
  // Windows sends messages ahead of WM_CREATE while CreateWindowEx has not yet returned a handle.
  // Seeing them proves that the object was bound on the first message and not after the call.
  EXPECT_NE(wnd.messages.front(), static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(wnd.creates, 1);

  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
  EXPECT_EQ(wnd.postNcDestroys, 1);
  EXPECT_EQ(wnd.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(HandleMap, FailedCreationLeavesObjectToCaller) {
  RecordingWnd wnd;
  wnd.failCreate = true;
  EXPECT_FALSE(wnd.CreateEx(0, nullptr, "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(wnd.creates, 1);
  // An object that deletes itself in PostNcDestroy would otherwise be gone while the caller, who
  // was just told that creation failed, still holds it.
  EXPECT_EQ(wnd.postNcDestroys, 0);
  // The object can be used again.
  wnd.failCreate = false;
  EXPECT_NE(CreateTop(wnd), nullptr);
  wnd.DestroyWindow();
  EXPECT_EQ(wnd.postNcDestroys, 1);
}

// Destroys its own window from a handler, then goes on using its members.
class SelfDestroyingWnd : public CWnd {
 public:
  explicit SelfDestroyingWnd(std::vector<std::string>* log) : m_log(log) {}
  // DestroyWindow runs the whole teardown nested inside this handler. Reading m_hWnd and m_log
  // afterwards works only because the PostNcDestroy that deletes the object waits until the
  // handler has returned.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) != 7) return FALSE;
    DestroyWindow();
    m_log->push_back(m_hWnd ? "still bound" : "after DestroyWindow");
    return TRUE;
  }
  void PostNcDestroy() override {
    m_log->push_back("PostNcDestroy");
    delete this;
  }

 private:
  std::vector<std::string>* m_log;
};

// The object frees itself during SendMessage, so the checks use only the saved handle and the
// local log. The order of the two entries is the point: PostNcDestroy first would mean that the
// handler went on in a deleted object.
TEST(HandleMap, PostNcDestroyWaitsForTheRunningHandler) {
  std::vector<std::string> log;
  auto* wnd = new SelfDestroyingWnd(&log);
  HWND hwnd = CreateTop(*wnd);
  ASSERT_NE(hwnd, nullptr);
  ::SendMessageA(hwnd, WM_COMMAND, 7, 0);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"after DestroyWindow", "PostNcDestroy"}));
}

TEST(HandleMap, ChildCreatedInOnCreateIsBoundToItsOwnObject) {
  // The child is created while the parent's own creation is still running, so two creations are
  // nested, and each window's first message has to find its own object. If the child fails, -1
  // makes the parent fail as well.
  struct Parent : CWnd {
    RecordingWnd child;
    int OnCreate(CREATESTRUCTA*) override {
      RECT rc{0, 0, 50, 20};
      return child.CreateEx(0, nullptr, "c", WS_CHILD | WS_VISIBLE, rc, this, 5) ? 0 : -1;
    }
  } parent;
  HWND hwnd = CreateTop(parent);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), &parent);
  ASSERT_NE(parent.child.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(parent.child.m_hWnd), &parent.child);
  EXPECT_EQ(::GetParent(parent.child.m_hWnd), hwnd);
  parent.DestroyWindow();
  // The parent is a local that does not delete itself, so its child member can still be read after
  // both windows are gone.
  EXPECT_EQ(parent.child.m_hWnd, nullptr);
  EXPECT_EQ(parent.child.postNcDestroys, 1);
}

TEST(Subclass, SystemControlKeepsItsBehaviourAndReachesTheObject) {
  RecordingWnd top;
  ASSERT_NE(CreateTop(top), nullptr);
  // A control of a system class made through CreateEx, and one subclassed afterwards.
  RecordingWnd made;
  RECT rc{0, 0, 80, 20};
  ASSERT_TRUE(made.CreateEx(0, "EDIT", "x", WS_CHILD, rc, &top, 11));
  // Made with the plain API, so it has no object until SubclassDlgItem finds it by its id 12 under
  // the top window.
  HWND plain = ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 30, 80, 20, top.m_hWnd,
                                 reinterpret_cast<HMENU>(12), AppInstance(), nullptr);
  RecordingWnd later;
  std::vector<std::string> log;
  later.log = &log;
  ASSERT_TRUE(later.SubclassDlgItem(12, &top));
  // The control is already bound to later, so a second object must be refused instead of being
  // stacked on top.
  EXPECT_FALSE(RecordingWnd().SubclassWindow(plain)) << "a window has one object";

  // Both ways of binding must give the same: the object sees WM_SETTEXT, and the edit still stores
  // the text.
  for (RecordingWnd* wnd : {&made, &later}) {
    wnd->messages.clear();
    ::SetWindowTextA(wnd->m_hWnd, "hello");
    EXPECT_EQ(wnd->GetWindowText(), "hello");  // the edit's own procedure still works
    EXPECT_NE(std::find(wnd->messages.begin(), wnd->messages.end(), static_cast<UINT>(WM_SETTEXT)),
              wnd->messages.end());
    EXPECT_EQ(CWnd::FromHandle(wnd->m_hWnd), wnd);
  }

  EXPECT_EQ(later.UnsubclassWindow(), plain);
  EXPECT_EQ(CWnd::FromHandle(plain), nullptr);
  later.messages.clear();
  ::SetWindowTextA(plain, "again");
  // A text change that leaves no record shows that messages no longer pass through the object.
  EXPECT_TRUE(later.messages.empty());
  // Bound once more, so that the released object is shown to be reusable and gets its one
  // PostNcDestroy when the top window goes.
  EXPECT_TRUE(later.SubclassWindow(plain));

  top.DestroyWindow();
  EXPECT_EQ(made.postNcDestroys, 1);
  EXPECT_EQ(later.postNcDestroys, 1);
  EXPECT_EQ(later.m_hWnd, nullptr);
}

// The debugger output of this thread, caught as the exception OutputDebugStringA raises.
std::string* g_debugOutput = nullptr;
// OutputDebugStringA raises an exception whose second parameter points to the text. The handler
// copies it and lets the search go on, so the output takes its normal way. While g_debugOutput is
// null it collects nothing.
LONG CALLBACK CatchDebugOutput(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* r = info->ExceptionRecord;
  if (r->ExceptionCode == 0x40010006 /* DBG_PRINTEXCEPTION_C */ && g_debugOutput &&
      r->NumberParameters >= 2 && r->ExceptionInformation[1])
    *g_debugOutput += reinterpret_cast<const char*>(r->ExceptionInformation[1]);
  return EXCEPTION_CONTINUE_SEARCH;
}

TEST(Dispatch, ExceptionInHandlerStaysInsideAndIsReported) {
  struct Throwing : CWnd {
    void OnTimer(UINT_PTR) override { throw std::runtime_error("boom"); }
  } wnd;
  ASSERT_NE(CreateTop(wnd), nullptr);
  std::string output;
  // The pointer is set before the handler is installed and cleared after it is removed, so the
  // handler never sees a string that is gone.
  g_debugOutput = &output;
  PVOID handler = ::AddVectoredExceptionHandler(1, CatchDebugOutput);
  // The exception must not unwind through the system code between SendMessage and the window
  // procedure, so the call has to return normally, with 0.
  EXPECT_EQ(::SendMessageA(wnd.m_hWnd, WM_TIMER, 1, 0), 0);
  ::RemoveVectoredExceptionHandler(handler);
  g_debugOutput = nullptr;
  // A throwing handler costs only the one message, the window lives on.
  EXPECT_TRUE(wnd.IsWindow());
  EXPECT_NE(output.find("boom"), std::string::npos) << output;
  wnd.DestroyWindow();
}

// A window that destroys itself from a child's notification: the child's own handling
// (here a push button's WM_LBUTTONUP, which sends BN_CLICKED) goes on after the parent's
// window is gone, so the parent object (which holds the child) is deleted only after it.
class ButtonLog : public CWnd {
 public:
  std::vector<std::string>* log = nullptr;
  // Uses its members after Default, when the parent's window and with it the button's are already
  // destroyed. That holds only while the parent object, which contains this one, has not been
  // deleted.
  void OnLButtonUp(UINT, POINT) override {
    Default();  // the button notifies its parent, which destroys itself
    log->push_back(m_hWnd ? "button still bound" : "button handler returned");
  }
};

class ClosesOnClick : public CWnd {
 public:
  // The log is set here, before a window exists, because OnLButtonUp uses it without a check.
  explicit ClosesOnClick(std::vector<std::string>* log) : m_log(log) { button.log = log; }
  int OnCreate(CREATESTRUCTA*) override {
    RECT rc{0, 0, 80, 24};
    return button.CreateEx(0, "BUTTON", "close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, this, 9)
               ? 0 : -1;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    // The button can send other notifications under the same id, and only a click may close the
    // window.
    if (LOWORD(wParam) != 9 || HIWORD(wParam) != BN_CLICKED) return FALSE;
    DestroyWindow();
    return TRUE;
  }
  void PostNcDestroy() override {
    m_log->push_back("parent deleted");
    delete this;
  }
  // A member, so deleting the parent also ends the object whose OnLButtonUp may still be running.
  ButtonLog button;

 private:
  std::vector<std::string>* m_log;
};

TEST(Dispatch, WindowClosedFromItsChildsNotificationIsDeletedAfterTheChildsHandler) {
  std::vector<std::string> log;
  auto* wnd = new ClosesOnClick(&log);
  HWND hwnd = CreateTop(*wnd);
  ASSERT_NE(hwnd, nullptr);
  // Saved because the button object is gone after the click. The press arms the button, and the
  // release at (5, 5), inside its 80 by 24 area, makes it send BN_CLICKED. The calls then nest:
  // OnLButtonUp, the parent's OnCommand, DestroyWindow, and back out through the button's handler.
  HWND button = wnd->button.m_hWnd;
  ::SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(log, (std::vector<std::string>{"button handler returned", "parent deleted"}));
}

TEST(Dispatch, ObjectDeletedBeforeItsDeferredPostNcDestroyIsForgotten) {
  int ran = 0;
  struct Counting : RecordingWnd {
    // Counts through a pointer to the test's own variable, so the number can be read after the
    // object is deleted.
    int* ran = nullptr;
    void PostNcDestroy() override { ++*ran; }
  };
  {
    // Deferred calls run when the outermost scope ends. The object is deleted before that, so the
    // end of this block must not call into it.
    CDispatchScope scope;  // as inside a handler: PostNcDestroy waits
    auto* wnd = new Counting;
    wnd->ran = &ran;
    ASSERT_NE(CreateTop(*wnd), nullptr);
    wnd->DestroyWindow();
    EXPECT_EQ(ran, 0) << "deferred while a dispatch runs";
    delete wnd;  // its owner lets go of it first
  }
  EXPECT_EQ(ran, 0);
  {
    // Deleted with its window still there, inside a dispatch: the destructor destroys the
    // window, and the PostNcDestroy that this defers must not outlive the object.
    CDispatchScope scope;
    auto* wnd = new Counting;
    wnd->ran = &ran;
    ASSERT_NE(CreateTop(*wnd), nullptr);
    delete wnd;
  }
  EXPECT_EQ(ran, 0);
  // A depth other than 0 would leave later PostNcDestroy calls waiting for a dispatch that is not
  // running.
  EXPECT_EQ(CDispatchScope::Depth(), 0);
}

// ---------------------------------------------------------------- command route

class RouteApp : public CWinApp {
 public:
  std::vector<std::string>* log = nullptr;
  UINT handles = 0;
  // Logs before deciding, so a command that is declined leaves a trace too.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    log->push_back("app:" + std::to_string(LOWORD(wParam)));
    return LOWORD(wParam) == handles;
  }
};

class RouteWnd : public CWnd {
 public:
  RouteWnd(const char* name, std::vector<std::string>* log, UINT handles)
      : m_name(name), m_log(log), m_handles(handles) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The "n" marks a non-zero lParam, that is a notification from a control: "top:8n" against
    // "top:8" for a plain command.
    m_log->push_back(m_name + ":" + std::to_string(LOWORD(wParam)) + (lParam ? "n" : ""));
    return LOWORD(wParam) == m_handles;
  }

 private:
  std::string m_name;
  std::vector<std::string>* m_log;
  UINT m_handles;
};

TEST(CommandRoute, UnhandledCommandGoesToParentOwnerThenApplication) {
  std::vector<std::string> log;
  RouteApp app;
  app.log = &log;
  app.handles = 3;
  RouteWnd top("top", &log, 2);
  ASSERT_NE(CreateTop(top), nullptr);
  // Main window of the application object for the time of the test. It is taken back below, before
  // the top window is destroyed.
  app.m_pMainWnd = &top;
  RouteWnd child("child", &log, 1);
  RECT rc{0, 0, 40, 20};
  ASSERT_TRUE(child.CreateEx(0, nullptr, "c", WS_CHILD, rc, &top, 9));
  // A popup owned by the top window (as the picker is by the tray window).
  RouteWnd owned("owned", &log, 4);
  ASSERT_TRUE(owned.CreateEx(0, nullptr, "o", WS_POPUP, 0, 0, 30, 30, top.m_hWnd, nullptr));

  struct Case {
    CWnd* target;
    UINT id;
    std::vector<std::string> route;
  };
  // Each window handles one id, so a route ends at the first taker: command 2 sent to the child is
  // declined there, taken by top, and never gets to the application. Command 8 has no taker and
  // shows the full route.
  const Case cases[] = {
      {&child, 1, {"child:1"}},
      {&child, 2, {"child:2", "top:2"}},
      {&child, 3, {"child:3", "top:3", "app:3"}},
      {&child, 8, {"child:8", "top:8", "app:8"}},
      {&owned, 4, {"owned:4"}},
      {&owned, 3, {"owned:3", "top:3", "app:3"}},
      {&top, 3, {"top:3", "app:3"}},
  };
  for (const Case& c : cases) {
    log.clear();
    ::SendMessageA(c.target->m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
    EXPECT_EQ(log, c.route) << "command " << c.id;
  }
  log.clear();
  // Called directly, the route also reports whether anyone took the command: the application takes
  // 3, nobody takes 8.
  EXPECT_EQ(child.RouteCommand(3, 0), TRUE);
  EXPECT_EQ(child.RouteCommand(8, 0), FALSE);

  // A control's notification belongs to its parent alone: it goes no further.
  log.clear();
  ::SendMessageA(top.m_hWnd, WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), reinterpret_cast<LPARAM>(owned.m_hWnd));
  // Top declines 8 here as well, but the application is not asked this time, unlike for the plain
  // command 8 in the table.
  EXPECT_EQ(log, (std::vector<std::string>{"top:8n"}));

  app.m_pMainWnd = nullptr;
  top.DestroyWindow();
  // The tests share the thread's queue, and a WM_QUIT left in it would end a later test's loop.
  test::DrainQuit();
}

// ---------------------------------------------------------------- reflection

class ReflectingChild : public CWnd {
 public:
  bool take = false;
  LRESULT answer = 0;
  std::vector<UINT> reflected;
  // The result is written only when the message is taken, so a declined one leaves the answer to
  // the parent.
  BOOL OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT* result) override {
    reflected.push_back(message);
    if (!take) return FALSE;
    *result = answer;
    return TRUE;
  }
};

class NotifiedParent : public CWnd {
 public:
  int notifies = 0;
  int commands = 0;
  int ctlColors = 0;
  int drawItems = 0;
  // Answers 5, which the child never gives in these cases, so the return value shows who answered.
  BOOL OnNotify(WPARAM, LPARAM, LRESULT* result) override {
    ++notifies;
    *result = 5;
    return TRUE;
  }
  // Counts and takes only control notifications, which carry the control's handle in lParam.
  BOOL OnCommand(WPARAM, LPARAM lParam) override {
    if (lParam) ++commands;
    return lParam != 0;
  }
  // Black against the child's white, so the returned brush names its source. Stock brushes need no
  // deletion.
  HBRUSH OnCtlColor(HDC, HWND, UINT) override {
    ++ctlColors;
    return static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  }
  void OnDrawItem(int, DRAWITEMSTRUCT*) override { ++drawItems; }
};

TEST(Reflection, ChildAnswersFirstAndZeroIsARealAnswer) {
  NotifiedParent parent;
  ASSERT_NE(CreateTop(parent), nullptr);
  ReflectingChild child;
  RECT rc{0, 0, 60, 20};
  ASSERT_TRUE(child.CreateEx(0, "BUTTON", "b", WS_CHILD | BS_OWNERDRAW, rc, &parent, 21));
  HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));

  NMHDR nm{child.m_hWnd, 21, static_cast<UINT>(NM_CLICK)};
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = 21;
  dis.hwndItem = child.m_hWnd;
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool take;
    LRESULT answer;
    LRESULT expected;
    int NotifiedParent::*counter;
  };
  // The messages come in pairs, first taken by the child, then declined. In the first pair the
  // child's answer 0 must come back as 0 and not be read as no answer, which would give the
  // parent's 5. WM_COMMAND returns 0 either way, so there only the counter tells the two apart.
  const Case cases[] = {
      {WM_NOTIFY, 21, reinterpret_cast<LPARAM>(&nm), true, 0, 0, &NotifiedParent::notifies},
      {WM_NOTIFY, 21, reinterpret_cast<LPARAM>(&nm), false, 0, 5, &NotifiedParent::notifies},
      {WM_COMMAND, MAKEWPARAM(21, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd), true, 0, 0,
       &NotifiedParent::commands},
      {WM_COMMAND, MAKEWPARAM(21, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd), false, 0, 0,
       &NotifiedParent::commands},
      {WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(child.m_hWnd), true,
       reinterpret_cast<LRESULT>(white), reinterpret_cast<LRESULT>(white), &NotifiedParent::ctlColors},
      {WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(child.m_hWnd), false, 0,
       reinterpret_cast<LRESULT>(::GetStockObject(BLACK_BRUSH)), &NotifiedParent::ctlColors},
      {WM_DRAWITEM, 21, reinterpret_cast<LPARAM>(&dis), true, TRUE, TRUE, &NotifiedParent::drawItems},
      {WM_DRAWITEM, 21, reinterpret_cast<LPARAM>(&dis), false, 0, TRUE, &NotifiedParent::drawItems},
  };
  for (const Case& c : cases) {
    child.take = c.take;
    child.answer = c.answer;
    child.reflected.clear();
    // The counters run on over the cases, so the difference is what counts: 0 when the child took
    // the message, 1 when the parent had to.
    const int before = parent.*c.counter;
    const LRESULT got = ::SendMessageA(parent.m_hWnd, c.message, c.wParam, c.lParam);
    EXPECT_EQ(got, c.expected) << "message " << c.message << " take " << c.take;
    // The child is asked exactly once, whether it takes the message or not.
    EXPECT_EQ(child.reflected, std::vector<UINT>{c.message});
    EXPECT_EQ(parent.*c.counter - before, c.take ? 0 : 1) << "message " << c.message;
  }

  // A real notification: the button's click reaches the child object first.
  child.take = true;
  child.reflected.clear();
  const int commandsBefore = parent.commands;
  ::SendMessageA(child.m_hWnd, BM_CLICK, 0, 0);
  // BM_CLICK makes the button send its WM_COMMAND to the parent window, which must offer it to the
  // child. As the child takes it, the parent's count stays the same.
  EXPECT_EQ(child.reflected, std::vector<UINT>{WM_COMMAND});
  EXPECT_EQ(parent.commands, commandsBefore);
  parent.DestroyWindow();
}

}  // namespace
}  // namespace velkor
