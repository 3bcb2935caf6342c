/*
 * Gives each navigator test a window over temporary data and the means to drive it. SetUp
 * redirects the shared program paths and the trees' open function into the fixture, so bookmarks
 * are written before Open creates the window that is to show them. The window object deletes
 * itself on closing and reports that through deleted_, which teardown waits for before it undoes
 * the redirection. The free functions support scripts that act from a second thread.
 */
#include "tests/win/navigator/navigator_fixture.h"

#include <thread>

#include "store/bookmark_store.h"
#include "store/program_paths.h"
#include "tests/win_support/files.h"
#include "tests/win_support/pump.h"

namespace velkor::test {

void NavigatorTest::SetUp() {
  folder_ = std::make_unique<TempFolder>("velkor-nav");
  urls_ = folder_->File("urls.nvi");
  // The trailing backslash is needed because AddFavourite appends the file name directly to this
  // string.
  favourites_ = folder_->File("Favorites") + "\\";
  CreateDirectoryA(favourites_.c_str(), nullptr);
  ThePaths().urlListPath = urls_;
  ThePaths().favoritesFolder = favourites_;
  shell_ = std::make_unique<CModelShell>();
  CUrlTreeCtrl::SetOpenFunction([this](const std::string& a) { opened_.push_back(a); });
}

void NavigatorTest::TearDown() {
  // The window goes first, while the shell model and the paths set in SetUp still exist.
  CloseAndWait();
  CUrlTreeCtrl::SetOpenFunction(nullptr);
  shell_.reset();
  ThePaths() = ProgramPaths{};
  folder_.reset();
}

void NavigatorTest::AddBookmarks(const std::vector<ListFixture>& list) {
  CBookmarkStore store(urls_, favourites_);
  for (const ListFixture& b : list) {
    const int slot = store.AllocateSlot(b.category);
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(store.WriteBookmark(b.category, slot, b.name, b.address, ""));
  }
}

void NavigatorTest::AddFavourite(const std::string& name, const std::string& address) {
  ASSERT_TRUE(WriteWholeFile(favourites_ + name + ".url",
                             "[InternetShortcut]\r\nURL=" + address + "\r\n"));
}

CTestNavigator* NavigatorTest::Open() {
  deleted_ = false;
  nav_ = new CTestNavigator(&host_, &deleted_);
  if (!nav_->OpenWindow()) {
    delete nav_;
    nav_ = nullptr;
    return nullptr;
  }
  nav_->m_animateNextSlide = true;
  PumpFor(50);
  return nav_;
}

void NavigatorTest::CloseAndWait() {
  if (!nav_) return;
  // deleted_ is tested before nav_ is dereferenced, since a window that closed by itself leaves
  // nav_ dangling.
  if (!deleted_ && nav_->m_hWnd) ::DestroyWindow(nav_->m_hWnd);
  PumpUntil([this] { return deleted_; }, 5000);
  EXPECT_TRUE(deleted_) << "the navigation window object was not deleted";
  nav_ = nullptr;
}

bool RunDriver(const std::function<void()>& script, DWORD timeoutMs) {
  volatile bool done = false;
  std::thread driver([&] {
    script();
    done = true;
  });
  const bool ended = PumpUntil([&] { return done; }, timeoutMs);
  // The thread's lambda refers to locals of this function, so even after a timeout the join waits
  // for the script to end.
  driver.join();
  return ended;
}

HWND MakeOtherWindow() {
  static const char* cls = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelkorNavTestOther";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassA(&wc);
    return "VelkorNavTestOther";
  }();
  HWND w = CreateWindowExA(0, cls, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 300, 200,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return w;
}

void SaveScreen(const std::string& name) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  // GDI may batch drawing calls; the flush completes the copy before bits is read directly.
  GdiFlush();
  // BMP rows are padded to a multiple of four bytes: a width of 1366 gives 4098 bytes, rounded up
  // to 4100.
  const int stride = ((w * 3 + 3) / 4) * 4;
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
  fh.bfSize = fh.bfOffBits + stride * h;
  std::string bytes(reinterpret_cast<const char*>(&fh), sizeof(fh));
  bytes.append(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof(bi.bmiHeader));
  bytes.append(static_cast<const char*>(bits), static_cast<size_t>(stride) * h);
  WriteWholeFile(ExeFolder() + "\\" + name + ".bmp", bytes);
  // A bitmap can't be deleted while it is selected into a device context.
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

}  // namespace velkor::test
