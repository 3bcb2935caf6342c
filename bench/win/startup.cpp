// Start-up time: from process start until velkor.exe's tray icon is in the shell and its
// bridge window "MyHookWindow" exists, against bench_tray_reference.exe (a bare program
// that adds one tray icon), under the same wineserver, runs alternating. Prints the
// median and best of each and their ratio.
//   bench_startup.exe [runs]     (default 10)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Now() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

bool IconPresent(HWND hwnd, UINT id) {
  NOTIFYICONDATAA nid{};
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = hwnd;
  nid.uID = id;
  return hwnd && Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

struct Search {
  DWORD pid;
  const char* title;
  HWND found;
};

BOOL CALLBACK FindTop(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[64] = {}, title[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, title, sizeof title);
  if (pid == s->pid && std::string(cls) != "#32770" && std::string(cls) != "MyHookClass" &&
      std::string(title) == s->title) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND TopWindow(DWORD pid, const char* title) {
  Search s{pid, title, nullptr};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Starts exe in folder; returns ms until ready() holds, then ends it with endMessage.
double TimeStart(const std::string& exe, const std::string& folder, bool velkor) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = "\"" + exe + "\"";
  const double t0 = Now();
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
    return -1;
  HWND main = nullptr;
  double t1 = -1;
  while (Now() - t0 < 30000) {
    main = TopWindow(pi.dwProcessId, velkor ? "Velkor" : "VelkorTrayReference");
    const bool bridge = !velkor || FindWindowA("MyHookClass", "MyHookWindow");
    if (main && bridge && IconPresent(main, 137)) {
      t1 = Now();
      break;
    }
    Sleep(1);
  }
  if (main) PostMessageA(main, velkor ? WM_COMMAND : WM_CLOSE, velkor ? 32776 : 0, 0);
  if (WaitForSingleObject(pi.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return t1 < 0 ? -1 : t1 - t0;
}

void CopyProgram(const std::string& from, const std::string& to) {
  CreateDirectoryA(to.c_str(), nullptr);
  CreateDirectoryA((to + "\\fastlog").c_str(), nullptr);
  CreateDirectoryA((to + "\\自定义信息").c_str(), nullptr);
  for (const char* f : {"velkor.exe", "vlkhook.dll", "vlkIePlus.dll", "help.htm", "fastlog\\fastlog.htm"})
    CopyFileA((from + "\\" + f).c_str(), (to + "\\" + f).c_str(), FALSE);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string bin = FolderOf(self);
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "velkor-bench-startup";
  CopyProgram(FolderOf(bin) + "\\program", folder);
  const std::string velkor = folder + "\\velkor.exe";
  const std::string reference = bin + "\\bench_tray_reference.exe";

  // One icon of our own for the whole run: Wine hides and shows its tray around the last
  // icon, which would weigh on both sides.
  HWND keeper = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  NOTIFYICONDATAA nid{};
  nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
  nid.hWnd = keeper;
  nid.uID = 1;
  nid.uFlags = NIF_ICON;
  nid.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
  Shell_NotifyIconA(NIM_ADD, &nid);

  TimeStart(reference, bin, false);  // warm both up once
  TimeStart(velkor, folder, true);
  std::vector<double> ours, ref;
  for (int i = 0; i < runs; ++i) {
    const double r = TimeStart(reference, bin, false);
    const double o = TimeStart(velkor, folder, true);
    if (r < 0 || o < 0) {
      printf("run %d: a program did not come up (velkor %.1f, reference %.1f)\n", i, o, r);
      continue;
    }
    ref.push_back(r);
    ours.push_back(o);
  }
  Shell_NotifyIconA(NIM_DELETE, &nid);
  if (ours.empty()) return 1;
  const double mo = Median(ours), mr = Median(ref);
  printf("start-up until icon and bridge window, %zu runs each\n", ours.size());
  printf("  velkor.exe        median %8.1f ms   best %8.1f ms\n", mo, *std::min_element(ours.begin(), ours.end()));
  printf("  tray reference    median %8.1f ms   best %8.1f ms\n", mr, *std::min_element(ref.begin(), ref.end()));
  printf("  ratio (median)    %.2f\n", mr > 0 ? mo / mr : 0.0);
  return 0;
}
