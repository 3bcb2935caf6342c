// Opening the editor: from the tray command 信息编辑 to the first paint of the login grid
// on page 网络登录, with 20 logins, against a bare modal dialog holding a tab control of
// seven tabs and a report-view list of the same 20 rows, to its list's first paint. Both
// run in this process, alternately; the medians and their ratio are printed.
//
// The end of a run: every list view made on this thread is subclassed as it is created (a
// WH_CBT hook), and the first WM_PAINT it has handled stops the clock and closes the dialog.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_app.h"
#include "app/tray_wnd.h"
#include "bench/win/ratio_line.h"
#include "res/resource_ids.h"
#include "store/info_store.h"
#include "store/program_paths.h"
#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"
#include "tests/win_support/timing.h"

namespace {

using velkor::test::NowMs;

constexpr int kRows = 20;
constexpr int kRuns = 15;

double g_paintedAt = 0;
bool g_painted = false;
UINT g_closeCommand = IDOK;

LRESULT CALLBACK PaintSpy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  const LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
  if (msg == WM_PAINT && !g_painted) {
    g_paintedAt = NowMs();
    g_painted = true;
    ::PostMessageA(::GetAncestor(hwnd, GA_ROOT), WM_COMMAND, MAKEWPARAM(g_closeCommand, BN_CLICKED), 0);
  } else if (msg == WM_NCDESTROY) {
    ::RemoveWindowSubclass(hwnd, PaintSpy, id);
  }
  return result;
}

// Every list view made on this thread gets the paint spy.
LRESULT CALLBACK CreationWatch(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    char cls[32] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) == WC_LISTVIEWA) ::SetWindowSubclass(hwnd, PaintSpy, 0x7A11, 0);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string RowText(int row, int column) {
  static const char* const kFields[] = {"网站", "user", "password"};
  return std::string(kFields[column]) + std::to_string(row);
}

// ---- the reference: a bare dialog with a tab control and a report-view list
void AddWord(std::vector<WORD>& t, DWORD v) {
  t.push_back(LOWORD(v));
  t.push_back(HIWORD(v));
}

void AddText(std::vector<WORD>& t, const wchar_t* s) {
  for (; *s; ++s) t.push_back(static_cast<WORD>(*s));
  t.push_back(0);
}

void AddItem(std::vector<WORD>& t, DWORD style, short x, short y, short cx, short cy, WORD id,
             const wchar_t* cls) {
  if (t.size() % 2) t.push_back(0);
  AddWord(t, style | WS_CHILD | WS_VISIBLE);
  AddWord(t, 0);
  for (short v : {x, y, cx, cy}) t.push_back(static_cast<WORD>(v));
  t.push_back(id);
  AddText(t, cls);
  t.push_back(0);  // no title
  t.push_back(0);  // no creation data
}

std::vector<WORD> ReferenceTemplate() {
  std::vector<WORD> t;
  AddWord(t, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  AddWord(t, 0);
  t.push_back(2);  // items
  for (short v : {0, 0, 236, 239}) t.push_back(static_cast<WORD>(v));
  t.push_back(0);
  t.push_back(0);
  AddText(t, L"Reference");
  t.push_back(9);
  AddText(t, L"宋体");
  AddItem(t, 0, 3, 22, 230, 190, 100, L"SysTabControl32");
  AddItem(t, LVS_REPORT | LVS_SINGLESEL | WS_BORDER, 8, 40, 180, 144, 101, L"SysListView32");
  return t;
}

INT_PTR CALLBACK ReferenceProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    HWND tab = ::GetDlgItem(dlg, 100);
    const char* captions[] = {"网络登录", "个人资料", "电子钱包", "网络导航", "自定义信息", "选项", "关于"};
    for (int i = 0; i < 7; ++i) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(captions[i]);
      ::SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    HWND list = ::GetDlgItem(dlg, 101);
    ::SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const char* headers[] = {"标识名", "用户名", "密码"};
    for (int c = 0; c < 3; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.cx = c ? 100 : 90;
      col.pszText = const_cast<char*>(headers[c]);
      ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    for (int r = 0; r < kRows; ++r) {
      std::string name = RowText(r, 0), user = RowText(r, 1), stars(RowText(r, 2).size(), '*');
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = r;
      item.lParam = r;
      item.pszText = &name[0];
      const int at = static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
      LVITEMA sub{};
      sub.iSubItem = 1;
      sub.pszText = &user[0];
      ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
      sub.iSubItem = 2;
      sub.pszText = &stars[0];
      ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
    }
    return TRUE;
  }
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    ::EndDialog(dlg, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

double TimeReference(const std::vector<WORD>& templ) {
  g_painted = false;
  g_closeCommand = IDOK;
  const double start = NowMs();
  ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(templ.data()),
                            nullptr, ReferenceProc, 0);
  return g_painted ? g_paintedAt - start : -1;
}

// ---- ours: the tray command through the tray window to the application's editor
double TimeEditor(velkor::CTrayWnd& tray) {
  g_painted = false;
  g_closeCommand = IDC_EDITOR_CLOSE;
  const double start = NowMs();
  // What the tray menu does: the command goes to the tray window and on to the application,
  // which runs the editor modally; the hook closes it after the grid's first paint.
  ::SendMessageA(tray.m_hWnd, WM_COMMAND, ID_EDITOR, 0);
  return g_painted ? g_paintedAt - start : -1;
}

double Median(std::vector<double> v) { return velkor::test::Median(std::move(v)); }

}  // namespace

int main() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&icc);
  // The banner plays its file as in the program folder.
  const std::string gifFolder = velkor::ProgramFolder() + "\\fastlog";
  const std::string gif = gifFolder + "\\velkor.gif";
  const bool placedGif = !velkor::test::FileExists(gif);
  ::CreateDirectoryA(gifFolder.c_str(), nullptr);
  ::CopyFileA((velkor::test::BuiltProgramFolder() + "\\fastlog\\velkor.gif").c_str(), gif.c_str(), TRUE);
  velkor::test::TempFolder folder("velkor-bench-editor");
  velkor::ThePaths().customInfoFolder = folder.path() + "\\";
  velkor::ThePaths().urlListPath = folder.File("urls.nvi");
  velkor::ThePaths().favoritesFolder = folder.path() + "\\";

  velkor::CMainApp app;
  velkor::CTrayWnd tray;
  if (!tray.LoadFrame(IDR_TRAY, WS_OVERLAPPEDWINDOW | velkor::FWS_ADDTOTITLE, nullptr)) {
    std::printf("no tray window\n");
    return 1;
  }
  app.m_pMainWnd = &tray;
  velkor::CInfoStore& store = velkor::TheInfoStore();
  for (int r = 0; r < kRows; ++r)
    store.logins[r] = velkor::LoginEntry{RowText(r, 0), RowText(r, 1), RowText(r, 2)};

  HHOOK hook = ::SetWindowsHookExA(WH_CBT, CreationWatch, nullptr, ::GetCurrentThreadId());
  const std::vector<WORD> templ = ReferenceTemplate();
  // One of each first: classes, fonts and pictures loaded once.
  TimeEditor(tray);
  TimeReference(templ);
  std::vector<double> ours, reference;
  for (int i = 0; i < kRuns; ++i) {
    ours.push_back(TimeEditor(tray));
    reference.push_back(TimeReference(templ));
  }
  ::UnhookWindowsHookEx(hook);
  for (double v : ours)
    if (v < 0) {
      std::printf("the editor's grid was never painted\n");
      return 1;
    }
  app.m_pMainWnd = nullptr;
  store.Clear();
  if (placedGif) ::DeleteFileA(gif.c_str());
  std::printf("editor open to first grid paint, %d logins, median of %d runs\n", kRows, kRuns);
  velkor::bench::PrintRatio("editor open (tray command to painted login grid)", Median(ours),
                            Median(reference), "ms");
  return 0;
}
