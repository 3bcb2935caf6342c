#include "tests/win/picker/test_support.h"

#include <cstring>

namespace velkor::test {

void Pump(int ms) {
  const DWORD end = GetTickCount() + ms;
  MSG msg;
  do {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}

CStandInTray::CStandInTray() { CreateEx(0, nullptr, "stand-in tray", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }

BOOL CStandInTray::OnCommand(WPARAM wParam, LPARAM) {
  commands.push_back(LOWORD(wParam));
  return TRUE;
}

std::vector<MenuEntry> ReadMenu(HMENU menu) {
  std::vector<MenuEntry> out;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[512] = {};
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
    mii.dwTypeData = text;
    mii.cch = sizeof(text);
    GetMenuItemInfoA(menu, i, TRUE, &mii);
    MenuEntry e;
    e.text = text;
    if (mii.hSubMenu) e.items = ReadMenu(mii.hSubMenu);
    else e.id = mii.wID;
    out.push_back(std::move(e));
  }
  return out;
}

void SendClick(CWnd& dialog, UINT buttonId, UINT code) {
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(buttonId, code),
                     reinterpret_cast<LPARAM>(dialog.GetDlgItem(buttonId)));
}

std::string ClipboardText() {
  std::string text = "<none>";
  if (!OpenClipboard(nullptr)) return "<cannot open>";
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (p) text.assign(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  SetClipboardData(CF_TEXT, h);
  CloseClipboard();
}

long long ClipboardDword(const char* formatName) {
  long long value = -1;
  const UINT format = RegisterClipboardFormatA(formatName);
  if (!OpenClipboard(nullptr)) return value;
  if (HANDLE h = GetClipboardData(format)) {
    if (GlobalSize(h) >= sizeof(DWORD)) {
      DWORD d;
      std::memcpy(&d, GlobalLock(h), sizeof(d));
      GlobalUnlock(h);
      value = d;
    }
  }
  CloseClipboard();
  return value;
}

bool ClipboardHas(const char* formatName) {
  return IsClipboardFormatAvailable(RegisterClipboardFormatA(formatName)) != FALSE;
}

std::string MakeScratchFolder(const std::string& tag) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  const std::string folder = std::string(temp) + "velkor_picker_" + tag + "_" +
                             std::to_string(GetCurrentProcessId()) + "\\";
  // Empty it from an earlier run.
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string path = folder + fd.cFileName;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (std::strcmp(fd.cFileName, ".") && std::strcmp(fd.cFileName, "..")) RemoveDirectoryA(path.c_str());
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &fd));
    FindClose(find);
  }
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

}  // namespace velkor::test
