#pragma once
// CGifBanner plays an animated GIF file on a rectangle of a window, from a player thread
// of its own: each step decodes the next image from the file's bytes, composes it on a
// canvas as large as the file's logical screen and copies the canvas to the window, then
// waits out the image's delay. At the trailer it starts again from the first image.
//
// The player thread draws through a device context of the window that it gets itself and
// never sends a message to the window's thread, so Stop (and Close from WM_DESTROY)
// cannot wait on it. The player state is the only thing both threads touch.
#include <windows.h>

#include <atomic>
#include <string>

#include "controls/gif_player_core.h"

namespace velkor {

class CGifBanner {
 public:
  enum State : int { kIdle = 0, kStopRequested = 1, kStopped = 2, kPlaying = 5 };

  CGifBanner() = default;
  ~CGifBanner();
  CGifBanner(const CGifBanner&) = delete;
  CGifBanner& operator=(const CGifBanner&) = delete;

  void Init(HWND window);
  // Stops a playing banner, drops the old file and reads the new one; does not play.
  // FALSE for a missing or unreadable file, a short header, a header that is neither
  // GIF87a nor GIF89a, a short global colour table, or a logical screen of more than
  // kGifMaxPixels pixels.
  BOOL LoadFile(const char* path);
  BOOL LoadFile(const std::string& path) { return LoadFile(path.c_str()); }
  void SetOrigin(int x, int y);
  // Starts the player thread; nothing without a window, without data, or while playing.
  void Play();
  // Ends the player thread and returns once it has ended; at once when not playing.
  void Stop();
  // Stop, then drops the file's bytes, the colour table and the canvas.
  void Close();

  State GetState() const { return m_state.load(); }
  // Steps whose canvas has reached the window since the last Play.
  unsigned StepsShown() const { return m_stepsShown.load(); }

 private:
  static DWORD WINAPI PlayerThread(LPVOID self);
  void RunPlayer();
  void Show(HDC window, HDC canvas);

  HWND m_window = nullptr;
  std::atomic<int> m_originX{0}, m_originY{0};
  std::atomic<State> m_state{kIdle};
  std::atomic<unsigned> m_stepsShown{0};
  HANDLE m_wake = nullptr;  // set by Stop: the player's wait ends at once
  HANDLE m_done = nullptr;  // set by the player thread as its last action
  CGifPlayerCore m_core;
};

}  // namespace velkor
