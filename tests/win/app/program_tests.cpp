// velkor.exe as a process, started from a private copy of the program folder and driven
// from outside as its peers drive it: the bridge window, the tray window's messages, the
// password prompt and message boxes found by their windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/main_app.h"
#include "res/resource_ids.h"
#include "store/info_file.h"
#include "store/info_store.h"
#include "store/registry.h"
#include "tests/win/app/app_test_support.h"

namespace velkor::test {
namespace {

constexpr DWORD kStartTimeout = 20000;

// Waits until the program runs: bridge window, tray window, tray icon.
HWND WaitRunning(RunningProgram& prog) {
  HWND tray = nullptr;
  PumpUntil(
      [&] {
        tray = FindTrayWindow(prog.Pid());
        return FindBridgeWindow() && tray && TrayIconPresent(tray);
      },
      kStartTimeout);
  return tray;
}

CInfoStore TwoLogins(const char* a, const char* b) {
  CInfoStore s;
  s.logins[0] = LoginEntry{a, "alice", "pa\"ss;1"};
  s.logins[1] = LoginEntry{b, "bob", "secret"};
  s.wallet[0] = WalletEntry{"card", "4000123412341234", "999"};
  return s;
}

// The occupied records, one line each, for readable comparisons.
std::string Describe(const CInfoStore& s) {
  std::string out;
  for (const auto& e : s.logins)
    if (!e.IsEmpty()) out += "login " + e.name + "|" + e.user + "|" + e.password + "\n";
  for (const auto& e : s.wallet)
    if (!e.IsEmpty()) out += "wallet " + e.name + "|" + e.cardNumber + "|" + e.password + "\n";
  for (const auto& e : s.personal)
    if (!e.IsEmpty()) out += "personal " + e.name + "\n";
  return out;
}

bool Scrambled(const std::string& path) {
  std::string bytes;
  return ReadWholeFile(path, &bytes) && bytes.compare(0, 4, "KQRV") == 0;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No instance of an earlier test may still run: it would take the second start.
    ASSERT_TRUE(PumpUntil([] { return !FindBridgeWindow(); }, 10000));
  }
  ProgramCopy copy;
};

TEST_F(ProgramTest, SecondStartEndsAndTheFirstOpensItsPicker) {
  RunningProgram first(copy.path());
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitRunning(first));
  // The start-up opens the picker; close it so that the request of the second start shows.
  ASSERT_TRUE(PumpUntil([&] { return FindPicker(first.Pid()) != nullptr; }, kStartTimeout));
  SendMessageA(FindPicker(first.Pid()), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !FindPicker(first.Pid()); }, 5000));

  RunningProgram second(copy.path());
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(second.WaitExit(kStartTimeout));
  EXPECT_TRUE(TopWindowsOf(second.Pid()).empty());
  EXPECT_TRUE(PumpUntil([&] { return FindPicker(first.Pid()) != nullptr; }, 5000));

  // With the picker open, another start leaves it as it is (still exactly one).
  RunningProgram third(copy.path());
  EXPECT_TRUE(third.WaitExit(kStartTimeout));
  PumpFor(500);
  int pickers = 0;
  for (HWND h : TopWindowsOf(first.Pid(), "#32770"))
    if (IsWindowVisible(h) && GetDlgItem(h, IDC_PICKER_LOGIN)) ++pickers;
  EXPECT_EQ(pickers, 1);
  EXPECT_TRUE(first.Exit());
}

class ProtectionOn {
 public:
  ProtectionOn() : m_old(ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, "configpsw")) {
    WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, "configpsw", "YES");
  }
  ~ProtectionOn() { WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, "configpsw", m_old); }

 private:
  std::string m_old;
};

TEST_F(ProgramTest, CancelledPasswordPromptEndsWithoutIconAndLeavesTheDataFile) {
  const std::string data = copy.File("vlkInfo.dat");
  ASSERT_TRUE(SaveInfoFileTo(data, TwoLogins("ProtA", "ProtB")));
  // A time stamp of its own: a rewrite would stamp the file again.
  HANDLE f = CreateFileA(data.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  FILETIME ft{0x12345678, 0x01D5F000};
  SetFileTime(f, nullptr, nullptr, &ft);
  CloseHandle(f);
  std::string before;
  ASSERT_TRUE(ReadWholeFile(data, &before));
  const auto stampBefore = LastWriteTime(data);

  ProtectionOn protection;
  RunningProgram prog(copy.path());
  ASSERT_TRUE(prog.Started());
  HWND prompt = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (prompt = FindDialogOf(prog.Pid())) != nullptr; }, kStartTimeout));
  EXPECT_EQ(FindTrayWindow(prog.Pid()), nullptr);
  EXPECT_EQ(FindBridgeWindow(), nullptr);
  PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(prog.WaitExit(10000));

  std::string after;
  ASSERT_TRUE(ReadWholeFile(data, &after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(LastWriteTime(data), stampBefore);
  EXPECT_EQ(GetFileAttributesA(LoginScriptPath("ProtA").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ProgramTest, MissingHookLibraryIsReportedOnceAndTheIconStillShows) {
  ASSERT_TRUE(DeleteFileA(copy.File("vlkhook.dll").c_str()));
  RunningProgram prog(copy.path());
  ASSERT_TRUE(prog.Started());
  const char* text = "Not find the 'vlkhook.dll' file!";
  HWND box = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (box = FindDialogOf(prog.Pid(), text)) != nullptr; }, kStartTimeout));
  EXPECT_EQ(TextOf(box), "Velkor");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(box); }, 5000));

  HWND tray = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return (tray = FindTrayWindow(prog.Pid())) && TrayIconPresent(tray); }, kStartTimeout));
  EXPECT_NE(FindBridgeWindow(), nullptr);
  // No second report follows, and the program goes on to open its picker.
  EXPECT_TRUE(PumpUntil([&] { return FindPicker(prog.Pid()) != nullptr; }, kStartTimeout));
  PumpFor(1000);
  EXPECT_EQ(FindDialogOf(prog.Pid(), text), nullptr);
  EXPECT_TRUE(prog.Exit());
}

TEST_F(ProgramTest, ExitCommandWritesTheDataFileScrambledAndEmptiesTheScripts) {
  const std::string data = copy.File("vlkInfo.dat");
  const CInfoStore stored = TwoLogins("AppExitA", "AppExitB");
  ASSERT_TRUE(SaveInfoFileTo(data, stored));
  RunningProgram prog(copy.path());
  HWND tray = WaitRunning(prog);
  ASSERT_NE(tray, nullptr);
  std::string script;
  ASSERT_TRUE(ReadWholeFile(LoginScriptPath("AppExitA"), &script));
  EXPECT_NE(script.find("alice"), std::string::npos);
  // The program writes what it holds, not what lies on disk.
  ASSERT_TRUE(DeleteFileA(data.c_str()));

  PostMessageA(tray, WM_COMMAND, ID_EXIT, 0);
  ASSERT_TRUE(prog.WaitExit(15000));
  EXPECT_TRUE(Scrambled(data));
  CInfoStore back;
  ASSERT_TRUE(LoadInfoFileFrom(data, back));
  EXPECT_EQ(Describe(back), Describe(stored));
  for (const char* name : {"AppExitA", "AppExitB"}) {
    ASSERT_TRUE(ReadWholeFile(LoginScriptPath(name), &script)) << name;
    EXPECT_TRUE(script.empty()) << name;
  }
  EXPECT_FALSE(TrayIconPresent(tray));
  EXPECT_EQ(FindBridgeWindow(), nullptr);
}

TEST_F(ProgramTest, SessionEndSavesAndEmptiesTheScriptsAndALaterExitDoesItAgain) {
  const std::string data = copy.File("vlkInfo.dat");
  const CInfoStore stored = TwoLogins("AppSessA", "AppSessB");
  ASSERT_TRUE(SaveInfoFileTo(data, stored));
  RunningProgram prog(copy.path());
  HWND tray = WaitRunning(prog);
  ASSERT_NE(tray, nullptr);
  ASSERT_TRUE(DeleteFileA(data.c_str()));

  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutA(tray, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
  EXPECT_NE(answer, 0u);  // the program agrees to end the session
  ASSERT_TRUE(SendMessageTimeoutA(tray, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer));
  EXPECT_TRUE(Scrambled(data));
  CInfoStore back;
  ASSERT_TRUE(LoadInfoFileFrom(data, back));
  EXPECT_EQ(Describe(back), Describe(stored));
  std::string script = "x";
  ASSERT_TRUE(ReadWholeFile(LoginScriptPath("AppSessA"), &script));
  EXPECT_TRUE(script.empty());

  // Anyone may send that message: the process goes on, so the pages fill again, and the
  // real end saves and empties them once more.
  EXPECT_TRUE(PumpUntil(
      [&] { return ReadWholeFile(LoginScriptPath("AppSessA"), &script) && script.find("alice") != std::string::npos; },
      CMainApp::kSessionEndGraceMs + 5000));
  ASSERT_TRUE(DeleteFileA(data.c_str()));
  EXPECT_TRUE(prog.Exit());
  EXPECT_TRUE(Scrambled(data));
  CInfoStore again;
  ASSERT_TRUE(LoadInfoFileFrom(data, again));
  EXPECT_EQ(Describe(again), Describe(stored));
  ASSERT_TRUE(ReadWholeFile(LoginScriptPath("AppSessA"), &script));
  EXPECT_TRUE(script.empty());
}

TEST_F(ProgramTest, CancelledSessionEndKeepsTheProgramRunning) {
  RunningProgram prog(copy.path());
  HWND tray = WaitRunning(prog);
  ASSERT_NE(tray, nullptr);
  const std::string data = copy.File("vlkInfo.dat");
  DeleteFileA(data.c_str());
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutA(tray, WM_ENDSESSION, FALSE, 0, SMTO_NORMAL, 10000, &answer));
  PumpFor(300);
  EXPECT_FALSE(prog.HasExited());
  EXPECT_TRUE(TrayIconPresent(tray));
  EXPECT_EQ(GetFileAttributesA(data.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(prog.Exit());
  EXPECT_TRUE(Scrambled(data));
}

DWORD ExitCodeOf(const RunningProgram& prog) {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(prog.Process(), &code);
  return code;
}

// A start that cannot go on shows one message box and ends with the failure code.
void ExpectRefusedWithAMessage(RunningProgram& prog) {
  ASSERT_TRUE(prog.Started());
  HWND box = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (box = FindDialogOf(prog.Pid())) != nullptr; }, kStartTimeout));
  EXPECT_EQ(TextOf(box), "Velkor");
  EXPECT_EQ(FindTrayWindow(prog.Pid()), nullptr);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(prog.WaitExit(10000));
  EXPECT_EQ(ExitCodeOf(prog), static_cast<DWORD>(CMainApp::kStartFailedExitCode));
}

constexpr char kServerKey[] = "CLSID\\{4778AFE0-2289-11D0-8AEC-00A0C90C9246}\\InprocServer32";
std::string ServerPath() { return ReadRegString(HKEY_CLASSES_ROOT, kServerKey, nullptr); }

TEST_F(ProgramTest, AProgramInADeepFolderKeepsItsFilesAndServerThere) {
  // Longer folders cannot be started under Wine at all (its CreateProcess stops at 260
  // bytes); the application's own test refuses them with a message.
  const std::string serverBefore = ServerPath();
  TempFolder base("vlkdeep");
  std::string folder = base.path();
  while (folder.size() < 200) {
    folder += "\\" + std::string(std::min<size_t>(60, 199 - folder.size()), 'd');
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  ASSERT_EQ(folder.size(), 200u);
  ASSERT_NE(folder.back(), '\\');
  ASSERT_TRUE(CopyTree(copy.path(), folder));
  const bool rootFileBefore = FileExists("C:\\vlkInfo.dat");
  RunningProgram prog(folder);
  ASSERT_NE(WaitRunning(prog), nullptr);
  EXPECT_EQ(ServerPath(), folder + "\\vlkIePlus.dll");
  EXPECT_TRUE(prog.Exit());
  EXPECT_TRUE(Scrambled(folder + "\\vlkInfo.dat"));
  EXPECT_EQ(FileExists("C:\\vlkInfo.dat"), rootFileBefore);
  WriteRegString(HKEY_CLASSES_ROOT, kServerKey, nullptr, serverBefore);
}

TEST_F(ProgramTest, ADataFileTooLargeToLoadEndsTheStartAndStaysUntouched) {
  const std::string data = copy.File("vlkInfo.dat");
  {
    CFileHandle file(CreateFileA(data.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(WriteAll(file.get(), "1BigA;u;p;\r\n", 12));
    LARGE_INTEGER end;
    end.QuadPart = 300ll << 20;  // the size that used to end the start without a word
    ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
  }
  const auto stampBefore = LastWriteTime(data);
  RunningProgram prog(copy.path());
  ExpectRefusedWithAMessage(prog);
  EXPECT_EQ(LastWriteTime(data), stampBefore);
  WIN32_FILE_ATTRIBUTE_DATA info = {};
  ASSERT_TRUE(GetFileAttributesExA(data.c_str(), GetFileExInfoStandard, &info));
  EXPECT_EQ(info.nFileSizeLow, 300u << 20);
  EXPECT_FALSE(FileExists(data + ".unreadable"));
  EXPECT_FALSE(FileExists(LoginScriptPath("BigA")));
}

}  // namespace
}  // namespace velkor::test
