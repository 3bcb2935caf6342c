// The cost of one step of the banner's player under Wine: decoding the next image of the
// program's banner from the file's bytes, composing it on the canvas and copying the
// canvas to the window, against one bare BitBlt of the same canvas to the window.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/win/ratio_line.h"
#include "controls/gif_player_core.h"
#include "tests/win_support/files.h"
#include "tests/win_support/timing.h"
#include "tests/win_support/window_pixels.h"

using namespace velkor;

int main() {
  std::string bytes;
  const std::string path = test::BuiltProgramFolder() + "\\fastlog\\velkor.gif";
  if (!test::ReadWholeFile(path, &bytes)) {
    std::fprintf(stderr, "no banner file at %s\n", path.c_str());
    return 1;
  }
  CGifPlayerCore core;
  if (core.Load(std::vector<uint8_t>(bytes.begin(), bytes.end())) != GifLoadStatus::kOk) return 1;
  const int w = core.ScreenWidth(), h = core.ScreenHeight();

  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = "VelkorBannerStepBench";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "bench", WS_POPUP | WS_VISIBLE, 0, 0, w + 8, h,
                              nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 1;
  UpdateWindow(hwnd);

  // The player's drawing set-up: a window DC and a 32-bit top-down canvas in a memory DC.
  HDC window = GetDC(hwnd);
  test::CDibCanvas canvas(w, h, window);
  HDC memory = canvas.dc();
  BitBlt(memory, 0, 0, w, h, window, 4, 0, SRCCOPY);
  GdiFlush();
  core.Start(canvas.bits());

  constexpr int kSteps = 400, kRounds = 7;
  std::vector<double> steps, blits;
  for (int round = 0; round < kRounds; ++round) {
    double t0 = test::NowMs();
    for (int i = 0; i < kSteps; ++i) {
      core.Step();
      BitBlt(window, 4, 0, w, h, memory, 0, 0, SRCCOPY);
      GdiFlush();
    }
    steps.push_back((test::NowMs() - t0) / kSteps);
    t0 = test::NowMs();
    for (int i = 0; i < kSteps; ++i) {
      BitBlt(window, 4, 0, w, h, memory, 0, 0, SRCCOPY);
      GdiFlush();
    }
    blits.push_back((test::NowMs() - t0) / kSteps);
  }
  std::printf("banner %d x %d from %s\n", w, h, path.c_str());
  bench::PrintRatio("one banner step (decode, compose, draw) against one bare BitBlt",
                    test::Median(steps) * 1000.0, test::Median(blits) * 1000.0, "us");

  core.Start(nullptr);
  ReleaseDC(hwnd, window);
  DestroyWindow(hwnd);
  return 0;
}
