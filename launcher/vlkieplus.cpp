// vlkIePlus.dll: the in-process server the browser loads for Velkor's toolbar button.
//
// It serves no object. Asking it for a class object starts velkor.exe from the library's
// own folder and answers CLASS_E_CLASSNOTAVAILABLE; a running Velkor then sees the second
// start and opens its picker. The registration of the button is written by velkor.exe
// itself, so DllRegisterServer writes nothing; it is the same function as DllCanUnloadNow
// (the export table maps both names to it).
#include <windows.h>
#include <shellapi.h>

#include <cstring>

namespace velkor {
namespace {

HINSTANCE g_module = nullptr;

constexpr char kProgramName[] = "\\velkor.exe";

// Fills `path` with the folder of this library followed by "\velkor.exe"; false when the
// library's own path cannot be read.
bool ProgramPath(char (&path)[MAX_PATH + sizeof(kProgramName)]) {
  DWORD length = GetModuleFileNameA(g_module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  char* cut = std::strrchr(path, '\\');
  if (cut == nullptr) return false;
  std::memcpy(cut, kProgramName, sizeof(kProgramName));
  return true;
}

}  // namespace
}  // namespace velkor

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) velkor::g_module = instance;
  return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID, LPVOID* object) {
  if (object != nullptr) *object = nullptr;
  char path[MAX_PATH + sizeof(velkor::kProgramName)];
  // A missing program starts nothing and reports nothing: the shell is not even asked,
  // since it would show an error box inside the browser.
  if (velkor::ProgramPath(path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
    ShellExecuteA(nullptr, "open", path, "", nullptr, SW_SHOW);
  return CLASS_E_CLASSNOTAVAILABLE;
}

// Also exported as DllRegisterServer: nothing to do for either.
HRESULT WINAPI DllCanUnloadNow() { return S_OK; }

}  // extern "C"
