#pragma once
// CStatic: a static text or picture control.
#include <windows.h>

#include "framework/wnd.h"

namespace velkor {

class CStatic : public CWnd {
 public:
  CStatic() = default;

  BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

  // A picture control (SS_BITMAP): shows bitmap, returns the one shown before. The caller
  // keeps owning the bitmaps.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
};

}  // namespace velkor
