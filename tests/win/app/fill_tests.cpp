// The whole road of a fill with the program itself, started on a plain data file: a value
// chosen in its picker's real menu with real mouse and keys (a value command sent to the
// picker by this other process is ignored), a real double click in Wine's notepad (reported by the hook
// library loaded there), Ctrl+V typed by the tray window into notepad's edit field; the
// hot key Ctrl+\ typed in notepad closes and reopens the picker; the filled value leaves
// the clipboard "clipclear" seconds later; at exit the data file lies scrambled.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "tests/win_support/files.h"
#include "res/resource_ids.h"
#include "store/registry.h"
#include "store/settings.h"
#include "tests/win/app/app_test_support.h"
#include "tests/win/store/saved_settings.h"

namespace velkor::test {
namespace {

TEST(FillThroughAnotherProgram, ValueChosenInTheProgramsPickerArrivesInNotepadOnce) {
  ASSERT_TRUE(PumpUntil([] { return !FindWindowA("MyHookClass", "MyHookWindow"); }, 10000));
  SavedSettings savedSettings;
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kClipClearValue, "2");
  ProgramCopy copy;
  // A plain data file, as an earlier version or the user may leave it.
  ASSERT_TRUE(WriteWholeFile(copy.File("vlkInfo.dat"), "1Bank;bob;x;\r\n1FillMail;alice;pa\"ss!1;\r\n"));
  RunningProgram prog(copy.path());
  auto picker = [&] { return FindPicker(prog.Pid()); };
  ASSERT_TRUE(PumpUntil([&] { return picker() != nullptr; }, 20000));
  Notepad np;
  ASSERT_NE(np.edit, nullptr);

  // Slot 1's password asked for by another process, as a menu choice and as from a
  // control: nothing is copied, no fill is armed.
  ASSERT_TRUE(SetClipboardText("not chosen"));
  HWND login = GetDlgItem(picker(), IDC_PICKER_LOGIN);
  SendMessageA(picker(), WM_COMMAND, 40003, 0);
  PostMessageA(picker(), WM_COMMAND, 40003, 0);
  SendMessageA(picker(), WM_COMMAND, 40003, reinterpret_cast<LPARAM>(login));
  PumpFor(300);
  EXPECT_EQ(ClipboardText(), "not chosen");
  ClickInto(np.edit, 2);
  PumpFor(1000);
  EXPECT_EQ(EditText(np.edit), "");

  // The user clicks the login button and, with the mouse, opens FillMail's submenu (the
  // second of two records) and clicks its password (the second of two fields).
  auto choosePassword = [&] {
    ASSERT_TRUE(ChooseFromPickerMenu(prog.Pid(), IDC_PICKER_LOGIN, 1, 2, 1, 2));
    EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == "pa\"ss!1"; }, 3000)) << ClipboardText();
  };
  choosePassword();
  ClickInto(np.edit, 2);
  EXPECT_TRUE(PumpUntil([&] { return EditText(np.edit) == "pa\"ss!1"; }, 5000)) << EditText(np.edit);
  // Pasted into notepad, the value is still the program's: it goes two seconds after the fill.
  EXPECT_EQ(ClipboardText(), "pa\"ss!1");
  EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == "<none>"; }, 6000)) << ClipboardText();
  ASSERT_TRUE(SetClipboardText("SecondValue"));
  ClickInto(np.edit, 2);
  PumpFor(1000);
  EXPECT_EQ(EditText(np.edit), "pa\"ss!1");

  TypeCtrlBackslash();
  EXPECT_TRUE(PumpUntil([&] { return picker() == nullptr; }, 5000));
  ClickInto(np.edit, 1);
  PumpFor(300);
  TypeCtrlBackslash();
  EXPECT_TRUE(PumpUntil([&] { return picker() != nullptr; }, 5000));

  // Chosen again and not used: the end of the session takes it off the clipboard.
  choosePassword();
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutA(FindTrayWindow(prog.Pid()), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL,
                                  10000, &answer));
  EXPECT_EQ(ClipboardText(), "<none>");
  EXPECT_TRUE(prog.Exit());
  std::string saved;
  ASSERT_TRUE(ReadWholeFile(copy.File("vlkInfo.dat"), &saved));
  EXPECT_EQ(saved.substr(0, 4), "KQRV");
}

}  // namespace
}  // namespace velkor::test
