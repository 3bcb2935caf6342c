/*
 * Wraps one common-controls image list and fills it from bitmaps or from the application's bitmap
 * resources. Both Create overloads and Attach refuse an object that already holds a list, so
 * DeleteImageList or Detach must come first. Bitmaps loaded here are deleted after use, since the
 * list keeps its own copy of the pixels.
 */
#include "framework/image_list.h"

#include "framework/common_controls.h"

namespace velkor {

namespace {

// The DIB section keeps the picture's own colour format instead of converting it to the screen's.
// The caller must delete the bitmap.
HBITMAP LoadResourceBitmap(UINT bitmapId) {
  return static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr),
                                           MAKEINTRESOURCEA(bitmapId & 0xFFFF), IMAGE_BITMAP,
                                           0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (m_hImageList) return FALSE;
  EnsureCommonControls();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  if (m_hImageList) return FALSE;
  HBITMAP bitmap = LoadResourceBitmap(bitmapId);
  if (!bitmap) return FALSE;
  BITMAP info = {};
  ::GetObjectA(bitmap, sizeof(info), &info);
  // A 96 by 16 bitmap with cx 16 gives room for 6 images of 16 by 16. Testing cx first prevents a
  // division by zero, and Add runs only once the list exists.
  BOOL ok = cx > 0 && Create(cx, info.bmHeight, ILC_COLORDDB | ILC_MASK, info.bmWidth / cx, grow) &&
            Add(bitmap, mask) >= 0;
  ::DeleteObject(bitmap);
  if (!ok) DeleteImageList();
  return ok;
}

int CImageList::Add(HBITMAP bitmap, COLORREF mask) {
  if (!m_hImageList || !bitmap) return -1;
  return ImageList_AddMasked(m_hImageList, bitmap, mask);
}

int CImageList::AddResource(UINT bitmapId, COLORREF mask) {
  HBITMAP bitmap = LoadResourceBitmap(bitmapId);
  if (!bitmap) return -1;
  int index = Add(bitmap, mask);
  ::DeleteObject(bitmap);
  return index;
}

int CImageList::GetImageCount() const {
  return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
  return m_hImageList ? ImageList_GetIconSize(m_hImageList, cx, cy) : FALSE;
}

BOOL CImageList::Draw(HDC dc, int image, POINT pt, UINT style) const {
  if (!m_hImageList) return FALSE;
  return ImageList_Draw(m_hImageList, image, dc, pt.x, pt.y, style);
}

BOOL CImageList::Attach(HIMAGELIST list) {
  if (m_hImageList || !list) return FALSE;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  BOOL ok = ImageList_Destroy(m_hImageList);
  // Cleared even when the destroy call fails, so the destructor does not try the same handle
  // again.
  m_hImageList = nullptr;
  return ok;
}

}  // namespace velkor
