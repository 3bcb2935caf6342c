// The editor in velkor.exe, started from a private copy of the program folder and used as
// a user would: the tray commands open it and switch it, logins typed into the grid reach
// the picker, the browser entries and the data file when it closes, notes land in the
// note folder, bookmarks in urls.nvi, and protection set on the options page guards the
// next start.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/info_file.h"
#include "store/info_store.h"
#include "store/registry.h"
#include "store/settings.h"
#include "tests/win/app/app_test_support.h"
#include "tests/win/store/saved_settings.h"
#include "tests/win_support/encrypted_data.h"

namespace velkor::test {
namespace {

constexpr DWORD kStartTimeout = 20000;

void Key(WORD vk, bool shift = false, bool ctrl = false) {
  INPUT in[6]{};
  int n = 0;
  auto press = [&](WORD k, bool up) {
    in[n].type = INPUT_KEYBOARD;
    in[n].ki.wVk = k;
    in[n++].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  };
  if (ctrl) press(VK_CONTROL, false);
  if (shift) press(VK_SHIFT, false);
  press(vk, false);
  press(vk, true);
  if (shift) press(VK_SHIFT, true);
  if (ctrl) press(VK_CONTROL, true);
  ::SendInput(static_cast<UINT>(n), in, sizeof(INPUT));
  PumpFor(60);
}

void Type(const std::string& text) {
  for (char c : text) {
    if (c >= 'a' && c <= 'z') Key(static_cast<WORD>('A' + (c - 'a')));
    else if (c >= '0' && c <= '9') Key(static_cast<WORD>(c));
    else ADD_FAILURE() << "cannot type " << c;
  }
  PumpFor(100);
}

void ClickScreen(POINT pt) {
  ::SetCursorPos(pt.x, pt.y);
  PumpFor(60);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, in, sizeof(INPUT));
  PumpFor(200);
}

void Click(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  ClickScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The editor of a process: the dialog holding 关闭(&X) and 帮助(&H).
HWND FindEditor(DWORD pid) {
  for (HWND h : TopWindowsOf(pid, "#32770"))
    if (::IsWindowVisible(h) && ::GetDlgItem(h, IDC_EDITOR_CLOSE) && ::GetDlgItem(h, IDC_EDITOR_HELP)) return h;
  return nullptr;
}

int CountEditors(DWORD pid) {
  int n = 0;
  for (HWND h : TopWindowsOf(pid, "#32770"))
    if (::GetDlgItem(h, IDC_EDITOR_CLOSE) && ::GetDlgItem(h, IDC_EDITOR_HELP)) ++n;
  return n;
}

struct ControlSearch {
  HWND editor;
  int id;
  HWND found;
};

BOOL CALLBACK FindVisibleControl(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<ControlSearch*>(lp);
  if (::GetDlgCtrlID(hwnd) == s->id && ::IsWindowVisible(hwnd) && ::GetParent(hwnd) != s->editor) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A visible control of the editor's shown page by its id, else the dialog's own control.
HWND Control(HWND editor, int id) {
  ControlSearch s{editor, id, nullptr};
  ::EnumChildWindows(editor, FindVisibleControl, reinterpret_cast<LPARAM>(&s));
  return s.found ? s.found : ::GetDlgItem(editor, id);
}

HWND TabControl(HWND editor) {
  HWND sheet = ::FindWindowExA(editor, nullptr, "#32770", nullptr);
  return sheet ? ::FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr) : nullptr;
}

int ActivePage(HWND editor) {
  HWND tab = TabControl(editor);
  return tab ? static_cast<int>(::SendMessageA(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

HWND WaitRunning(RunningProgram& prog) { return WaitForPicker(prog, kStartTimeout); }

bool MenuExtEntryExists(const std::string& name) {
  HKEY key = nullptr;
  const std::string path = "Software\\Microsoft\\Internet Explorer\\MenuExt\\" + name;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

class EditorProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PumpUntil([] { return !FindBridgeWindow(); }, 10000));
    SavedSettings::Delete(kConfigPswValue);
    SavedSettings::Delete(kAdmPswValue);
  }
  void TearDown() override {
    // The browser entry of the login made here goes with the test.
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\MenuExt\\edsite");
    ::DeleteFileA((WindowsTempFolder() + "\\edsite.htm").c_str());
  }
  // Opens the editor with the tray command and waits for it in the foreground.
  HWND OpenEditor(RunningProgram& prog, HWND tray, UINT command) {
    ::PostMessageA(tray, WM_COMMAND, command, 0);
    HWND editor = nullptr;
    PumpUntil([&] { return (editor = FindEditor(prog.Pid())) != nullptr; }, 10000);
    if (editor) {
      ::SetForegroundWindow(editor);
      PumpFor(300);
    }
    return editor;
  }
  // Waits for the started program's tray window and opens the editor with its 信息编辑 command.
  void StartWithEditor(RunningProgram& prog, HWND* tray, HWND* editor) {
    *tray = WaitRunning(prog);
    ASSERT_NE(*tray, nullptr);
    *editor = OpenEditor(prog, *tray, ID_EDITOR);
    ASSERT_NE(*editor, nullptr);
  }
  // Switches pages with Ctrl+Tab, as a user does.
  void GoToPage(HWND editor, int page) {
    for (int i = 0; i < 8 && ActivePage(editor) != page; ++i) Key(VK_TAB, ActivePage(editor) > page, true);
    PumpFor(200);
    ASSERT_EQ(ActivePage(editor), page);
  }

  // Waits for the start-up prompt and types password into it with real keys, then Enter.
  HWND WaitForPrompt(RunningProgram& prog) {
    HWND prompt = nullptr;
    PumpUntil([&] { return (prompt = FindDialogOf(prog.Pid(), "请输入口令：")) != nullptr; }, kStartTimeout);
    return prompt;
  }
  void TypeIntoPrompt(HWND prompt, const std::string& password) {
    ::SetForegroundWindow(prompt);
    PumpFor(200);
    Click(::GetDlgItem(prompt, IDC_PASSWORD_ENTRY));
    Type(password);
    Key(VK_RETURN);
  }
  // On the options page: password typed into both boxes, then 应用.
  void ApplyPassword(HWND editor, const std::string& password) {
    Click(Control(editor, IDC_SETTING_PASSWORD));
    Type(password);
    Click(Control(editor, IDC_SETTING_CONFIRM));
    Type(password);
    Click(Control(editor, IDC_SETTING_APPLY));
  }
  std::string DataFile() {
    std::string bytes;
    return ReadWholeFile(copy.File("vlkInfo.dat"), &bytes) ? bytes : "";
  }

  SavedSettings saved;
  ProgramCopy copy;
};

TEST_F(EditorProgramTest, TrayCommandsOpenTheEditorOnItsPageAndSwitchTheOpenOne) {
  RunningProgram prog(copy.path());
  HWND tray = nullptr, editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithEditor(prog, &tray, &editor));
  EXPECT_EQ(ActivePage(editor), 0);
  EXPECT_NE(Control(editor, IDC_NETLOG_LIST), nullptr);
  ::PostMessageA(tray, WM_COMMAND, ID_ABOUT, 0);
  EXPECT_TRUE(PumpUntil([&] { return ActivePage(editor) == 6; }, 5000));
  EXPECT_EQ(CountEditors(prog.Pid()), 1);
  EXPECT_NE(Control(editor, IDC_ABOUT_AUTHOR), nullptr);
  Click(Control(editor, IDC_EDITOR_CLOSE));
  EXPECT_TRUE(PumpUntil([&] { return FindEditor(prog.Pid()) == nullptr; }, 5000));
  EXPECT_TRUE(prog.Exit());
}

// 退出 from the tray menu while the editor is open: the editor goes, what it changed is
// saved, and the program ends normally.
TEST_F(EditorProgramTest, ExitWhileTheEditorIsOpenEndsTheProgramAndSaves) {
  RunningProgram prog(copy.path());
  HWND tray = nullptr, editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithEditor(prog, &tray, &editor));
  Click(Control(editor, IDC_NETLOG_NEW));
  Type("quitsite");
  Key(VK_RETURN);
  ::PostMessageA(tray, WM_COMMAND, ID_EXIT, 0);
  ASSERT_TRUE(prog.WaitExit(15000));
  DWORD code = 1;
  ::GetExitCodeProcess(prog.Process(), &code);
  EXPECT_EQ(code, 0u);
  CInfoStore back;
  ASSERT_TRUE(LoadInfoFileFrom(copy.File("vlkInfo.dat"), back));
  EXPECT_EQ(back.logins[0].name, "quitsite");
  ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\MenuExt\\quitsite");
}

TEST_F(EditorProgramTest, WhatTheUserMakesInTheEditorReachesEveryPlaceAtOnce) {
  RunningProgram prog(copy.path());
  HWND tray = nullptr, editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithEditor(prog, &tray, &editor));

  // A login typed into the grid: name, user name and password.
  Click(Control(editor, IDC_NETLOG_NEW));
  Type("edsite");
  Key(VK_RETURN);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  Type("alice");
  Key(VK_RETURN);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  Type("pw42");
  Key(VK_RETURN);

  // A note.
  GoToPage(editor, 4);
  Click(Control(editor, IDC_SFIND_NEW));
  Type("ednote");
  Click(Control(editor, IDC_SFIND_VALUE));
  Type("hello");
  Click(Control(editor, IDC_SFIND_SAVE));
  std::string note;
  EXPECT_TRUE(ReadWholeFile(copy.File("自定义信息\\ednote.txt"), &note));
  EXPECT_EQ(note, "hello");

  // A bookmark in the first category.
  GoToPage(editor, 3);
  HWND tree = Control(editor, IDC_BMARK_TREE);
  ASSERT_NE(tree, nullptr);
  POINT first{30, 9};
  ::ClientToScreen(tree, &first);
  ClickScreen(first);
  Click(Control(editor, IDC_BMARK_NEW));
  Type("edmark");
  Click(Control(editor, IDC_BMARK_SAVE));
  char value[200] = {};
  ::GetPrivateProfileStringA("搜索引擎", "0", "", value, sizeof value, copy.File("urls.nvi").c_str());
  EXPECT_STREQ(value, "edmark;http://;;");

  // Close: the data file holds the login before the program exits, scrambled.
  Click(Control(editor, IDC_EDITOR_CLOSE));
  ASSERT_TRUE(PumpUntil([&] { return FindEditor(prog.Pid()) == nullptr; }, 5000));
  PumpFor(300);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(copy.File("vlkInfo.dat"), &bytes));
  EXPECT_EQ(bytes.compare(0, 4, "KQRV"), 0);
  EXPECT_EQ(bytes.find("alice"), std::string::npos);
  CInfoStore back;
  ASSERT_TRUE(LoadInfoFileFrom(copy.File("vlkInfo.dat"), back));
  EXPECT_EQ(back.logins[0].name, "edsite");
  EXPECT_EQ(back.logins[0].user, "alice");
  EXPECT_EQ(back.logins[0].password, "pw42");

  // The browser's context-menu entry and fill page of the new login.
  EXPECT_TRUE(MenuExtEntryExists("edsite"));
  std::string script;
  EXPECT_TRUE(ReadWholeFile(WindowsTempFolder() + "\\edsite.htm", &script));
  EXPECT_NE(script.find("alice"), std::string::npos);

  // The picker's login menu offers it.
  HWND picker = FindPicker(prog.Pid());
  ASSERT_NE(picker, nullptr);
  ::SetForegroundWindow(picker);
  Click(::GetDlgItem(picker, IDC_PICKER_LOGIN));
  HWND popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    for (HWND h : TopWindowsOf(prog.Pid(), "#32768"))
      if (::IsWindowVisible(h)) popup = h;
    return popup != nullptr;
  }, 5000));
  // Its first submenu is the new login; its first item copies the user name.
  SetClipboardText("none yet");
  Key(VK_DOWN);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_TRUE(PumpUntil([] { return ClipboardText() == "alice"; }, 3000)) << ClipboardText();
  EXPECT_TRUE(prog.Exit());
}

TEST_F(EditorProgramTest, ProtectionSetOnTheOptionsPageAsksForThatPasswordAtTheNextStart) {
  {
    RunningProgram prog(copy.path());
    HWND tray = nullptr, editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithEditor(prog, &tray, &editor));
    GoToPage(editor, 5);
    Click(Control(editor, IDC_SETTING_PROTECT));
    ApplyPassword(editor, "guard7");
    EXPECT_EQ(FindDialogOf(prog.Pid(), LoadResString(IDS_PASSWORD_MISMATCH).c_str()), nullptr);
    // Applied: the data file lies under the new password's key at once.
    EXPECT_TRUE(PumpUntil([&] { return OpensWithPassword(DataFile(), "guard7"); }, 15000));
    Click(Control(editor, IDC_EDITOR_CLOSE));
    ASSERT_TRUE(PumpUntil([&] { return FindEditor(prog.Pid()) == nullptr; }, 5000));
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue), "yes");
    EXPECT_TRUE(prog.Exit());
  }
  RunningProgram prog(copy.path());
  HWND prompt = WaitForPrompt(prog);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(FindTrayWindow(prog.Pid()), nullptr);
  TypeIntoPrompt(prompt, "guard7");
  HWND tray = WaitRunning(prog);
  ASSERT_NE(tray, nullptr);

  // Another password applied: the file is re-keyed at once, the old one no longer opens it.
  HWND editor = OpenEditor(prog, tray, ID_EDITOR);
  ASSERT_NE(editor, nullptr);
  GoToPage(editor, 5);
  ApplyPassword(editor, "other8");
  EXPECT_TRUE(PumpUntil([&] { return OpensWithPassword(DataFile(), "other8"); }, 15000));
  EXPECT_FALSE(OpensWithPassword(DataFile(), "guard7"));
  Click(Control(editor, IDC_EDITOR_CLOSE));
  ASSERT_TRUE(PumpUntil([&] { return FindEditor(prog.Pid()) == nullptr; }, 5000));
  EXPECT_TRUE(prog.Exit());
  EXPECT_TRUE(OpensWithPassword(DataFile(), "other8"));
}

TEST_F(EditorProgramTest, AKillAtAnyMomentOfApplyingLeavesAFileTheStoredPasswordOpens) {
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "yes");
  ASSERT_TRUE(StorePassword("old1", 1000));
  std::string current = "old1";
  auto startWith = [&](RunningProgram& prog, const std::string& password) {
    HWND prompt = WaitForPrompt(prog);
    ASSERT_NE(prompt, nullptr);
    TypeIntoPrompt(prompt, password);
  };
  {
    // A first protected start without a data file writes it, encrypted, at its exit.
    RunningProgram prog(copy.path());
    ASSERT_NO_FATAL_FAILURE(startWith(prog, current));
    ASSERT_NE(WaitRunning(prog), nullptr);
    ASSERT_TRUE(prog.Exit());
    ASSERT_TRUE(OpensWithPassword(DataFile(), current));
  }
  const DWORD delays[] = {200, 700, 1200, 1700, 2400};
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(PumpUntil([] { return !FindBridgeWindow(); }, 10000));
    RunningProgram prog(copy.path());
    ASSERT_NO_FATAL_FAILURE(startWith(prog, current));
    HWND tray = nullptr, editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithEditor(prog, &tray, &editor));
    GoToPage(editor, 5);
    const std::string next = "new" + std::to_string(round);
    ApplyPassword(editor, next);
    ::Sleep(delays[round]);
    ::TerminateProcess(prog.Process(), 9);
    ASSERT_TRUE(prog.WaitExit(10000));
    const std::string stored = ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue);
    if (VerifyPassword(next, stored)) current = next;
    ASSERT_TRUE(VerifyPassword(current, stored)) << "round " << round;
    EXPECT_TRUE(OpensWithPassword(DataFile(), current)) << "killed " << delays[round] << " ms after 应用";
  }
}

}  // namespace
}  // namespace velkor::test
