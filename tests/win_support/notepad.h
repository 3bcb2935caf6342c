#pragma once
// Wine's notepad, started and ended by a test or benchmark.
#include <windows.h>

#include "tests/win_support/process.h"

namespace velkor::test {

class Notepad {
 public:
  // Starts notepad.exe, waits up to 15 s for its frame to show with its edit control,
  // then brings it to the foreground.
  Notepad();
  ~Notepad();  // ends it
  Notepad(const Notepad&) = delete;
  Notepad& operator=(const Notepad&) = delete;
  bool Started() const { return m_process.Started(); }

  HWND window = nullptr;
  HWND edit = nullptr;

 private:
  ChildProcess m_process;
};

}  // namespace velkor::test
