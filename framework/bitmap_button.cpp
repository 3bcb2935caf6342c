/*
 * Draws a button from up to four bitmaps that the object owns. LoadBitmaps must succeed with the
 * normal one first: SizeToContent takes the window's size from it, and DrawItem falls back to it
 * for states without their own.
 */
#include "framework/bitmap_button.h"

#include "framework/win_app.h"

namespace velkor {

namespace {

BOOL LoadOne(UINT id, HBITMAP* out) {
  if (id == 0) return TRUE;
  *out = LoadBitmapA(AppInstance(), MAKEINTRESOURCEA(id & 0xFFFF));
  return *out != nullptr;
}

}  // namespace

CBitmapButton::~CBitmapButton() { DeleteBitmaps(); }

void CBitmapButton::DeleteBitmaps() {
  for (HBITMAP* b : {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled}) {
    if (*b != nullptr) DeleteObject(*b);
    *b = nullptr;
  }
}

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled) {
  DeleteBitmaps();
  // LoadOne accepts id 0 as "none wanted", so the null test is what makes the normal bitmap
  // compulsory.
  if (!LoadOne(normal, &m_bitmap) || m_bitmap == nullptr) return FALSE;
  BOOL ok = LoadOne(selected, &m_bitmapSel);
  // LoadOne stands before && so that it runs even after an earlier failure.
  ok = LoadOne(focus, &m_bitmapFocus) && ok;
  ok = LoadOne(disabled, &m_bitmapDisabled) && ok;
  return ok;
}

void CBitmapButton::SizeToContent() {
  BITMAP info = {};
  if (m_bitmap == nullptr || !GetObjectA(m_bitmap, sizeof(info), &info)) return;
  SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(DRAWITEMSTRUCT* dis) {
  HBITMAP bitmap = m_bitmap;
  // Pressed wins over focused, and focused over disabled.
  if ((dis->itemState & ODS_SELECTED) && m_bitmapSel) bitmap = m_bitmapSel;
  else if ((dis->itemState & ODS_FOCUS) && m_bitmapFocus) bitmap = m_bitmapFocus;
  else if ((dis->itemState & ODS_DISABLED) && m_bitmapDisabled) bitmap = m_bitmapDisabled;
  if (bitmap == nullptr) return;
  HDC memory = CreateCompatibleDC(dis->hDC);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT& r = dis->rcItem;
  BitBlt(dis->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
  // A bitmap still selected into a DC cannot be deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace velkor
