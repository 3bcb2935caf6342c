// The application object's commands and its editor run, in this process: the commands
// travel from the tray window to the application, an open editor only switches its page,
// and the logins that changed while it ran get their browser entries rewritten.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "app/app_globals.h"
#include "app/browser_integration.h"
#include "app/main_app.h"
#include "app/hook_bridge.h"
#include "app/tray_wnd.h"
#include "res/resource_ids.h"
#include "store/info_store.h"
#include "store/program_paths.h"
#include "store/registry.h"
#include "tests/win/app/app_test_support.h"

namespace velkor::test {
namespace {

class EditorSeamApp : public CMainApp {
 public:
  std::vector<int> runs, switches;
  std::function<void()> whileOpen;

 protected:
  void RunEditor(int page) override {
    runs.push_back(page);
    if (whileOpen) whileOpen();
  }
  void SetEditorPage(int page) override { switches.push_back(page); }
};

class MainAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tray.LoadFrame(IDR_TRAY, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr));
    app.m_pMainWnd = &tray;
    TheInfoStore().Clear();
  }
  void TearDown() override {
    RemoveTrayIcon(tray.m_hWnd);
    app.m_pMainWnd = nullptr;
    TheInfoStore().Clear();
  }
  void Command(UINT id) { SendMessageA(tray.m_hWnd, WM_COMMAND, id, 0); }

  EditorSeamApp app;
  CTrayWnd tray;
};

TEST_F(MainAppTest, EditorCommandsFromTheTrayReachTheApplication) {
  Command(ID_EDITOR);
  Command(ID_ABOUT);
  EXPECT_EQ(app.runs, (std::vector<int>{0, 6}));
  EXPECT_TRUE(app.switches.empty());
  EXPECT_FALSE(app.IsEditorOpen());
}

TEST_F(MainAppTest, WhileTheEditorRunsItsCommandsOnlySwitchThePage) {
  app.whileOpen = [&] {
    EXPECT_TRUE(app.IsEditorOpen());
    Command(ID_ABOUT);
    Command(ID_EDITOR);
  };
  Command(ID_ABOUT);
  EXPECT_EQ(app.runs, (std::vector<int>{6}));
  EXPECT_EQ(app.switches, (std::vector<int>{6, 0}));
}

bool KeyExists(const std::string& name) {
  HKEY key = nullptr;
  const std::string path = "Software\\Microsoft\\Internet Explorer\\MenuExt\\" + name;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::string ScriptOf(const std::string& name) {
  std::string text;
  return ReadWholeFile(LoginScriptPath(name), &text) ? text : "<none>";
}

TEST_F(MainAppTest, ClosingTheEditorRewritesTheEntriesOfTheChangedLoginsOnly) {
  CInfoStore& s = TheInfoStore();
  s.logins[0] = LoginEntry{"AppEdA", "olduser", "pw"};
  s.logins[1] = LoginEntry{"AppEdB", "b", "pw"};
  s.logins[2] = LoginEntry{"AppEdD", "d", "pw"};
  for (int slot = 0; slot < 3; ++slot) AddLoginMenuEntry(slot);
  // An unchanged login's script is not written again.
  DeleteFileA((WindowsTempFolder() + "\\AppEdD.htm").c_str());

  app.whileOpen = [&] {
    s.logins[0].user = "newuser";
    s.logins[1].name = "AppEdC";
    s.logins[5] = LoginEntry{"AppEdE", "e", "pw"};
  };
  Command(ID_EDITOR);
  ASSERT_EQ(app.runs.size(), 1u);
  EXPECT_NE(ScriptOf("AppEdA").find("newuser"), std::string::npos);
  EXPECT_FALSE(KeyExists("AppEdB"));
  EXPECT_EQ(ScriptOf("AppEdB"), "<none>");
  EXPECT_TRUE(KeyExists("AppEdC"));
  EXPECT_TRUE(KeyExists("AppEdE"));
  EXPECT_EQ(ScriptOf("AppEdD"), "<none>");
  EXPECT_TRUE(KeyExists("AppEdD"));
  for (const char* name : {"AppEdA", "AppEdC", "AppEdD", "AppEdE"}) RemoveLoginMenuEntry(name);
}

// The application of a program whose own path is the one given.
class FolderSeamApp : public CMainApp {
 public:
  std::string modulePath;

 protected:
  std::string ModulePath() const override { return modulePath; }
};

// Closes the first message box of this thread's windows and keeps its text.
struct BoxCloser {
  static std::string text;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowA("#32770", "Velkor");
    if (!box) return;
    char buffer[512] = {};
    GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
    text = buffer;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
};
std::string BoxCloser::text;

TEST(MainAppStart, AProgramFolderTooLongForThePathsEndsBeforeAnyFileOrRegistryValue) {
  const char kServerKey[] = "CLSID\\{4778AFE0-2289-11D0-8AEC-00A0C90C9246}\\InprocServer32";
  const std::string serverBefore = ReadRegString(HKEY_CLASSES_ROOT, kServerKey, nullptr);
  for (size_t length : {259u, 260u, 300u}) {
    SCOPED_TRACE(length);
    std::string folder = "C:\\velkor-long";
    while (folder.size() < length) folder += "\\" + std::string(40, 'd');
    folder.resize(length);
    FolderSeamApp app;
    app.modulePath = folder + "\\velkor.exe";
    ThePaths() = ProgramPaths();
    BoxCloser::text.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &BoxCloser::Tick);
    EXPECT_FALSE(app.InitInstance());
    KillTimer(nullptr, timer);
    EXPECT_NE(BoxCloser::text, "");  // the user is told why
    EXPECT_TRUE(app.StartFailed());
    EXPECT_FALSE(app.IsLoaded());
    EXPECT_EQ(app.ExitInstance(), CMainApp::kStartFailedExitCode);
    EXPECT_TRUE(ThePaths().infoFilePath.empty());
    EXPECT_EQ(ReadRegString(HKEY_CLASSES_ROOT, kServerKey, nullptr), serverBefore);
    EXPECT_EQ(FindWindowA(kBridgeClassName, kBridgeWindowName), nullptr);
    EXPECT_EQ(GetFileAttributesA("C:\\vlkInfo.dat"), INVALID_FILE_ATTRIBUTES);
  }
}

TEST(MainAppExit, StoppingTheBridgeEndsItsThreadBeforeItReturns) {
  // The end of the run stops the bridge before the tray window object goes: once the call
  // returns, no bridge thread is left to read the tray-window pointer.
  ASSERT_TRUE(StartHookBridge(GetModuleHandleA(nullptr)));
  ASSERT_TRUE(PumpUntil([] { return BridgeWindow() != nullptr; }, 5000));
  const HWND bridge = BridgeWindow();
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, GetWindowThreadProcessId(bridge, nullptr));
  ASSERT_NE(thread, nullptr);
  StopHookBridge();
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  EXPECT_EQ(BridgeWindow(), nullptr);
  EXPECT_FALSE(IsWindow(bridge));
  CloseHandle(thread);
}

}  // namespace
}  // namespace velkor::test
