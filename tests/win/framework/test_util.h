#pragma once
// Small helpers for the framework tests: dialog templates in memory, a watchdog that ends a
// loop that would otherwise never end. The pump comes from the tests' shared helpers.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/win_app.h"
#include "tests/win_support/pump.h"

namespace velkor::test {

// A DLGTEMPLATE built in memory (DS_SETFONT, "MS Shell Dlg" 8).
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short cx, short cy, const char* title) {
    Dword(style | DS_SETFONT);
    Dword(0);
    m_countAt = m_words.size();
    m_words.push_back(0);
    Short(10), Short(10), Short(cx), Short(cy);
    m_words.push_back(0);  // no menu
    m_words.push_back(0);  // dialog class
    Text(title);
    m_words.push_back(8);
    Text("MS Shell Dlg");
  }

  DialogTemplate& Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
                       const char* text) {
    if (m_words.size() % 2) m_words.push_back(0);  // items are DWORD aligned
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Short(x), Short(y), Short(cx), Short(cy);
    m_words.push_back(id);
    m_words.push_back(0xFFFF);
    m_words.push_back(classAtom);
    Text(text);
    m_words.push_back(0);  // no creation data
    ++m_words[m_countAt];
    return *this;
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

  static constexpr WORD kButton = 0x0080;
  static constexpr WORD kEdit = 0x0081;
  static constexpr WORD kStatic = 0x0082;

 private:
  void Dword(DWORD v) {
    m_words.push_back(LOWORD(v));
    m_words.push_back(HIWORD(v));
  }
  void Short(short v) { m_words.push_back(static_cast<WORD>(v)); }
  void Text(const char* s) {
    for (; *s; ++s) m_words.push_back(static_cast<unsigned char>(*s));
    m_words.push_back(0);
  }

  std::vector<WORD> m_words;
  size_t m_countAt = 0;
};

// Posts WM_QUIT to this thread after `ms` unless stopped: a loop under test always ends.
class Watchdog {
 public:
  explicit Watchdog(UINT ms) { m_timer = ::SetTimer(nullptr, 0, ms, &Watchdog::Fire); }
  ~Watchdog() {
    if (m_timer) ::KillTimer(nullptr, m_timer);
  }
  static bool Fired() { return s_fired; }
  static void Reset() { s_fired = false; }

 private:
  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    s_fired = true;
    ::PostQuitMessage(99);
  }
  UINT_PTR m_timer = 0;
  static inline bool s_fired = false;
};

// Removes a WM_QUIT left in the queue by a test.
inline void DrainQuit() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace velkor::test
