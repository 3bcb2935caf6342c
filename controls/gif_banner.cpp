/*
 * Play starts a thread that shows the loaded GIF until Stop ends it. In RunPlayer, m_core composes
 * each step straight into the memory of a DIB section, and Show copies that to the window. Init,
 * LoadFile and Close stop the player before they replace or drop the file's bytes, so these do not
 * change under a running thread.
 */
#include "controls/gif_banner.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace velkor {

CGifBanner::~CGifBanner() {
  Close();
  if (m_wake) ::CloseHandle(m_wake);
  if (m_done) ::CloseHandle(m_done);
}

void CGifBanner::Init(HWND window) {
  Stop();
  m_window = window;
  m_originX = 0;
  m_originY = 0;
  m_core.Unload();
  m_state = kIdle;
}

BOOL CGifBanner::LoadFile(const char* path) {
  Stop();
  m_core.Unload();
  HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  std::vector<uint8_t> bytes;
  LARGE_INTEGER size;
  bool ok = ::GetFileSizeEx(file, &size) != 0 && size.QuadPart <= SIZE_MAX / 2;
  if (ok) {
    try {
      bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  size_t done = 0;
  while (ok && done < bytes.size()) {
    // Asks for at most 16 MiB a call, so a 40 MiB file takes 16, 16 and 8. If a read fails or the
    // file ends early, the bytes read so far still go to Load.
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
    DWORD got = 0;
    if (!::ReadFile(file, bytes.data() + done, want, &got, nullptr) || got == 0) break;
    done += got;
  }
  ::CloseHandle(file);
  if (!ok) return FALSE;
  bytes.resize(done);
  return m_core.Load(std::move(bytes)) == GifLoadStatus::kOk;
}

void CGifBanner::SetOrigin(int x, int y) {
  m_originX = x;
  m_originY = y;
}

void CGifBanner::Play() {
  if (!m_window || !m_core.HasData() || m_state.load() == kPlaying) return;
  // Both are manual-reset events kept for later plays. They stay set after a Stop, hence the
  // resets below.
  if (!m_wake) m_wake = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!m_done) m_done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!m_wake || !m_done) return;
  ::ResetEvent(m_wake);
  ::ResetEvent(m_done);
  m_stepsShown = 0;
  // Set before the thread exists, because its loop runs only while the state is kPlaying.
  m_state = kPlaying;
  HANDLE thread = ::CreateThread(nullptr, 0, PlayerThread, this, 0, nullptr);
  if (!thread) {
    // With no thread to signal m_done, a Stop that still found kPlaying would wait forever.
    m_state = kStopped;
    return;
  }
  ::CloseHandle(thread);
}

void CGifBanner::Stop() {
  State playing = kPlaying;
  // Only the call that turns kPlaying into kStopRequested goes on to wait; before the first Play
  // the events are still null.
  if (!m_state.compare_exchange_strong(playing, kStopRequested)) return;
  ::SetEvent(m_wake);
  ::WaitForSingleObject(m_done, INFINITE);
}

void CGifBanner::Close() {
  Stop();
  m_core.Unload();
}

DWORD WINAPI CGifBanner::PlayerThread(LPVOID self) {
  static_cast<CGifBanner*>(self)->RunPlayer();
  return 0;
}

// The flush makes GDI finish the copy before the next step writes to the canvas memory directly.
void CGifBanner::Show(HDC window, HDC canvas) {
  ::BitBlt(window, m_originX, m_originY, m_core.ScreenWidth(), m_core.ScreenHeight(), canvas,
           0, 0, SRCCOPY);
  ::GdiFlush();
  ++m_stepsShown;
}

void CGifBanner::RunPlayer() {
  HANDLE done = m_done;
  HDC window = ::GetDC(m_window);
  const int w = m_core.ScreenWidth(), h = m_core.ScreenHeight();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down, as the composition lays out its rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP canvas =
      window && w > 0 && h > 0 ? ::CreateDIBSection(window, &bi, DIB_RGB_COLORS, &bits, nullptr, 0)
                               : nullptr;
  HDC memory = canvas ? ::CreateCompatibleDC(window) : nullptr;
  if (memory) {
    HGDIOBJ old = ::SelectObject(memory, canvas);
    // The window's own look at the origin is the background.
    ::BitBlt(memory, 0, 0, w, h, window, m_originX, m_originY, SRCCOPY);
    ::GdiFlush();
    m_core.Start(static_cast<uint32_t*>(bits));
    while (m_state.load() == kPlaying) {
      const DWORD start = ::GetTickCount();
      const DWORD delay = static_cast<DWORD>(m_core.Step());
      Show(window, memory);
      const DWORD spent = ::GetTickCount() - start;
      // With a delay of 100 ms and 30 ms spent, this waits 70; a step that overran does not wait.
      // The unsigned difference stays right when the tick count wraps.
      if (spent < delay) ::WaitForSingleObject(m_wake, delay - spent);
    }
    // Done while bits is still valid: deleting the bitmap below frees that memory.
    m_core.Start(nullptr);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  } else {
    // Nothing to draw on (an empty logical screen): the thread still ends only on Stop,
    // so that Stopped is always the answer to a stop request.
    while (m_state.load() == kPlaying) ::WaitForSingleObject(m_wake, INFINITE);
  }
  if (canvas) ::DeleteObject(canvas);
  if (window) ::ReleaseDC(m_window, window);
  // The last touch of the object: Stop may return and the owner delete it at once.
  m_state = kStopped;
  ::SetEvent(done);
}

}  // namespace velkor
