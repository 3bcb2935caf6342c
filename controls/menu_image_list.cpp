/*
 * Creates the shared icon list on the first request; later calls get the same list, whatever
 * bitmap they name.
 */
#include "controls/menu_image_list.h"

namespace velkor {

HIMAGELIST& MenuImageList() {
  static HIMAGELIST list = nullptr;
  return list;
}

HIMAGELIST CreateMenuImageList(HINSTANCE instance, UINT bitmapId) {
  HIMAGELIST& list = MenuImageList();
  if (list) return list;
  list = ImageList_Create(24, 24, ILC_COLORDDB | ILC_MASK, 5, 1);
  if (!list) return nullptr;
  HBITMAP bitmap = ::LoadBitmapA(instance, MAKEINTRESOURCEA(bitmapId));
  if (bitmap) {
    // Magenta pixels become the mask; the list keeps its own copy, so the bitmap can go.
    ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
    ::DeleteObject(bitmap);
  }
  return list;
}

}  // namespace velkor
