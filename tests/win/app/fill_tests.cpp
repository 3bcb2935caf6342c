// The whole road of a fill with the program itself, started on a plain data file: a value
// chosen in its picker, a real double click in Wine's notepad (reported by the hook
// library loaded there), Ctrl+V typed by the tray window into notepad's edit field; the
// hot key Ctrl+\ typed in notepad closes and reopens the picker; at exit the data file
// lies scrambled.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "tests/win_support/files.h"
#include "res/resource_ids.h"
#include "tests/win/app/app_test_support.h"

namespace velkor::test {
namespace {

TEST(FillThroughAnotherProgram, ValueChosenInTheProgramsPickerArrivesInNotepadOnce) {
  ASSERT_TRUE(PumpUntil([] { return !FindWindowA("MyHookClass", "MyHookWindow"); }, 10000));
  ProgramCopy copy;
  // A plain data file, as an earlier version or the user may leave it.
  ASSERT_TRUE(WriteWholeFile(copy.File("vlkInfo.dat"), "1Bank;bob;x;\r\n1FillMail;alice;pa\"ss!1;\r\n"));
  RunningProgram prog(copy.path());
  auto picker = [&] {
    for (HWND h : TopWindowsOf(prog.Pid(), "#32770"))
      if (IsWindowVisible(h) && GetDlgItem(h, IDC_PICKER_LOGIN)) return h;
    return HWND{};
  };
  ASSERT_TRUE(PumpUntil([&] { return picker() != nullptr; }, 20000));
  Notepad np;
  ASSERT_NE(np.edit, nullptr);

  ASSERT_TRUE(SetClipboardText("not chosen"));
  SendMessageA(picker(), WM_COMMAND, 40003, 0);  // slot 1's password
  ClickInto(np.edit, 2);
  EXPECT_TRUE(PumpUntil([&] { return EditText(np.edit) == "pa\"ss!1"; }, 5000)) << EditText(np.edit);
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
  EXPECT_TRUE(prog.Exit());
  std::string saved;
  ASSERT_TRUE(ReadWholeFile(copy.File("vlkInfo.dat"), &saved));
  EXPECT_EQ(saved.substr(0, 4), "KQRV");
}

}  // namespace
}  // namespace velkor::test
