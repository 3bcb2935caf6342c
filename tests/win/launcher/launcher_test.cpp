// vlkIePlus.dll loaded from a temporary program folder, as the browser loads it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"

namespace velkor {
namespace {

using GetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, LPVOID*);
using NoArgFn = HRESULT(WINAPI*)();

// A fresh folder under the temp folder holding a copy of vlkIePlus.dll and, when asked,
// the stand-in program as velkor.exe.
class ProgramFolder {
 public:
  explicit ProgramFolder(bool withProgram) : path_(folder_.path()) {
    std::string bin = test::ExeFolder();
    EXPECT_TRUE(CopyFileA((bin + "\\vlkIePlus.dll").c_str(), (path_ + "\\vlkIePlus.dll").c_str(), FALSE));
    if (withProgram) {
      EXPECT_TRUE(CopyFileA((bin + "\\launcher_standin.exe").c_str(), (path_ + "\\velkor.exe").c_str(), FALSE));
    }
    library_ = LoadLibraryA((path_ + "\\vlkIePlus.dll").c_str());
    EXPECT_NE(library_, nullptr);
  }
  ~ProgramFolder() {
    if (library_) FreeLibrary(library_);
  }
  template <typename Fn>
  Fn Export(const char* name) const {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library_, name)));
  }
  // Starts recorded by the stand-in so far.
  int Starts() const {
    std::ifstream in(path_ + "\\starts.txt", std::ios::binary);
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
  }
  bool HasStartsFile() const {
    return test::FileExists(path_ + "\\starts.txt");
  }
  // Waits until `expected` starts are recorded (the shell starts the processes
  // asynchronously), then a little longer so that an extra start would show too.
  int WaitForStarts(int expected) const {
    for (int i = 0; i < 200 && Starts() < expected; ++i) Sleep(100);
    Sleep(1000);
    return Starts();
  }

 private:
  test::TempFolder folder_{"vlkieplus"};
  std::string path_;
  HMODULE library_ = nullptr;
};

// Class identifiers the browser might ask for: the button's own and unrelated ones.
const CLSID kAskedClasses[] = {
    {0x1e0f8e2a, 0x5c61, 0x4b2d, {0x9a, 0x41, 0x3f, 0x21, 0x7c, 0x55, 0x0d, 0x18}},
    {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
    {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST(LauncherTest, EachClassObjectRequestStartsTheProgramOnceAndServesNothing) {
  ProgramFolder folder(true);
  auto getClassObject = folder.Export<GetClassObjectFn>("DllGetClassObject");
  ASSERT_NE(getClassObject, nullptr);
  int calls = 0;
  for (const CLSID& clsid : kAskedClasses) {
    void* object = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(getClassObject(clsid, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    ++calls;
    EXPECT_EQ(folder.WaitForStarts(calls), calls) << "after call " << calls;
  }
  // A caller passing no out pointer still gets the answer (and the start), not a fault.
  EXPECT_EQ(getClassObject(kAskedClasses[0], IID_IUnknown, nullptr), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(folder.WaitForStarts(calls + 1), calls + 1);
}

TEST(LauncherTest, MissingProgramStartsNothingAndAnswersTheSame) {
  ProgramFolder folder(false);
  auto getClassObject = folder.Export<GetClassObjectFn>("DllGetClassObject");
  ASSERT_NE(getClassObject, nullptr);
  void* object = reinterpret_cast<void*>(0x1234);
  EXPECT_EQ(getClassObject(kAskedClasses[0], IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  Sleep(500);
  EXPECT_FALSE(folder.HasStartsFile());
}

TEST(LauncherTest, ExportsAreTheThreeServerEntriesWithOneSharedBody) {
  ProgramFolder folder(false);
  auto canUnload = folder.Export<NoArgFn>("DllCanUnloadNow");
  auto registerServer = folder.Export<NoArgFn>("DllRegisterServer");
  ASSERT_NE(canUnload, nullptr);
  ASSERT_NE(registerServer, nullptr);
  EXPECT_EQ(canUnload, registerServer);
  EXPECT_EQ(canUnload(), S_OK);
  EXPECT_EQ(folder.Export<NoArgFn>("DllUnregisterServer"), nullptr);
  EXPECT_EQ(folder.Export<NoArgFn>("DllGetClassObject@12"), nullptr);
}

// Watches a registry subtree for any change from the moment it is made.
class RegistryWatch {
 public:
  RegistryWatch(HKEY root, const char* subKey) {
    EXPECT_EQ(RegOpenKeyExA(root, subKey, 0, KEY_NOTIFY | KEY_READ, &key_), ERROR_SUCCESS) << subKey;
    event_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const DWORD filter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES |
                         REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_SECURITY;
    EXPECT_EQ(RegNotifyChangeKeyValue(key_, TRUE, filter, event_, TRUE), ERROR_SUCCESS) << subKey;
  }
  ~RegistryWatch() {
    RegCloseKey(key_);
    CloseHandle(event_);
  }
  bool Changed(DWORD waitMs) const { return WaitForSingleObject(event_, waitMs) == WAIT_OBJECT_0; }

 private:
  HKEY key_ = nullptr;
  HANDLE event_ = nullptr;
};

TEST(LauncherTest, RegisterServerWritesNothingToTheRegistry) {
  ProgramFolder folder(true);
  auto registerServer = folder.Export<NoArgFn>("DllRegisterServer");
  ASSERT_NE(registerServer, nullptr);

  // The watch sees a registration written deep below it (what a server would write).
  {
    RegistryWatch probe(HKEY_CURRENT_USER, "Software");
    const char* key = "Software\\Classes\\CLSID\\{1E0F8E2A-5C61-4B2D-9A41-3F217C550D18}\\InprocServer32";
    ASSERT_EQ(RegSetValueA(HKEY_CURRENT_USER, key, REG_SZ, "x", 1), ERROR_SUCCESS);
    EXPECT_TRUE(probe.Changed(2000));
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\{1E0F8E2A-5C61-4B2D-9A41-3F217C550D18}");
  }

  RegistryWatch machine(HKEY_LOCAL_MACHINE, "Software");
  RegistryWatch user(HKEY_CURRENT_USER, "Software");
  EXPECT_EQ(registerServer(), S_OK);
  EXPECT_FALSE(machine.Changed(500));
  EXPECT_FALSE(user.Changed(0));
  EXPECT_EQ(folder.WaitForStarts(0), 0);
}

}  // namespace
}  // namespace velkor
