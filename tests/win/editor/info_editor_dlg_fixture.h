#pragma once
// Helpers of the editor tests: the program's paths on a temporary folder, the editor
// dialog made modeless on one page, the program's own message loop (so the dialog keys
// work as in the program), real mouse and keys, and an answerer for message boxes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/info_editor_dlg.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/program_paths.h"
#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"

namespace velkor::test {

// Runs this thread's messages through the program's loop (PreTranslateMessage chain and
// IsDialogMessage) until done() or the time is up; returns done().
inline bool RunUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      if (!CWinApp::FilterMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    }
    if (done()) return true;
    if (::GetTickCount() - start >= timeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

inline void RunFor(DWORD ms) {
  RunUntil([] { return false; }, ms);
}

// ---- real input
inline void MoveMouseTo(POINT screen) {
  ::SetCursorPos(screen.x, screen.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE;  // a move of 0 makes the window under the cursor see it
  ::SendInput(1, &in, sizeof in);
  RunFor(60);
}

inline void ClickAt(POINT screen) {
  MoveMouseTo(screen);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, in, sizeof(INPUT));
  RunFor(80);
}

inline void Click(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

inline void Key(WORD vk, bool shift = false) {
  INPUT in[4]{};
  int n = 0;
  if (shift) {
    in[n].type = INPUT_KEYBOARD;
    in[n++].ki.wVk = VK_SHIFT;
  }
  in[n].type = INPUT_KEYBOARD;
  in[n++].ki.wVk = vk;
  in[n].type = INPUT_KEYBOARD;
  in[n].ki.wVk = vk;
  in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
  if (shift) {
    in[n].type = INPUT_KEYBOARD;
    in[n].ki.wVk = VK_SHIFT;
    in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  ::SendInput(static_cast<UINT>(n), in, sizeof(INPUT));
  RunFor(30);
}

// Letters, digits and spaces, typed key by key.
inline void Type(const std::string& text) {
  for (char c : text) {
    if (c >= 'a' && c <= 'z') Key(static_cast<WORD>('A' + (c - 'a')));
    else if (c >= 'A' && c <= 'Z') Key(static_cast<WORD>(c), true);
    else if (c >= '0' && c <= '9') Key(static_cast<WORD>(c));
    else if (c == ' ') Key(VK_SPACE);
    else ADD_FAILURE() << "cannot type " << c;
  }
  RunFor(50);
}

// ---- message boxes
// Answers the next message box of this thread with `button` (IDOK, IDYES, IDNO) from a
// helper thread and keeps its text. A box that has not come by the end is not waited for.
class MessageBoxAnswer {
 public:
  explicit MessageBoxAnswer(int button) : m_button(button), m_uiThread(::GetCurrentThreadId()) {
    m_thread = std::thread([this] { Watch(); });
  }
  ~MessageBoxAnswer() {
    m_stop = true;
    m_thread.join();
  }
  bool Seen() const { return m_seen; }
  std::string Text() const { return m_seen ? m_text : std::string(); }

 private:
  static BOOL CALLBACK FindBox(HWND hwnd, LPARAM lParam) {
    char cls[32] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) == "#32770" && ::IsWindowVisible(hwnd) && ::GetDlgItem(hwnd, 0xFFFF)) {
      *reinterpret_cast<HWND*>(lParam) = hwnd;
      return FALSE;
    }
    return TRUE;
  }
  void Watch() {
    const DWORD start = ::GetTickCount();
    while (!m_stop && ::GetTickCount() - start < 10000) {
      HWND box = nullptr;
      ::EnumThreadWindows(m_uiThread, FindBox, reinterpret_cast<LPARAM>(&box));
      if (box) {
        char text[512] = {};
        ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        m_text = text;
        m_seen = true;
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, m_button)));
        return;
      }
      ::Sleep(20);
    }
  }
  int m_button;
  DWORD m_uiThread;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_seen{false};
  std::string m_text;
  std::thread m_thread;
};

// Clicks a control that asks with a message box, answers the box with `button` and
// returns its text (empty when no box came).
inline std::string ClickAndAnswer(HWND control, int button) {
  MessageBoxAnswer answer(button);
  Click(control);
  RunUntil([&] { return answer.Seen(); });
  RunFor(100);
  return answer.Text();
}

// ---- the program's folders and the editor
class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_savedPaths = ThePaths();
    m_folder = std::make_unique<TempFolder>("velkor-editor");
    notes = m_folder->File("notes") + "\\";
    favourites = m_folder->File("fav") + "\\";
    ::CreateDirectoryA(notes.c_str(), nullptr);
    ::CreateDirectoryA(favourites.c_str(), nullptr);
    ThePaths().customInfoFolder = notes;
    ThePaths().favoritesFolder = favourites;
    ThePaths().urlListPath = m_folder->File("urls.nvi");
    ThePaths().infoFilePath = m_folder->File("vlkInfo.dat");
  }
  void TearDown() override {
    CloseEditor();
    ThePaths() = m_savedPaths;
    m_folder.reset();
  }

  // The editor made modeless on page, in the foreground, with that page's window made.
  CInfoEditorDlg& OpenEditor(int page) {
    editor = std::make_unique<CInfoEditorDlg>();
    editor->SetPage(page);
    EXPECT_TRUE(editor->Create(IDD_INFO_EDITOR, nullptr));
    editor->ShowWindow(SW_SHOW);
    editor->SetForegroundWindow();
    RunUntil([&] { return editor->Page(page)->m_hWnd != nullptr; });
    RunFor(50);
    return *editor;
  }
  void CloseEditor() {
    if (editor && editor->m_hWnd) ::DestroyWindow(editor->m_hWnd);
    editor.reset();
    RunFor(10);
  }
  HWND Item(CWnd& page, int id) const { return ::GetDlgItem(page.m_hWnd, id); }
  std::string Text(CWnd& page, int id) const { return page.GetDlgItemText(id); }
  bool Enabled(CWnd& page, int id) const { return ::IsWindowEnabled(Item(page, id)) != FALSE; }
  std::string FileText(const std::string& path) const {
    std::string bytes;
    return ReadWholeFile(path, &bytes) ? bytes : std::string("<missing>");
  }
  std::vector<std::string> NoteFiles() const { return EntriesOf(notes); }
  std::string Profile(const char* section, const char* key) const {
    char buffer[512] = {};
    ::GetPrivateProfileStringA(section, key, "<none>", buffer, sizeof buffer,
                               ThePaths().urlListPath.c_str());
    return buffer;
  }

  std::unique_ptr<CInfoEditorDlg> editor;
  std::string notes, favourites;

 private:
  ProgramPaths m_savedPaths;
  std::unique_ptr<TempFolder> m_folder;
};

}  // namespace velkor::test
