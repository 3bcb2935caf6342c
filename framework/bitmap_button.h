#pragma once
// CBitmapButton: an owner-drawn button that shows one of up to four bitmaps: normal,
// selected (pressed), focused and disabled. Missing ones fall back to the normal bitmap.
#include <windows.h>

#include "framework/button.h"

namespace velkor {

class CBitmapButton : public CButton {
 public:
  CBitmapButton() = default;
  ~CBitmapButton() override;

  // Loads the bitmaps from the program's resources; 0 leaves one empty. FALSE when the
  // normal one, or a named one, cannot be loaded.
  BOOL LoadBitmaps(UINT normal, UINT selected = 0, UINT focus = 0, UINT disabled = 0);
  // Sizes the button to its normal bitmap.
  void SizeToContent();

  void DrawItem(DRAWITEMSTRUCT* dis) override;

 protected:
  void DeleteBitmaps();

  HBITMAP m_bitmap = nullptr;
  HBITMAP m_bitmapSel = nullptr;
  HBITMAP m_bitmapFocus = nullptr;
  HBITMAP m_bitmapDisabled = nullptr;
};

}  // namespace velkor
