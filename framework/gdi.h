#pragma once
// Owners of GDI handles and device contexts. Each releases what it holds when it goes out
// of scope; objects selected through CSelectObject are put back first.
//
//   CPaintDC dc(m_hWnd);                  // BeginPaint / EndPaint
//   CMemDC mem(dc);                       // CreateCompatibleDC / DeleteDC
//   CBitmap bmp(::CreateCompatibleBitmap(dc, w, h));
//   CSelectObject keep(mem, bmp);         // selected now, old object back at scope end
#include <windows.h>

#include <utility>

namespace velkor {

// One GDI object (bitmap, brush, font, pen, region), deleted with DeleteObject.
template <typename H>
class CGdiObject {
 public:
  CGdiObject() = default;
  explicit CGdiObject(H handle) : m_handle(handle) {}
  ~CGdiObject() { Reset(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  CGdiObject(CGdiObject&& other) noexcept : m_handle(other.Release()) {}
  CGdiObject& operator=(CGdiObject&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  H Get() const { return m_handle; }
  operator H() const { return m_handle; }
  explicit operator bool() const { return m_handle != nullptr; }
  H Release() { return std::exchange(m_handle, nullptr); }
  void Reset(H handle = nullptr) {
    if (m_handle && m_handle != handle) ::DeleteObject(m_handle);
    m_handle = handle;
  }

 private:
  H m_handle = nullptr;
};

using CBitmap = CGdiObject<HBITMAP>;
using CBrush = CGdiObject<HBRUSH>;
using CFont = CGdiObject<HFONT>;
using CPen = CGdiObject<HPEN>;
using CRgn = CGdiObject<HRGN>;

// Selects an object into a DC and selects the previous one back on destruction.
class CSelectObject {
 public:
  CSelectObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
  ~CSelectObject() {
    if (m_old && m_old != HGDI_ERROR) ::SelectObject(m_dc, m_old);
  }
  CSelectObject(const CSelectObject&) = delete;
  CSelectObject& operator=(const CSelectObject&) = delete;
  HGDIOBJ Old() const { return m_old; }

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

// SaveDC now, RestoreDC on destruction (text colour, mode, clip region, selections...).
class CSaveDC {
 public:
  explicit CSaveDC(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
  ~CSaveDC() {
    if (m_saved) ::RestoreDC(m_dc, m_saved);
  }
  CSaveDC(const CSaveDC&) = delete;
  CSaveDC& operator=(const CSaveDC&) = delete;

 private:
  HDC m_dc;
  int m_saved;
};

// BeginPaint / EndPaint for WM_PAINT.
class CPaintDC {
 public:
  explicit CPaintDC(HWND hwnd) : m_hwnd(hwnd), m_dc(::BeginPaint(hwnd, &m_ps)) {}
  ~CPaintDC() { ::EndPaint(m_hwnd, &m_ps); }
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  HDC Get() const { return m_dc; }
  operator HDC() const { return m_dc; }
  const PAINTSTRUCT& Paint() const { return m_ps; }

 private:
  HWND m_hwnd;
  PAINTSTRUCT m_ps{};
  HDC m_dc;
};

// GetDC / ReleaseDC (client area); GetWindowDC / ReleaseDC (whole window).
class CClientDC {
 public:
  explicit CClientDC(HWND hwnd) : m_hwnd(hwnd), m_dc(::GetDC(hwnd)) {}
  ~CClientDC() {
    if (m_dc) ::ReleaseDC(m_hwnd, m_dc);
  }
  CClientDC(const CClientDC&) = delete;
  CClientDC& operator=(const CClientDC&) = delete;
  HDC Get() const { return m_dc; }
  operator HDC() const { return m_dc; }

 protected:
  CClientDC(HWND hwnd, HDC dc) : m_hwnd(hwnd), m_dc(dc) {}

 private:
  HWND m_hwnd;
  HDC m_dc;
};

class CWindowDC : public CClientDC {
 public:
  explicit CWindowDC(HWND hwnd) : CClientDC(hwnd, ::GetWindowDC(hwnd)) {}
};

// A memory DC compatible with another one (or with the screen), deleted with DeleteDC.
class CMemDC {
 public:
  explicit CMemDC(HDC compatibleWith = nullptr) : m_dc(::CreateCompatibleDC(compatibleWith)) {}
  ~CMemDC() {
    if (m_dc) ::DeleteDC(m_dc);
  }
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;
  HDC Get() const { return m_dc; }
  operator HDC() const { return m_dc; }

 private:
  HDC m_dc;
};

// An icon or cursor made by the program (CopyIcon, CreateIconIndirect...), DestroyIcon'd.
class CIconHandle {
 public:
  CIconHandle() = default;
  explicit CIconHandle(HICON icon) : m_icon(icon) {}
  ~CIconHandle() { Reset(); }
  CIconHandle(const CIconHandle&) = delete;
  CIconHandle& operator=(const CIconHandle&) = delete;
  HICON Get() const { return m_icon; }
  operator HICON() const { return m_icon; }
  HICON Release() { return std::exchange(m_icon, nullptr); }
  void Reset(HICON icon = nullptr) {
    if (m_icon && m_icon != icon) ::DestroyIcon(m_icon);
    m_icon = icon;
  }

 private:
  HICON m_icon = nullptr;
};

}  // namespace velkor
