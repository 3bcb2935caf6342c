// Opening the navigation window, side by side:
//   - with 199 bookmarks in each of the six list categories and 500 favourites, against
//     opening it with no bookmarks at all (the cost of listing and filling the trees);
//   - one slide out of the hidden window, against a bare loop of the same SetWindowPos
//     placements.
// Both run on a model of the desktop-toolbar service (Wine's is thin), as the tests do.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/win/ratio_line.h"
#include "navigator/navigator_dlg.h"
#include "store/program_paths.h"
#include "tests/win_support/files.h"
#include "tests/win_support/pump.h"
#include "tests/win_support/temp_folder.h"

using namespace velkor;

namespace {

constexpr int kRounds = 3;

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A shell that answers like a real one for one bar: auto-hide always granted.
UINT_PTR QuietShell(DWORD message, APPBARDATA* data) {
  static HWND autoHide[4] = {};
  switch (message) {
    case ABM_GETAUTOHIDEBAR:
      return data->uEdge < 4 ? reinterpret_cast<UINT_PTR>(autoHide[data->uEdge]) : 0;
    case ABM_SETAUTOHIDEBAR:
      if (data->uEdge < 4) autoHide[data->uEdge] = data->lParam ? data->hWnd : nullptr;
      return TRUE;
    case ABM_GETSTATE:
      return ABS_ALWAYSONTOP;
    case ABM_REMOVE:
      for (HWND& h : autoHide)
        if (h == data->hWnd) h = nullptr;
      return TRUE;
    default:
      return TRUE;
  }
}

class CBenchHost : public IChildWindowHost {
 public:
  void ChildClosed(ChildWindowKind) override { open = false; }
  void SetFillPending(bool, std::uint32_t) override {}
  bool IsNavigatorOpen() const override { return open; }
  bool open = false;
};

// "urls.nvi" with 199 bookmarks in each list category, and 500 favourites.
void WriteFullStore(const test::TempFolder& folder) {
  std::string urls;
  for (int c = 0; c < kListCategoryCount; ++c) {
    urls += std::string("[") + kBookmarkCategories[c] + "]\r\nindex=" + std::string(199, '1') + "\r\n";
    for (int s = 0; s < 199; ++s) {
      urls += std::to_string(s) + "=站点" + std::to_string(c) + "-" + std::to_string(s) +
              ";http://www.example" + std::to_string(s) + ".com/;;\r\n";
    }
  }
  test::WriteWholeFile(folder.File("urls.nvi"), urls);
  const std::string favs = folder.File("Favorites");
  CreateDirectoryA(favs.c_str(), nullptr);
  for (int i = 0; i < 500; ++i) {
    test::WriteWholeFile(favs + "\\收藏" + std::to_string(i) + ".url",
                         "[InternetShortcut]\r\nURL=http://fav" + std::to_string(i) + ".example.com/\r\n");
  }
}

// Opens and closes the window once; the time to open it (construction to a painted window).
double OpenOnce(CBenchHost* host) {
  const auto t0 = std::chrono::steady_clock::now();
  auto* nav = new CNavigatorDlg(nullptr, host);
  host->open = nav->OpenWindow() != FALSE;
  test::PumpFor(0);
  const auto t1 = std::chrono::steady_clock::now();
  if (host->open) {
    ::DestroyWindow(nav->m_hWnd);
    test::PumpUntil([host] { return !host->open; }, 5000);
  } else {
    delete nav;
  }
  return Ms(t1 - t0);
}

double BestOpen(const std::string& folder, CBenchHost* host) {
  ThePaths().urlListPath = folder + "\\urls.nvi";
  ThePaths().favoritesFolder = folder + "\\Favorites\\";
  double best = 1e9;
  for (int i = 0; i < kRounds; ++i) best = std::min(best, OpenOnce(host));
  return best;
}

}  // namespace

int main() {
  CEdgeBarDlg::SetShellFunction(QuietShell);
  CBenchHost host;
  test::TempFolder full("velkor-bench-nav-full"), empty("velkor-bench-nav-empty");
  WriteFullStore(full);
  CreateDirectoryA(empty.File("Favorites").c_str(), nullptr);
  BestOpen(empty.path(), &host);  // warm-up: classes, fonts, pictures
  const double withNone = BestOpen(empty.path(), &host);
  const double withAll = BestOpen(full.path(), &host);
  bench::PrintRatio("open the navigation window, 6 x 199 bookmarks and 500 favourites vs none",
                    withAll, withNone, "ms");

  // One slide out from the hidden place, against the same placements in a bare loop.
  ThePaths().urlListPath = empty.File("urls.nvi");
  ThePaths().favoritesFolder = empty.File("Favorites") + "\\";
  auto* nav = new CNavigatorDlg(nullptr, &host);
  host.open = nav->OpenWindow() != FALSE;
  if (!host.open) return 1;
  HWND hwnd = nav->m_hWnd;
  double bestSlide = 1e9, bestBare = 1e9;
  for (int round = 0; round < 5; ++round) {
    nav->ShowAutoHide(false);
    test::PumpFor(20);
    const RECT hidden = nav->GetWindowRect();
    RECT shown = hidden;
    nav->AutoHideRect(true, &shown);
    bool animate = false;
    const auto xs = PlanSlide(EdgeRect{hidden.left, hidden.top, hidden.right, hidden.bottom},
                              EdgeRect{shown.left, shown.top, shown.right, shown.bottom}, &animate);
    const auto t0 = std::chrono::steady_clock::now();
    nav->ShowAutoHide(true);
    const auto t1 = std::chrono::steady_clock::now();
    nav->ShowAutoHide(false);
    test::PumpFor(20);
    const int w = hidden.right - hidden.left, h = hidden.bottom - hidden.top;
    const auto t2 = std::chrono::steady_clock::now();
    for (int x : xs)
      ::SetWindowPos(hwnd, nullptr, x, shown.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::UpdateWindow(hwnd);
    const auto t3 = std::chrono::steady_clock::now();
    bestSlide = std::min(bestSlide, Ms(t1 - t0));
    bestBare = std::min(bestBare, Ms(t3 - t2));
  }
  bench::PrintRatio("slide the navigation window out vs the same SetWindowPos placements", bestSlide,
                    bestBare, "ms");
  ::DestroyWindow(hwnd);
  test::PumpUntil([&host] { return !host.open; }, 5000);
  CEdgeBarDlg::SetShellFunction(nullptr);
  return 0;
}
