#pragma once
// What the hyperlink tests share: a host window with a white face and a font, links made
// on its static controls, HKEY_CLASSES_ROOT redirected to a private key (so a test decides
// which ".htm" handler exists), a copy of the stand-in handler that records how it was
// started, real mouse and key input, and the link colour read back from the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controls/hyper_link.h"
#include "framework/wnd.h"
#include "tests/win_support/temp_folder.h"

namespace velkor::test {

// A visible pop-up with a white background and a GUI font for its controls.
class LinkHost : public CWnd {
 public:
  LinkHost();
  ~LinkHost() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  // A static child of this window with the host's font (or none), rect in client coordinates.
  HWND AddStatic(const char* text, DWORD style, const RECT& rect, bool font = true);
  HWND AddButton(const char* text, const RECT& rect);
  HFONT Font() const { return m_font; }
  RECT Screen() const { return GetWindowRect(); }

 private:
  HFONT m_font = nullptr;
};

// HKEY_CLASSES_ROOT of this process points at an empty private key while the object lives.
class ClassesOverride {
 public:
  ClassesOverride();
  ~ClassesOverride();
  bool Active() const { return m_active; }
  // ".htm" -> a class whose shell\open\command is `command`.
  void SetHtmHandler(const std::string& command);

 private:
  HKEY m_key = nullptr;
  bool m_active = false;
};

// Watches from a thread of its own for the message box of this thread, reads its title and
// text and closes it: with clickOk by a real click on its OK button (falling back to a
// posted OK after 3 s), else by a posted OK.
class MessageBoxWatch {
 public:
  explicit MessageBoxWatch(bool clickOk);
  ~MessageBoxWatch();
  // True when a box was seen (joins the watching thread; gives up after ms).
  bool Wait(DWORD ms);
  const std::string& Text() const { return m_text; }
  const std::string& Title() const { return m_title; }
  bool ClosedByClick() const { return m_closedByClick; }

 private:
  void Run(DWORD uiThread, bool clickOk);
  std::thread m_thread;
  std::atomic<bool> m_seen{false};
  std::atomic<bool> m_stop{false};
  std::string m_text, m_title;
  bool m_closedByClick = false;
};

// Handles this thread's messages through the program's filter (PreTranslateMessage chain)
// for ms milliseconds, or until done() holds.
bool PumpFiltered(DWORD ms, bool (*done)(void*) = nullptr, void* context = nullptr);

void MoveMouseTo(POINT screen);
void MouseButton(DWORD flag);  // MOUSEEVENTF_LEFTDOWN / MOUSEEVENTF_LEFTUP
void TypeVirtualKey(UINT vk);
POINT CentreOf(HWND hwnd);

}  // namespace velkor::test

namespace velkor {

class HyperLinkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CHyperLink* AddLink(const char* text, DWORD style, const RECT& rect);
  RECT RectInHost(HWND hwnd) const;
  static int Width(HWND hwnd);
  static int TextWidth(const CHyperLink& link);
  static int TextHeight(const CHyperLink& link);

  // The stand-in handler's command: its quoted path, "-first", then the placeholder part.
  std::string RecorderCommand(const std::string& placeholder) const;
  std::string RecordPath() const { return temp.File("link-record.txt"); }
  bool WaitForRecord();
  // The arguments the stand-in got, as the C runtime ("crt") or CommandLineToArgvW ("shell")
  // split them.
  std::vector<std::string> RecordedArgs(const std::string& kind = "crt") const;

  // The one link colour found among the link's pixels on screen; CLR_INVALID when none or
  // more than one of the four appears.
  COLORREF ShownColour(CHyperLink& link);

  void Settle(DWORD ms = 100) { test::PumpFiltered(ms); }
  void MoveTo(POINT screen) {
    test::MoveMouseTo(screen);
    Settle(60);
  }
  void Press(DWORD flag) {
    test::MouseButton(flag);
    Settle(60);
  }
  void ClickHere() {
    Press(MOUSEEVENTF_LEFTDOWN);
    Press(MOUSEEVENTF_LEFTUP);
  }
  void TypeKey(UINT vk) {
    test::TypeVirtualKey(vk);
    Settle(60);
  }
  static POINT CentreOf(HWND hwnd) { return test::CentreOf(hwnd); }

  test::LinkHost host;
  test::ClassesOverride classes;
  test::TempFolder temp{"velkor-link"};
  std::vector<std::unique_ptr<CHyperLink>> links;
};

}  // namespace velkor
