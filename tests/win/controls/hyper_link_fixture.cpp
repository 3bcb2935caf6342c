/*
 * Gives the link tests real windows, registry keys and input, and reads back what came of them.
 * The host window, the registry redirection and the message box watcher do their work in
 * constructors and undo it in destructors. SendInput only queues input, so a mouse or key step
 * takes effect once PumpFiltered has run this thread's messages. SetUp copies the recorder into
 * the temp folder; a link's open command runs that copy, WaitForRecord polls for the file it
 * leaves, and RecordedArgs parses it.
 */
#include "tests/win/controls/hyper_link_fixture.h"

#include <algorithm>
#include <sstream>

#include "framework/gdi.h"
#include "framework/win_app.h"
#include "tests/win_support/files.h"

namespace velkor::test {

namespace {

constexpr char kClassesKey[] = "Software\\VelkorTests\\HyperLinkClasses";
constexpr char kHtmClass[] = "VelkorTestHtml";

// A null value name writes the key's default value, and the size counts the terminating null that
// REG_SZ data needs. RegCreateKeyExA makes missing parent keys too, so a path such as
// shell\open\command needs no earlier steps.
void SetDefault(HKEY root, const std::string& sub, const std::string& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

// EnumThreadWindows: the first visible dialog (a message box) into *(HWND*)lp.
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM lp) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(hwnd)) {
    *reinterpret_cast<HWND*>(lp) = hwnd;
    // FALSE ends the enumeration, so the first match stays in *lp.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// ------------------------------------------------------------------ host window

LinkHost::LinkHost() {
  // Without antialiasing the glyph pixels keep the exact text colour, which ShownColour needs
  // because it compares pixels for equality.
  m_font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                       NONANTIALIASED_QUALITY, 0, "Tahoma");
  CreateEx(0, nullptr, "link host", WS_POPUP | WS_VISIBLE, 60, 60, 420, 330, nullptr, nullptr);
  ::SetForegroundWindow(m_hWnd);
  ::SetFocus(m_hWnd);
}

LinkHost::~LinkHost() {
  // The child controls still refer to the font, so the windows go first and the font after them.
  DestroyWindow();
  if (m_font) DeleteObject(m_font);
}

BOOL LinkHost::OnEraseBkgnd(HDC dc) {
  RECT r = GetClientRect();
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return TRUE;
}

HWND LinkHost::AddStatic(const char* text, DWORD style, const RECT& r, bool font) {
  HWND hwnd = CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, m_hWnd, nullptr, nullptr, nullptr);
  if (hwnd && font) ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
  return hwnd;
}

HWND LinkHost::AddButton(const char* text, const RECT& r) {
  HWND hwnd = CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                              r.left, r.top, r.right - r.left, r.bottom - r.top, m_hWnd, nullptr,
                              nullptr, nullptr);
  if (hwnd) ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
  return hwnd;
}

// ------------------------------------------------------------------ classes root

ClassesOverride::ClassesOverride() {
  // Clears what a run that ended early may have left, so the key starts empty.
  RegDeleteTreeA(HKEY_CURRENT_USER, kClassesKey);
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kClassesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                      nullptr) != ERROR_SUCCESS)
    return;
  m_active = RegOverridePredefKey(HKEY_CLASSES_ROOT, m_key) == ERROR_SUCCESS;
}

ClassesOverride::~ClassesOverride() {
  // The real root comes back before the key that stands in for it is closed and deleted.
  if (m_active) RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  if (m_key) RegCloseKey(m_key);
  RegDeleteTreeA(HKEY_CURRENT_USER, kClassesKey);
}

void ClassesOverride::SetHtmHandler(const std::string& command) {
  SetDefault(m_key, ".htm", kHtmClass);
  SetDefault(m_key, std::string(kHtmClass) + "\\shell\\open\\command", command);
}

// ------------------------------------------------------------------ message box watch

MessageBoxWatch::MessageBoxWatch(bool clickOk) {
  // Taken here because inside the lambda GetCurrentThreadId would give the watcher's own thread,
  // which owns no message box.
  const DWORD ui = GetCurrentThreadId();
  m_thread = std::thread([this, ui, clickOk] { Run(ui, clickOk); });
}

MessageBoxWatch::~MessageBoxWatch() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
}

bool MessageBoxWatch::Wait(DWORD ms) {
  const DWORD start = GetTickCount();
  while (!m_seen && GetTickCount() - start < ms) PumpFiltered(10);
  // The join comes before m_seen is read, so a box found just before the deadline still counts,
  // and the caller can read the texts without racing Run.
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  return m_seen;
}

void MessageBoxWatch::Run(DWORD uiThread, bool clickOk) {
  struct {
    HWND box;
  } find{nullptr};
  const DWORD start = GetTickCount();
  // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  while (!m_stop && GetTickCount() - start < 15000) {
    find.box = nullptr;
    EnumThreadWindows(uiThread, FindDialog, reinterpret_cast<LPARAM>(&find.box));
    if (find.box) break;
    Sleep(10);
  }
  HWND box = find.box;
  if (!box) return;
  Sleep(100);  // let it finish laying itself out
  char title[256] = {};
  // Within one process this sends WM_GETTEXT to the thread that owns the box, which the box's own
  // modal loop answers.
  GetWindowTextA(box, title, sizeof title);
  m_title = title;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[32] = {};
    GetClassNameA(child, cls, sizeof cls);
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    // The longest Static text is taken as the message, so an icon control with little or no text
    // can't replace it.
    if (std::string(cls) == "Static" && strlen(text) > m_text.size()) m_text = text;
  }
  if (clickOk) {
    if (HWND ok = GetDlgItem(box, IDOK)) {
      MoveMouseTo(CentreOf(ok));
      Sleep(80);
      MouseButton(MOUSEEVENTF_LEFTDOWN);
      Sleep(40);
      MouseButton(MOUSEEVENTF_LEFTUP);
      const DWORD clicked = GetTickCount();
      while (IsWindow(box) && GetTickCount() - clicked < 3000) Sleep(10);
      m_closedByClick = !IsWindow(box);
    }
  }
  // Covers both clickOk being false and a click that did not close the box within 3 s. Posting
  // does not wait for the box to go.
  if (IsWindow(box)) PostMessageA(box, WM_COMMAND, IDOK, 0);
  // Set last: Wait stops pumping as soon as it sees this flag.
  m_seen = true;
}

// ------------------------------------------------------------------ input and pumping

bool PumpFiltered(DWORD ms, bool (*done)(void*), void* context) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!CWinApp::FilterMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    // Tested after the queue is drained, so even with ms of 0 the waiting messages are handled and
    // done is asked once.
    if (done && done(context)) return true;
    const DWORD spent = GetTickCount() - start;
    // Without a condition, running out the time is success; with one, it is a timeout.
    if (spent >= ms) return done == nullptr;
    // Waits at most 10 ms, so done is asked again even when no message arrives, and never past the
    // end: with 50 ms asked and 45 spent it waits 5.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(10, ms - spent), QS_ALLINPUT);
  }
}

void MoveMouseTo(POINT p) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute input spans the screen in 65536 steps, and adding half the width rounds to the
  // nearest: x = 5 on a 1920 wide screen gives 328640 / 1920 = 171. The LL constant keeps the
  // product in 64 bits.
  in.mi.dx = static_cast<LONG>((p.x * 65536LL + w / 2) / w);
  in.mi.dy = static_cast<LONG>((p.y * 65536LL + h / 2) / h);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

void MouseButton(DWORD flag) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flag;
  SendInput(1, &in, sizeof in);
}

void TypeVirtualKey(UINT vk) {
  INPUT in[2] = {};
  for (INPUT& i : in) {
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = static_cast<WORD>(vk);
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  }
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

POINT CentreOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace velkor::test

namespace velkor {

void HyperLinkTest::SetUp() {
  ASSERT_TRUE(host.m_hWnd != nullptr);
  ASSERT_TRUE(classes.Active()) << "HKEY_CLASSES_ROOT could not be redirected";
  const std::string recorder = test::ExeFolder() + "\\hyper_link_recorder.exe";
  // RecorderCommand names the same file, so the two names must stay equal. FALSE lets the copy
  // replace an existing file.
  ASSERT_TRUE(CopyFileA(recorder.c_str(), temp.File("link_recorder.exe").c_str(), FALSE)) << recorder;
  // The mouse starts away from every link.
  test::MoveMouseTo({5, 5});
  Settle(50);
}

void HyperLinkTest::TearDown() {
  if (GetCapture()) ReleaseCapture();
  links.clear();
}

CHyperLink* HyperLinkTest::AddLink(const char* text, DWORD style, const RECT& rect) {
  HWND hwnd = host.AddStatic(text, style, rect);
  auto link = std::make_unique<CHyperLink>();
  if (!hwnd || !link->SubclassWindow(hwnd)) return nullptr;
  // The fixture owns the link. The returned pointer stays valid as the vector grows, because only
  // the unique_ptr moves.
  links.push_back(std::move(link));
  return links.back().get();
}

RECT HyperLinkTest::RectInHost(HWND hwnd) const {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // Maps the rectangle as two points from screen to host client coordinates, the ones AddLink
  // takes, so tests can compare the two directly.
  MapWindowPoints(nullptr, host.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int HyperLinkTest::Width(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r.right - r.left;
}

namespace {
SIZE ExtentOf(const CHyperLink& link) {
  const std::string text = link.GetWindowText();
  SIZE size{};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, link.GetLinkFont());
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}
}  // namespace

int HyperLinkTest::TextWidth(const CHyperLink& link) { return ExtentOf(link).cx; }
int HyperLinkTest::TextHeight(const CHyperLink& link) { return ExtentOf(link).cy; }

std::string HyperLinkTest::RecorderCommand(const std::string& placeholder) const {
  return "\"" + temp.File("link_recorder.exe") + "\" -first " + placeholder;
}

bool HyperLinkTest::WaitForRecord() {
  const std::string path = RecordPath();
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 10000) {
    if (test::FileExists(path)) return true;
    Settle(20);
  }
  return false;
}

std::vector<std::string> HyperLinkTest::RecordedArgs(const std::string& kind) const {
  std::string bytes;
  std::vector<std::string> args;
  if (!test::ReadWholeFile(RecordPath(), &bytes)) return args;
  std::istringstream lines(bytes);
  std::string line;
  // Below 0 while the header is still being sought, then the number of lines left in its block.
  // With "crt=2" the next two lines are read, and the line after them finds 0 and ends the loop. A
  // missing header gives an empty list.
  int left = -1;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (left < 0) {
      if (line.rfind(kind + "=", 0) == 0) left = std::stoi(line.substr(kind.size() + 1));
      continue;
    }
    if (left-- == 0) break;
    if (line.rfind("arg=", 0) == 0) args.push_back(line.substr(4));
  }
  return args;
}

COLORREF HyperLinkTest::ShownColour(CHyperLink& link) {
  // Repaints and lets pending messages run first, so the pixels read below show the link's current
  // state.
  link.Invalidate();
  link.UpdateWindow();
  Settle(30);
  const COLORREF colours[] = {LinkColour, VisitedColour, ActiveColour, HoverColour};
  int counts[4] = {};
  const RECT client = link.GetClientRect();
  HDC dc = GetDC(link.m_hWnd);
  for (int y = client.top; y < client.bottom; ++y) {
    for (int x = client.left; x < client.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      for (int i = 0; i < 4; ++i) counts[i] += c == colours[i];
    }
  }
  ReleaseDC(link.m_hWnd, dc);
  int found = -1;
  for (int i = 0; i < 4; ++i) {
    if (counts[i] == 0) continue;
    // A second colour means the link was caught in a mixed state, so the counts are reported.
    // Finding none adds no failure here; the caller's comparison has to catch it.
    if (found >= 0) {
      ADD_FAILURE() << "link, visited, active, hover pixels: " << counts[0] << " " << counts[1] << " "
                    << counts[2] << " " << counts[3];
      return CLR_INVALID;
    }
    found = i;
  }
  return found < 0 ? CLR_INVALID : colours[found];
}

}  // namespace velkor
