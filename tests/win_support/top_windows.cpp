/*
 * Walks all top-level windows with EnumWindows, passing the filter and the result list to the
 * callback through a pointer to a local struct, which works because the enumeration ends before
 * the function returns.
 */
#include "tests/win_support/top_windows.h"

namespace velkor::test {

namespace {

struct EnumState {
  DWORD pid;
  const char* className;
  std::vector<HWND>* out;
};

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM lp) {
  auto* st = reinterpret_cast<EnumState*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == st->pid && (!st->className || ClassOf(hwnd) == st->className)) st->out->push_back(hwnd);
  // TRUE keeps the enumeration going, so that every match is collected.
  return TRUE;
}

}  // namespace

std::vector<HWND> TopWindowsOf(DWORD pid, const char* className) {
  std::vector<HWND> out;
  EnumState st{pid, className, &out};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&st));
  return out;
}

std::string ClassOf(HWND hwnd) {
  char buf[256] = {};
  GetClassNameA(hwnd, buf, sizeof buf);
  return buf;
}

std::string TextOf(HWND hwnd) {
  char buf[512] = {};
  GetWindowTextA(hwnd, buf, sizeof buf);
  return buf;
}

std::string EditText(HWND edit) {
  char buf[256] = {};
  DWORD_PTR got = 0;
  // GetWindowText does not fetch a control's text from another process, hence the message. At most
  // 255 characters fit.
  SendMessageTimeoutA(edit, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_NORMAL, 2000, &got);
  return buf;
}

}  // namespace velkor::test
