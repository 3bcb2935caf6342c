// The banner under Wine: its player thread, stopping it, and the pixels that reach the
// window compared with the composition core's canvas after the same steps.
#include "controls/gif_banner.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "tests/win_support/files.h"
#include "tests/win_support/pump.h"
#include "tests/win_support/temp_folder.h"
#include "tests/win_support/timing.h"
#include "tests/win_support/window_pixels.h"
#include "tools/gifgen/gif_writer.h"

namespace velkor {
namespace {

using gifgen::Bytes;
using gifgen::CGifWriter;
using gifgen::ImageOptions;

// The host window's background. COLORREF keeps red in the low byte, while the pixels read back
// keep it in the high one, so the same colour appears there as 0x0AC81E.
constexpr COLORREF kBack = RGB(10, 200, 30);
constexpr int kWidth = 240, kHeight = 120;

// The same seed gives the same pixels, so a file can be built again identically. n has to match
// the image's area, as with 128 for 16 by 8.
std::vector<uint8_t> Noise(int n, int colours, uint32_t seed) {
  gifgen::CRandom r(seed);
  std::vector<uint8_t> v(n);
  for (auto& x : v) x = static_cast<uint8_t>(r.Below(colours));
  return v;
}

// The minimum LZW code size goes with the number of colours: 2 bits for 4 colours, 4 bits for 16.
ImageOptions Bits(int m) {
  ImageOptions o;
  o.lzw.minCodeSize = m;
  return o;
}

// A thread snapshot covers the whole system, so the owner is compared for each entry. A failed
// snapshot gives -1, which the caller's check for a count above 0 catches.
int ThreadsOfThisProcess() {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snap == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 te{};
  te.dwSize = sizeof te;
  int n = 0;
  for (BOOL ok = Thread32First(snap, &te); ok; ok = Thread32Next(snap, &te))
    n += te.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snap);
  return n;
}

// Set only by the test that destroys the window during playback; null makes HostProc leave the
// banner alone.
CGifBanner* g_closeOnDestroy = nullptr;

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY && g_closeOnDestroy) g_closeOnDestroy->Close();  // as the editor does
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class GifBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = CreateSolidBrush(kBack);
    wc.lpszClassName = "VelkorGifBannerTestHost";
    RegisterClassA(&wc);
    // A borderless popup has a client area as large as the window, and topmost keeps other windows
    // from covering the pixels that are read back.
    host = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "banner", WS_POPUP | WS_VISIBLE, 0, 0,
                           kWidth, kHeight, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(host, nullptr);
    UpdateWindow(host);
    test::PumpFor(50);
  }
  // The banner is closed while its window still exists. The pointer is cleared before
  // DestroyWindow so that WM_DESTROY doesn't close it again, and IsWindow covers the test that has
  // already destroyed the host.
  void TearDown() override {
    banner.Close();
    g_closeOnDestroy = nullptr;
    if (IsWindow(host)) DestroyWindow(host);
  }

  std::string Write(const Bytes& bytes, const char* name = "banner.gif") {
    const std::string path = folder.File(name);
    // EXPECT rather than ASSERT, because ASSERT works only in functions that return void.
    EXPECT_TRUE(test::WriteWholeFile(path, std::string(bytes.begin(), bytes.end())));
    return path;
  }

  // The client area as 0x00RRGGBB pixels, read back from the window's device context.
  std::vector<uint32_t> WindowPixels() { return test::WindowPixels(host, kWidth, kHeight); }

  test::TempFolder folder{"velkor-gif"};
  HWND host = nullptr;
  CGifBanner banner;
};

// GIF delays count hundredths of a second: 5 is 50 ms, 1000 is 10 s.
Bytes OneImage(int delayCs) {
  CGifWriter w(16, 8, gifgen::MakePalette(4, 1));
  w.GraphicControl(0, false, 0, delayCs);
  w.Image(0, 0, 16, 8, Noise(128, 4, 2), Bits(2));
  w.Trailer();
  return w.bytes();
}

TEST_F(GifBannerTest, LoadFileRefusalsLeaveNothingToPlay) {
  banner.Init(host);
  Bytes bad = OneImage(5);
  // Byte 5 is the last character of the six-byte signature, so the file no longer names a known
  // GIF version.
  bad[5] = 'b';
  Bytes huge = OneImage(5);
  // Bytes 6 to 9 hold the canvas width and height, low byte first; this makes it 65535 by 65535.
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
  EXPECT_FALSE(banner.LoadFile(folder.File("missing.gif").c_str()));
  const Bytes good = OneImage(5);
  // The signature takes 6 bytes and the screen descriptor 7, so 12 bytes end one short of a full
  // header.
  EXPECT_FALSE(banner.LoadFile(Write(Bytes(good.begin(), good.begin() + 12), "short.gif").c_str()));
  EXPECT_FALSE(banner.LoadFile(Write(bad, "bad.gif").c_str()));
  EXPECT_FALSE(banner.LoadFile(Write(huge, "huge.gif").c_str()));
  banner.Play();
  EXPECT_EQ(banner.GetState(), CGifBanner::kIdle);
  EXPECT_TRUE(banner.LoadFile(Write(OneImage(5)).c_str()));
}

TEST_F(GifBannerTest, PlayTwiceStartsOneThreadAndStopOnIdleReturnsAtOnce) {
  banner.Init(host);
  ASSERT_TRUE(banner.LoadFile(Write(OneImage(5)).c_str()));
  const double t0 = test::NowMs();
  banner.Stop();  // idle: nothing to wait for
  EXPECT_LT(test::NowMs() - t0, 5.0);
  EXPECT_EQ(banner.GetState(), CGifBanner::kIdle);

  // The baseline is taken just before Play, so that one thread more afterwards means the second
  // Play added none.
  const int before = ThreadsOfThisProcess();
  ASSERT_GT(before, 0);
  banner.Play();
  banner.Play();
  EXPECT_EQ(banner.GetState(), CGifBanner::kPlaying);
  EXPECT_TRUE(test::PumpUntil([&] { return banner.StepsShown() >= 3; }, 2000));
  EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
  banner.Stop();
  EXPECT_EQ(banner.GetState(), CGifBanner::kStopped);
  // Waited for rather than checked at once, since an ending thread may stay in the snapshot for a
  // moment.
  EXPECT_TRUE(test::PumpUntil([&] { return ThreadsOfThisProcess() == before; }, 2000));
  const double t1 = test::NowMs();
  banner.Stop();  // stopped: returns at once too
  EXPECT_LT(test::NowMs() - t1, 5.0);
  banner.Play();  // and plays again from Stopped
  EXPECT_TRUE(test::PumpUntil([&] { return banner.StepsShown() >= 1; }, 2000));
}

TEST_F(GifBannerTest, StopDuringATenSecondDelayEndsTheThreadAtOnce) {
  banner.Init(host);
  ASSERT_TRUE(banner.LoadFile(Write(OneImage(1000)).c_str()));
  banner.Play();
  ASSERT_TRUE(test::PumpUntil([&] { return banner.StepsShown() == 1; }, 2000));
  // Gives the player time to enter the 10 s delay, so that Stop has to interrupt a wait in
  // progress.
  test::PumpFor(100);
  const double t0 = test::NowMs();
  banner.Stop();
  const double took = test::NowMs() - t0;
  EXPECT_LT(took, 20.0);
  EXPECT_EQ(banner.GetState(), CGifBanner::kStopped);
  // Still one step: the interrupted delay did not go on to show another.
  EXPECT_EQ(banner.StepsShown(), 1u);
}

// Four images over each other: transparency, disposal 3 and 2, interlacing, one image
// reaching past the canvas. Every step lasts 10 ms except step holdAt, which holds 10 s.
Bytes FourImages(int holdAt) {
  CGifWriter w(100, 60, gifgen::MakePalette(16, 3));
  auto delay = [&](int step) { return step == holdAt ? 1000 : 1; };
  w.GraphicControl(0, false, 0, delay(1));
  w.Image(0, 0, 100, 60, Noise(6000, 16, 4), Bits(4));
  w.GraphicControl(3, true, 2, delay(2));
  w.Image(10, 5, 50, 30, Noise(1500, 16, 5), Bits(4));
  ImageOptions interlaced = Bits(4);
  interlaced.interlaced = true;
  w.GraphicControl(2, true, 7, delay(3));
  w.Image(30, 20, 60, 35, Noise(2100, 16, 6), interlaced);
  w.GraphicControl(0, true, 1, delay(4));
  // Reaches x 120 and y 80 on a canvas of 100 by 60, so 20 columns and 20 rows have to be clipped.
  w.Image(80, 40, 40, 40, Noise(1600, 16, 7), Bits(4));
  w.Trailer();
  return w.bytes();
}

TEST_F(GifBannerTest, CanvasThatReachesTheWindowEqualsTheCoreAfterEachStepCount) {
  const int originX = 5, originY = 7;
  for (int steps : {1, 2, 3, 4}) {
    SCOPED_TRACE("steps " + std::to_string(steps));
    // The file holds for 10 s at exactly the step under test, so the picture stands still while
    // the window is read.
    const Bytes file = FourImages(steps);
    // Reference: the core on a canvas of the window's background.
    CGifPlayerCore core;
    ASSERT_EQ(core.Load(file), GifLoadStatus::kOk);
    std::vector<uint32_t> expected(100 * 60, 0x0A0000 | (200 << 8) | 30);
    core.Start(expected.data());
    for (int i = 0; i < steps; ++i) core.Step();

    // Erases the picture of the round before; the reference starts from the plain background, so
    // the window must too.
    InvalidateRect(host, nullptr, TRUE);
    UpdateWindow(host);
    banner.Init(host);
    ASSERT_TRUE(banner.LoadFile(Write(file).c_str()));
    banner.SetOrigin(originX, originY);
    banner.Play();
    ASSERT_TRUE(test::PumpUntil([&] { return banner.StepsShown() >= unsigned(steps); }, 3000));
    test::PumpFor(30);
    // Checked again after the pause: one step more would make the comparison use the wrong canvas.
    ASSERT_EQ(banner.StepsShown(), unsigned(steps));
    const std::vector<uint32_t> shown = WindowPixels();
    banner.Stop();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= originX && x < originX + 100 && y >= originY && y < originY + 60;
        // Window pixel (5, 7) is compared with expected[0] and (104, 66) with expected[5999].
        // Outside the canvas the background must be untouched.
        const uint32_t want = inside ? expected[(y - originY) * 100 + (x - originX)] : 0x0AC81E;
        // Mismatches are summed so that a bad picture gives one failure instead of up to 28800.
        wrong += shown[y * kWidth + x] != want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(GifBannerTest, CloseFromWmDestroyWhilePlayingDoesNotWait) {
  banner.Init(host);
  ASSERT_TRUE(banner.LoadFile(Write(OneImage(1000)).c_str()));
  banner.SetOrigin(4, 0);
  banner.Play();
  ASSERT_TRUE(test::PumpUntil([&] { return banner.StepsShown() == 1; }, 2000));
  g_closeOnDestroy = &banner;
  const double t0 = test::NowMs();
  // Close runs inside this call, through WM_DESTROY in HostProc, so the time measured includes it.
  // Sitting out the 10 s delay would go far past the limit.
  EXPECT_TRUE(DestroyWindow(host));
  EXPECT_LT(test::NowMs() - t0, 1000.0);
  EXPECT_EQ(banner.GetState(), CGifBanner::kStopped);
  banner.Play();  // the file is gone with Close: nothing starts
  EXPECT_EQ(banner.GetState(), CGifBanner::kStopped);
}

}  // namespace
}  // namespace velkor
