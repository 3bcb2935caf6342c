// CWinApp: the loop's PreTranslateMessage chain, the end of the run, ExitInstance once,
// AppWinMain, message boxes with the program title.
#include "framework/win_app.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/wnd.h"
#include "tests/win/framework/test_util.h"
#include "tests/win_support/files.h"
#include "tests/win_support/process.h"

namespace velkor {
namespace {

// Both values lie in the WM_APP range, which Windows leaves to applications, so they cannot be
// mistaken for system messages.
constexpr UINT kProbe = WM_APP + 9;
constexpr UINT kStop = WM_APP + 10;

// Writes its name to the log when the loop offers it a probe, and a second line when the probe is
// really dispatched to it. Windows sharing one log thus record the order in which they were asked.
class ChainWnd : public CWnd {
 public:
  ChainWnd(const char* name, std::vector<std::string>* log) : m_name(name), m_log(log) {}
  bool eat = false;
  int received = 0;
  BOOL PreTranslateMessage(MSG* msg) override {
    // Other messages pass untouched, so kStop still gets to WindowProc even when eat is set.
    if (msg->message != kProbe) return FALSE;
    m_log->push_back(m_name);
    return eat;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kProbe) {
      ++received;
      m_log->push_back(m_name + " got it");
    }
    if (message == kStop) {
      DestroyWindow();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::string m_name;
  std::vector<std::string>* m_log;
};

class CountingApp : public CWinApp {
 public:
  int exits = 0;
  BOOL initResult = TRUE;
  int inits = 0;
  std::vector<std::string>* log = nullptr;
  ChainWnd* makeMain = nullptr;
  BOOL InitInstance() override {
    ++inits;
    if (makeMain) {
      makeMain->CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr);
      m_pMainWnd = makeMain;
      // The message waits in the queue until the loop runs, so the window is destroyed, and the
      // run ended, soon after InitInstance returns.
      makeMain->PostMessage(kStop);
    }
    return initResult;
  }
  int ExitInstance() override {
    ++exits;
    // The result depends on the number of calls: 41 for the first, 42 for a second. An exit code
    // of 41 therefore shows that the value was passed on and came from the first call.
    return 40 + exits;
  }
};

TEST(AppRun, ChainRunsFromTargetUpAndTheRunEndsWithTheMainWindow) {
  struct Case {
    int eater;  // index in {grandchild, child, top} that eats, -1 none
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {-1, {"grandchild", "child", "top", "grandchild got it"}},
      {1, {"grandchild", "child"}},
      {0, {"grandchild"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    CountingApp app;
    ChainWnd top("top", &log), child("child", &log), grandchild("grandchild", &log);
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    RECT rc{0, 0, 50, 50};
    ASSERT_TRUE(child.CreateEx(0, nullptr, "c", WS_CHILD, rc, &top, 1));
    ASSERT_TRUE(grandchild.CreateEx(0, nullptr, "g", WS_CHILD, rc, &child, 2));
    // The order must match the meaning of eater: 0 is the grandchild, 1 the child, 2 the top
    // window.
    ChainWnd* all[] = {&grandchild, &child, &top};
    if (c.eater >= 0) all[c.eater]->eat = true;
    app.m_pMainWnd = &top;
    grandchild.PostMessage(kProbe);
    // Posted messages of one thread keep their order, so the probe is dealt with before the main
    // window is destroyed.
    top.PostMessage(kStop);
    test::Watchdog dog(5000);
    EXPECT_EQ(app.Run(), 41);  // the value ExitInstance returned
    EXPECT_FALSE(test::Watchdog::Fired());
    // When the child eats the probe, the top window is not asked and the "got it" line is missing,
    // because the message is not dispatched.
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(app.exits, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(top.IsWindow());
  }
}

TEST(AppRun, SessionEndRunsExitInstanceOnce) {
  std::vector<std::string> log;
  CountingApp app;
  ChainWnd main("main", &log);
  ASSERT_TRUE(main.CreateEx(0, nullptr, "m", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
  ChainWnd other("other", &log);
  ASSERT_TRUE(other.CreateEx(0, nullptr, "o", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
  app.m_pMainWnd = &main;
  // SendMessage to a window of the same thread calls its procedure directly, so this part needs no
  // running loop.
  EXPECT_TRUE(::SendMessageA(main.m_hWnd, WM_QUERYENDSESSION, 0, 0));
  ::SendMessageA(other.m_hWnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(app.exits, 0) << "only the main window ends the run's work";
  ::SendMessageA(main.m_hWnd, WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(app.exits, 0) << "the session goes on";
  ::SendMessageA(main.m_hWnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(app.exits, 1);
  ::SendMessageA(main.m_hWnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(app.exits, 1);
  // Run resets the once-only guard for its own run.
  main.PostMessage(kStop);
  test::Watchdog dog(5000);
  app.Run();
  // One call came from the session end and one from the end of this run.
  EXPECT_EQ(app.exits, 2);
  other.DestroyWindow();
}

TEST(AppWinMain, ExitInstanceRunsAlsoWhenInitInstanceFails) {
  std::vector<std::string> log;
  {
    CountingApp app;
    app.initResult = FALSE;
    // A failed InitInstance leaves no window to wait for, yet the program must still return the
    // value of ExitInstance.
    EXPECT_EQ(AppWinMain(::GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_HIDE), 41);
    EXPECT_EQ(app.inits, 1);
    EXPECT_EQ(app.exits, 1);
  }
  {
    CountingApp app;
    ChainWnd main("main", &log);
    app.makeMain = &main;
    test::Watchdog dog(5000);
    EXPECT_EQ(AppWinMain(::GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_HIDE), 41);
    EXPECT_FALSE(test::Watchdog::Fired());
    EXPECT_EQ(app.exits, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
  }
  // Both apps lived in blocks of their own and are destroyed by now, so no current app may remain
  // registered.
  EXPECT_EQ(TheApp(), nullptr);
}

TEST(AppMessageBox, CarriesTheProgramTitle) {
  const std::string title = LoadResString(kAppTitleStringId);
  ASSERT_FALSE(title.empty());
  std::atomic<bool> found{false};
  std::string text;
  // AppMessageBox does not return until the box is closed, so another thread has to find and close
  // it. It looks up to 300 times, 20 ms apart, about 6 seconds.
  std::thread closer([&] {
    for (int i = 0; i < 300 && !found; ++i) {
      if (HWND box = ::FindWindowA("#32770", title.c_str())) {
        char buffer[256] = {};
        HWND label = ::GetDlgItem(box, 0xFFFF);
        if (label) ::GetWindowTextA(label, buffer, sizeof buffer);
        text = buffer;
        found = true;
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      ::Sleep(20);
    }
  });
  const int answer = AppMessageBox("hello there", MB_OK | MB_ICONEXCLAMATION);
  // The join comes before the checks because text is a plain string written by the other thread.
  closer.join();
  EXPECT_TRUE(found);
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(text, "hello there");
}

// Records the sizes of the WM_COPYDATA blocks it receives; its timer keeps the loop awake.
class CopyDataWnd : public CWnd {
 public:
  std::vector<DWORD> sizes;
  BOOL OnCopyData(HWND, COPYDATASTRUCT* data) override {
    sizes.push_back(data ? data->cbData : 0);
    return TRUE;
  }
  void OnTimer(UINT_PTR) override {}
};

// Under Wine a WM_COPYDATA of 2 MB or more from another process fails the receiver's
// GetMessage (-1) while everything is in order: the program's loop goes on, and later
// messages still arrive.
TEST(Pump, AFailedGetMessageDoesNotEndTheLoop) {
  CopyDataWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "copy data", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // A tick every 10 ms makes GetMessage return even when nothing else arrives, so the loop in send
  // gets to check for the sender's exit and the time limit.
  wnd.SetTimer(1, 10);
  bool quit = false;
  auto send = [&](size_t bytes) {
    test::ChildProcess sender;
    const std::string command = "\"" + test::ExeFolder() + "\\copydata_sender.exe\" " +
                                std::to_string(reinterpret_cast<UINT_PTR>(wnd.m_hWnd)) + " 0x203 " +
                                std::to_string(bytes) + " 5000";
    ASSERT_TRUE(sender.Start(command));
    const DWORD start = GetTickCount();
    while (!sender.HasExited() && GetTickCount() - start < 20000) {
      int code = 0;
      // False means that the program's loop would end here, which is just what the failed
      // GetMessage must not cause.
      if (!CWinApp::PumpMessage(&code)) {
        quit = true;
        break;
      }
    }
    if (!sender.HasExited()) sender.Terminate(1);
  };
  // 2u << 20 is 2097152 bytes, exactly the 2 MB at which the failure begins; the second size, 16
  // MB, is well above it.
  for (size_t bytes : {size_t{2u << 20}, size_t{16u << 20}}) {
    SCOPED_TRACE(bytes);
    send(bytes);
    EXPECT_FALSE(quit) << "the loop ended";
    if (quit) break;
    // Whether the large block was recorded is left open; clearing the list makes the check below
    // count the 8-byte message alone.
    wnd.sizes.clear();
    send(8);
    EXPECT_EQ(wnd.sizes, std::vector<DWORD>{8}) << "a later report still arrives";
  }
  wnd.KillTimer(1);
  wnd.DestroyWindow();
  test::DrainQuit();
}

}  // namespace
}  // namespace velkor
