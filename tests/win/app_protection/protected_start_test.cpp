// velkor.exe with a start-up password, driven from outside: the prompt answered by another
// process, the data file read from the disk between the runs. While protection is on the
// data file lies encrypted under a key derived from the password; a file that password
// does not open is moved aside and the user is told.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "res/resource_ids.h"
#include "store/data_file_key.h"
#include "store/encrypted_format.h"
#include "store/info_file.h"
#include "store/info_store.h"
#include "store/line_format.h"
#include "store/registry.h"
#include "store/scramble_core.h"
#include "store/scrambler.h"
#include "store/settings.h"
#include "tests/win/app/app_test_support.h"
#include "tests/win/store/saved_settings.h"
#include "tests/win_support/encrypted_data.h"
#include "tests/win_support/secret_search.h"

namespace velkor::test {
namespace {

constexpr DWORD kStartTimeout = 30000;
const char kPlainFile[] =
    "1BankSite;alice;Sup3rSecretPw;\r\n1MailSite;bob;hunter2hunter2;\r\n3visa;4111222233334444;PIN9876;\r\n";
const char* const kSecrets[] = {"Sup3rSecretPw", "hunter2hunter2", "4111222233334444", "PIN9876"};

HWND WaitRunning(RunningProgram& prog) { return WaitForPicker(prog, kStartTimeout); }

// Waits for the start-up prompt and answers it as another program would.
bool AnswerPrompt(RunningProgram& prog, const std::string& password) {
  HWND prompt = nullptr;
  if (!PumpUntil([&] { return (prompt = FindDialogOf(prog.Pid(), "请输入口令：")) != nullptr; }, kStartTimeout))
    return false;
  SendMessageA(GetDlgItem(prompt, IDC_PASSWORD_ENTRY), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(password.c_str()));
  PostMessageA(prompt, WM_COMMAND, IDOK, 0);
  return true;
}

// The text of a message box of the process ("" while none is shown).
std::string MessageBoxText(DWORD pid, HWND* box) {
  for (HWND h : TopWindowsOf(pid, "#32770")) {
    if (!IsWindowVisible(h) || GetDlgItem(h, IDC_PASSWORD_ENTRY)) continue;
    char text[512] = {};
    GetDlgItemTextA(h, 0xFFFF, text, sizeof text);
    if (text[0]) {
      *box = h;
      return text;
    }
  }
  return "";
}

class ProtectedStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PumpUntil([] { return !FindBridgeWindow(); }, 10000));
    SavedSettings::Delete(kClipClearValue);
  }
  void TearDown() override {
    for (const char* name : {"BankSite", "MailSite"}) {
      RegDeleteKeyA(HKEY_CURRENT_USER, (std::string("Software\\Microsoft\\Internet Explorer\\MenuExt\\") + name).c_str());
      DeleteFileA(LoginScriptPath(name).c_str());
    }
  }
  void Protect(const std::string& password, const char* configpsw = "yes") {
    WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, configpsw);
    ASSERT_TRUE(StorePassword(password, 1000));
  }
  void ExpectNoSecretIn(const std::string& bytes, const char* when) {
    for (const char* secret : kSecrets)
      EXPECT_EQ(FormOfSecretIn(bytes, secret, ScramblingKey()), "") << secret << " " << when;
  }
  std::string Data() {
    std::string bytes;
    return ReadWholeFile(data, &bytes) ? bytes : "<missing>";
  }

  SavedSettings saved;
  ProgramCopy copy;
  std::string data = copy.File("vlkInfo.dat");
};

TEST_F(ProtectedStartTest, APlainFileIsEncryptedAtOnceAndOnlyThePasswordOpensItAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(Protect("guard7"));
  ASSERT_TRUE(WriteWholeFile(data, kPlainFile));
  {
    RunningProgram prog(copy.path());
    ASSERT_TRUE(AnswerPrompt(prog, "guard7"));
    ASSERT_NE(WaitRunning(prog), nullptr);
    EXPECT_TRUE(HasEncryptedMagic(Data()));
    ExpectNoSecretIn(Data(), "while running");
    EXPECT_TRUE(prog.Exit());
  }
  const std::string atExit = Data();
  EXPECT_TRUE(HasEncryptedMagic(atExit));
  ExpectNoSecretIn(atExit, "after the exit");
  EXPECT_EQ(DecryptDataFile(atExit, "guard7"), kPlainFile);
  EXPECT_EQ(DecryptDataFile(atExit, "guard8"), "<refused>");
  EXPECT_EQ(EntriesOf(copy.path()).size(), EntriesOf(BuiltProgramFolder()).size() + 1) << "no other file";

  // The next start with the password has the records: the browser entry of every login,
  // and in the picker's menu the second login's password (chosen with the mouse).
  RunningProgram prog(copy.path());
  ASSERT_TRUE(AnswerPrompt(prog, "guard7"));
  ASSERT_NE(WaitRunning(prog), nullptr);
  EXPECT_TRUE(FileExists(LoginScriptPath("BankSite")));
  EXPECT_TRUE(FileExists(LoginScriptPath("MailSite")));
  ASSERT_TRUE(SetClipboardText("before"));
  ASSERT_TRUE(ChooseFromPickerMenu(prog.Pid(), IDC_PICKER_LOGIN, 1, 2, 1, 2));
  EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == "hunter2hunter2"; }, 3000)) << ClipboardText();
  EXPECT_TRUE(prog.Exit());
  EXPECT_EQ(DecryptDataFile(Data(), "guard7"), kPlainFile);
}

TEST_F(ProtectedStartTest, AFileThePasswordDoesNotOpenIsSetAsideAndTheUserIsTold) {
  // Encrypted under another password than the one the prompt accepts.
  CDataFileKey other;
  ASSERT_TRUE(other.Derive("first1", std::string(16, 's'), 1000));
  CInfoStore records;
  ParseInfoText(kPlainFile, records);
  ASSERT_TRUE(SaveInfoFileTo(data, records, &other));
  const std::string before = Data();
  ASSERT_NO_FATAL_FAILURE(Protect("second2"));

  RunningProgram prog(copy.path());
  ASSERT_TRUE(AnswerPrompt(prog, "second2"));
  HWND box = nullptr;
  std::string text;
  ASSERT_TRUE(PumpUntil([&] { return !(text = MessageBoxText(prog.Pid(), &box)).empty(); }, kStartTimeout));
  EXPECT_NE(text.find("vlkInfo.dat.unreadable"), std::string::npos) << text;
  EXPECT_EQ(FindTrayWindow(prog.Pid()), nullptr) << "told before the program runs";
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_NE(WaitRunning(prog), nullptr);
  EXPECT_FALSE(FileExists(LoginScriptPath("BankSite"))) << "the tables are empty";
  EXPECT_TRUE(prog.Exit());

  std::string aside;
  ASSERT_TRUE(ReadWholeFile(data + ".unreadable", &aside));
  EXPECT_EQ(aside, before);
  EXPECT_EQ(DecryptDataFile(Data(), "second2"), "") << "a new, empty file under the new password";
}

TEST_F(ProtectedStartTest, AnEncryptedFileAsksForThePasswordWhileProtectionIsOffAndIsScrambledAfter) {
  ASSERT_NO_FATAL_FAILURE(Protect("pw3", "no"));
  CDataFileKey key;
  ASSERT_TRUE(key.Derive("pw3", std::string(16, 't'), kFileKeyIterations));
  CInfoStore records;
  ParseInfoText(kPlainFile, records);
  ASSERT_TRUE(SaveInfoFileTo(data, records, &key));
  const std::string before = Data();
  {
    // Cancelled: the program ends and the file stays as it was.
    RunningProgram prog(copy.path());
    HWND prompt = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (prompt = FindDialogOf(prog.Pid(), "请输入口令：")) != nullptr; }, kStartTimeout));
    PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(prog.WaitExit(10000));
    EXPECT_EQ(Data(), before);
  }
  RunningProgram prog(copy.path());
  ASSERT_TRUE(AnswerPrompt(prog, "pw3"));
  ASSERT_NE(WaitRunning(prog), nullptr);
  EXPECT_TRUE(FileExists(LoginScriptPath("BankSite")));
  EXPECT_TRUE(prog.Exit());
  // Protection is off: the exit writes the scrambled format, as without a password.
  std::string plain;
  ASSERT_EQ(UnscrambleImage(Data(), ScramblingKey(), &plain), UnscrambleOutcome::kRestored);
  EXPECT_EQ(plain, kPlainFile);
}

TEST_F(ProtectedStartTest, ASecondStartWhileTheFirstAsksForItsPasswordEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Protect("guard7"));
  ASSERT_TRUE(WriteWholeFile(data, kPlainFile));
  RunningProgram first(copy.path());
  ASSERT_TRUE(PumpUntil([&] { return FindDialogOf(first.Pid(), "请输入口令：") != nullptr; }, kStartTimeout));
  RunningProgram second(copy.path());
  ASSERT_TRUE(second.WaitExit(kStartTimeout));
  EXPECT_TRUE(TopWindowsOf(second.Pid()).empty());
  ASSERT_TRUE(AnswerPrompt(first, "guard7"));
  ASSERT_NE(WaitRunning(first), nullptr);
  EXPECT_TRUE(first.Exit());
  EXPECT_EQ(DecryptDataFile(Data(), "guard7"), kPlainFile);
}

}  // namespace
}  // namespace velkor::test
